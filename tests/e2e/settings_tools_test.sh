#!/usr/bin/env bash
# The settings and tools a user reaches through the menus: level "4" chosen and Speed saved at
# 100 with the editor's scroll bar give the exact settings file, and a restart shows both;
# Picture writes a bitmap of the desktop without the auto's window and says where in a box
# titled "Picture"; About shows its exact text and changes nothing; Quit ends the program. In a
# folder where no file can be made, a save fails visibly and keeps the old file and picture.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin settings_tools
e2e_desktop
e2e_app_folder
screen_w=${E2E_SCREEN%x*} screen_h=${E2E_SCREEN#*x}

# The practice page stays on the screen, not played: the snapshot must show its exact colours.
e2e_start_practice practice || { e2e_fail "Practice.exe did not show its page"; exit 1; }
page_x=$(kv "$E2E_DIR/practice-find.txt" page.left) page_y=$(kv "$E2E_DIR/practice-find.txt" page.top)

e2e_start_tandelmir first || { e2e_fail "start-up did not end"; exit 1; }

# ---- level "4" ----
e2e_menu '&Options/&Game/Level/4' || e2e_fail "level 4 not clickable"
e2e_expect "status names the level" e2e_wait_for 10 e2e_status_is "Replay level 4"
e2e_expect_eq "4 checked" "$(e2e_value 'menu[&Options/&Game/Level/4].checked')" 1
e2e_expect_eq "1 unchecked" "$(e2e_value 'menu[&Options/&Game/Level/1].checked')" 0
# Speed, Frequency and Duration go to the file as they are in memory: the defaults.
e2e_write_settings "$E2E_DIR/level4.sav" 1 95 0 0
e2e_expect "file after the level choice: cell 75 = 1, Speed, Frequency, Duration at their defaults" cmp "$E2E_SETTINGS" "$E2E_DIR/level4.sav"

# ---- Speed 100 with the scroll bar ----
e2e_expect "Speed set to 100 with the scroll bar and saved" e2e_set_speed_by_editor 100
e2e_write_settings "$E2E_DIR/expected.sav" 1 100 0 0
e2e_expect_eq "settings file length" "$(stat -c %s "$E2E_SETTINGS")" 1024
e2e_expect_eq "cell 75" "$(e2e_cell "$E2E_SETTINGS" 75)" 1
e2e_expect_eq "cell 910" "$(e2e_cell "$E2E_SETTINGS" 910)" 100
e2e_expect_eq "cell 911" "$(e2e_cell "$E2E_SETTINGS" 911)" 0
e2e_expect_eq "cell 912" "$(e2e_cell "$E2E_SETTINGS" 912)" 0
e2e_expect "every other cell 255" cmp "$E2E_SETTINGS" "$E2E_DIR/expected.sav"
e2e_expect_eq "Speed item caption" "$(grep -c '^menu.item=&Options/&Game/Speed  100$' "$E2E_DIR/window.txt")" 1

# ---- Picture ----
main_left=$(e2e_value window.left) main_top=$(e2e_value window.top)
main_right=$(e2e_value window.right) main_bottom=$(e2e_value window.bottom)
bmp=$E2E_APP/Tandelmir.bmp
e2e_menu '&Options/&Picture' || e2e_fail "Picture not clickable"
e2e_peek "$E2E_DIR/picture.txt" dialog Picture --wait-ms 15000
cp "$E2E_DIR/picture.txt" "$E2E_LOGS/picture-box.txt"
e2e_expect_eq "a box titled Picture" "$(kv "$E2E_DIR/picture.txt" found)" 1
e2e_expect_eq "its owner is the main window" "$(kv "$E2E_DIR/picture.txt" owner.caption)" Tandelmir
folder=$(winepath_of "$E2E_APP")
expected_text='A picture file named "Tandelmir" was just created, showing a snapshot of what you currently see on your desktop.\r\n\r\nHere is the exact location of the bitmap:\r\n'"${folder//\\/\\\\}"'\\Tandelmir.bmp\r\n\r\nI saved it in the same place that you go to run my Tandelmir.exe program when you use it.'
# The game's page is there: its picture with the probes marked is named too (nothing to diagnose).
page_png=$(cd "$E2E_APP" && ls -1 Tandelmir-page-*.png 2>/dev/null | tail -n1)
e2e_expect "a page picture beside the bitmap" test -n "$page_png"
expected_text+='\r\n\r\nThe game'"'"'s page, with a ring around every colour the auto tests (green where it matched, red where it did not), is in:\r\n'"${folder//\\/\\\\}"'\\'"$page_png"'\r\nTandelmir.log holds each colour expected and seen.'
e2e_expect_eq "Picture box text" "$(kv "$E2E_DIR/picture.txt" static0)" "$expected_text"
e2e_expect_eq "Picture box button" "$(kv "$E2E_DIR/picture.txt" button0)" OK
e2e_look
e2e_expect_eq "status" "$(e2e_value lblInfo.text)" "Picture saved"
e2e_expect_eq "main window shown again" "$(e2e_value visible)" 1
e2e_peek "$E2E_DIR/ok.txt" dialog-ok Picture
e2e_expect "OK closes the box" e2e_wait_for 10 eval '! e2e_peek "$E2E_DIR/gone.txt" dialog Picture'

u32() { od -An -tu4 -j "$2" -N4 "$1" | tr -d ' '; }  # FILE OFFSET (little-endian)
s32() { od -An -td4 -j "$2" -N4 "$1" | tr -d ' '; }
u16() { od -An -tu2 -j "$2" -N2 "$1" | tr -d ' '; }
e2e_expect "Tandelmir.bmp beside the exe" test -f "$bmp"
e2e_expect_eq "BM signature" "$(head -c 2 "$bmp" 2>/dev/null)" BM
bmp_width=$(s32 "$bmp" 18) bmp_height=$(s32 "$bmp" 22) bits=$(u16 "$bmp" 28) offbits=$(u32 "$bmp" 10)
e2e_expect_eq "bitmap width is the screen's" "$bmp_width" "$screen_w"
e2e_expect_eq "bitmap height is the screen's (bottom-up)" "$bmp_height" "$screen_h"
e2e_expect_eq "no compression" "$(u32 "$bmp" 30)" 0
stride=$(( (bmp_width * bits / 8 + 3) / 4 * 4 ))
e2e_expect_eq "file size in the header" "$(u32 "$bmp" 2)" "$(stat -c %s "$bmp")"
e2e_expect_eq "file size = pixel offset + rows" "$(stat -c %s "$bmp")" $(( offbits + stride * bmp_height ))

bmp_pixel() {  # X Y -> r,g,b
  local at=$(( offbits + (bmp_height - 1 - $2) * stride + $1 * bits / 8 ))
  od -An -tu1 -j "$at" -N3 "$bmp" | awk '{ print $3 "," $2 "," $1 }'
}
# The page's sign and its background prove the orientation and the origin of the copy.
e2e_expect_eq "page sign in the bitmap" "$(bmp_pixel $((page_x + 699)) $((page_y + 47)))" "93,69,214"
e2e_expect_eq "level 1's card in the bitmap" "$(bmp_pixel $((page_x + 156)) $((page_y + 220)))" "$(e2e_model_pixel 156 220)"
e2e_expect_eq "level-1 mark in the bitmap" "$(bmp_pixel $((page_x + 185)) $((page_y + 127)))" "251,196,145"
# Where the auto's window stands, the bitmap shows the desktop under it.
desktop=$(bmp_pixel $((screen_w - 20)) $((screen_h - 300)))
e2e_expect_eq "no auto window in the bitmap" \
  "$(bmp_pixel $(( (main_left + main_right) / 2 )) $(( (main_top + main_bottom) / 2 )))" "$desktop"
e2e_expect "desktop is not the auto's orange" test "$desktop" != "250,200,150"

# ---- About: the exact text, twice, and nothing changes ----
cp "$E2E_SETTINGS" "$E2E_DIR/before-about.sav"
about='Tandelmir version 9\r\n\r\nReleased:  6.5.22\r\nBirth date:  8.5.19\r\n\r\nhttps://tandelmir.example.org\r\nsupport@tandelmir.example.org\r\n'
for round in 1 2; do
  e2e_menu '&Options/&About' || e2e_fail "About not clickable"
  e2e_peek "$E2E_DIR/about.txt" dialog Tandelmir --wait-ms 10000
  cp "$E2E_DIR/about.txt" "$E2E_LOGS/about-box-$round.txt"
  e2e_expect_eq "About box $round found" "$(kv "$E2E_DIR/about.txt" found)" 1
  e2e_expect_eq "About text $round" "$(kv "$E2E_DIR/about.txt" static0)" "$about"
  e2e_expect_eq "About has one text" "$(kv "$E2E_DIR/about.txt" statics)" 1
  e2e_expect_eq "About button" "$(kv "$E2E_DIR/about.txt" button0)" OK
  e2e_peek "$E2E_DIR/ok.txt" dialog-ok Tandelmir
  e2e_expect "About closed by OK" e2e_wait_for 10 eval '! e2e_peek "$E2E_DIR/gone.txt" dialog Tandelmir'
done
e2e_look
e2e_expect_eq "status kept" "$(e2e_value lblInfo.text)" "Picture saved"
e2e_expect_eq "still stopped" "$(e2e_bar_items)" "&Options|&Start"
e2e_expect "settings untouched by About" cmp "$E2E_SETTINGS" "$E2E_DIR/before-about.sav"

# ---- Quit, then a restart shows the saved choices ----
e2e_menu '&Options/&Quit' || e2e_fail "Quit not clickable"
e2e_expect "Quit ends the program" e2e_wait_exit "$TDM_PID" 4

e2e_start_tandelmir second || { e2e_fail "second start-up did not end"; exit 1; }
cp "$E2E_DIR/window.txt" "$E2E_LOGS/window-restart.txt"
e2e_expect_eq "restart: 4 checked" "$(e2e_value 'menu[&Options/&Game/Level/4].checked')" 1
e2e_expect_eq "restart: 1 unchecked" "$(e2e_value 'menu[&Options/&Game/Level/1].checked')" 0
e2e_expect_eq "restart: Speed  100" "$(grep -c '^menu.item=&Options/&Game/Speed  100$' "$E2E_DIR/window.txt")" 1
e2e_expect "restart leaves the file as saved" cmp "$E2E_SETTINGS" "$E2E_DIR/expected.sav"

# ---- a folder nobody can create files in ----
# Root writes anywhere, but not into a folder marked immutable (ext4 and most Linux file
# systems): files there can still be rewritten in place, none can be made or renamed.
if e2e_immutable "$E2E_APP"; then
  cp "$bmp" "$E2E_DIR/first.bmp"
  e2e_menu '&Options/&Game/Level/1' || e2e_fail "level 1 not clickable"
  e2e_expect "read-only folder: Save failed" e2e_wait_for 10 e2e_status_is "Save failed"
  e2e_expect_eq "the choice still applies" "$(e2e_value 'menu[&Options/&Game/Level/1].checked')" 1
  e2e_expect "the old settings file kept whole" cmp "$E2E_SETTINGS" "$E2E_DIR/expected.sav"
  e2e_menu '&Options/&Picture' || e2e_fail "Picture not clickable"
  e2e_peek "$E2E_DIR/picture-ro.txt" dialog Picture --wait-ms 15000
  cp "$E2E_DIR/picture-ro.txt" "$E2E_LOGS/picture-box-read-only.txt"
  e2e_expect_eq "read-only folder: a box titled Picture" "$(kv "$E2E_DIR/picture-ro.txt" found)" 1
  # The folder is named, and the text is not the one of a screen that could not be copied.
  e2e_expect_eq "read-only folder: the box says the folder took no file" "$(kv "$E2E_DIR/picture-ro.txt" static0)" \
    'The picture could not be saved in '"${folder//\\/\\\\}"'\\\r\n\r\nPlease run Tandelmir from a folder you can write to.'
  e2e_look
  e2e_expect "status does not claim a saved picture" test "$(e2e_value lblInfo.text)" != "Picture saved"
  e2e_peek "$E2E_DIR/ok.txt" dialog-ok Picture
  e2e_expect "the last picture kept" cmp "$bmp" "$E2E_DIR/first.bmp"
  # The page picture of the first Picture stays; this one made none.
  e2e_expect_eq "no file left behind" "$(ls "$E2E_APP" | grep -vx "$page_png" | sort | paste -sd' ')" "Practice.exe Quillfenster.sav Tandelmir.bmp Tandelmir.exe Tandelmir.log"
  chattr -i "$E2E_APP"
else
  e2e_log "no immutable folders on this file system: the read-only folder is not tried"
fi
e2e_expect "closing the window ends the program" e2e_close_tandelmir 4
