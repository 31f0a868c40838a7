#!/usr/bin/env bash
# The e2e harness: each test gets its own Xvfb display, its own Wine prefix (a copy of one booted
# per ctest run) with a Wine virtual desktop of the test's screen size, and a temp folder for its
# files and logs. Only the processes a test started are ended, by their PID, then the prefix's
# own wineserver. On failure the logs and a screenshot of the display are kept.
#
# Source it from a test script, or run `harness.sh boot DIR [WxH]` to boot a template prefix.
#
# Needs on the host: wine wine64 xvfb imagemagick (import), and cc + libx11-dev
# for the pointer grab helper.

set -uo pipefail

E2E_SCREEN=${E2E_SCREEN:-1280x1024}
E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -z "${E2E_WINE:-}" ]; then
  # The 64-bit loader itself: the `wine` wrapper warns about the missing 32-bit side on every call.
  if [ -x /usr/lib/wine/wine64 ]; then E2E_WINE=/usr/lib/wine/wine64; else E2E_WINE=$(command -v wine64 || command -v wine); fi
fi
export WINELOADER=$E2E_WINE
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installers: nothing here needs them, and their dialogs would block.
export WINEDLLOVERRIDES="mscoree,mshtml="

e2e_log() { echo "[e2e $(date +%T)] $*" >&2; }

# Writes the registry settings every test prefix shares: the virtual desktop (without it Wine
# draws no frames and its stacking is not Wine's z-order) and no crash dialog that would hang a test.
e2e_configure_prefix() {  # SIZE
  local reg
  reg=$(mktemp "${TMPDIR:-/tmp}/tdm-e2e-reg.XXXXXX.reg")
  cat >"$reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"Default"="$1"

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
  "$E2E_WINE" regedit /S "$(winepath_of "$reg")" >/dev/null 2>&1
  local rc=$?
  rm -f "$reg"
  return $rc
}

# Unix path to the Z: drive path Wine sees.
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }

e2e_boot_prefix() {  # DIR [SIZE]
  local dir=$1 size=${2:-$E2E_SCREEN}
  rm -rf "$dir"
  mkdir -p "$(dirname "$dir")"
  e2e_log "booting template prefix $dir"
  (
    export WINEPREFIX=$dir
    unset DISPLAY
    "$E2E_WINE" wineboot -i >/dev/null 2>&1 || exit 1
    e2e_configure_prefix "$size" || exit 1
    wineserver -w
  )
}

# ---- one test ----

e2e_begin() {  # NAME
  E2E_NAME=$1
  E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/tdm-e2e-$E2E_NAME.XXXXXX")
  E2E_LOGS=$E2E_DIR/logs
  mkdir -p "$E2E_LOGS"
  E2E_PIDS=()
  E2E_IMMUTABLE=()
  E2E_FAILURES=0
  E2E_XVFB_PID=
  E2E_XORG_PID=
  E2E_GRAB_PID=
  # The folder e2e_app_folder fills, and the settings file the auto keeps there.
  E2E_APP=$E2E_DIR/app
  E2E_SETTINGS=$E2E_APP/Quillfenster.sav
  TDM_BIN_DIR=${TDM_BIN_DIR:?TDM_BIN_DIR must name the windows build folder}
  trap e2e_finish EXIT
  e2e_log "$E2E_NAME in $E2E_DIR"
}

