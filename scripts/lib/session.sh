#!/usr/bin/env bash
# A play session under Wine for scripts/demo and scripts/bench: builds the windows exes in a
# folder of the caller's own, then, on the e2e harness (own Xvfb, own prefix, PID-only cleanup),
# starts Practice.exe and the auto and reads their figures from outside.
#
# Source it after setting TDM_BIN_DIR; it sources tests/e2e/harness.sh.

SESSION_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=../../tests/e2e/harness.sh
source "$SESSION_ROOT/tests/e2e/harness.sh"

SESSION_TITLE=$E2E_PRACTICE_TITLE
CLK_TCK=$(getconf CLK_TCK)

# Configures (once) and builds the windows targets in DIR, with the windows preset's toolchain.
session_build() {  # DIR TARGET...
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$SESSION_ROOT" -B "$dir" -G Ninja \
      -DCMAKE_TOOLCHAIN_FILE="$SESSION_ROOT/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release >"$dir.configure.log" 2>&1 ||
      { cat "$dir.configure.log" >&2; return 1; }
  fi
  cmake --build "$dir" --target "$@"
}

# utime + stime of a process in clock ticks (fields 14 and 15 of /proc/PID/stat).
cpu_ticks() {  # PID
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || { echo 0; return 1; }
  # The command name may hold spaces: count the fields after its closing parenthesis.
  stat=${stat##*) }
  awk '{ print $12 + $13 }' <<<"$stat"
}
ticks_to_seconds() { awk -v t="$1" -v hz="$CLK_TCK" 'BEGIN { printf "%.2f", t / hz }'; }

# Peak resident memory of a process, in KiB.
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

# The wineserver of this session's prefix: it works in /tmp/wine-*/server-DEV-INODE of the prefix
# folder (hex). Matching its cwd leaves out `wineserver -w` clients and other prefixes' servers.
wineserver_pid() {
  local p id
  id=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX")) || return 1
  for p in $(pgrep -x 'wineserver(64)?'); do
    if [[ "$(readlink "/proc/$p/cwd" 2>/dev/null)" == */"$id" ]]; then
      echo "$p"
      return 0
    fi
  done
  return 1
}

# A 1024-byte settings file: Speed in cell 910, no Snoozy breaks (911 = 912 = 0), the level in
# cell 75 (0 = "1", 1 = "4"), 255 elsewhere.
write_settings() {  # FILE SPEED LEVEL_CODE
  local file=$1
  head -c 1024 /dev/zero | tr '\0' '\377' >"$file"
  put_cell "$file" 910 "$2"
  put_cell "$file" 911 0
  put_cell "$file" 912 0
  put_cell "$file" 75 "$3"
}
put_cell() {  # FILE POSITION VALUE (position 1-based)
  printf "\\$(printf '%03o' "$3")" | dd of="$1" bs=1 seek=$(($2 - 1)) conv=notrunc status=none
}

# Starts Practice.exe with a scenario; waits until its window shows. PRACTICE_PID names it.
start_practice() {  # SCENARIO_FILE LOG SUMMARY [EXTRA ARGS...]
  local scenario=$1 log=$2 summary=$3
  shift 3
  e2e_start_exe practice "$TDM_BIN_DIR/Practice.exe" --quiet --scenario "$(winepath_of "$scenario")" \
    --log "$(winepath_of "$log")" --summary "$(winepath_of "$summary")" "$@"
  PRACTICE_PID=$E2E_LAST_PID
  e2e_wait_for 60 test -s "$summary" || { e2e_fail "Practice.exe did not start"; return 1; }
}

# Starts EXE (already in its own folder) and waits until start-up has enabled the menus.
# AUTO_PID names its Wine process.
start_auto() {  # EXE
  e2e_start_exe auto "$1"
  AUTO_PID=$E2E_LAST_PID
  e2e_wait_for 60 auto_ready || { e2e_fail "$(basename "$1") did not finish start-up"; return 1; }
}
auto_ready() {
  e2e_peek "$E2E_DIR/auto.txt" window Tandelmir >/dev/null &&
    [ "$(kv "$E2E_DIR/auto.txt" 'menu[&Start].enabled')" == 1 ]
}

# The top-level item after &Options: "&Start" while stopped, the run clock while running.
start_item() {
  e2e_peek "$E2E_DIR/menu.txt" menu Tandelmir >/dev/null || return 1
  grep '^menu.item=' "$E2E_DIR/menu.txt" | cut -d= -f2- | grep -v '/' | grep -vxF '&Options' | tail -n1
}

# Clicks Start; true once the run clock shows.
press_start() {
  local i item
  for i in 1 2 3 4 5; do
    item=$(start_item)
    if [ "$item" != "&Start" ] && [ -n "$item" ]; then return 0; fi
    e2e_peek "$E2E_DIR/click.txt" click Tandelmir '&Start' >/dev/null
    sleep 0.5
  done
  [ "$(start_item)" != "&Start" ]
}

# Clicks the run clock (the Start item while running) to pause; true once it reads &Start again.
# The caption changes every second, so a click may miss it: read it again and retry.
press_pause() {
  local i item
  for i in 1 2 3 4 5 6 7 8; do
    item=$(start_item)
    [ "$item" == "&Start" ] && return 0
    [ -n "$item" ] && e2e_peek "$E2E_DIR/click.txt" click Tandelmir "$item" >/dev/null
  done
  [ "$(start_item)" == "&Start" ]
}

# A value of Practice.exe's summary: the key padded with spaces, then the value.
summary_value() {  # FILE KEY
  sed -n "s/^$2  *//p" "$1" 2>/dev/null | head -n1
}
