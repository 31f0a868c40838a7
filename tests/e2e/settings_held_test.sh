#!/usr/bin/env bash
# A whole settings file that another program keeps to itself (opened with no sharing) when the
# auto starts: the status says "Settings not read"; a save while it is still held fails visibly
# and leaves the file as it was; once it is free, a level chosen from the menu is saved with the
# user's other values read from the file, never with the defaults shown meanwhile.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin settings_held
e2e_desktop
e2e_app_folder

# Level "1", Speed 42, Frequency 3, Duration 5, and a cell of no known use that is not 255.
e2e_write_settings "$E2E_SETTINGS" 0 42 3 5
e2e_put_cell "$E2E_SETTINGS" 500 17
cp "$E2E_SETTINGS" "$E2E_DIR/original.sav"

release=$E2E_DIR/release
e2e_start_exe holder "$TDM_BIN_DIR/tdm_desk.exe" hold "$(winepath_of "$E2E_SETTINGS")" "$(winepath_of "$release")"
holder_pid=$E2E_LAST_PID
e2e_wait_for 20 grep -q '^held=1' "$E2E_LOGS/holder.log" || { e2e_fail "the file was not held"; exit 1; }

e2e_start_tandelmir auto || { e2e_fail "start-up did not end"; exit 1; }
cp "$E2E_DIR/window.txt" "$E2E_LOGS/window-start.txt"
e2e_expect_eq "held at start-up" "$(e2e_value lblInfo.text)" "Settings not read"

# ---- a save while the file is still held ----
e2e_menu '&Options/&Game/Level/4' || e2e_fail "level 4 not clickable"
e2e_expect "held: Save failed" e2e_wait_for 10 e2e_status_is "Save failed"
e2e_expect_eq "the choice still applies" "$(e2e_value 'menu[&Options/&Game/Level/4].checked')" 1
e2e_expect "held: the file as it was" cmp "$E2E_SETTINGS" "$E2E_DIR/original.sav"

# ---- the file free again ----
touch "$release"
e2e_expect "the holder lets go" e2e_wait_exit "$holder_pid" 10
e2e_menu '&Options/&Game/Level/4' || e2e_fail "level 4 not clickable"
e2e_expect "free: the level saved" e2e_wait_for 10 e2e_status_is "Replay level 4"
cp "$E2E_SETTINGS" "$E2E_LOGS/saved.sav"
e2e_expect_eq "file length" "$(stat -c %s "$E2E_SETTINGS")" 1024
e2e_expect_eq "the new level" "$(e2e_cell "$E2E_SETTINGS" 75)" 1
e2e_expect_eq "the user's Speed" "$(e2e_cell "$E2E_SETTINGS" 910)" 42
e2e_expect_eq "the user's Frequency" "$(e2e_cell "$E2E_SETTINGS" 911)" 3
e2e_expect_eq "the user's Duration" "$(e2e_cell "$E2E_SETTINGS" 912)" 5
e2e_expect_eq "a cell of no known use kept" "$(e2e_cell "$E2E_SETTINGS" 500)" 17
e2e_write_settings "$E2E_DIR/expected.sav" 1 42 3 5
e2e_put_cell "$E2E_DIR/expected.sav" 500 17
e2e_expect "every other cell as it was" cmp "$E2E_SETTINGS" "$E2E_DIR/expected.sav"
e2e_expect_eq "the menu shows the file's Speed" "$(grep -c '^menu.item=&Options/&Game/Speed  42$' "$E2E_DIR/window.txt")" 1
e2e_expect_eq "no temporary file left" "$(cd "$E2E_APP" && LC_ALL=C ls | paste -sd' ')" \
  "Practice.exe Quillfenster.sav Tandelmir.exe Tandelmir.log"

# ---- a restart reads it all ----
e2e_menu '&Options/&Quit' || e2e_fail "Quit not clickable"
e2e_expect "Quit ends the program" e2e_wait_exit "$TDM_PID" 4
e2e_start_tandelmir again || { e2e_fail "second start-up did not end"; exit 1; }
e2e_expect_eq "restart: status" "$(e2e_value lblInfo.text)" Ready
e2e_expect_eq "restart: 4 checked" "$(e2e_value 'menu[&Options/&Game/Level/4].checked')" 1
e2e_expect_eq "restart: Speed  42" "$(grep -c '^menu.item=&Options/&Game/Speed  42$' "$E2E_DIR/window.txt")" 1
e2e_expect "closing the window ends the program" e2e_close_tandelmir 4
