#!/usr/bin/env bash
# The window follows its model while the user works it: the Speed editor opened from the menu
# grows the window and leaves only &Save on the bar; the scroll bar answers an arrow click and a
# track click at once and a drag only when the thumb is let go; Save restores the window and the
# menu and writes the file; Start shows the running clock; holding Ctrl pauses.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin option_editor
e2e_start_display
e2e_prefix
e2e_start_wineserver

app=$E2E_DIR/app
mkdir -p "$app"
cp "$TDM_BIN_DIR/Tandelmir.exe" "$app/"
state=$E2E_DIR/window.txt

look() { e2e_peek "$state" window Tandelmir >/dev/null; }
value() { kv "$state" "$1"; }
menu_items() { grep '^menu.item=' "$state" | cut -d= -f2- | paste -sd'|'; }
ready() { look && [ "$(value 'menu[&Options].enabled')" == 1 ] && [ "$(value 'menu[&Start].enabled')" == 1 ]; }
shows() { look && [ "$(value "$1")" == "$2" ]; }  # KEY TEXT
click_menu() { e2e_peek "$E2E_DIR/click.txt" click Tandelmir "$1" >/dev/null || e2e_fail "menu item $1 not clickable"; }
# Real X mouse input at a point of the main window's client area.
client_x() { echo $(( $(value client.screenLeft) + $1 )); }
client_y() { echo $(( $(value client.screenTop) + $1 )); }

e2e_start_exe tandelmir "$app/Tandelmir.exe"
e2e_wait_for 60 ready || { e2e_fail "start-up did not end"; exit 1; }
full_menu=$(menu_items)

# ---- open the Speed editor ----
click_menu '&Options/&Game/Speed  95'
e2e_wait_for 10 shows lblOption.text Speed || e2e_fail "editor did not open"
cp "$state" "$E2E_LOGS/editor-open.txt"
e2e_expect_eq "only Save on the bar" "$(menu_items)" "&Save"
e2e_expect_eq "value shown" "$(value lblInfo.text)" 95
e2e_expect_eq "scroll bar enabled" "$(value scrBar.enabled)" 1
e2e_expect_eq "scroll bar value" "$(value scrBar.value)" 95
talk_height=$(( $(value lblTalk.bottom) - $(value lblTalk.top) ))
e2e_expect "explanation wraps over several lines" test "$talk_height" -ge 60
e2e_expect_eq "window grown by the explanation and 50" "$(value client.height)" $(( 32 + talk_height + 50 ))
e2e_expect "whole explanation inside the window" test "$(value lblTalk.bottom)" -le "$(value client.height)"

bar_y=$(client_y $(( $(value scrBar.top) + 8 )))
left_arrow_x=$(client_x $(( $(value scrBar.left) + 6 )))
xdotool mousemove "$left_arrow_x" "$bar_y" click 1
e2e_expect "arrow click changes the value at once" e2e_wait_for 5 shows lblInfo.text 94
e2e_expect_eq "scroll bar follows" "$(value scrBar.value)" 94

# A track click left of the thumb pages down.
xdotool mousemove "$(client_x $(( $(value scrBar.left) + 20 )))" "$bar_y" click 1
e2e_expect "track click pages down at once" e2e_wait_for 5 shows lblInfo.text 84

# Drag the thumb to the left: nothing changes until it is let go. The thumb's centre: past the
# left arrow (as wide as the bar is high), 84 % along the track less one thumb.
bar_left=$(value scrBar.left) bar_width=$(( $(value scrBar.right) - $(value scrBar.left) ))
bar_height=$(( $(value scrBar.bottom) - $(value scrBar.top) ))
thumb_x=$(( bar_left + bar_height + (bar_width - 3 * bar_height) * 84 / 100 + bar_height / 2 ))
xdotool mousemove "$(client_x "$thumb_x")" "$bar_y" mousedown 1
sleep 0.3
xdotool mousemove "$(client_x $(( thumb_x - 20 )))" "$bar_y"
sleep 0.3
xdotool mousemove "$(client_x $(( bar_left + 30 )))" "$bar_y"
sleep 1
look
e2e_expect_eq "no change during the drag" "$(value lblInfo.text)" 84
xdotool mouseup 1
e2e_wait_for 5 eval 'look && [ "$(value lblInfo.text)" != 84 ]'
dragged=$(value lblInfo.text)
e2e_expect "drag ends at a lower value ($dragged)" test "${dragged:-84}" -lt 84
e2e_expect_eq "status shows the scroll bar's value" "$dragged" "$(value scrBar.value)"

# ---- Save ----
click_menu '&Save'
e2e_expect "saved" e2e_wait_for 10 shows lblInfo.text "Speed saved"
cp "$state" "$E2E_LOGS/editor-saved.txt"
e2e_expect_eq "window back to 32" "$(value client.height)" 32
e2e_expect_eq "menu back in order with the new Speed" "$(menu_items)" "${full_menu/Speed  95/Speed  $dragged}"
e2e_expect_eq "scroll bar disabled" "$(value scrBar.enabled)" 0
e2e_expect_eq "settings file written" "$(stat -c %s "$app/Quillfenster.sav")" 1024
e2e_expect_eq "Speed in cell 910" "$(od -An -tu1 -j909 -N1 "$app/Quillfenster.sav" | tr -d ' ')" "$dragged"

# ---- Start, the run clock, Ctrl ----
click_menu '&Start'
e2e_expect "the run clock counts" e2e_wait_for 10 eval 'look && grep -qx "menu.item=0:0[2-9]" "$state"'
e2e_expect_eq "Options disabled while running" "$(value 'menu[&Options].enabled')" 0
xdotool keydown ctrl
e2e_expect "holding Ctrl pauses" e2e_wait_for 5 shows lblInfo.text Paused
xdotool keyup ctrl
e2e_expect_eq "stopped again" "$(grep -c '^menu.item=&Start$' "$state")" 1
e2e_expect_eq "Options enabled again" "$(value 'menu[&Options].enabled')" 1
