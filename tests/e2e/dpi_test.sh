#!/usr/bin/env bash
# At 150 % display scaling (LogPixels 144) the window's own look grows with it: a 192 x 48 client
# area in the top-right corner, the status line, and the Speed editor's scroll bar, caption,
# explanation and growth all at 1.5 times their 96-DPI design, the whole explanation inside the
# window; Save brings it back to 192 x 48.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin dpi
e2e_desktop "$E2E_SCREEN" 144

e2e_app_folder Tandelmir.exe

e2e_start_tandelmir tandelmir || { e2e_fail "start-up did not end"; exit 1; }
cp "$E2E_DIR/window.txt" "$E2E_LOGS/window-start.txt"

e2e_expect_eq "the window's DPI" "$(e2e_value dpi)" 144
e2e_expect_eq "client width at 150 %" "$(e2e_value client.width)" 192
e2e_expect_eq "client height at 150 %" "$(e2e_value client.height)" 48
e2e_expect_eq "right edge on the screen's right edge" "$(e2e_value window.right)" "$(e2e_value screen.width)"
e2e_expect_eq "top edge" "$(e2e_value window.top)" 0
e2e_expect_eq "topmost" "$(e2e_value topmost)" 1
# The status line's box is 16 px high by design; its text, 13 px at 96 DPI, needs 22 or more here.
e2e_expect "status line scaled ($(e2e_height_of lblInfo) px high)" test "$(e2e_height_of lblInfo)" -ge 22
e2e_expect "status line inside the client area" test "$(e2e_value lblInfo.left)" -ge 0 -a "$(e2e_value lblInfo.right)" -le 192 \
  -a "$(e2e_value lblInfo.bottom)" -le 48
e2e_expect "status line centred" test $(( $(e2e_value lblInfo.left) + $(e2e_value lblInfo.right) - 192 )) -ge -1 \
  -a $(( $(e2e_value lblInfo.left) + $(e2e_value lblInfo.right) - 192 )) -le 1

# ---- the Speed editor ----
e2e_menu '&Options/&Game/Speed  95' || e2e_fail "Speed not clickable"
e2e_wait_for 10 e2e_shows lblOption.text Speed || { e2e_fail "editor did not open"; exit 1; }
cp "$E2E_DIR/window.txt" "$E2E_LOGS/window-editor.txt"
# The scroll bar's design box is (8, 34) 112 x 16.
e2e_expect_eq "scroll bar box at 150 %" \
  "$(e2e_value scrBar.left),$(e2e_value scrBar.top) $(e2e_width_of scrBar)x$(e2e_height_of scrBar)" "12,51 168x24"
e2e_expect_eq "editor caption's place" "$(e2e_value lblOption.left),$(e2e_value lblOption.top)" "6,87"
talk=$(e2e_height_of lblTalk)
e2e_expect_eq "explanation's place and width" "$(e2e_value lblTalk.left),$(e2e_value lblTalk.top) $(e2e_width_of lblTalk)" "6,111 180"
e2e_expect "explanation wraps over several lines ($talk px)" test "$talk" -ge 90
# Grown by the explanation and 50, both at 150 %: 1.5 x (32 + 50) = 123, give or take rounding.
grown=$(( $(e2e_value client.height) - 123 - talk ))
e2e_expect "window grown by the explanation and 75 (off by $grown)" test "$grown" -ge -1 -a "$grown" -le 1
e2e_expect "whole explanation inside the window" test "$(e2e_value lblTalk.bottom)" -le "$(e2e_value client.height)"
e2e_expect_eq "client width kept" "$(e2e_value client.width)" 192

e2e_menu '&Save' || e2e_fail "Save not clickable"
e2e_expect "saved" e2e_wait_for 10 e2e_shows lblInfo.text "Speed saved"
e2e_expect_eq "client area back to 192 x 48" "$(e2e_value client.width)x$(e2e_value client.height)" 192x48
e2e_expect_eq "right edge still on the screen's right edge" "$(e2e_value window.right)" "$(e2e_value screen.width)"

e2e_expect "closing the window ends the program" e2e_close_tandelmir 15
