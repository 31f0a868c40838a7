#!/usr/bin/env bash
# The display changes during a run: from 1280 x 1024 to 1024 x 768 the window, now partly off the
# screen, goes back to the new top-right corner, still topmost and running, and play goes on
# with no stray click; a window the user moved that is still wholly on the screen after the next
# change stays where the user put it.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin display
e2e_desktop 1280x1024
e2e_app_folder

scripts=$E2E_DIR/scripts.txt
printf 'scripts-to-win 10000\n' >"$scripts"  # level 1 goes on: clicks come every few ms
e2e_start_practice_scenario game "$scripts" || { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_start_player 0 100  # level "1", Speed 100
e2e_click_run_item || e2e_fail "Start not clickable"

at() { e2e_look && [ "$(e2e_value window.left),$(e2e_value window.top)" == "$1" ]; }  # LEFT,TOP

e2e_expect "play begins" e2e_log_grows 30
e2e_look
width=$(e2e_width_of window) height=$(e2e_height_of window)
e2e_expect_eq "in the top-right corner of 1280 x 1024" "$(e2e_value window.right),$(e2e_value window.top)" 1280,0

# ---- smaller: the window is partly off the new screen ----
e2e_desk display 1024x768 >"$E2E_DIR/display1.txt"
e2e_expect_eq "display changed" "$(kv "$E2E_DIR/display1.txt" result),$(kv "$E2E_DIR/display1.txt" screen.width)x$(kv "$E2E_DIR/display1.txt" screen.height)" 0,1024x768
e2e_expect "back in the new top-right corner" e2e_wait_for 10 at "$(( 1024 - width )),0"
e2e_expect_eq "same size" "$(e2e_width_of window)x$(e2e_height_of window)" "${width}x${height}"
e2e_expect_eq "client area kept" "$(e2e_value client.width)x$(e2e_value client.height)" 128x32
e2e_expect_eq "still topmost" "$(e2e_value topmost)" 1
e2e_expect "still running" e2e_is_running
e2e_expect "play goes on after the change" e2e_log_grows 30

# ---- a window the user put elsewhere, wholly on the screen, stays there ----
e2e_desk move Tandelmir 300 200 >"$E2E_DIR/move.txt"
e2e_expect_eq "moved by the user" "$(kv "$E2E_DIR/move.txt" window.left),$(kv "$E2E_DIR/move.txt" window.top)" 300,200
e2e_desk display 800x600 >"$E2E_DIR/display2.txt"
e2e_expect_eq "display changed again" "$(kv "$E2E_DIR/display2.txt" result),$(kv "$E2E_DIR/display2.txt" screen.width)x$(kv "$E2E_DIR/display2.txt" screen.height)" 0,800x600
sleep 2  # time to answer WM_DISPLAYCHANGE
e2e_expect "still where the user put it" at 300,200
e2e_expect "still running" e2e_is_running

e2e_close_practice || e2e_fail "Practice.exe did not end"
e2e_expect_eq "stray clicks" "$(e2e_summary 'stray clicks')" 0
