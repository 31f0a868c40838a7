#!/usr/bin/env bash
# The game's window troubled while the auto plays: a small topmost window over one corner test
# point of the page stops every click ("Corner hidden") for as long as it stays, and play goes
# on by itself once it is gone; the browser minimised stops every click ("Game minimized"), and
# play goes on by itself once it is restored.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin covered
e2e_start_display
e2e_prefix
e2e_start_wineserver
e2e_app_folder
e2e_write_settings "$E2E_SETTINGS" 0 100 0 0  # level "1", Speed 100, no Snoozy breaks

scripts=$E2E_DIR/scripts.txt
printf 'scripts-to-win 10000\n' >"$scripts"  # level 1 goes on: clicks come every few ms
e2e_start_practice game --scenario "$(winepath_of "$scripts")" || { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_start_tandelmir auto || { e2e_fail "start-up did not end"; exit 1; }
e2e_grab_pointer || exit 1
e2e_click_run_item || e2e_fail "Start not clickable"

log_grows() {  # BY
  local from by=$1
  from=$(e2e_log_lines)
  e2e_wait_for 15 eval '(( $(e2e_log_lines) >= from + by ))'
}
# No click for a while, and the status line keeps TEXT all along.
holds() {  # WHAT TEXT
  local from i
  from=$(e2e_log_lines)
  for i in 1 2 3 4; do
    sleep 0.5
    e2e_look
    [ "$(e2e_value lblInfo.text)" == "$2" ] || { e2e_fail "$1: status turned to '$(e2e_value lblInfo.text)'"; break; }
  done
  e2e_expect_eq "$1: clicks while it lasts" $(( $(e2e_log_lines) - from )) 0
}

e2e_expect "play begins" log_grows 30
# The page stands where the auto's resize left it.
e2e_practice_page_found
page_x=$(kv "$E2E_DIR/practice-find.txt" page.left) page_y=$(kv "$E2E_DIR/practice-find.txt" page.top)
e2e_expect_eq "page size" "$(kv "$E2E_DIR/practice-find.txt" page.width)x$(kv "$E2E_DIR/practice-find.txt" page.height)" 848x600

# ---- a small topmost window over the corner point (798, 598), clear of every click target ----
e2e_start_exe cover "$TDM_BIN_DIR/tdm_desk.exe" cover $((page_x + 790)) $((page_y + 590)) 20 20
cover_pid=$E2E_LAST_PID
e2e_wait_for 20 grep -q '^cover=shown' "$E2E_LOGS/cover.log" || e2e_fail "the cover did not show"
e2e_probe find "$E2E_PRACTICE_TITLE" >"$E2E_DIR/covered.txt"
e2e_expect_eq "the cover takes one corner point from the page" "$(kv "$E2E_DIR/covered.txt" page.cornersOnPage)" 3
e2e_expect "covered: Corner hidden" e2e_wait_for 10 e2e_status_is "Corner hidden"
holds covered "Corner hidden"
e2e_peek "$E2E_DIR/uncover.txt" close "tdm cover" >/dev/null
e2e_expect "the cover goes" e2e_wait_exit "$cover_pid" 10
e2e_expect "play resumes once the corner is free" log_grows 30
e2e_look
e2e_expect "status no longer Corner hidden" test "$(e2e_value lblInfo.text)" != "Corner hidden"

# ---- the browser minimised, then restored ----
desk() { timeout 30 "$E2E_WINE" "$TDM_BIN_DIR/tdm_desk.exe" "$@" 2>>"$E2E_LOGS/desk.err" | tr -d '\r'; }
desk minimize "$E2E_PRACTICE_TITLE" >"$E2E_DIR/minimize.txt"
e2e_expect_eq "browser minimised" "$(kv "$E2E_DIR/minimize.txt" iconic)" 1
e2e_expect "minimised: Game minimized" e2e_wait_for 10 e2e_status_is "Game minimized"
holds minimised "Game minimized"
desk restore "$E2E_PRACTICE_TITLE" >"$E2E_DIR/restore.txt"
e2e_expect_eq "browser restored" "$(kv "$E2E_DIR/restore.txt" iconic)" 0
e2e_expect "play resumes after the restore by itself" log_grows 30
e2e_look
e2e_expect "status no longer Game minimized" test "$(e2e_value lblInfo.text)" != "Game minimized"

e2e_probe close "$E2E_PRACTICE_TITLE" >/dev/null
e2e_wait_exit "$PRACTICE_PID" 20 || e2e_fail "Practice.exe did not end"
cp "$PRACTICE_LOG" "$E2E_LOGS/game.clicks"
cp "$PRACTICE_SUMMARY" "$E2E_LOGS/game.summary"
e2e_expect_eq "stray clicks" "$(e2e_summary 'stray clicks')" 0
e2e_expect_eq "page width after it all" "$(e2e_summary 'page width')" 848
e2e_expect_eq "page height after it all" "$(e2e_summary 'page height')" 600
e2e_expect_eq "page left kept" "$(e2e_summary 'page left')" "$page_x"
e2e_expect_eq "page top kept" "$(e2e_summary 'page top')" "$page_y"
