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
# A server just started (`wineserver -p` returns before it has moved into that folder on a busy
# machine) is waited for, 10 s at most.
wineserver_pid() {
  local p id try
  id=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX")) || return 1
  for ((try = 0; try < 100; try++)); do
    for p in $(pgrep -x 'wineserver(64)?'); do
      if [[ "$(readlink "/proc/$p/cwd" 2>/dev/null)" == */"$id" ]]; then
        echo "$p"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# A 1024-byte settings file: Speed in cell 910, no Snoozy breaks (911 = 912 = 0), the level in
# cell 75 (0 = "1", 1 = "4"), 255 elsewhere.
write_settings() {  # FILE SPEED LEVEL_CODE
  e2e_write_settings "$1" "$3" "$2" 0 0
}
put_cell() { e2e_put_cell "$@"; }  # FILE POSITION VALUE (position 1-based)

# Starts the build's Practice.exe with a scenario; waits until its window shows (its first
# summary is written then). PRACTICE_PID names it.
start_practice() {  # SCENARIO_FILE LOG SUMMARY [EXTRA ARGS...]
  local scenario=$1 log=$2 summary=$3
  shift 3
  e2e_practice_exe practice "$TDM_BIN_DIR/Practice.exe" "$log" "$summary" --quiet --scenario "$(winepath_of "$scenario")" "$@"
  e2e_wait_for 60 test -s "$summary" || { e2e_fail "Practice.exe did not start"; return 1; }
}

# Starts EXE (already in its own folder) and waits until start-up has enabled the menus.
# AUTO_PID names its Wine process.
start_auto() {  # EXE
  e2e_start_tandelmir auto "$1"
  local ready=$?
  AUTO_PID=$TDM_PID
  (( ready == 0 )) || { e2e_fail "$(basename "$1") did not finish start-up"; return 1; }
}
auto_ready() { e2e_tandelmir_ready; }

# The top-level item after &Options: "&Start" while stopped, the run clock while running.
start_item() { e2e_look && e2e_run_item; }
running_now() {
  local item
  item=$(start_item)
  [ -n "$item" ] && [ "$item" != "&Start" ]
}

# Clicks Start; true once the run clock shows.
press_start() {
  local i
  for i in 1 2 3 4 5; do
    running_now && return 0
    e2e_menu '&Start'
    sleep 0.5
  done
  running_now
}

# Clicks the run clock (the Start item while running) to pause; true once it reads &Start again.
# The caption changes every second, so a click may miss it: read it again and retry.
press_pause() {
  local i item
  for i in 1 2 3 4 5 6 7 8; do
    item=$(start_item)
    [ "$item" == "&Start" ] && return 0
    [ -n "$item" ] && e2e_menu "$item"
  done
  [ "$(start_item)" == "&Start" ]
}

# A value of Practice.exe's summary.
summary_value() { e2e_summary "$2" "$1"; }  # FILE KEY
