#!/usr/bin/env bash
# A process killed at random moments while it saves the settings over and over: the file on
# disk is always a whole old or a whole new record, never a short or mixed one. Then the auto
# started in that folder saves once and leaves no temporary file behind: neither the one a kill
# left nor the numbered ones earlier versions left; every other file stays.
source "$(dirname "$0")/harness.sh"
e2e_begin save_kill
e2e_desktop

# The app folder, without the exe while the saves are killed: only the save loop writes there.
mkdir -p "$E2E_APP"
file=$E2E_SETTINGS
ok=0
for round in $(seq 20); do
  e2e_start_exe "save$round" "$TDM_BIN_DIR/tdm_save_loop.exe" "$(winepath_of "$file")"
  pid=$E2E_LAST_PID
  e2e_wait_for 30 grep -q saving "$E2E_LOGS/save$round.log" || { e2e_fail "round $round: no save began"; break; }
  sleep "0.$(( RANDOM % 9 + 1 ))$(( RANDOM % 10 ))"
  # The Wine process and everything it runs, at once.
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  size=$(stat -c %s "$file")
  cell75=$(e2e_cell "$file" 75)
  first=$(od -An -tx1 -N1 "$file" | tr -d ' ')
  distinct=$(od -An -v -tx1 "$file" | tr -s ' ' '\n' | sed '/^$/d' | sort -u | tr '\n' ' ')
  if [ "$size" = 1024 ] && { { [ "$cell75" = 0 ] && [ "$first" = a5 ] && [ "$distinct" = "00 a5 " ]; } ||
                             { [ "$cell75" = 1 ] && [ "$first" = 5a ] && [ "$distinct" = "01 5a " ]; }; }; then
    ok=$((ok + 1))
  else
    e2e_fail "round $round: $size bytes, cell 75 = $cell75, bytes seen: $distinct"
  fi
  # A temporary file beside it is the only thing a kill may leave; the next save reuses it.
  left=$(cd "$E2E_APP" && LC_ALL=C ls | grep -vx Quillfenster.sav | paste -sd' ')
  case "$left" in
    "") ;;
    Quillfenster.sav.tmp) e2e_log "round $round: the kill left the temporary file" ;;
    *) e2e_fail "round $round: left beside the file: $left" ;;
  esac
done
e2e_expect_eq "whole records after a kill" "$ok" 20

# ---- one more start and save in that folder ----
# What earlier versions left (the process id in the name), and files that are not ours.
for name in Quillfenster.sav.tmp1234 Quillfenster.sav.tmp77 Quillfenster.sav.tmpx notes.tmp5 Quillfenster.sav.bak; do
  printf 'keep?' >"$E2E_APP/$name"
done
printf 'partial' >"$E2E_APP/Quillfenster.sav.tmp"
e2e_app_folder Tandelmir.exe
e2e_start_tandelmir auto || { e2e_fail "start-up did not end"; exit 1; }
e2e_menu '&Options/&Game/Level/4' || e2e_fail "level 4 not clickable"
e2e_expect "the level choice is saved" e2e_wait_for 10 e2e_status_is "Replay level 4"
e2e_expect_eq "settings file length" "$(stat -c %s "$file")" 1024
e2e_expect_eq "level 4 in the file" "$(e2e_cell "$file" 75)" 1
e2e_expect_eq "only our temporary files are gone" "$(cd "$E2E_APP" && LC_ALL=C ls | paste -sd' ')" \
  "Quillfenster.sav Quillfenster.sav.bak Quillfenster.sav.tmpx Tandelmir.exe Tandelmir.log notes.tmp5"
e2e_expect "closing the window ends the program" e2e_close_tandelmir 4
