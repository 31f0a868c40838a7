#!/usr/bin/env bash
# The replay loop at Speed 100, as a user runs it: started with no browser at all ("Game not
# found", no crash), the practice game opened later is found, its page brought to exactly
# 848 x 600 where it stands, and level "1" won again and again; then, paused and switched to
# level "4", a new game is won again and again. Every click lands: no stray click, no tile hit
# twice in one script, none off its point.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin replay
e2e_desktop
e2e_app_folder
e2e_start_player 0 100  # level "1", Speed 100

# ---- no browser at all ----
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_expect "no browser: Game not found" e2e_wait_for 10 e2e_status_is "Game not found"
sleep 2
e2e_expect "still alive after ticks without a game" kill -0 "$TDM_PID"
e2e_look
e2e_expect_eq "still says Game not found" "$(e2e_value lblInfo.text)" "Game not found"
e2e_expect "still running (the run clock shows)" grep -qx 'menu.item=0:0[1-9]' "$E2E_DIR/window.txt"

# Checks one practice game's results after it won at least two levels.
check_game() {  # NAME LEVEL TILES START_LEFT START_TOP
  local name=$1 level=$2 tiles=$3
  e2e_expect_eq "$name: page width" "$(e2e_summary 'page width')" 848
  e2e_expect_eq "$name: page height" "$(e2e_summary 'page height')" 600
  e2e_expect_eq "$name: page left kept" "$(e2e_summary 'page left')" "$4"
  e2e_expect_eq "$name: page top kept" "$(e2e_summary 'page top')" "$5"
  e2e_expect_eq "$name: stray clicks" "$(e2e_summary 'stray clicks')" 0
  e2e_expect_eq "$name: repeated tiles" "$(e2e_summary 'repeated tiles')" 0
  e2e_expect_eq "$name: off-centre tiles" "$(e2e_summary 'off-centre tiles')" 0
  e2e_expect_eq "$name: levels lost" "$(e2e_summary 'levels lost')" 0
  e2e_expect "$name: the level's own button pressed" grep -qP "\thit Level $level\$" "$PRACTICE_LOG"
  e2e_expect "$name: Play pressed" grep -qP '\thit Play$' "$PRACTICE_LOG"
  e2e_expect "$name: Back pressed after a win" grep -qP '\thit Back$' "$PRACTICE_LOG"
  # Every tile hit is on level N's board and names one of its tiles; a whole script hits each once.
  local hits wrong distinct
  hits=$(grep -P '\thit tile [0-9]+$' "$PRACTICE_LOG")
  wrong=$(awk -F'\t' -v s="level $level" -v n="$tiles" '{ k = $6; sub(/^hit tile /, "", k); k += 0; if ($4 != s || k < 1 || k > n) print }' <<<"$hits")
  e2e_expect_eq "$name: tile hits off level $level's board or table" "$wrong" ""
  distinct=$(awk -F'\t' '{ print $6 }' <<<"$hits" | sort -u | wc -l)
  e2e_expect_eq "$name: distinct tiles hit" "$distinct" "$tiles"
  local scripts
  scripts=$(e2e_summary 'scripts completed')
  e2e_expect "$name: two scripts or more completed ($scripts)" test "${scripts:-0}" -ge 2
  e2e_expect "$name: each completed script hit every tile" \
    test "$(e2e_summary 'tiles clicked')" -ge $(( scripts * tiles ))
}

# ---- the practice game opened later: level "1" ----
# A page of 900 x 650 at start: the auto must resize the browser, keeping its place.
e2e_start_practice level1 --page 900x650 || { e2e_fail "Practice.exe did not show its page"; exit 1; }
left=$(kv "$E2E_DIR/practice-find.txt" page.left) top=$(kv "$E2E_DIR/practice-find.txt" page.top)
started=$SECONDS
e2e_expect "play begins once the game shows" e2e_wait_for 20 test -s "$PRACTICE_LOG"
e2e_expect "level 1: two levels won within 45 s" e2e_wait_for 45 e2e_summary_at_least 'levels won' 2
e2e_log "level 1: $(e2e_summary 'levels won') won in $((SECONDS - started)) s"
e2e_probe find "$E2E_PRACTICE_TITLE" >"$E2E_DIR/fit.txt"
e2e_expect_eq "page measured from outside" "$(kv "$E2E_DIR/fit.txt" page.width)x$(kv "$E2E_DIR/fit.txt" page.height)" 848x600
e2e_expect_eq "page corners free" "$(kv "$E2E_DIR/fit.txt" page.cornersOnPage)" 4
e2e_expect "the practice game ends" e2e_close_practice
check_game level1 1 26 "$left" "$top"
e2e_expect "the browser gone: Game not found" e2e_wait_for 10 e2e_status_is "Game not found"

# ---- Pause with Ctrl, level "4", Start, a new game ----
xdotool keydown ctrl
e2e_expect "Ctrl pauses" e2e_wait_for 10 e2e_is_stopped
xdotool keyup ctrl
e2e_menu '&Options/&Game/Level/4' || e2e_fail "level 4 not clickable"
e2e_expect "level 4 chosen" e2e_wait_for 10 e2e_status_is "Replay level 4"
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_start_practice level4 --page 860x610 || { e2e_fail "the second Practice.exe did not show its page"; exit 1; }
started=$SECONDS
e2e_expect "level 4: two levels won within 45 s" e2e_wait_for 45 e2e_summary_at_least 'levels won' 2
e2e_log "level 4: $(e2e_summary 'levels won') won in $((SECONDS - started)) s"
e2e_expect "the second practice game ends" e2e_close_practice
check_game level4 4 60 "$left" "$top"
e2e_expect "the auto survived it all" kill -0 "$TDM_PID"

# ---- the night's record ----
# A win goes into the record when its Back button is answered; the game counts it when the
# last tile falls. A game closed on its win screen holds one win the auto had not answered yet.
night=$E2E_APP/Tandelmir.log
cp "$night" "$E2E_LOGS/Tandelmir.log" 2>/dev/null
answered=0
for game in level1 level4; do
  won=$(e2e_summary 'levels won' "$E2E_LOGS/$game.summary")
  case "$(e2e_summary screen "$E2E_LOGS/$game.summary")" in win*) won=$(( won - 1 )) ;; esac
  answered=$(( answered + won ))
done
logged=$(grep -c ' Level won'$'\r''$' "$night")
e2e_log "record: $logged wins logged, $answered wins answered in the games"
e2e_expect_eq "record: one line per win, as the games count them" "$logged" "$answered"
e2e_expect_eq "record: one line per Back answered" "$logged" \
  $(( $(grep -cP '\thit Back$' "$E2E_LOGS/level1.clicks") + $(grep -cP '\thit Back$' "$E2E_LOGS/level4.clicks") ))
e2e_expect "record: every line stamped with the local time and ended with CRLF" \
  test "$(grep -cvP '^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [^\r]+\r$' "$night")" -eq 0
e2e_expect "record: Ctrl's Pause and its summary" grep -qP ' Summary: played \d+:\d\d, levels won \d+' "$night"
e2e_expect "record: the missing game said once per spell" grep -q ' Not playing: Game not found' "$night"
