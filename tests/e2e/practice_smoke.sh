#!/usr/bin/env bash
# Practice.exe as the auto meets it: started with no options as a user does, the level collection
# ready and the hint line in the strip; the browser title and the page child found with the auto's
# own calls, the level collection's exact colours on the screen, the auto's resize bringing the
# page to 848 x 600, a real click logged at page coordinates, the summary file, WM_CLOSE, and a
# bad scenario refused with exit code 2.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin practice_smoke
e2e_desktop

title=$E2E_PRACTICE_TITLE
found=$E2E_DIR/find.txt

# ---- a bad scenario: refused before any window shows ----
printf 'start level-collection\nscripts-to-win 0\n' >"$E2E_DIR/bad.txt"
timeout 60 "$E2E_WINE" "$TDM_BIN_DIR/Practice.exe" --quiet --scenario "$(winepath_of "$E2E_DIR/bad.txt")" \
  >"$E2E_LOGS/bad.out" 2>"$E2E_LOGS/bad.err"
e2e_expect_eq "exit code of a bad scenario" "$?" 2
e2e_expect "the error names the bad line" grep -q 'line 2' "$E2E_LOGS/bad.err"

# ---- started by itself, as from the download: no options at all ----
e2e_start_exe plain "$TDM_BIN_DIR/Practice.exe"
plain_pid=$E2E_LAST_PID
e2e_probe find "$title" --wait-ms 30000 >"$found"
cp "$found" "$E2E_LOGS/find-plain.txt"
if [ "$(kv "$found" page.found)" != 1 ]; then
  e2e_fail "Practice.exe with no options: no page child"
  exit 1
fi
e2e_expect_eq "no options: page width" "$(kv "$found" page.width)" 900
e2e_expect_eq "no options: page height" "$(kv "$found" page.height)" 650
e2e_expect_eq "no options: corner points answer the page" "$(kv "$found" page.cornersOnPage)" 4
px=$(kv "$found" page.left) py=$(kv "$found" page.top)
e2e_expect_eq "no options: the level collection's sign" "$(e2e_pixel $((px + 699)) $((py + 47)))" "93,69,214"
e2e_expect_eq "hint text" "$(kv "$found" hint.text)" "Start Tandelmir.exe and click Start"
e2e_expect_eq "hint visible" "$(kv "$found" hint.visible)" 1
hint_in_strip() {
  local top bottom left right
  top=$(kv "$found" hint.top) left=$(kv "$found" hint.left)
  bottom=$(( top + $(kv "$found" hint.height) )) right=$(( left + $(kv "$found" hint.width) ))
  (( top > $(kv "$found" window.top) && bottom <= py && left >= px && right <= px + 848 ))
}
e2e_expect "hint lies in the strip above the page" hint_in_strip
hint_drawn() {
  e2e_probe find "$title" >"$found"
  (( $(kv "$found" hint.ink) > 50 ))
}
e2e_expect "hint text drawn on the screen" e2e_wait_for 10 hint_drawn
e2e_probe close "$title" >/dev/null
e2e_expect "WM_CLOSE ends the plain start" e2e_wait_exit "$plain_pid" 20

# ---- the window with a log and a summary ----
e2e_practice_exe practice "$TDM_BIN_DIR/Practice.exe" "$E2E_DIR/clicks.log" "$E2E_DIR/summary.txt"
e2e_probe find "$title" --wait-ms 30000 >"$found"
cp "$found" "$E2E_LOGS/find-start.txt"
if [ "$(kv "$found" found)" != 1 ] || [ "$(kv "$found" page.found)" != 1 ]; then
  e2e_fail "no window titled '$title' with a Chrome_RenderWidgetHostHWND child"
  exit 1
fi
e2e_expect_eq "window left" "$(kv "$found" window.left)" 20
e2e_expect_eq "window top" "$(kv "$found" window.top)" 20
e2e_expect_eq "page width at start" "$(kv "$found" page.width)" 900
e2e_expect_eq "page height at start" "$(kv "$found" page.height)" 650
e2e_expect_eq "not topmost" "$(kv "$found" topmost)" 0
e2e_expect_eq "resizable frame" "$(kv "$found" resizable)" 1
e2e_expect_eq "page corner points answer the page" "$(kv "$found" page.cornersOnPage)" 4
px=$(kv "$found" page.left) py=$(kv "$found" page.top)
wx=$(kv "$found" window.left) wy=$(kv "$found" window.top)
e2e_expect_eq "page starts 80 px below the client top" "$(( py - wy > 80 ))" 1

xnames=$(xdotool search --name 'Pogo - Google Chrome' getwindowname %@ 2>/dev/null)
e2e_expect "X sees the exact title" grep -qxF "$title" <<<"$xnames"

