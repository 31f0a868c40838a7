#!/usr/bin/env bash
# A page that still answers its window's messages but is busy, painting nothing and handling no
# click, for 300 ms and for 1 s after every winning click, and for 800 ms after the 12th tile of
# every script: at most 5 clicks wait in it each time, so at most 5 land on a win screen before
# its Back button and at most 5 are handled late; the levels are won and play goes on. Prints
# the strays per win and the late clicks, the figures of the busy page under Wine.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin busy_page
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
# The most clicks handled 500 ms or more after they came in one busy spell (a log line's "came"
# column): they are handled together, at the spell's end.
most_late_per_spell() {  # LOG
  awk -F'\t' '{ for (i = 7; i <= NF; i++) if ($i ~ /^came /) { c = substr($i, 6); if ($1 - c >= 500) n[$1]++ } }
    END { m = 0; for (t in n) if (n[t] > m) m = n[t]; print m }' "$1"
}

scenario=$E2E_DIR/scenario.txt
printf 'start level\nscripts-to-win 2\n' >"$scenario"
# One Start for all: each run closes its Practice.exe, and the auto plays the next one when it
# comes ("Game not found" between them).
first=1
run() {  # NAME WINS ARGS...
  local name=$1 wins=$2
  shift 2
  e2e_start_practice_scenario "$name" "$scenario" --page 848x600 "$@" ||
    { e2e_fail "Practice.exe did not show its page ($name)"; return 1; }
  if (( first )); then
    e2e_start_player 0 95  # level "1", Speed 95
    e2e_click_run_item || e2e_fail "Start not clickable"
    first=0
  fi
  e2e_expect "won $wins levels ($name)" e2e_wait_for 150 e2e_summary_at_least 'levels won' "$wins"
  e2e_close_practice || e2e_fail "Practice.exe did not end"
}

for ms in 300 1000; do
  run "win$ms" 4 --lag-after-win "$ms" || continue
  per=$(strays_per_win "$PRACTICE_LOG")
  most=$(tr ' ' '\n' <<<"${per:-0}" | sort -n | tail -1)
  e2e_log "busy $ms ms after every winning click: $(e2e_summary 'levels won') wins, stray clicks per win screen: ${per:-none}, handled late: $(e2e_summary 'handled late')"
  e2e_expect "at most 5 stray clicks on each win screen ($ms ms: ${per:-none})" test "${most:-0}" -le 5
  e2e_expect_eq "repeated tiles ($ms ms)" "$(e2e_summary 'repeated tiles')" 0
done

run mid800 2 --lag-mid-script 800 12
late=$(most_late_per_spell "$PRACTICE_LOG")
e2e_log "busy 800 ms after the 12th tile of every script: $(e2e_summary 'levels won') wins, handled late: $(e2e_summary 'handled late'), at most $late in one spell, strays $(e2e_summary 'stray clicks')"
e2e_expect "at most 5 clicks handled late in one spell ($late)" test "${late:-99}" -le 5
e2e_expect_eq "stray clicks mid-script" "$(e2e_summary 'stray clicks')" 0
