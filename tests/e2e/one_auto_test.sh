#!/usr/bin/env bash
# One auto at a time: a second start of Tandelmir.exe brings the running one's window to the
# front and ends by itself, exit code 0, within a few seconds; exactly one Tandelmir window is
# left, the first one, and it still works. On a 1024 x 768 prefix (not the template's size).
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin one_auto
e2e_start_display
e2e_prefix 1024x768
e2e_start_wineserver
e2e_app_folder

count() { e2e_peek "$E2E_DIR/count.txt" count Tandelmir >/dev/null; kv "$E2E_DIR/count.txt" count; }

e2e_start_tandelmir first || { e2e_fail "start-up did not end"; exit 1; }
first_hwnd=$(e2e_value hwnd)
e2e_expect_eq "screen of the prefix" "$(e2e_value screen.width)x$(e2e_value screen.height)" 1024x768
e2e_expect_eq "in its top-right corner" "$(e2e_value window.right),$(e2e_value window.top)" 1024,0

# Another program has the foreground, as the browser does while the user plays.
e2e_start_practice game || { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_expect "the first auto is not in the foreground" e2e_wait_for 10 e2e_shows foreground 0

started=$(date +%s%N)
e2e_start_exe second "$E2E_APP/Tandelmir.exe"
second_pid=$E2E_LAST_PID
while kill -0 "$second_pid" 2>/dev/null && (( $(date +%s%N) - started < 10000000000 )); do sleep 0.05; done
ended_ms=$(( ($(date +%s%N) - started) / 1000000 ))
if kill -0 "$second_pid" 2>/dev/null; then
  e2e_fail "the second start still runs after 10 s"
else
  wait "$second_pid"
  e2e_expect_eq "the second start's exit code" "$?" 0
  # Wine's own start of a process takes about a second of it.
  e2e_expect "the second start ended within 5 s ($ended_ms ms)" test "$ended_ms" -le 5000
fi
e2e_expect_eq "Tandelmir windows" "$(count)" 1
e2e_look
e2e_expect_eq "the window left is the first one" "$(e2e_value hwnd)" "$first_hwnd"
e2e_expect_eq "brought to the front" "$(e2e_value foreground)" 1
e2e_expect "the first auto still running" kill -0 "$TDM_PID"
# Its own pointer moves come back from X as a device's input unless the pointer is held, as in
# every test that plays: then they read as a hand and the Start pauses at once.
e2e_grab_pointer || exit 1
e2e_expect "and answering its menu" e2e_menu '&Start'
e2e_expect "its run clock counts" e2e_wait_for 10 eval 'e2e_look && grep -qx "menu.item=0:0[1-9]" "$E2E_DIR/window.txt"'
e2e_log "figures: a second start ended after $ended_ms ms"