# ---- the level collection on the screen, exactly ----
e2e_expect_eq "sign (699,47)" "$(e2e_pixel $((px + 699)) $((py + 47)))" "93,69,214"
e2e_expect_eq "star mark (266,62)" "$(e2e_pixel $((px + 266)) $((py + 62)))" "255,250,196"
e2e_expect_eq "level-1 mark (185,127)" "$(e2e_pixel $((px + 185)) $((py + 127)))" "251,196,145"
e2e_expect_eq "patch edge (701,49)" "$(e2e_pixel $((px + 701)) $((py + 49)))" "93,69,214"
# The whole page on the screen is the practice page as the model draws it, pixel for pixel.
e2e_probe page "$px" "$py" >"$E2E_DIR/page.txt"
cp "$E2E_DIR/page.txt" "$E2E_LOGS/page-start.txt"
e2e_expect_eq "every pixel of the page is the model's" "$(kv "$E2E_DIR/page.txt" page.differ)" 0
card=$(e2e_pixel $((px + 156)) $((py + 220)))
e2e_expect_eq "level 1's card (156,220)" "$card" "$(e2e_model_pixel 156 220)"
e2e_expect "the page is drawn, not plain grey" test "$card" != "128,128,128"
e2e_expect_eq "beyond the page (870,620)" "$(e2e_pixel $((px + 870)) $((py + 620)))" "128,128,128"
e2e_expect "strip is not the page" test "$(e2e_pixel $((px + 5)) $((py - 5)))" != "$(e2e_pixel $((px + 5)) $((py + 5)))"

# ---- the auto's resize: the page follows the window to 848 x 600, the window stays put ----
e2e_probe fit "$title" >"$found"
cp "$found" "$E2E_LOGS/find-fit.txt"
e2e_expect_eq "page width after the resize" "$(kv "$found" page.width)" 848
e2e_expect_eq "page height after the resize" "$(kv "$found" page.height)" 600
e2e_expect_eq "page left kept" "$(kv "$found" page.left)" "$px"
e2e_expect_eq "page top kept" "$(kv "$found" page.top)" "$py"
e2e_expect_eq "window left kept" "$(kv "$found" window.left)" "$wx"
e2e_expect_eq "window top kept" "$(kv "$found" window.top)" "$wy"
e2e_expect_eq "corner points after the resize" "$(kv "$found" page.cornersOnPage)" 4

# ---- clicks: Level 1, then a stray one on its play screen ----
xdotool mousemove $((px + 198)) $((py + 143)) click 1
e2e_wait_for 10 test -s "$PRACTICE_LOG"
IFS=$'\t' read -r t x y screen dialog verdict <"$PRACTICE_LOG"
e2e_expect_eq "logged x" "$x" 198
e2e_expect_eq "logged y" "$y" 143
e2e_expect_eq "logged screen" "$screen" level-collection
e2e_expect_eq "logged dialog" "$dialog" -
e2e_expect_eq "logged verdict" "$verdict" "hit Level 1"
e2e_expect "logged time is a count of ms" test "$t" -ge 0
e2e_probe find "$title" >"$found"
e2e_expect_eq "the hint once the page takes clicks" "$(kv "$found" hint.text)" "Tandelmir plays: hold Ctrl to pause"

xdotool mousemove $((px + 100)) $((py + 300)) click 1
e2e_wait_for 10 eval '(( $(e2e_log_lines) >= 2 ))'
e2e_expect_eq "second log line" "$(sed -n 2p "$PRACTICE_LOG" | cut -f2-)" $'100\t300\tplay-screen 1\t-\tstray'
e2e_expect_eq "play screen mark (644,137)" "$(e2e_pixel $((px + 644)) $((py + 137)))" "103,75,74"
e2e_expect "collection sign gone" test "$(e2e_pixel $((px + 699)) $((py + 47)))" != "93,69,214"

summary_current() { [ "$(e2e_summary 'stray clicks')" == 1 ] && [ "$(e2e_summary 'page width')" == 848 ]; }
e2e_expect "summary rewritten while running" e2e_wait_for 10 summary_current
e2e_expect_eq "summary while running" "$(e2e_summary running)" 1

# ---- WM_CLOSE ends it with a last summary ----
e2e_expect "WM_CLOSE ends Practice.exe" e2e_close_practice
e2e_expect_eq "clicks" "$(e2e_summary clicks)" 2
e2e_expect_eq "buttons pressed" "$(e2e_summary 'buttons pressed')" 1
e2e_expect_eq "stray clicks" "$(e2e_summary 'stray clicks')" 1
e2e_expect_eq "levels won" "$(e2e_summary 'levels won')" 0
e2e_expect_eq "screen at the end" "$(e2e_summary screen)" "play-screen 1"
e2e_expect_eq "last summary says it ended" "$(e2e_summary running)" 0
e2e_expect "summary on stdout too" grep -q '^stray clicks  *1$' "$E2E_LOGS/practice.log"
