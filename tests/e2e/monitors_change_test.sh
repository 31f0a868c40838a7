#!/usr/bin/env bash
# Two monitors under Wine (Xorg with the dummy driver) changed from outside with xrandr, as a
# monitor turned off or a primary made smaller is: Windows programs get no display change
# message for it here.
# - The left monitor turned off under the page: "Page off screen" and no click once the auto has
#   seen it (a pass under way when xrandr returns, or begun before Wine has taken in the change,
#   finishes its script: those clicks are counted apart); play back within a second of the
#   monitor's return.
# - The auto's window moved onto the left monitor, which is then turned off: back in the
#   primary's top-right corner within 2 s, logged.
# - The primary made 800 x 600, too small for the browser with its page: "Screen too small" and
#   no click; made 1280 x 1024 again: played, and the window the auto had put in the small
#   screen's corner follows the corner.
# Each case prints its figures: the times are from xrandr's return to the first click (the
# practice log's clock_us) or to the window's move (tdm_desk wait-move), on the host's clock.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin monitors_change
e2e_two_monitors
e2e_app_folder

endless=$E2E_DIR/endless.txt
# Level 1 goes on: clicks every few ms, no result screen. An Okay! dialog every 10 scripts is
# the game answering, so the auto never takes it for a level that does not end (20 scripts).
{ printf 'scripts-to-win 10000\n'; for n in $(seq 10 10 3000); do printf 'dialog okay after-script %d\n' "$n"; done; } >"$endless"
# Under Wine, xrandr moves the X pointer (clamped to the new root) a moment before Wine's
# monitor list shows the change, so the auto would take it for a hand: nobody is at this
# machine, and the mouse's pause is off (cell 913 = 1).
e2e_start_player 0 100 1  # level "1", Speed 100
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_look
width=$(e2e_width_of window) height=$(e2e_height_of window)
at() { e2e_look && [ "$(e2e_value window.left),$(e2e_value window.top)" == "$1" ]; }  # LEFT,TOP
left_monitor_off() { e2e_xrandr "0,0,1280,1024" --output DUMMY0 --off; }
left_monitor_on() { e2e_xrandr "$E2E_TWO_MONITORS" --output DUMMY0 --mode 1280x1024 --left-of DUMMY1; }

