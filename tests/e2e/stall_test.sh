#!/usr/bin/env bash
# A browser that stops answering right after the click that wins a level, before it paints the
# win screen, for 300 ms and for 1 s, three times each: the board stays on the screen meanwhile,
# and a pass that copied it must not play a script onto the win screen that comes. At most 5
# clicks land on each win screen before its Back button; the level is won and its win screen
# answered every time.
#
# Then a level that belongs to its window: level 1 played and paused inside it, level "4"
# chosen, the browser closed and opened anew inside level 4, Start: no click of level 1's tiles
# lands on level 4's board.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin stall
e2e_desktop
e2e_app_folder

# Stray clicks per win screen in a Practice.exe click log: the runs of clicks on a "win" screen,
# one count per run, in order.
strays_per_win() {  # LOG
  awk -F'\t' '
    $4 ~ /^win / { if (!on) { on = 1; n++; s[n] = 0 } if ($6 == "stray") s[n]++; next }
    { on = 0 }
    END { for (i = 1; i <= n; i++) printf "%d%s", s[i], (i < n ? " " : "\n") }' "$1"
}

scenario=$E2E_DIR/scenario.txt
printf 'start level\nscripts-to-win 1\n' >"$scenario"
first=1
for ms in 300 1000; do
  e2e_start_practice_scenario "win$ms" "$scenario" --page 848x600 --hang-at-win --hang-for "$ms" ||
    { e2e_fail "Practice.exe did not show its page"; exit 1; }
  if (( first )); then
    e2e_start_player 0 80  # level "1", Speed 80
    first=0
  fi
  e2e_click_run_item || e2e_fail "Start not clickable"
  # The fourth win comes after the third win screen was answered: Back, Level 1, Play.
  e2e_expect "stalled at 3 wins and played on ($ms ms)" e2e_wait_for 120 e2e_summary_at_least 'levels won' 4
  e2e_click_run_item || e2e_fail "Pause not clickable"
  e2e_wait_for 10 e2e_is_stopped || e2e_fail "did not pause"
  e2e_close_practice || e2e_fail "Practice.exe did not end"
  per=$(strays_per_win "$PRACTICE_LOG")
  late=$(e2e_summary 'late clicks')
  e2e_log "$ms ms stall at every win: stray clicks per win screen: ${per:-none}; late clicks at the last: ${late:-?}"
  most=$(tr ' ' '\n' <<<"${per:-0}" | sort -n | tail -1)
  e2e_expect "at most 5 stray clicks on each win screen ($ms ms: $per)" test "${most:-99}" -le 5
  e2e_expect "at most 5 clicks reached it late ($ms ms: ${late:-?})" test "${late:-99}" -le 5
  e2e_expect_eq "repeated tiles ($ms ms)" "$(e2e_summary 'repeated tiles')" 0
  e2e_expect "every win screen answered ($ms ms)" e2e_summary_at_least 'buttons pressed' 9
done

# The level of a window: level 1 played in one browser window, paused inside it.
e2e_start_practice_scenario old "$scenario" --page 848x600 || { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_click_run_item || e2e_fail "Start not clickable"
inside() { (( $(e2e_summary 'tiles clicked') >= 8 )); }
e2e_expect "level 1 played" e2e_wait_for 60 inside
e2e_click_run_item || e2e_fail "Pause not clickable"
e2e_wait_for 10 e2e_is_stopped || e2e_fail "did not pause"
e2e_menu '&Options/&Game/Level/4' || e2e_fail "level 4 not clickable"
e2e_close_practice || e2e_fail "Practice.exe did not end"
printf 'start level\nlevel 4\nscripts-to-win 2\n' >"$E2E_DIR/level4.txt"
e2e_start_practice_scenario new "$E2E_DIR/level4.txt" --page 848x600 ||
  { e2e_fail "the new Practice.exe did not show its page"; exit 1; }
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_expect "level 4 won in the new window" e2e_wait_for 90 e2e_summary_at_least 'levels won' 1
e2e_close_practice || e2e_fail "Practice.exe did not end"
e2e_expect_eq "stray clicks in the new window" "$(e2e_summary 'stray clicks')" 0
e2e_expect_eq "off-centre tiles in the new window" "$(e2e_summary 'off-centre tiles')" 0
