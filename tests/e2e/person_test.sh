#!/usr/bin/env bash
# The person at the machine: a move of the X pointer while the auto plays level "4" pauses it
# with no click after it; the window dragged by its title bar to (-40, 300) stays there (and is
# not taken from the hand in the middle of the drag); a logoff leaves Quit and the summary in
# Tandelmir.log.
#
# Wine feeds its own pointer warps back as moves (WINE.md, item 2; seen here too: let go of the
# grab with nobody at the mouse, the auto met "Pointer blocked" and, when it remembered only its
# last four points, a warp fed back five or more warps late, taken for a hand). The test keeps
# them apart by the grab: while it is held the warps fail, nothing is fed back, and the only
# X pointer motion Wine sees is the hand's, made the moment the grab is let go. A pointer that a
# held grab keeps at its place reads there again 0.1 s after each warp: the auto takes the place
# it found the pointer at Start as its own.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin person
e2e_desktop
e2e_app_folder

grace_ms=100
scripts=$E2E_DIR/scripts.txt
printf 'level 4\nscripts-to-win 10000\n' >"$scripts"
e2e_start_practice_scenario game "$scripts" || { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_start_player 1 95
app_log=$E2E_APP/Tandelmir.log
mouse_pauses() { grep -c 'Paused: the mouse moved' "$app_log" 2>/dev/null || true; }

# ---- a hand on the mouse in the middle of a script ----
# The grab is let go and the X pointer moved along a short path at once, as a hand moves it.
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_expect "it plays" e2e_wait_for 15 eval '(( $(e2e_log_lines) > 50 ))'
hand() { kill "$E2E_GRAB_PID"; for y in 900 880 860 840; do xdotool mousemove 40 "$y"; sleep 0.03; done; }
e2e_on_log "$E2E_DIR/hand.txt" "$PRACTICE_LOG" 10 'hit tile' 60 bash -c "$(declare -f hand); E2E_GRAB_PID=$E2E_GRAB_PID hand" ||
  { e2e_fail "no tile script to interrupt"; exit 1; }
e2e_stop_pid "$E2E_GRAB_PID"
cp "$E2E_DIR/hand.txt" "$E2E_LOGS/hand-watch.txt"
e2e_expect "the move pauses" e2e_wait_for 5 e2e_is_stopped
e2e_expect_eq "status" "$(e2e_value lblInfo.text)" Paused
e2e_expect_eq "the log says why" "$(mouse_pauses)" 1
grep 'Paused: the mouse moved' "$app_log" | tr -d '\r' >&2
start=$(kv "$E2E_DIR/hand.txt" action_start_ms) end=$(kv "$E2E_DIR/hand.txt" action_end_ms)
last=$(e2e_log_after "${start:-0}" | cut -f1 | tail -n 1)
e2e_log "figures: hand's path $start..$end ms (the grab let go, four moves 30 ms apart); clicks after its start:" \
  "$(e2e_log_after "${start:-0}" | cut -f1 | paste -sd' '), the last $(( ${last:-$start} - start )) ms after it"
# Wine sees a move the moment its X event comes in, and one made while the auto's own warp is on
# its way may be overtaken by it: the pause must come within the hand's path and a grace after it.
e2e_expect_eq "clicks later than ${grace_ms} ms after the hand's path" \
  "$(e2e_log_after $(( ${end:-0} + grace_ms )))" ""
pointer=$(xdotool getmouselocation --shell | tr '\n' ' ')
e2e_expect "the pointer stays where the hand put it ($pointer)" eval '[[ "$pointer" == "X=40 Y=840 "* ]]'

# ---- the window dragged by its title bar ----
# Held 20 pixels from its left end at the screen's right edge, 21 pixels of the window are on the
# screen: too few to grab, but the hand has it and it stays there until let go; then it goes
# back. Held 60 pixels from its left end and let go at (20, 308), it lies at (-40, 300): it stays.
drag() {  # OFFSET_X X Y [HOLD_S]
  e2e_look
  xdotool mousemove $(( $(e2e_value window.left) + $1 )) $(( $(e2e_value window.top) + 8 )) mousedown 1
  sleep 0.3
  xdotool mousemove 640 400
  sleep 0.2
  xdotool mousemove "$2" "$3"
  sleep "${4:-0.5}"
}
drag 20 1279 500 2.5
e2e_look
during="$(e2e_value window.left),$(e2e_value window.top)"
xdotool mouseup 1
e2e_expect_eq "2.5 s in the hand at the right edge, 21 pixels on the screen: not moved" "$during" "1259,492"
e2e_expect "let go there, it goes back to the corner" e2e_wait_for 3 eval \
  'e2e_look && [ "$(e2e_value window.right)" == 1280 ] && [ "$(e2e_value window.top)" == 0 ]'
drag 60 20 308
xdotool mouseup 1
sleep 3
e2e_look
e2e_expect_eq "dropped at (-40, 300), it stays" "$(e2e_value window.left),$(e2e_value window.top)" "-40,300"
e2e_expect_eq "'moved back' once, for the drop at the edge" "$(grep -c 'Window moved back on screen' "$app_log" || true)" 1

# ---- a logoff while it plays ----
e2e_grab_pointer || exit 1
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_expect "it plays again" e2e_wait_for 15 e2e_is_running
sleep 2
quits=$(tr -d '\r' <"$app_log" | grep -c ' Quit$' || true)
timeout 60 wineboot --end-session >"$E2E_LOGS/end-session.log" 2>&1
e2e_log "wineboot --end-session: $?"
e2e_expect "the program ended with the session" e2e_wait_exit "$TDM_PID" 10
tail -n 3 "$app_log" | tr -d '\r' >&2
e2e_expect_eq "Quit written" "$(tr -d '\r' <"$app_log" | grep -c ' Quit$')" $(( quits + 1 ))
e2e_expect "the summary is the last line" eval 'tail -n 1 "$app_log" | grep -q " Summary: played "'

e2e_finish
