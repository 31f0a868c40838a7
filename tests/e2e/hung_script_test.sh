#!/usr/bin/env bash
# A browser that stops answering in the middle of a level-4 tile script, its page already
# 848 x 600 (nothing to resize, no stand-in window in the first seconds): clicks sent to it wait
# in its queue and all land when it wakes. The auto asks before a pass's first click and after
# every fifth, so at most 5 reach it late; the status line says "Browser not responding" while it
# lasts, the night's record notes it, and play goes on after with the rest of the script.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin hung_script
e2e_desktop
e2e_app_folder

scenario=$E2E_DIR/scenario.txt
printf 'start level\nlevel 4\nscripts-to-win 1000\n' >"$scenario"
# Click 91: tile 31 of the second script, just after the auto asked before tile 31. Practice.exe counts the clicks whose message time lies
# inside the hang ("late clicks").
e2e_start_practice_scenario game "$scenario" --page 848x600 --hang-at-click 91 --hang-for 3000 ||
  { e2e_fail "Practice.exe did not show its page"; exit 1; }

e2e_start_player 1 80  # level "4", Speed 80: 20 ms a tile
e2e_click_run_item || e2e_fail "Start not clickable"

hung() { [ "$(e2e_summary hung)" == 1 ]; }
e2e_expect "the browser stops answering at its 91st click" e2e_wait_for 30 hung
e2e_expect "status: Browser not responding" e2e_wait_for 3 e2e_status_is "Browser not responding"
e2e_expect "the browser answers again" e2e_wait_for 10 eval '[ "$(e2e_summary hung)" == 0 ]'
woke=$(e2e_log_lines)
e2e_expect "play goes on after" e2e_wait_for 15 eval '(( $(e2e_log_lines) >= woke + 40 ))'
e2e_look
e2e_expect "status no longer Browser not responding" test "$(e2e_value lblInfo.text)" != "Browser not responding"
e2e_expect "the night's record notes it" grep -q "Not playing: Browser not responding" "$E2E_APP/Tandelmir.log"

late=$(e2e_summary 'late clicks')
e2e_log "clicks that reached the hung browser late: ${late:-?} (level 4, Speed 80, a 3 s hang at click 91)"
e2e_expect "at most 5 clicks reached it late (${late:-?})" test "${late:-99}" -le 5
e2e_close_practice || e2e_fail "Practice.exe did not end"
e2e_expect_eq "stray clicks" "$(e2e_summary 'stray clicks')" 0
e2e_expect_eq "repeated tiles: the rest of the script, not a new one" "$(e2e_summary 'repeated tiles')" 0
e2e_expect_eq "off-centre tiles" "$(e2e_summary 'off-centre tiles')" 0
