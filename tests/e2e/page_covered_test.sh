#!/usr/bin/env bash
# A small topmost window over one tile point of a level, clear of the four corner test points:
# the tile script sends it no click and the status line says "Page covered"; once the window is
# gone the script goes on by itself and the level is won.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin page_covered
e2e_desktop
e2e_app_folder

scenario=$E2E_DIR/scenario.txt
printf 'start level\nlevel 1\nscripts-to-win 2\n' >"$scenario"
e2e_start_practice_scenario game "$scenario" --page 848x600 ||
  { e2e_fail "Practice.exe did not show its page"; exit 1; }
page_x=$(kv "$E2E_DIR/practice-find.txt" page.left) page_y=$(kv "$E2E_DIR/practice-find.txt" page.top)

# Tile 21 of level 1 stands at (417, 360) on the page: far from the corner points, the probe
# points and every button.
tile_x=$((page_x + 417)) tile_y=$((page_y + 360))
e2e_start_cover $((tile_x - 5)) $((tile_y - 5)) 11 11 || { e2e_fail "the cover did not show"; exit 1; }
e2e_probe find "$E2E_PRACTICE_TITLE" >"$E2E_DIR/covered.txt"
e2e_expect_eq "every corner point still on the page" "$(kv "$E2E_DIR/covered.txt" page.cornersOnPage)" 4

# The cover counts the clicks it gets: one from the X pointer proves it (before the grab, which
# keeps xdotool's pointer from Wine).
xdotool mousemove "$tile_x" "$tile_y" click 1
e2e_expect "the cover records a click" e2e_wait_for 10 grep -q "^cover.click=$tile_x,$tile_y" "$E2E_LOGS/cover.log"
before=$(grep -c '^cover.click=' "$E2E_LOGS/cover.log")

e2e_start_player 0 100  # level "1", Speed 100
e2e_click_run_item || e2e_fail "Start not clickable"

e2e_expect "covered tile: Page covered" e2e_wait_for 15 e2e_status_is "Page covered"
covered_from=$(tail -n1 "$PRACTICE_LOG" 2>/dev/null | cut -f1)
sleep 3
e2e_look
e2e_expect_eq "still running" "$(e2e_bar_items | grep -c '^&Options|0:')" 1
e2e_expect_eq "clicks the cover got" "$(( $(grep -c '^cover.click=' "$E2E_LOGS/cover.log") - before ))" 0
e2e_expect_eq "no script completes without the covered tile" "$(e2e_summary 'scripts completed')" 0
e2e_expect_eq "the covered tile not hit" "$(grep -cP '\thit tile 21$' "$PRACTICE_LOG")" 0
e2e_log "tile clicks while covered: $(e2e_log_after "${covered_from:-0}" | grep -cP '\thit tile ')"

e2e_expect "the cover goes" e2e_remove_cover
e2e_expect "the level is won once the tile is free" e2e_wait_for 30 e2e_summary_at_least 'levels won' 1
e2e_look
e2e_expect "status no longer Page covered" test "$(e2e_value lblInfo.text)" != "Page covered"

e2e_close_practice || e2e_fail "Practice.exe did not end"
e2e_expect "the freed tile hit" grep -qP '\thit tile 21$' "$PRACTICE_LOG"
e2e_expect_eq "stray clicks" "$(e2e_summary 'stray clicks')" 0
e2e_expect_eq "off-centre tiles" "$(e2e_summary 'off-centre tiles')" 0
e2e_expect_eq "levels lost" "$(e2e_summary 'levels lost')" 0
