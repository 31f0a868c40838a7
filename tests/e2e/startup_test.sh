#!/usr/bin/env bash
# Start-up as a user sees it from outside: the window's caption, size and place, topmost, the
# menu bar once start-up has ended, and the settings file - for a first start with no file and
# for a start with a seeded file whose values need normalising.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin startup
e2e_desktop

e2e_app_folder Tandelmir.exe

# Starts Tandelmir.exe and waits until start-up has enabled the menus; keeps its first look.
start_tandelmir() {  # CASE
  if ! e2e_start_tandelmir "tandelmir-$1"; then
    cp "$E2E_DIR/window.txt" "$E2E_LOGS/window-$1.txt" 2>/dev/null
    e2e_fail "$1: start-up did not enable &Options and &Start within 60 s"
    exit 1
  fi
  cp "$E2E_DIR/window.txt" "$E2E_LOGS/window-$1.txt"
}

# Quit from the menu must end the program by itself.
quit_tandelmir() {  # CASE
  e2e_menu '&Options/&Quit'
  e2e_expect "$1: Quit ends the program" e2e_wait_exit "$TDM_PID" 15
}

# ---- first start: no settings file ----
start_tandelmir first

e2e_expect_eq "caption" "$(e2e_value caption)" "Tandelmir"
e2e_expect_eq "client width" "$(e2e_value client.width)" 128
e2e_expect_eq "client height" "$(e2e_value client.height)" 32
e2e_expect_eq "right edge on the screen's right edge" "$(e2e_value window.right)" "$(e2e_value screen.width)"
e2e_expect_eq "screen width is the virtual desktop's" "$(e2e_value screen.width)" "${E2E_SCREEN%x*}"
e2e_expect_eq "top edge" "$(e2e_value window.top)" 0
e2e_expect_eq "topmost" "$(e2e_value topmost)" 1
e2e_expect_eq "visible" "$(e2e_value visible)" 1

info_inside() {
  local l t r b
  l=$(e2e_value lblInfo.left) t=$(e2e_value lblInfo.top) r=$(e2e_value lblInfo.right) b=$(e2e_value lblInfo.bottom)
  [ -n "$l" ] && (( l >= 0 && t >= 0 && r <= 128 && b <= 32 ))
}
e2e_expect "status line inside the client area" info_inside

expected_menu=$(cat <<'MENU'
&Options
&Options/&Game
&Options/&Game/Level
&Options/&Game/Level/1
&Options/&Game/Level/4
&Options/&Game/Speed  95
&Options/&Snoozy
&Options/&Snoozy/Frequency  0:00
&Options/&Snoozy/Duration  0:00
&Options/Pause when the &mouse moves
&Options/&Picture
&Options/&About
&Options/&Quit
&Start
MENU
)
# The whole tree in order: a missing, extra (such as &Save) or misplaced item fails here.
e2e_expect_eq "menu tree of a first start" "$(e2e_menu_items)" "$expected_menu"
e2e_expect_eq "level 1 checked" "$(e2e_value 'menu[&Options/&Game/Level/1].checked')" 1
e2e_expect_eq "level 4 not checked" "$(e2e_value 'menu[&Options/&Game/Level/4].checked')" 0
e2e_expect_eq "the mouse pauses" "$(e2e_value 'menu[&Options/Pause when the &mouse moves].checked')" 1

e2e_expect "settings file created" test -f "$E2E_SETTINGS"
e2e_expect_eq "settings file length after a first start" "$(stat -c %s "$E2E_SETTINGS" 2>/dev/null)" 0

quit_tandelmir first

# ---- a seeded file: Speed 101 (too high: 95), Frequency 100 (59:59), Duration 0, level code 2 ----
e2e_write_settings "$E2E_SETTINGS" 2 101 100 0
cp "$E2E_SETTINGS" "$E2E_DIR/seeded.sav"

start_tandelmir seeded

e2e_expect_eq "Speed caption" "$(e2e_menu_items | grep -c '^&Options/&Game/Speed  95$')" 1
e2e_expect_eq "Frequency caption" "$(e2e_menu_items | grep -c '^&Options/&Snoozy/Frequency  59:59$')" 1
e2e_expect_eq "Duration caption" "$(e2e_menu_items | grep -c '^&Options/&Snoozy/Duration  0:00$')" 1
e2e_expect_eq "level code 2 checks level 1" "$(e2e_value 'menu[&Options/&Game/Level/1].checked')" 1
e2e_expect_eq "level 4 not checked" "$(e2e_value 'menu[&Options/&Game/Level/4].checked')" 0
e2e_expect_eq "the mouse pauses" "$(e2e_value 'menu[&Options/Pause when the &mouse moves].checked')" 1
e2e_expect_eq "no &Save item" "$(e2e_menu_items | grep -c '&Save')" 0
# Normalised values stay in memory: start-up writes nothing to the file.
e2e_expect "seeded file untouched by start-up" cmp -s "$E2E_SETTINGS" "$E2E_DIR/seeded.sav"

# Closing the window ends the program as Quit does.
e2e_expect "closing the window ends the program" e2e_close_tandelmir 15
