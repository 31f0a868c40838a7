#!/usr/bin/env bash
# A settings file and a picture that are symbolic links to files elsewhere: a save writes the
# new bytes into the files the links lead to, and the links stay links. Where the linked file's
# folder takes no new file, the save fails visibly and changes nothing, rather than putting a
# plain file in the link's place.
#
# Wine 8 shows a unix symlink inside the prefix as a plain file (no reparse point) but names the
# file it leads to through GetFinalPathNameByHandleW; CreateSymbolicLinkW there creates nothing.
# So the links are made with ln -s from the host.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin links
e2e_desktop
e2e_app_folder
screen_w=${E2E_SCREEN%x*} screen_h=${E2E_SCREEN#*x}

elsewhere=$E2E_DIR/elsewhere
mkdir -p "$elsewhere" "$E2E_DIR/pictures"
real_settings=$elsewhere/Quillfenster.sav
real_picture=$E2E_DIR/pictures/last-shot.bmp
e2e_write_settings "$real_settings" 0 42 3 5  # level "1", Speed 42, Frequency 3, Duration 5
printf 'an older picture' >"$real_picture"
# One relative link, one absolute.
ln -s ../elsewhere/Quillfenster.sav "$E2E_SETTINGS"
ln -s "$real_picture" "$E2E_APP/Tandelmir.bmp"

# Only these may be in the folders at the end: no temporary file beside a link or a target.
folders_hold_only_ours() {
  e2e_expect_eq "app folder" "$(cd "$E2E_APP" && LC_ALL=C ls | paste -sd' ')" \
    "Practice.exe Quillfenster.sav Tandelmir.bmp Tandelmir.exe Tandelmir.log"
  e2e_expect_eq "settings target's folder" "$(LC_ALL=C ls "$elsewhere" | paste -sd' ')" Quillfenster.sav
  e2e_expect_eq "picture target's folder" "$(LC_ALL=C ls "$E2E_DIR/pictures" | paste -sd' ')" last-shot.bmp
}
links_kept() {
  e2e_expect_eq "settings link kept" "$(readlink "$E2E_SETTINGS")" ../elsewhere/Quillfenster.sav
  e2e_expect_eq "picture link kept" "$(readlink "$E2E_APP/Tandelmir.bmp")" "$real_picture"
}

e2e_start_tandelmir auto || { e2e_fail "start-up did not end"; exit 1; }
e2e_expect_eq "start-up read the file through the link" \
  "$(grep -c '^menu.item=&Options/&Game/Speed  42$' "$E2E_DIR/window.txt")" 1
e2e_expect_eq "status" "$(e2e_value lblInfo.text)" Ready

# ---- a settings save through the link ----
e2e_menu '&Options/&Game/Level/4' || e2e_fail "level 4 not clickable"
e2e_expect "level 4 saved" e2e_wait_for 10 e2e_status_is "Replay level 4"
links_kept
e2e_write_settings "$E2E_DIR/expected.sav" 1 42 3 5
e2e_expect "the linked file holds the new record" cmp "$real_settings" "$E2E_DIR/expected.sav"

# ---- a picture through the link ----
e2e_menu '&Options/&Picture' || e2e_fail "Picture not clickable"
e2e_peek "$E2E_DIR/picture.txt" dialog Picture --wait-ms 15000
cp "$E2E_DIR/picture.txt" "$E2E_LOGS/picture-box.txt"
e2e_expect "the box says the picture was made" grep -q '^static0=A picture file named' "$E2E_DIR/picture.txt"
e2e_peek "$E2E_DIR/ok.txt" dialog-ok Picture
e2e_expect "status" e2e_wait_for 10 e2e_status_is "Picture saved"
links_kept
e2e_expect_eq "the linked picture is a bitmap" "$(head -c 2 "$real_picture")" BM
e2e_expect_eq "of the screen's width" "$(od -An -td4 -j18 -N4 "$real_picture" | tr -d ' ')" "$screen_w"
e2e_expect_eq "and height" "$(od -An -td4 -j22 -N4 "$real_picture" | tr -d ' ')" "$screen_h"
folders_hold_only_ours

# ---- the linked file's folder takes no new file ----
# Root writes anywhere, but not into a folder marked immutable: its files can be rewritten in
# place, none can be made or renamed, so the file cannot be replaced in one step.
if e2e_immutable "$elsewhere"; then
  e2e_menu '&Options/&Game/Level/1' || e2e_fail "level 1 not clickable"
  e2e_expect "Save failed" e2e_wait_for 10 e2e_status_is "Save failed"
  e2e_expect "no plain file in the link's place" test -L "$E2E_SETTINGS"
  e2e_expect "the linked file kept as it was" cmp "$real_settings" "$E2E_DIR/expected.sav"
  chattr -i "$elsewhere"
  folders_hold_only_ours
else
  e2e_log "no immutable folders on this file system: the unwritable target folder is not tried"
fi

e2e_expect "closing the window ends the program" e2e_close_tandelmir 4
