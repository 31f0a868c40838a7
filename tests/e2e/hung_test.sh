#!/usr/bin/env bash
# A browser that stops answering right after it has answered the auto's question, so the resize
# that follows meets a hung window: the auto must not wait for it. The status line says "Browser
# not responding" and keeps saying it, the page keeps its size, a Pause through the run clock takes
# effect within a second, and closing the main window ends the program within a second. Both
# times are measured inside tdm_peek and printed. Once a browser answers again, play goes on by
# itself.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin hung
e2e_desktop
e2e_app_folder

# Play comes at the end: its clicks land exactly only while Wine's pointer warps are kept from X.
e2e_start_player 0 100  # level "1", Speed 100
# 900 x 650: the auto has to resize the browser before it can play.
e2e_start_practice game --page 900x650 --hang-on-ping || { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_expect_eq "the browser answers before the run" "$(e2e_summary hung)" 0

hung() { [ "$(e2e_summary hung)" == 1 ]; }

e2e_click_run_item || e2e_fail "Start not clickable"
e2e_expect "the browser stops answering once asked" e2e_wait_for 10 hung
e2e_expect "status: Browser not responding" e2e_wait_for 10 e2e_status_is "Browser not responding"

# ---- Pause through the run clock's item, timed from the post to the status line's "Paused" ----
# At once: for its first 5 s a hung window costs each check the whole 200 ms bound (later Wine,
# like Windows, calls it hung and SMTO_ABORTIFHUNG answers at once).
pause_ms=
if e2e_click_run_item --until-status Paused --within-ms 5000; then
  pause_ms=$(kv "$E2E_DIR/click.txt" status.ms)
fi
e2e_expect "Pause took effect within a second (${pause_ms:-no Pause} ms)" test "${pause_ms:--1}" -ge 0 -a "${pause_ms:--1}" -le 1000
e2e_expect "stopped: &Start back, the run clock gone" e2e_is_stopped
e2e_practice_page_found
e2e_expect_eq "page size untouched" \
  "$(kv "$E2E_DIR/practice-find.txt" page.width)x$(kv "$E2E_DIR/practice-find.txt" page.height)" 900x650

# ---- Start again: the condition lasts while the browser does not answer ----
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_expect "running again" e2e_wait_for 10 e2e_is_running
e2e_expect "status again: Browser not responding" e2e_wait_for 10 e2e_status_is "Browser not responding"
sleep 2
e2e_expect "still running with the browser hung" e2e_is_running
e2e_expect_eq "status kept" "$(e2e_value lblInfo.text)" "Browser not responding"

# ---- closing the main window while the browser is still hung ----
e2e_expect "the browser is still hung" hung
e2e_peek "$E2E_DIR/close.txt" close Tandelmir --within-ms 5000 >/dev/null
close_ms=$(kv "$E2E_DIR/close.txt" exit.ms)
e2e_expect "closing ended the program within a second (${close_ms:-?} ms)" test "${close_ms:--1}" -ge 0 -a "${close_ms:--1}" -le 1000
e2e_expect "the process is gone" e2e_wait_exit "$TDM_PID" 5
e2e_log "figures with a hung browser: Pause ${pause_ms:-?} ms, close ${close_ms:-?} ms"

# ---- a browser that answers again: the condition ends by itself and play goes on ----
e2e_stop_pid "$PRACTICE_PID"
e2e_start_tandelmir second || { e2e_fail "second start-up did not end"; exit 1; }
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_expect "no browser yet: Game not found" e2e_wait_for 10 e2e_status_is "Game not found"
# Hung from its first moment for 8 s; the auto finds it at once.
e2e_start_practice again --page 900x650 --hang-after 0 --hang-for 8000 ||
  { e2e_fail "the second Practice.exe did not show its page"; exit 1; }
e2e_expect "a browser hung from the start: Browser not responding" e2e_wait_for 8 e2e_status_is "Browser not responding"
e2e_expect "the browser answers again" e2e_wait_for 15 eval '[ "$(e2e_summary hung)" == 0 ]'
e2e_expect "then its page is made 848 x 600" e2e_wait_for 15 eval \
  '[ "$(e2e_summary "page width")x$(e2e_summary "page height")" == 848x600 ]'
e2e_expect "and play goes on" e2e_wait_for 15 eval '(( $(e2e_log_lines) >= 3 ))'
e2e_look
e2e_expect "status no longer Browser not responding" test "$(e2e_value lblInfo.text)" != "Browser not responding"
e2e_expect_eq "stray clicks" "$(e2e_summary 'stray clicks')" 0
