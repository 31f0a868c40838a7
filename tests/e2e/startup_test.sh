#!/usr/bin/env bash
# Start-up as a user sees it from outside: the window's caption, size and place, topmost, the
# menu bar once start-up has ended, and the settings file - for a first start with no file and
# for a start with a seeded file whose values need normalising.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin startup
e2e_start_display
e2e_prefix
e2e_start_wineserver

app=$E2E_DIR/app
mkdir -p "$app"
cp "$TDM_BIN_DIR/Tandelmir.exe" "$app/"
settings=$app/Quillfenster.sav
state=$E2E_DIR/window.txt

startup_ended() {
  e2e_peek "$state" window Tandelmir >/dev/null &&
    [ "$(kv "$state" 'menu[&Options].enabled')" == 1 ] &&
    [ "$(kv "$state" 'menu[&Start].enabled')" == 1 ]
}

# Starts Tandelmir.exe and waits until start-up has enabled the menus; fills $state.
start_tandelmir() {  # CASE
  e2e_start_exe "tandelmir-$1" "$app/Tandelmir.exe"
  TDM_PID=$E2E_LAST_PID
  if ! e2e_wait_for 60 startup_ended; then
    cp "$state" "$E2E_LOGS/window-$1.txt" 2>/dev/null
    e2e_fail "$1: start-up did not enable &Options and &Start within 60 s"
    exit 1
  fi
  cp "$state" "$E2E_LOGS/window-$1.txt"
}

# Quit from the menu must end the program by itself.
quit_tandelmir() {  # CASE
  e2e_peek "$E2E_DIR/click.txt" click Tandelmir '&Options/&Quit' >/dev/null
  e2e_expect "$1: Quit ends the program" e2e_wait_exit "$TDM_PID" 15
}

menu_items() { grep '^menu.item=' "$state" | cut -d= -f2-; }

# ---- first start: no settings file ----
start_tandelmir first

e2e_expect_eq "caption" "$(kv "$state" caption)" "Tandelmir"
e2e_expect_eq "client width" "$(kv "$state" client.width)" 128
e2e_expect_eq "client height" "$(kv "$state" client.height)" 32
e2e_expect_eq "right edge on the screen's right edge" "$(kv "$state" window.right)" "$(kv "$state" screen.width)"
e2e_expect_eq "screen width is the virtual desktop's" "$(kv "$state" screen.width)" "${E2E_SCREEN%x*}"
e2e_expect_eq "top edge" "$(kv "$state" window.top)" 0
e2e_expect_eq "topmost" "$(kv "$state" topmost)" 1
e2e_expect_eq "visible" "$(kv "$state" visible)" 1

info_inside() {
  local l t r b
  l=$(kv "$state" lblInfo.left) t=$(kv "$state" lblInfo.top) r=$(kv "$state" lblInfo.right) b=$(kv "$state" lblInfo.bottom)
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
&Options/&Picture
&Options/&About
&Options/&Quit
&Start
MENU
)
# The whole tree in order: a missing, extra (such as &Save) or misplaced item fails here.
e2e_expect_eq "menu tree of a first start" "$(menu_items)" "$expected_menu"
e2e_expect_eq "level 1 checked" "$(kv "$state" 'menu[&Options/&Game/Level/1].checked')" 1
e2e_expect_eq "level 4 not checked" "$(kv "$state" 'menu[&Options/&Game/Level/4].checked')" 0

e2e_expect "settings file created" test -f "$settings"
e2e_expect_eq "settings file length after a first start" "$(stat -c %s "$settings" 2>/dev/null)" 0

quit_tandelmir first

# ---- a seeded file: Speed 101 (too high: 95), Frequency 100 (59:59), Duration 0, level code 2 ----
put_cell() {  # POSITION VALUE (position 1-based)
  printf "\\$(printf '%03o' "$2")" | dd of="$settings" bs=1 seek=$(( $1 - 1 )) conv=notrunc status=none
}
head -c 1024 /dev/zero | tr '\0' '\377' >"$settings"
put_cell 910 101
put_cell 911 100
put_cell 912 0
put_cell 75 2
cp "$settings" "$E2E_DIR/seeded.sav"

start_tandelmir seeded

e2e_expect_eq "Speed caption" "$(menu_items | grep -c '^&Options/&Game/Speed  95$')" 1
e2e_expect_eq "Frequency caption" "$(menu_items | grep -c '^&Options/&Snoozy/Frequency  59:59$')" 1
e2e_expect_eq "Duration caption" "$(menu_items | grep -c '^&Options/&Snoozy/Duration  0:00$')" 1
e2e_expect_eq "level code 2 checks level 1" "$(kv "$state" 'menu[&Options/&Game/Level/1].checked')" 1
e2e_expect_eq "level 4 not checked" "$(kv "$state" 'menu[&Options/&Game/Level/4].checked')" 0
e2e_expect_eq "no &Save item" "$(menu_items | grep -c '&Save')" 0
# Normalised values stay in memory: start-up writes nothing to the file.
e2e_expect "seeded file untouched by start-up" cmp -s "$settings" "$E2E_DIR/seeded.sav"

# Closing the window ends the program as Quit does.
e2e_peek "$E2E_DIR/close.txt" close Tandelmir >/dev/null
e2e_expect "closing the window ends the program" e2e_wait_exit "$TDM_PID" 15
