#!/usr/bin/env bash
# When the auto cannot play it shows why. Practice.exe draws its page with every colour shifted
# by +12: no screen the auto knows holds, the status says "Not in level", nothing is clicked, and
# within 90 s a PNG of the page with a margin appears beside the settings that ImageMagick reads,
# while Tandelmir.log holds each probe's expected and seen colour and the shift's diagnosis.
# Then, paused, Options -> Picture on the normal page writes a picture with every probe of the
# level collection ringed in green.
# With TDM_KEEP_PICTURES=DIR the pictures and the log are copied there (docs/ takes them).
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin stuck_report
e2e_desktop
e2e_app_folder
margin=24
page_w=848 page_h=600

# One pixel of a PNG as R,G,B, read by ImageMagick.
png_pixel() {  # FILE X Y
  identify -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" "$1" 2>/dev/null
}
newest() { ls -1 "$E2E_APP"/$1 2>/dev/null | sort | tail -n1; }
stuck_picture() { [ -n "$(newest 'Tandelmir-stuck-*.png')" ]; }
log=$E2E_APP/Tandelmir.log

# ---- the shifted page ----
e2e_start_practice shifted --page 848x600 --color-shift 12,12,12 ||
  { e2e_fail "Practice.exe did not show its page"; exit 1; }
page_x=$(kv "$E2E_DIR/practice-find.txt" page.left) page_y=$(kv "$E2E_DIR/practice-find.txt" page.top)
e2e_expect_eq "the page's sign drawn +12" "$(e2e_pixel $((page_x + 699)) $((page_y + 47)))" "105,81,226"

e2e_start_player 0 100
e2e_click_run_item || e2e_fail "Start not clickable"
started=$SECONDS
e2e_expect "status Not in level" e2e_wait_for 15 e2e_status_is "Not in level"
e2e_expect "a picture within 90 s of the Start" e2e_wait_for $((90 - (SECONDS - started))) stuck_picture
e2e_log "picture after $((SECONDS - started)) s"
sleep 1  # the log lines follow the picture
png=$(newest 'Tandelmir-stuck-*.png')
e2e_expect "its name: date and time" eval '[[ "$(basename "$png")" =~ ^Tandelmir-stuck-[0-9]{8}-[0-9]{6}\.png$ ]]'
e2e_expect "ImageMagick reads a PNG" test "$(identify -format %m "$png" 2>/dev/null)" == PNG
e2e_expect_eq "its size: the page and the margin" "$(identify -format %wx%h "$png" 2>/dev/null)" \
  "$((page_w + 2 * margin))x$((page_h + 2 * margin))"
e2e_expect_eq "probe A as seen" "$(png_pixel "$png" $((margin + 699)) $((margin + 47)))" "105,81,226"
e2e_expect_eq "probe A ringed red" "$(png_pixel "$png" $((margin + 699 + 5)) $((margin + 47)))" "255,0,0"
e2e_expect_eq "the strip" "$(png_pixel "$png" 2 2)" "32,32,32"
cp "$log" "$E2E_LOGS/Tandelmir.log" 2>/dev/null
e2e_expect "the log names the picture" grep -q "status \"Not in level\"; picture $(basename "$png")" "$log"
e2e_expect "the log: A expected and seen" \
  grep -q "probe A at 699,47: expected 93,69,214 within 4, seen 105,81,226, missed by 8" "$log"
e2e_expect "the log: the nearest screen" grep -q "Nearest screen 1: Level collection, 3 of 3 probes missed" "$log"
e2e_expect "the log: the shift's diagnosis" \
  grep -q "Diagnosis: colours shifted by about +12 +12 +12 (red, green, blue, on the Level collection): a colour profile, HDR or Night light" "$log"
e2e_expect_eq "one report" "$(grep -c 'Stuck: ' "$log")" 1
e2e_expect_eq "clicks on tile points" "$(grep -cP '\thit tile ' "$PRACTICE_LOG")" 0
e2e_expect_eq "clicks at all" "$(e2e_summary clicks)" 0
shifted_png=$png

# Ctrl pauses (the run clock's caption may change under a click of its item).
xdotool keydown ctrl
e2e_expect "paused by Ctrl" e2e_wait_for 10 e2e_is_stopped
xdotool keyup ctrl
e2e_close_practice || e2e_fail "Practice.exe did not end"

# ---- Options -> Picture on the normal page ----
e2e_start_practice normal --page 848x600 || { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_menu '&Options/&Picture' || e2e_fail "Picture not clickable"
e2e_peek "$E2E_DIR/picture.txt" dialog Picture --wait-ms 15000
cp "$E2E_DIR/picture.txt" "$E2E_LOGS/picture-box.txt"
e2e_peek "$E2E_DIR/ok.txt" dialog-ok Picture
page_png=$(newest 'Tandelmir-page-*.png')
e2e_expect "a page picture" test -n "$page_png"
e2e_expect "the box names it" grep -q "$(basename "${page_png:-none}")" "$E2E_DIR/picture.txt"
e2e_expect_eq "its size" "$(identify -format %wx%h "$page_png" 2>/dev/null)" "$((page_w + 2 * margin))x$((page_h + 2 * margin))"
for probe in 699,47 266,62 185,127; do  # A, D, E: the level collection
  x=${probe%,*} y=${probe#*,}
  e2e_expect_eq "probe at $probe ringed green" "$(png_pixel "$page_png" $((margin + x + 5)) $((margin + y)))" "0,230,0"
done
e2e_expect "the log: every probe of the level collection held" \
  grep -q "Nearest screen 1: Level collection, 0 of 3 probes missed" "$log"
e2e_expect_eq "no diagnosis for a normal page" "$(grep -c 'Diagnosis: ' "$log")" 1
e2e_close_practice || e2e_fail "Practice.exe did not end"
cp "$log" "$E2E_LOGS/Tandelmir.log" 2>/dev/null

if [ -n "${TDM_KEEP_PICTURES:-}" ]; then
  mkdir -p "$TDM_KEEP_PICTURES"
  cp "$shifted_png" "$TDM_KEEP_PICTURES/stuck-shifted.png"
  cp "$page_png" "$TDM_KEEP_PICTURES/page-normal.png"
  cp "$log" "$TDM_KEEP_PICTURES/stuck-report.log"
fi
