#!/usr/bin/env bash
# The window follows its model while the user works it: the Speed editor opened from the menu
# grows the window and leaves only &Save on the bar; the scroll bar answers an arrow click and a
# track click at once and a drag only when the thumb is let go; Save restores the window and the
# menu and writes the file; Start shows the running clock; holding Ctrl pauses.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin option_editor
e2e_desktop

e2e_app_folder Tandelmir.exe

menu_items() { e2e_menu_items | paste -sd'|'; }
click_menu() { e2e_menu "$1" || e2e_fail "menu item $1 not clickable"; }

e2e_start_tandelmir tandelmir || { e2e_fail "start-up did not end"; exit 1; }
full_menu=$(menu_items)

# ---- open the Speed editor ----
click_menu '&Options/&Game/Speed  95'
e2e_wait_for 10 e2e_shows lblOption.text Speed || e2e_fail "editor did not open"
cp "$E2E_DIR/window.txt" "$E2E_LOGS/editor-open.txt"
e2e_expect_eq "only Save on the bar" "$(menu_items)" "&Save"
e2e_expect_eq "value shown" "$(e2e_value lblInfo.text)" 95
e2e_expect_eq "scroll bar enabled" "$(e2e_value scrBar.enabled)" 1
e2e_expect_eq "scroll bar value" "$(e2e_value scrBar.value)" 95
talk_height=$(e2e_height_of lblTalk)
e2e_expect "explanation wraps over several lines" test "$talk_height" -ge 60
e2e_expect_eq "window grown by the explanation and 50" "$(e2e_value client.height)" $(( 32 + talk_height + 50 ))
e2e_expect "whole explanation inside the window" test "$(e2e_value lblTalk.bottom)" -le "$(e2e_value client.height)"

# Real X mouse input at points of the main window's client area.
bar_y=$(e2e_client_y $(( $(e2e_value scrBar.top) + 8 )))
left_arrow_x=$(e2e_client_x $(( $(e2e_value scrBar.left) + 6 )))
xdotool mousemove "$left_arrow_x" "$bar_y" click 1
e2e_expect "arrow click changes the value at once" e2e_wait_for 5 e2e_shows lblInfo.text 94
e2e_expect_eq "scroll bar follows" "$(e2e_value scrBar.value)" 94

# A track click left of the thumb pages down.
xdotool mousemove "$(e2e_client_x $(( $(e2e_value scrBar.left) + 20 )))" "$bar_y" click 1
e2e_expect "track click pages down at once" e2e_wait_for 5 e2e_shows lblInfo.text 84

# Drag the thumb to the left: nothing changes until it is let go. The thumb's centre: past the
# left arrow (as wide as the bar is high), 84 % along the track less one thumb.
bar_left=$(e2e_value scrBar.left) bar_width=$(e2e_width_of scrBar) bar_height=$(e2e_height_of scrBar)
thumb_x=$(( bar_left + bar_height + (bar_width - 3 * bar_height) * 84 / 100 + bar_height / 2 ))
xdotool mousemove "$(e2e_client_x "$thumb_x")" "$bar_y" mousedown 1
sleep 0.3
xdotool mousemove "$(e2e_client_x $(( thumb_x - 20 )))" "$bar_y"
sleep 0.3
xdotool mousemove "$(e2e_client_x $(( bar_left + 30 )))" "$bar_y"
sleep 1
e2e_look
e2e_expect_eq "no change during the drag" "$(e2e_value lblInfo.text)" 84
xdotool mouseup 1
e2e_wait_for 5 eval 'e2e_look && [ "$(e2e_value lblInfo.text)" != 84 ]'
dragged=$(e2e_value lblInfo.text)
e2e_expect "drag ends at a lower value ($dragged)" test "${dragged:-84}" -lt 84
e2e_expect_eq "status shows the scroll bar's value" "$dragged" "$(e2e_value scrBar.value)"

# ---- Save ----
click_menu '&Save'
e2e_expect "saved" e2e_wait_for 10 e2e_shows lblInfo.text "Speed saved"
cp "$E2E_DIR/window.txt" "$E2E_LOGS/editor-saved.txt"
e2e_expect_eq "window back to 32" "$(e2e_value client.height)" 32
e2e_expect_eq "menu back in order with the new Speed" "$(menu_items)" "${full_menu/Speed  95/Speed  $dragged}"
e2e_expect_eq "scroll bar disabled" "$(e2e_value scrBar.enabled)" 0
e2e_expect_eq "settings file written" "$(stat -c %s "$E2E_SETTINGS")" 1024
e2e_expect_eq "Speed in cell 910" "$(e2e_cell "$E2E_SETTINGS" 910)" "$dragged"

# ---- Start, the run clock, Ctrl ----
click_menu '&Start'
e2e_expect "the run clock counts" e2e_wait_for 10 eval 'e2e_look && grep -qx "menu.item=0:0[2-9]" "$E2E_DIR/window.txt"'
e2e_expect_eq "Options disabled while running" "$(e2e_value 'menu[&Options].enabled')" 0
xdotool keydown ctrl
e2e_expect "holding Ctrl pauses" e2e_wait_for 5 e2e_shows lblInfo.text Paused
xdotool keyup ctrl
e2e_expect_eq "stopped again" "$(grep -c '^menu.item=&Start$' "$E2E_DIR/window.txt")" 1
e2e_expect_eq "Options enabled again" "$(e2e_value 'menu[&Options].enabled')" 1