# Waits for an X server started with -displayfd 3 into $E2E_DIR/display to report its display,
# TENTHS tenths of a second at most, and exports DISPLAY. Fails at once when the server ended.
e2e_wait_display() {  # PID TENTHS
  local i
  for i in $(seq "$2"); do
    if grep -q '^[0-9]' "$E2E_DIR/display" 2>/dev/null; then
      export DISPLAY=":$(head -n1 "$E2E_DIR/display")"
      return 0
    fi
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

e2e_start_display() {  # [SIZE]
  local size=${1:-$E2E_SCREEN}
  # -displayfd: Xvfb picks a free display number itself and reports it.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
    3>"$E2E_DIR/display" >"$E2E_LOGS/xvfb.log" 2>&1 &
  E2E_XVFB_PID=$!
  if e2e_wait_display "$E2E_XVFB_PID" 100; then
    e2e_log "display $DISPLAY ($size)"
    return 0
  fi
  e2e_fail "Xvfb did not report a display"
  exit 1
}

# Sets one value in a registry file of a prefix whose wineserver is not running (user.reg,
# system.reg): KEY as regedit spells it under the file's root, VALUE as the file spells it
# ('"text"' or 'dword:00000090'). The key is made when missing. Writing the file keeps every
# Wine process out of it: a regedit run would start the prefix's desktop with the old values.
e2e_reg_set() {  # FILE KEY NAME VALUE
  local file=$1 tmp
  tmp=$(mktemp "$file.XXXXXX") || return 1
  # Through the environment: awk -v would take the file's doubled backslashes as escapes.
  REG_KEY="[${2//\\/\\\\}]" REG_NAME="\"$3\"=" REG_VALUE=$4 awk '
    BEGIN { key = ENVIRON["REG_KEY"]; name = ENVIRON["REG_NAME"]; value = ENVIRON["REG_VALUE"] }
    function put() { print name value; done = 1 }
    {
      header = substr($0, 1, 1) == "["
      if (inside && !done && (header || $0 == "")) put()
      # A key line is the name in brackets, then its time.
      if (header) inside = tolower(substr($0, 1, length(key) + 1)) == tolower(key " ") || tolower($0) == tolower(key)
      if (inside && !done && index(tolower($0), tolower(name)) == 1) { put(); next }
      print
    }
    END {
      if (inside && !done) put()
      if (!done) { print ""; print key " 0"; put() }
    }' "$file" >"$tmp" && mv "$tmp" "$file"
}

# Takes one value out of a registry file of a prefix whose wineserver is not running; KEY as for
# e2e_reg_set. Nothing changes when it is not there.
e2e_reg_delete() {  # FILE KEY NAME
  local file=$1 tmp
  tmp=$(mktemp "$file.XXXXXX") || return 1
  REG_KEY="[${2//\\/\\\\}]" REG_NAME="\"$3\"=" awk '
    BEGIN { key = ENVIRON["REG_KEY"]; name = ENVIRON["REG_NAME"] }
    {
      if (substr($0, 1, 1) == "[") inside = tolower(substr($0, 1, length(key) + 1)) == tolower(key " ") || tolower($0) == tolower(key)
      if (inside && index(tolower($0), tolower(name)) == 1) next
      print
    }' "$file" >"$tmp" && mv "$tmp" "$file"
}

# The prefix's screen size and DPI, written into its user.reg while no Wine process runs.
e2e_prefix_settings() {  # SIZE [LOGPIXELS]
  e2e_reg_set "$WINEPREFIX/user.reg" 'Software\Wine\Explorer\Desktops' Default "\"$1\"" || return 1
  if [ -n "${2:-}" ]; then
    e2e_reg_set "$WINEPREFIX/user.reg" 'Control Panel\Desktop' LogPixels "dword:$(printf '%08x' "$2")" || return 1
  fi
}

# The test's prefix: a copy of the template (or one booted here) with a virtual desktop of SIZE
# and, with LOGPIXELS (144 for 150 %), that display scaling.
e2e_prefix() {  # [SIZE] [LOGPIXELS]
  local size=${1:-$E2E_SCREEN} dpi=${2:-}
  export WINEPREFIX=$E2E_DIR/prefix
  if [ -n "${TDM_E2E_TEMPLATE:-}" ] && [ -f "$TDM_E2E_TEMPLATE/system.reg" ]; then
    cp -a "$TDM_E2E_TEMPLATE" "$WINEPREFIX"
    # A lock left by the template's own wineserver is not ours.
    rm -f "$WINEPREFIX/wineserver"
  else
    e2e_boot_prefix "$WINEPREFIX" "$size" || { e2e_fail "wineboot failed"; exit 1; }
  fi
  e2e_prefix_settings "$size" "$dpi" || { e2e_fail "prefix settings not written"; exit 1; }
}

# Starts a background process and keeps its PID; E2E_LAST_PID names it.
e2e_start() {  # NAME CMD...
  local name=$1
  shift
  "$@" >"$E2E_LOGS/$name.log" 2>&1 &
  E2E_LAST_PID=$!
  E2E_PIDS+=("$E2E_LAST_PID")
}

# Starts a Windows program under Wine in the test's prefix.
e2e_start_exe() {  # NAME EXE [ARGS...]
  local name=$1 exe=$2
  shift 2
  e2e_start "$name" "$E2E_WINE" "$exe" "$@"
}

# Holds an X pointer grab on the root window for the rest of the test: Wine's pointer warps
# then fail, the cursor lives only inside Wine and a click lands where SetCursorPos put it.
# While it is held, xdotool's pointer input no longer reaches Wine (its keys still do).
e2e_grab_pointer() {
  local helper=$E2E_DIR/xgrab i
  cc -O2 -o "$helper" "$E2E_HERE/xgrab.c" -lX11 2>"$E2E_LOGS/xgrab-build.log" || {
    e2e_fail "xgrab did not build"
    return 1
  }
  e2e_start xgrab "$helper"
  E2E_GRAB_PID=$E2E_LAST_PID
  for i in $(seq 50); do
    grep -q '^grabbed' "$E2E_LOGS/xgrab.log" 2>/dev/null && return 0
    kill -0 "$E2E_GRAB_PID" 2>/dev/null || break
    sleep 0.1
  done
  e2e_fail "pointer grab not taken: $(cat "$E2E_LOGS/xgrab.log" 2>/dev/null)"
  return 1
}

# Runs tdm_peek.exe; its key=value output goes to FILE.
e2e_peek() {  # FILE ARGS...
  local out=$1
  shift
  timeout 60 "$E2E_WINE" "$TDM_BIN_DIR/tdm_peek.exe" "$@" 2>>"$E2E_LOGS/peek.err" | tr -d '\r' >"$out"
  return "${PIPESTATUS[0]}"
}

# The value of KEY in a key=value file; empty when absent.
kv() {  # FILE KEY
  awk -v k="$2" 'index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }' "$1"
}

# Polls CMD every half second until it succeeds or SECONDS pass.
e2e_wait_for() {  # SECONDS CMD...
  local limit=$1 start=$SECONDS
  shift
  while ! "$@"; do
    if (( SECONDS - start >= limit )); then return 1; fi
    sleep 0.5
  done
}

# Waits for a process the test started to end by itself.
e2e_wait_exit() {  # PID SECONDS
  local pid=$1 limit=$2 start=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    if (( SECONDS - start >= limit )); then return 1; fi
    sleep 0.2
  done
  wait "$pid" 2>/dev/null
  return 0
}

e2e_fail() {
  E2E_FAILURES=$((E2E_FAILURES + 1))
  echo "FAIL: $*" >&2
}

e2e_expect_eq() {  # WHAT ACTUAL EXPECTED
  if [ "$2" == "$3" ]; then
    echo "ok: $1 = '$2'" >&2
  else
    e2e_fail "$1: got '$2', expected '$3'"
  fi
}

e2e_expect() {  # WHAT CMD...
  local what=$1
  shift
  if "$@"; then echo "ok: $what" >&2; else e2e_fail "$what"; fi
}

e2e_screenshot() {  # FILE (without extension)
  [ -n "${DISPLAY:-}" ] || return 0
  import -display "$DISPLAY" -window root "$1.png" 2>/dev/null ||
    xwd -root -silent -display "$DISPLAY" -out "$1.xwd" 2>/dev/null
}

# Makes DIR immutable: even root can then make, rename or remove no file in it, though its
# files can still be rewritten in place. False where the file system has no such flag. The flag
# is cleared at the end of the test, whatever its outcome.
e2e_immutable() {  # DIR
  chattr +i "$1" 2>/dev/null || return 1
  E2E_IMMUTABLE+=("$1")
}

e2e_stop_pid() {  # PID
  local pid=$1 i
  kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null; return 0; }
  kill -TERM "$pid" 2>/dev/null
  for i in $(seq 30); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 0
}

