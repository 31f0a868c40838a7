#!/usr/bin/env bash
# The Win32 platform layer on a real desktop: pixels, bitmap file, files, click, waits, and a
# pump that meets WM_QUIT ending the program.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin platform
e2e_start_display
e2e_prefix
# Clicks land exactly only while Wine's pointer warps are kept from X.
e2e_grab_pointer

work=$E2E_DIR/work
mkdir -p "$work"
cp "$TDM_BIN_DIR/tdm_platform_check.exe" "$work/"

# A 16 KiB disk of its own (a tmpfs; the tests run as root) that the log checks fill.
mkdir -p "$work/full"
mount -t tmpfs -o size=16k tmpfs "$work/full" || e2e_fail "no small disk to fill: mount -t tmpfs failed"
e2e_start_exe check "$work/tdm_platform_check.exe" "$(winepath_of "$work")" "$(winepath_of "$work/full")"
if e2e_wait_exit "$E2E_LAST_PID" 120; then
  results=$(tr -d '\r' <"$E2E_LOGS/check.log")
  grep '^check\.' <<<"$results" >&2
  # A crash half-way would leave no summary line.
  e2e_expect_eq "checks ran to the end" "$(grep -c '^failures=' <<<"$results")" 1
  e2e_expect_eq "checks that failed" "$(grep -c '=FAIL' <<<"$results")" 0
else
  e2e_fail "tdm_platform_check did not finish"
fi

umount "$work/full"
timeout 60 "$E2E_WINE" "$work/tdm_platform_check.exe" quit >"$E2E_LOGS/quit.log" 2>&1
e2e_expect_eq "WM_QUIT met in a pump ends the program with code 0" "$?" 0
