#!/usr/bin/env bash
# At 150 % display scaling (LogPixels 144) the window's own look grows with it: a 192 x 48 client
# area in the top-right corner, the status line, and the Speed editor's scroll bar, caption,
# explanation and growth all at 1.5 times their 96-DPI design, the whole explanation inside the
# window; Save brings it back to 192 x 48.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin dpi
e2e_start_display
e2e_prefix "$E2E_SCREEN" 144
e2e_start_wineserver

app=$E2E_DIR/app
mkdir -p "$app"
cp "$TDM_BIN_DIR/Tandelmir.exe" "$app/"
state=$E2E_DIR/window.txt

look() { e2e_peek "$state" window Tandelmir >/dev/null; }
value() { kv "$state" "$1"; }
ready() { look && [ "$(value 'menu[&Options].enabled')" == 1 ] && [ "$(value 'menu[&Start].enabled')" == 1 ]; }
shows() { look && [ "$(value "$1")" == "$2" ]; }  # KEY TEXT
height_of() { echo $(( $(value "$1.bottom") - $(value "$1.top") )); }
width_of() { echo $(( $(value "$1.right") - $(value "$1.left") )); }

e2e_start_exe tandelmir "$app/Tandelmir.exe"
tdm_pid=$E2E_LAST_PID
e2e_wait_for 60 ready || { e2e_fail "start-up did not end"; exit 1; }
cp "$state" "$E2E_LOGS/window-start.txt"

e2e_expect_eq "the window's DPI" "$(value dpi)" 144
e2e_expect_eq "client width at 150 %" "$(value client.width)" 192
e2e_expect_eq "client height at 150 %" "$(value client.height)" 48
e2e_expect_eq "right edge on the screen's right edge" "$(value window.right)" "$(value screen.width)"
e2e_expect_eq "top edge" "$(value window.top)" 0
e2e_expect_eq "topmost" "$(value topmost)" 1
# The status line's box is 16 px high by design; its text, 13 px at 96 DPI, needs 22 or more here.
e2e_expect "status line scaled ($(height_of lblInfo) px high)" test "$(height_of lblInfo)" -ge 22
e2e_expect "status line inside the client area" test "$(value lblInfo.left)" -ge 0 -a "$(value lblInfo.right)" -le 192 \
  -a "$(value lblInfo.bottom)" -le 48
e2e_expect "status line centred" test $(( $(value lblInfo.left) + $(value lblInfo.right) - 192 )) -ge -1 \
  -a $(( $(value lblInfo.left) + $(value lblInfo.right) - 192 )) -le 1

# ---- the Speed editor ----
e2e_peek "$E2E_DIR/click.txt" click Tandelmir '&Options/&Game/Speed  95' >/dev/null || e2e_fail "Speed not clickable"
e2e_wait_for 10 shows lblOption.text Speed || { e2e_fail "editor did not open"; exit 1; }
cp "$state" "$E2E_LOGS/window-editor.txt"
# The scroll bar's design box is (8, 34) 112 x 16.
e2e_expect_eq "scroll bar box at 150 %" \
  "$(value scrBar.left),$(value scrBar.top) $(width_of scrBar)x$(height_of scrBar)" "12,51 168x24"
e2e_expect_eq "editor caption's place" "$(value lblOption.left),$(value lblOption.top)" "6,87"
talk=$(height_of lblTalk)
e2e_expect_eq "explanation's place and width" "$(value lblTalk.left),$(value lblTalk.top) $(width_of lblTalk)" "6,111 180"
e2e_expect "explanation wraps over several lines ($talk px)" test "$talk" -ge 90
# Grown by the explanation and 50, both at 150 %: 1.5 x (32 + 50) = 123, give or take rounding.
grown=$(( $(value client.height) - 123 - talk ))
e2e_expect "window grown by the explanation and 75 (off by $grown)" test "$grown" -ge -1 -a "$grown" -le 1
e2e_expect "whole explanation inside the window" test "$(value lblTalk.bottom)" -le "$(value client.height)"
e2e_expect_eq "client width kept" "$(value client.width)" 192

e2e_peek "$E2E_DIR/click.txt" click Tandelmir '&Save' >/dev/null || e2e_fail "Save not clickable"
e2e_expect "saved" e2e_wait_for 10 shows lblInfo.text "Speed saved"
e2e_expect_eq "client area back to 192 x 48" "$(value client.width)x$(value client.height)" 192x48
e2e_expect_eq "right edge still on the screen's right edge" "$(value window.right)" "$(value screen.width)"

e2e_peek "$E2E_DIR/close.txt" close Tandelmir >/dev/null
e2e_expect "closing the window ends the program" e2e_wait_exit "$tdm_pid" 15