e2e_finish() {
  local rc=$? i
  trap - EXIT
  # An immutable folder would outlive the clean-up.
  for i in "${E2E_IMMUTABLE[@]}"; do chattr -i "$i" 2>/dev/null; done
  if (( E2E_FAILURES > 0 )) && (( rc == 0 )); then rc=1; fi
  if (( rc != 0 )); then e2e_screenshot "$E2E_LOGS/screen"; fi
  for (( i = ${#E2E_PIDS[@]} - 1; i >= 0; i-- )); do e2e_stop_pid "${E2E_PIDS[i]}"; done
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    wineserver -k 2>/dev/null
    timeout 20 wineserver -w 2>/dev/null
  fi
  [ -n "$E2E_XVFB_PID" ] && e2e_stop_pid "$E2E_XVFB_PID"
  [ -n "$E2E_XORG_PID" ] && e2e_stop_pid "$E2E_XORG_PID"
  # The server's own folder under /tmp (its name kept in the prefix) goes with the prefix.
  local server
  server=$(cat "${WINEPREFIX:-/nonexistent}/wineserver" 2>/dev/null)
  [[ "$server" =~ ^wine-[A-Za-z0-9]+$ ]] && rm -rf "${TMPDIR:-/tmp}/$server"
  rm -rf "$E2E_DIR/prefix"
  if (( rc == 0 )); then
    rm -rf "$E2E_DIR"
    e2e_log "$E2E_NAME passed"
  else
    for f in "$E2E_LOGS"/*.log "$E2E_LOGS"/*.err; do
      [ -s "$f" ] || continue
      echo "---- $(basename "$f") (last lines)" >&2
      tail -n 15 "$f" >&2
    done
    e2e_log "$E2E_NAME FAILED ($E2E_FAILURES failed checks); logs and screenshot kept in $E2E_LOGS"
  fi
  exit "$rc"
}

# Starts the prefix's wineserver before any program runs in it. Debian's Wine keeps the name of
# the server's folder (/tmp/wine-XXXXXX) in $WINEPREFIX/wineserver; two programs started at
# once in a prefix with no server each make a folder and a server, and the one that loses ends
# with "chdir to /tmp/wine-.../server-...: No such file or directory". Persistent: it stays
# until the harness' `wineserver -k` at the end.
e2e_start_wineserver() {
  wineserver -p || { e2e_fail "wineserver did not start"; return 1; }
}

# The test's desktop: its own X display and Wine prefix of SIZE (with LOGPIXELS, that display
# scaling), and the prefix's wineserver.
e2e_desktop() {  # [SIZE] [LOGPIXELS]
  e2e_start_display "${1:-$E2E_SCREEN}"
  e2e_prefix "${1:-$E2E_SCREEN}" "${2:-}"
  e2e_start_wineserver
}

# ---- two monitors: Xorg with the dummy video driver ----
# Xvfb gives Wine one monitor whatever its options; Xorg with the dummy driver gives it two. There
# is no Wine virtual desktop here (a virtual desktop is one monitor) and no window manager, so
# test windows must not overlap where the test does not mean them to.

# The layout of xorg-two-monitors.conf as Wine sees it, the primary first: left,top,right,bottom.
E2E_TWO_MONITORS="0,0,1280,1024 -1280,0,0,1024"

# Starts Xorg on a free display with xorg-two-monitors.conf: outputs DUMMY1 (the primary) and
# DUMMY0 (left of it), 1280 x 1024 each. It needs root, as the tests have in CI. A machine where
# it cannot start fails the test and says why: the test never passes by skipping.
e2e_start_xorg() {
  command -v Xorg >/dev/null || {
    e2e_fail "no Xorg here: scripts/setup installs xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils"
    exit 1
  }
  Xorg -displayfd 3 -noreset -nolisten tcp -config "$E2E_HERE/xorg-two-monitors.conf" \
    -logfile "$E2E_LOGS/xorg.log" 3>"$E2E_DIR/display" >"$E2E_LOGS/xorg.out" 2>&1 &
  E2E_XORG_PID=$!
  if e2e_wait_display "$E2E_XORG_PID" 150; then
    e2e_log "Xorg with two monitors on display $DISPLAY"
    return 0
  fi
  e2e_fail "Xorg with the dummy driver did not start (it needs root): $(grep -h -m3 -E '\(EE\)|Fatal|denied' \
    "$E2E_LOGS/xorg.out" "$E2E_LOGS/xorg.log" 2>/dev/null | tr '\n' ' ')"
  exit 1
}

# The monitors a Windows program started now sees, the primary first: "l,t,r,b l,t,r,b".
e2e_monitors() { e2e_desk monitors | sed -n 's/^monitor\.[0-9]*=//p' | paste -sd' '; }
e2e_monitors_are() { [ "$(e2e_monitors)" == "$1" ]; }  # LAYOUT

# The test's desktop on two monitors: Xorg, the prefix without a virtual desktop, its wineserver,
# and Wine seeing both monitors.
e2e_two_monitors() {
  e2e_start_xorg
  e2e_prefix
  e2e_reg_delete "$WINEPREFIX/user.reg" 'Software\Wine\Explorer' Desktop || { e2e_fail "virtual desktop not removed"; exit 1; }
  e2e_start_wineserver
  e2e_wait_for 30 e2e_monitors_are "$E2E_TWO_MONITORS" || {
    e2e_fail "Wine does not see the two monitors: '$(e2e_monitors)'"
    exit 1
  }
}

# The host's CLOCK_MONOTONIC_RAW in ms: the clock of QueryPerformanceCounter under Wine, and so
# of the practice log's clock_us column (--log-clock) and tdm_desk's clock_ms.
E2E_CLOCK_PY='import time; clock = lambda: time.clock_gettime(time.CLOCK_MONOTONIC_RAW) * 1000'

# Changes the monitors with xrandr (ARGS), then waits until a Windows program sees LAYOUT. When
# xrandr returned, on the host's clock, is in $E2E_XRANDR_MS.
e2e_xrandr() {  # LAYOUT ARGS...
  local layout=$1
  shift
  E2E_XRANDR_MS=$(python3 -c "$E2E_CLOCK_PY"'
import subprocess, sys
done = subprocess.run(sys.argv[1:]).returncode
print("%.1f" % clock())
sys.exit(done)' xrandr "$@" 2>>"$E2E_LOGS/xrandr.err") || { e2e_fail "xrandr $* failed"; return 1; }
  e2e_wait_for 10 e2e_monitors_are "$layout" && return 0
  # Seen once in a full run: Wine saw no monitor at all 10 s after an output came back. The
  # change is asked again (xrandr is idempotent) before the world is called broken.
  e2e_log "after xrandr $*: Wine sees '$(e2e_monitors)', not '$layout'; asking xrandr again"
  xrandr "$@" 2>>"$E2E_LOGS/xrandr.err"
  e2e_wait_for 20 e2e_monitors_are "$layout" || { e2e_fail "after xrandr $*: Wine sees '$(e2e_monitors)', not '$layout'"; return 1; }
}

# Practice log lines (with --log-clock) of the clicks between two moments on the host's clock.
e2e_clicks_between() {  # FROM_MS TO_MS
  awk -F'\t' -v from="$1" -v to="$2" 'NF >= 7 && $7 / 1000 > from + 0 && $7 / 1000 < to + 0' "$PRACTICE_LOG"
}
# Milliseconds from a moment on the host's clock to the first click after it; empty when none.
e2e_first_click_after() {  # MS
  awk -F'\t' -v t="$1" 'NF >= 7 && $7 / 1000 > t + 0 { printf "%.0f", $7 / 1000 - t; exit }' "$PRACTICE_LOG"
}
# The host's clock now, in ms.
e2e_clock_ms() { python3 -c "$E2E_CLOCK_PY"'
print("%.1f" % clock())'; }

# ---- the auto and the practice game, driven from outside (shared by the play tests) ----

# The game's window title, the first the auto looks for: read from the one place that holds it.
E2E_PRACTICE_TITLE=$(sed -n 's/^ *"\(.* - Google Chrome\)",$/\1/p' "$E2E_HERE/../../src/tracking/track_game_window.h" | head -n1)
[ -n "$E2E_PRACTICE_TITLE" ] || { echo "harness: no game title in src/tracking/track_game_window.h" >&2; exit 1; }

# Copies the build's EXEs (Tandelmir.exe and Practice.exe when none is named) into $E2E_APP,
# a folder of the test's own; $E2E_SETTINGS names the settings file there.
e2e_app_folder() {  # [EXE...]
  local exe
  (( $# > 0 )) || set -- Tandelmir.exe Practice.exe
  mkdir -p "$E2E_APP"
  for exe in "$@"; do cp "$TDM_BIN_DIR/$exe" "$E2E_APP/" || return 1; done
}

# Writes a whole settings file as the auto saves one with these values: 1024 bytes of 255
# but for the level cell (75) and Speed, Frequency and Duration (910 to 912).
e2e_write_settings() {  # FILE LEVEL_CELL SPEED FREQUENCY DURATION
  local file=$1 cell
  head -c 1024 /dev/zero | tr '\0' '\377' >"$file"
  for cell in 75:$2 910:$3 911:$4 912:$5; do
    e2e_put_cell "$file" "${cell%:*}" "${cell#*:}"
  done
}

# Sets cell N (1-based) of a settings file to VALUE (0 to 255), in place.
e2e_put_cell() {  # FILE N VALUE
  printf "\\$(printf '%03o' "$3")" | dd of="$1" bs=1 seek=$(( $2 - 1 )) conv=notrunc status=none
}

# Cell N (1-based) of a settings file, in decimal.
e2e_cell() {  # FILE N
  od -An -tu1 -j $(( $2 - 1 )) -N1 "$1" | tr -d ' '
}

# Starts the auto (EXE, by default $E2E_APP/Tandelmir.exe) and waits until start-up has enabled
# its menus; TDM_PID names it, and $E2E_DIR/window.txt holds its last look.
e2e_start_tandelmir() {  # NAME [EXE]
  e2e_start_exe "$1" "${2:-$E2E_APP/Tandelmir.exe}"
  TDM_PID=$E2E_LAST_PID
  e2e_wait_for 60 e2e_tandelmir_ready
}

# The auto ready to play: started from $E2E_APP on a settings file of LEVEL_CELL and SPEED with
# no Snoozy breaks, then the X pointer held so that its clicks land exactly. Ends the test when
# either fails.
e2e_start_player() {  # LEVEL_CELL SPEED [MOUSE_CELL]
  e2e_write_settings "$E2E_SETTINGS" "$1" "$2" 0 0
  # Cell 913: 1 turns "Pause when the mouse moves" off.
  [ -z "${3:-}" ] || e2e_put_cell "$E2E_SETTINGS" 913 "$3"
  e2e_start_tandelmir auto || { e2e_fail "start-up did not end"; exit 1; }
  e2e_grab_pointer || exit 1
}

# Closes the main window as its close button does; true when the program ends within SECONDS.
e2e_close_tandelmir() {  # SECONDS
  e2e_peek "$E2E_DIR/close.txt" close Tandelmir >/dev/null
  e2e_wait_exit "$TDM_PID" "$1"
}

# Fills $E2E_DIR/window.txt with the main window's state.
e2e_look() { e2e_peek "$E2E_DIR/window.txt" window Tandelmir >/dev/null; }
e2e_value() { kv "$E2E_DIR/window.txt" "$1"; }
e2e_tandelmir_ready() {
  e2e_look && [ "$(e2e_value 'menu[&Options].enabled')" == 1 ] && [ "$(e2e_value 'menu[&Start].enabled')" == 1 ]
}
# True when the window's KEY shows TEXT now (one fresh look).
e2e_shows() { e2e_look && [ "$(e2e_value "$1")" == "$2" ]; }  # KEY TEXT
e2e_status_is() { e2e_shows lblInfo.text "$1"; }
# The size of a box of the last look (window, lblInfo, scrBar, ...).
e2e_width_of() { echo $(( $(e2e_value "$1.right") - $(e2e_value "$1.left") )); }  # BOX
e2e_height_of() { echo $(( $(e2e_value "$1.bottom") - $(e2e_value "$1.top") )); }  # BOX
# The screen point of a point of the client area, by the last look.
e2e_client_x() { echo $(( $(e2e_value client.screenLeft) + $1 )); }  # X
e2e_client_y() { echo $(( $(e2e_value client.screenTop) + $1 )); }  # Y
# Every menu item of the last look in tree order, one path a line.
e2e_menu_items() { grep '^menu.item=' "$E2E_DIR/window.txt" | cut -d= -f2-; }
# The top-level items of the menu bar, '|'-joined: "&Options|&Start" when stopped.
e2e_bar_items() { e2e_menu_items | grep -v / | paste -sd'|'; }
# The run item of the last look: "&Start" while stopped, the run clock ("0:07") while running.
e2e_run_item() { e2e_bar_items | tr '|' '\n' | sed -n 2p; }
e2e_is_stopped() { e2e_look && [ "$(e2e_bar_items)" == "&Options|&Start" ]; }
e2e_is_running() { e2e_look && grep -qx 'menu.item=[0-9]*:[0-9][0-9]' "$E2E_DIR/window.txt"; }

# Clicks a menu item as a user can: it fails for an item that is missing or not reachable
# (disabled, or under a disabled menu), whose command the program would ignore. ARGS go to
# tdm_peek click (--until-status TEXT --within-ms N); its output stays in $E2E_DIR/click.txt.
e2e_menu() {  # PATH [ARGS...]
  e2e_peek "$E2E_DIR/click.txt" click Tandelmir "$@" >/dev/null &&
    [ "$(kv "$E2E_DIR/click.txt" reachable)" == 1 ]
}

# Start, or Pause through the run clock's item as a user clicks it; its caption changes every
# second, so a click that missed the caption by a tick is tried again. ARGS as for e2e_menu.
e2e_click_run_item() {  # [ARGS...]
  local i item
  for i in 1 2 3 4 5; do
    e2e_look || continue
    item=$(e2e_run_item)
    [ -n "$item" ] && e2e_menu "$item" "$@" && return 0
  done
  return 1
}

# Opens the Speed editor by its menu item, clicks the scroll bar's arrows until the value shows
# TARGET, then Save. Needs the X pointer: call it before e2e_grab_pointer.
e2e_set_speed_by_editor() {  # TARGET
  local target=$1 item i x y
  e2e_look
  item=$(grep '^menu.item=&Options/&Game/Speed  ' "$E2E_DIR/window.txt" | cut -d= -f2-)
  e2e_menu "$item" || return 1
  e2e_wait_for 10 e2e_shows lblOption.text Speed || return 1
  y=$(e2e_client_y $(( $(e2e_value scrBar.top) + 8 )))
  for i in $(seq 120); do
    local now
    now=$(e2e_value lblInfo.text)
    [ "$now" == "$target" ] && break
    if (( now < target )); then
      x=$(e2e_client_x $(( $(e2e_value scrBar.right) - 6 )))
    else
      x=$(e2e_client_x $(( $(e2e_value scrBar.left) + 6 )))
    fi
    xdotool mousemove "$x" "$y" click 1
    sleep 0.1
    e2e_look
  done
  [ "$(e2e_value lblInfo.text)" == "$target" ] || return 1
  e2e_menu '&Save' && e2e_wait_for 10 e2e_status_is "Speed saved"
}

# Starts Practice.exe (EXE) with its click log in LOG and its summary in SUMMARY, then ARGS;
# PRACTICE_PID, PRACTICE_LOG and PRACTICE_SUMMARY name them. It does not wait.
e2e_practice_exe() {  # NAME EXE LOG SUMMARY [PRACTICE ARGS...]
  local name=$1 exe=$2
  PRACTICE_LOG=$3
  PRACTICE_SUMMARY=$4
  shift 4
  e2e_start_exe "$name" "$exe" --log "$(winepath_of "$PRACTICE_LOG")" --summary "$(winepath_of "$PRACTICE_SUMMARY")" "$@"
  PRACTICE_PID=$E2E_LAST_PID
}

# Starts Practice.exe from $E2E_APP, quiet, with its click log and summary named after NAME
# ($E2E_DIR/NAME.clicks, NAME.summary). Waits for its page child.
e2e_start_practice() {  # NAME [PRACTICE ARGS...]
  local name=$1
  shift
  e2e_practice_exe "$name" "$E2E_APP/Practice.exe" "$E2E_DIR/$name.clicks" "$E2E_DIR/$name.summary" --quiet "$@"
  e2e_wait_practice_page
}
# The same, playing the scenario in FILE.
e2e_start_practice_scenario() {  # NAME FILE [PRACTICE ARGS...]
  local name=$1 scenario=$2
  shift 2
  e2e_start_practice "$name" --scenario "$(winepath_of "$scenario")" "$@"
}

# Waits for the practice window's page child, which comes a moment after the window's title;
# $E2E_DIR/practice-find.txt then holds what practice_probe found.
e2e_wait_practice_page() { e2e_wait_for 30 e2e_practice_page_found; }
e2e_practice_page_found() {
  e2e_probe find "$E2E_PRACTICE_TITLE" >"$E2E_DIR/practice-find.txt"
  [ "$(kv "$E2E_DIR/practice-find.txt" page.found)" == 1 ]
}

# Closes Practice.exe as its close button does and keeps its click log and summary with the
# logs; true when it ends within 20 s.
e2e_close_practice() {
  local rc=0
  e2e_probe close "$E2E_PRACTICE_TITLE" >/dev/null
  e2e_wait_exit "$PRACTICE_PID" 20 || rc=1
  cp "$PRACTICE_LOG" "$PRACTICE_SUMMARY" "$E2E_LOGS/" 2>/dev/null
  return "$rc"
}

# practice_probe.exe: key=value lines on stdout.
e2e_probe() {  # ARGS...
  timeout 30 "$E2E_WINE" "$TDM_BIN_DIR/practice_probe.exe" "$@" 2>>"$E2E_LOGS/probe.err" | tr -d '\r'
}
# One screen pixel as R,G,B.
e2e_pixel() {  # X Y
  e2e_probe pixel "$1" "$2" | sed -n 's/^pixel\[[^]]*\]=//p'
}
# The practice page's pixel at page point X Y as it starts (the level collection), as R,G,B.
e2e_model_pixel() {  # X Y
  e2e_probe model "$1" "$2" | sed -n 's/^model\[[^]]*\]=//p'
}

# A small topmost window over the screen box X Y W H, as another program puts one (tdm_desk
# cover); COVER_PID names it, and logs/cover.log lists the clicks it gets. True once it shows.
e2e_start_cover() {  # X Y W H
  e2e_start_exe cover "$TDM_BIN_DIR/tdm_desk.exe" cover "$@"
  COVER_PID=$E2E_LAST_PID
  e2e_wait_for 20 grep -q '^cover=shown' "$E2E_LOGS/cover.log"
}
# Closes the cover; true once it has ended, within 10 s.
e2e_remove_cover() {
  e2e_peek "$E2E_DIR/uncover.txt" close "tdm cover" >/dev/null
  e2e_wait_exit "$COVER_PID" 10
}

# tdm_desk.exe does to the desktop what other programs and the user do; key=value lines on stdout.
e2e_desk() {  # ARGS...
  timeout 30 "$E2E_WINE" "$TDM_BIN_DIR/tdm_desk.exe" "$@" 2>>"$E2E_LOGS/desk.err" | tr -d '\r'
}

# One value of Practice.exe's summary: the key padded with spaces, then the value.
e2e_summary() {  # KEY [FILE]
  sed -n "s/^$1  *//p" "${2:-$PRACTICE_SUMMARY}" 2>/dev/null | head -n1
}
e2e_summary_at_least() {  # KEY N
  local v
  v=$(e2e_summary "$1")
  [ -n "$v" ] && (( v >= $2 ))
}

# Lines in the click log, and the lines logged after a time on the log's clock.
e2e_log_lines() { if [ -f "${1:-$PRACTICE_LOG}" ]; then wc -l <"${1:-$PRACTICE_LOG}"; else echo 0; fi; }
# True once the click log has grown by N lines, within 15 s.
e2e_log_grows() {  # N
  local from by=$1
  from=$(e2e_log_lines)
  e2e_wait_for 15 eval '(( $(e2e_log_lines) >= from + by ))'
}
e2e_log_after() {  # MS [LOG]
  awk -F'\t' -v t="$1" '$1 + 0 > t + 0' "${2:-$PRACTICE_LOG}"
}

# Builds a small native helper from tests/e2e once per test; its path is the output.
e2e_native_helper() {  # NAME (NAME.c in tests/e2e)
  local helper=$E2E_DIR/$1
  if [ ! -x "$helper" ]; then
    cc -O2 -o "$helper" "$E2E_HERE/$1.c" 2>"$E2E_LOGS/$1-build.log" || { e2e_fail "$1 did not build"; return 1; }
  fi
  echo "$helper"
}

# Runs CMD once COUNT new lines with PATTERN are in LOG; times in OUT on the log's clock
# (see logwatch.c).
e2e_on_log() {  # OUT LOG COUNT PATTERN TIMEOUT_S CMD...
  local out=$1 helper
  shift
  helper=$(e2e_native_helper logwatch) || return 1
  "$helper" "$@" >"$out" 2>>"$E2E_LOGS/logwatch.err"
}

if [ "${BASH_SOURCE[0]}" == "$0" ]; then
  case "${1:-}" in
    boot) e2e_boot_prefix "${2:?usage: harness.sh boot DIR [WxH]}" "${3:-$E2E_SCREEN}" ;;
    *) echo "usage: harness.sh boot DIR [WxH]" >&2; exit 2 ;;
  esac
fi
