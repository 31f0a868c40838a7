#!/usr/bin/env bash
# A page at a zoom that is neither the monitor's scaling nor 100 %: Practice.exe at 100 % with the
# browser's zoom at 80 %. The auto does not guess: "Not in level", no click on the page, and
# Options -> Picture writes the page with the diagnosis in the log and in its box: "the page looks
# scaled by about 0.8: set the browser's zoom for the game to 100 % (Ctrl+0)". Then the same page
# half off the right edge of the screen: "part of the page is off the screen".
# With TDM_KEEP_PICTURES=DIR the pictures are copied there (docs/ takes them).
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin zoom
e2e_desktop
e2e_app_folder
log=$E2E_APP/Tandelmir.log
scaled="the page looks scaled by about 0.8: set the browser's zoom for the game to 100 % (Ctrl+0)"

# Paused with Ctrl, Options -> Picture, its box read and closed; prints the page picture's path.
picture() {  # NAME
  xdotool keydown ctrl
  e2e_wait_for 10 e2e_is_stopped >/dev/null || e2e_fail "Ctrl did not pause"
  xdotool keyup ctrl
  e2e_menu '&Options/&Picture' || e2e_fail "Picture not clickable"
  e2e_peek "$E2E_DIR/$1-box.txt" dialog Picture --wait-ms 15000
  cp "$E2E_DIR/$1-box.txt" "$E2E_LOGS/" 2>/dev/null
  e2e_peek "$E2E_DIR/ok.txt" dialog-ok Picture
  e2e_wait_for 10 eval '! e2e_peek "$E2E_DIR/gone.txt" dialog Picture'
  ls -1 "$E2E_APP"/Tandelmir-page-*.png 2>/dev/null | sort | tail -n1
}

e2e_start_practice zoomed --page 848x600 --zoom 80 || { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_start_player 0 100
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_expect "status Not in level" e2e_wait_for 20 e2e_status_is "Not in level"
sleep 3
e2e_expect_eq "no click on the page" "$(e2e_summary clicks)" 0
e2e_probe find "$E2E_PRACTICE_TITLE" >"$E2E_DIR/fit.txt"
e2e_expect_eq "the page kept at 848 x 600" "$(kv "$E2E_DIR/fit.txt" page.width)x$(kv "$E2E_DIR/fit.txt" page.height)" 848x600

png=$(picture zoomed)
e2e_expect "a page picture" test -n "$png"
e2e_expect "the log: the wrong zoom and its factor" grep -qF "Diagnosis: $scaled" "$log"
e2e_expect "the box: the wrong zoom" grep -qF "$scaled" "$E2E_DIR/zoomed-box.txt"
[ -n "${TDM_KEEP_PICTURES:-}" ] && [ -n "$png" ] && mkdir -p "$TDM_KEEP_PICTURES" && cp "$png" "$TDM_KEEP_PICTURES/wrong-zoom.png"
e2e_expect_eq "no click on the page all along" "$(e2e_summary clicks)" 0
e2e_expect "the practice game ends" e2e_close_practice

# ---- the page half off the right edge, the level collection showing ----
screen_w=${E2E_SCREEN%x*}
e2e_start_practice offscreen --page 848x600 --pos $((screen_w - 500)),100 ||
  { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_expect "status Page off screen" e2e_wait_for 20 e2e_status_is "Page off screen"
png=$(picture offscreen)
e2e_expect "the log: part of the page off the screen" grep -qF "Diagnosis: part of the page is off the screen" "$log"
[ -n "${TDM_KEEP_PICTURES:-}" ] && [ -n "$png" ] && cp "$png" "$TDM_KEEP_PICTURES/off-screen.png"
e2e_expect_eq "no click on the page" "$(e2e_summary clicks)" 0
cp "$log" "$E2E_LOGS/Tandelmir.log" 2>/dev/null
e2e_expect "the auto survived it all" kill -0 "$TDM_PID"
