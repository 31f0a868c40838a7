#!/usr/bin/env bash
# The game's window troubled while the auto plays: a small topmost window over one corner test
# point of the page stops every click ("Corner hidden") for as long as it stays, and play goes
# on by itself once it is gone; the browser minimised stops every click ("Game minimized"), and
# play goes on by itself once it is restored.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin covered
e2e_desktop
e2e_app_folder

scripts=$E2E_DIR/scripts.txt
printf 'scripts-to-win 10000\n' >"$scripts"  # level 1 goes on: clicks come every few ms
e2e_start_practice_scenario game "$scripts" || { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_start_player 0 100  # level "1", Speed 100
e2e_click_run_item || e2e_fail "Start not clickable"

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

e2e_expect "play begins" e2e_log_grows 30
# The page stands where the auto's resize left it.
e2e_practice_page_found
page_x=$(kv "$E2E_DIR/practice-find.txt" page.left) page_y=$(kv "$E2E_DIR/practice-find.txt" page.top)
e2e_expect_eq "page size" "$(kv "$E2E_DIR/practice-find.txt" page.width)x$(kv "$E2E_DIR/practice-find.txt" page.height)" 848x600

# ---- a small topmost window over the corner point (798, 598), clear of every click target ----
e2e_start_cover $((page_x + 790)) $((page_y + 590)) 20 20 || e2e_fail "the cover did not show"
e2e_probe find "$E2E_PRACTICE_TITLE" >"$E2E_DIR/covered.txt"
e2e_expect_eq "the cover takes one corner point from the page" "$(kv "$E2E_DIR/covered.txt" page.cornersOnPage)" 3
e2e_expect "covered: Corner hidden" e2e_wait_for 10 e2e_status_is "Corner hidden"
holds covered "Corner hidden"
e2e_expect "the cover goes" e2e_remove_cover
e2e_expect "play resumes once the corner is free" e2e_log_grows 30
e2e_look
e2e_expect "status no longer Corner hidden" test "$(e2e_value lblInfo.text)" != "Corner hidden"

# ---- the browser minimised, then restored ----
e2e_desk minimize "$E2E_PRACTICE_TITLE" >"$E2E_DIR/minimize.txt"
e2e_expect_eq "browser minimised" "$(kv "$E2E_DIR/minimize.txt" iconic)" 1
e2e_expect "minimised: Game minimized" e2e_wait_for 10 e2e_status_is "Game minimized"
holds minimised "Game minimized"
e2e_desk restore "$E2E_PRACTICE_TITLE" >"$E2E_DIR/restore.txt"
e2e_expect_eq "browser restored" "$(kv "$E2E_DIR/restore.txt" iconic)" 0
e2e_expect "play resumes after the restore by itself" e2e_log_grows 30
e2e_look
e2e_expect "status no longer Game minimized" test "$(e2e_value lblInfo.text)" != "Game minimized"

e2e_close_practice || e2e_fail "Practice.exe did not end"
e2e_expect_eq "stray clicks" "$(e2e_summary 'stray clicks')" 0
e2e_expect_eq "page width after it all" "$(e2e_summary 'page width')" 848
e2e_expect_eq "page height after it all" "$(e2e_summary 'page height')" 600
e2e_expect_eq "page left kept" "$(e2e_summary 'page left')" "$page_x"
e2e_expect_eq "page top kept" "$(e2e_summary 'page top')" "$page_y"