# ---- the left monitor turned off under the page, then back ----
e2e_start_practice_scenario left "$endless" --pos -1200,100 --page 900x650 --log-clock ||
  { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_expect "left: play begins" e2e_log_grows 30
left_monitor_off
off_ms=$E2E_XRANDR_MS
e2e_expect "left off: Page off screen" e2e_wait_for 10 e2e_status_is "Page off screen"
seen_ms=$(e2e_clock_ms)
sleep 2
e2e_look
e2e_expect_eq "left off: status kept" "$(e2e_value lblInfo.text)" "Page off screen"
left_monitor_on
on_ms=$E2E_XRANDR_MS
in_flight=$(e2e_clicks_between "$off_ms" "$seen_ms" | wc -l)
e2e_expect_eq "left off: clicks once Page off screen showed" "$(e2e_clicks_between "$seen_ms" "$on_ms" | wc -l)" 0
e2e_expect "left back: play resumes" e2e_log_grows 30
back=$(e2e_first_click_after "$on_ms")
e2e_expect "left back: the first click within a second of the monitor's return (${back} ms)" test "${back:-99999}" -le 1000
e2e_log "figures: left monitor off for $(awk -v a="$off_ms" -v b="$on_ms" 'BEGIN { printf "%.1f", (b - a) / 1000 }') s:" \
  "$in_flight clicks of passes under way, then none; first click ${back} ms after its return"
e2e_expect "left: Practice.exe ends" e2e_close_practice
e2e_expect_eq "left: stray clicks" "$(e2e_summary 'stray clicks')" 0

# ---- the auto's window on the left monitor, which is turned off ----
e2e_start_practice_scenario primary "$endless" --pos 20,20 --page 900x650 --log-clock ||
  { e2e_fail "the second Practice.exe did not show its page"; exit 1; }
e2e_expect "primary: play begins" e2e_log_grows 30
e2e_desk move Tandelmir -500 300 >"$E2E_DIR/move.txt"
e2e_expect_eq "window: moved by the user" "$(kv "$E2E_DIR/move.txt" window.left),$(kv "$E2E_DIR/move.txt" window.top)" -500,300
sleep 2
e2e_expect "window: wholly on the left monitor, it stays where the user put it" at -500,300
e2e_start_exe watch "$TDM_BIN_DIR/tdm_desk.exe" wait-move Tandelmir 10000
watch_pid=$E2E_LAST_PID
e2e_wait_for 20 grep -q '^watching=1' "$E2E_LOGS/watch.log" || e2e_fail "window: tdm_desk wait-move did not start"
left_monitor_off
off_ms=$E2E_XRANDR_MS
e2e_wait_exit "$watch_pid" 20 || e2e_fail "window: tdm_desk wait-move did not end"
tr -d '\r' <"$E2E_LOGS/watch.log" >"$E2E_DIR/watch.txt"
moved_ms=$(kv "$E2E_DIR/watch.txt" moved.clock_ms)
came=$(awk -v a="$off_ms" -v b="${moved_ms:-0}" 'BEGIN { printf "%.0f", b - a }')
e2e_expect_eq "window: moved" "$(kv "$E2E_DIR/watch.txt" moved)" 1
e2e_expect "window: back within 2 s of the monitor going (${came} ms)" test "$came" -le 2000
e2e_expect "window: in the primary's top-right corner" at "$((1280 - width)),0"
e2e_expect_eq "window: same size" "$(e2e_width_of window)x$(e2e_height_of window)" "${width}x${height}"
e2e_expect_eq "window: still topmost" "$(e2e_value topmost)" 1
e2e_expect "window: still running" e2e_is_running
e2e_expect "window: the night's record says so" grep -q 'Window moved back on screen' "$E2E_APP/Tandelmir.log"
e2e_expect "window: play goes on" e2e_log_grows 30
e2e_log "figures: the auto's window back on the primary ${came} ms after its monitor went"
left_monitor_on

# ---- the primary too small for the browser, then large again ----
e2e_xrandr "0,0,800,600 -1280,0,0,1024" --output DUMMY1 --mode 800x600
small_ms=$E2E_XRANDR_MS
e2e_expect "small: Screen too small" e2e_wait_for 10 e2e_status_is "Screen too small"
seen_ms=$(e2e_clock_ms)
sleep 2
e2e_expect "small: the window in the small screen's corner" at "$((800 - width)),0"
e2e_xrandr "$E2E_TWO_MONITORS" --output DUMMY1 --mode 1280x1024
large_ms=$E2E_XRANDR_MS
# The page's level 1 tiles lie within 800 x 600 here, so a script under way when the screen
# shrank finishes on them.
in_flight=$(e2e_clicks_between "$small_ms" "$seen_ms" | wc -l)
e2e_expect_eq "small: clicks once Screen too small showed" "$(e2e_clicks_between "$seen_ms" "$large_ms" | wc -l)" 0
e2e_expect "large: play resumes" e2e_log_grows 30
back=$(e2e_first_click_after "$large_ms")
e2e_expect "large: the first click within a second (${back} ms)" test "${back:-99999}" -le 1000
e2e_expect "large: the window follows the corner" e2e_wait_for 5 at "$((1280 - width)),0"
e2e_log "figures: primary 800 x 600 for $(awk -v a="$small_ms" -v b="$large_ms" 'BEGIN { printf "%.1f", (b - a) / 1000 }') s:" \
  "$in_flight clicks of passes under way, then none; first click ${back} ms after it grew"
e2e_expect "primary: Practice.exe ends" e2e_close_practice
e2e_expect_eq "primary: stray clicks" "$(e2e_summary 'stray clicks')" 0
e2e_expect_eq "primary: page size" "$(e2e_summary 'page width')x$(e2e_summary 'page height')" 848x600
