#!/usr/bin/env bash
# A measurement, not a test: the browser minimised and restored four times a second for
# SECONDS (default 120) while the auto plays level 4 at Speed 95, over a window that counts the
# clicks that reach it. Prints the cycles made, the clicks that landed underneath, and the
# practice game's stray clicks and repeated tiles.
#
#   TDM_BIN_DIR=build/windows bash tests/e2e/flap_measure.sh [SECONDS]
#
# What it shows is what no check from outside the browser can close: a window that is
# minimised between the last look at the point and the press takes the press to whatever lies
# under it.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

seconds=${1:-120}
e2e_begin flap
e2e_desktop
e2e_app_folder

# Under everything: the rest of the screen, counting the clicks it gets.
e2e_start_exe under "$TDM_BIN_DIR/tdm_desk.exe" under 0 0 1280 1024
e2e_wait_for 20 grep -q '^cover=shown' "$E2E_LOGS/under.log" || { e2e_fail "no window underneath"; exit 1; }
UNDER_PID=$E2E_LAST_PID

printf 'start level\nlevel 4\nscripts-to-win 1000\n' >"$E2E_DIR/scenario.txt"
e2e_start_practice_scenario game "$E2E_DIR/scenario.txt" --page 848x600 --pos 20,60 ||
  { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_start_player 1 95
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_wait_for 30 e2e_summary_at_least 'tiles clicked' 60 || e2e_fail "no play before the flapping"
before=$(e2e_summary 'tiles clicked')

timeout $(( seconds + 30 )) "$E2E_WINE" "$TDM_BIN_DIR/tdm_desk.exe" flap "$E2E_PRACTICE_TITLE" 250 "$seconds" \
  2>>"$E2E_LOGS/desk.err" | tr -d '\r' >"$E2E_DIR/flap.txt"
e2e_desk restore "$E2E_PRACTICE_TITLE" >/dev/null
cycles=$(kv "$E2E_DIR/flap.txt" flaps)
e2e_peek "$E2E_DIR/unders.txt" close "tdm under" >/dev/null
e2e_wait_exit "$UNDER_PID" 10 || e2e_fail "the window underneath did not end"
under=$(sed -n 's/^cover.clicks=//p' "$E2E_LOGS/under.log" | tr -d '\r')
e2e_close_practice || e2e_fail "Practice.exe did not end"

echo "flap: ${cycles:-?} cycles of minimise and restore in ${seconds} s (every 250 ms)"
echo "flap: tiles clicked meanwhile: $(( $(e2e_summary 'tiles clicked') - before ))"
echo "flap: clicks on the window underneath: ${under:-?}"
echo "flap: stray clicks: $(e2e_summary 'stray clicks'), repeated tiles: $(e2e_summary 'repeated tiles')"
