#!/usr/bin/env bash
# Stopping the auto from outside, each in the middle of a tile script of level "4" at Speed 95:
# holding Ctrl pauses it at once (no click after the Pause beyond the one under way; "&Start"
# and "Paused"; still holding Ctrl changes nothing more); Start plays on; a Pause through the
# run clock's menu item enables Options and Quit then ends the program; closing the main window
# ends it at once with no further click.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin pause_quit
e2e_desktop
e2e_app_folder

# Clicks after a moment on the log's clock: the hotkey is polled every 50 ms, Wine's timers and
# tick count move in ~16 ms steps, and the click under way still lands.
grace_ms=100
scripts=$E2E_DIR/scripts.txt
printf 'level 4\nscripts-to-win 10000\n' >"$scripts"  # the level goes on: scripts follow one another
e2e_start_practice_scenario game "$scripts" || { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_start_player 1 95  # level "4", Speed 95: a script lasts ~0.6 s

# Checks that no click came later than the action in OUT (logwatch's times) plus the grace.
no_click_after() {  # WHAT OUT [FROM_MS: when the auto could first know, if later than the action]
  local out=$2 start end late
  start=$(kv "$out" action_start_ms) end=$(kv "$out" action_end_ms)
  [ -n "${3:-}" ] && [ "${3%.*}" -gt "${end:-0}" ] && end=${3%.*}
  e2e_expect "$1: a tile script was under way (last tile ${start:+$(( start - $(kv "$out" last_time_at_action) ))} ms before)" \
    test "$(kv "$out" last_time_at_action)" -ge $(( ${start:-0} - 50 ))
  late=$(e2e_log_after $(( ${end:-0} + grace_ms )))
  e2e_log "$1: action at $start..$end ms; clicks after its start: $(e2e_log_after "${start:-0}" | cut -f1 | paste -sd' ')"
  e2e_expect_eq "$1: clicks later than ${grace_ms} ms after it" "$late" ""
}

# ---- Ctrl held during a script ----
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_on_log "$E2E_DIR/ctrl.txt" "$PRACTICE_LOG" 10 'hit tile' 60 xdotool keydown ctrl ||
  { e2e_fail "no tile script to interrupt"; exit 1; }
cp "$E2E_DIR/ctrl.txt" "$E2E_LOGS/ctrl-watch.txt"
e2e_expect "Ctrl pauses" e2e_wait_for 5 e2e_is_stopped
e2e_expect_eq "status" "$(e2e_value lblInfo.text)" Paused
e2e_expect_eq "run item caption" "$(grep -c '^menu.item=&Start$' "$E2E_DIR/window.txt")" 1
e2e_expect_eq "Options enabled" "$(e2e_value 'menu[&Options].enabled')" 1
sleep 1.5  # Ctrl still held: the hotkey only ever pauses
e2e_look
e2e_expect_eq "still stopped with Ctrl held" "$(e2e_bar_items)" "&Options|&Start"
xdotool keyup ctrl
no_click_after "Ctrl" "$E2E_DIR/ctrl.txt"
paused_lines=$(e2e_log_lines)

# ---- Start plays on; a Pause through the menu, then Quit ----
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_expect "play resumes after Start" e2e_wait_for 15 eval '(( $(e2e_log_lines) > paused_lines + 20 ))'
# Quit is out of reach while running (Options is disabled): its command changes nothing.
e2e_peek "$E2E_DIR/quit-running.txt" click Tandelmir '&Options/&Quit'
e2e_expect_eq "Quit unreachable while running" "$(kv "$E2E_DIR/quit-running.txt" reachable)" 0
sleep 1
e2e_expect "a posted Quit is ignored while running" kill -0 "$TDM_PID"
e2e_expect "still running" e2e_is_running
e2e_expect "Pause through the run clock's item" e2e_click_run_item
e2e_expect "the Pause took: &Start shown and Options enabled" e2e_wait_for 10 eval \
  'e2e_is_stopped && [ "$(e2e_value "menu[&Options].enabled")" == 1 ]'
e2e_expect_eq "status after the menu Pause" "$(e2e_value lblInfo.text)" Paused
e2e_menu '&Options/&Quit' || e2e_fail "Quit not clickable"
e2e_expect "Quit after a run ends the program within 4 s" e2e_wait_exit "$TDM_PID" 4

# ---- closing the main window in the middle of a script ----
e2e_start_tandelmir second || { e2e_fail "second start-up did not end"; exit 1; }
e2e_click_run_item || e2e_fail "Start not clickable"
# The close is posted by a program already waiting, a millisecond after the trigger file shows.
trigger=$E2E_DIR/close-now
e2e_start_exe closer "$TDM_BIN_DIR/tdm_desk.exe" close-when "$(winepath_of "$trigger")" Tandelmir
closer_pid=$E2E_LAST_PID
e2e_on_log "$E2E_DIR/close.txt" "$PRACTICE_LOG" 10 'hit tile' 60 touch "$trigger" ||
  { e2e_fail "no tile script to interrupt"; exit 1; }
cp "$E2E_DIR/close.txt" "$E2E_LOGS/close-watch.txt"
e2e_expect "closing the window ends the program at once" e2e_wait_exit "$TDM_PID" 2
e2e_wait_exit "$closer_pid" 5
e2e_expect "WM_CLOSE was posted" grep -q '^posted=1' "$E2E_LOGS/closer.log"
# The grace runs from the post, on the game's clock: on a loaded machine the closer, polling for
# the trigger, has been seen to post more than 100 ms after it, and the auto cannot know sooner.
posted_ms=$(kv "$E2E_LOGS/closer.log" posted.clock_ms)
[ -n "$posted_ms" ] && posted_ms=$(awk -v p="$posted_ms" -v o="$(kv "$E2E_DIR/close.txt" offset_ms)" 'BEGIN { printf "%.0f", p - o }')
e2e_log "close: posted at ${posted_ms:-?} ms"
closed_lines=$(e2e_log_lines)
no_click_after "close" "$E2E_DIR/close.txt" "$posted_ms"
sleep 1
e2e_expect_eq "no click once it ended" "$(e2e_log_lines)" "$closed_lines"
e2e_expect_eq "stray clicks in the whole game" "$(e2e_summary 'stray clicks')" 0
cp "$PRACTICE_LOG" "$E2E_LOGS/game.clicks"
