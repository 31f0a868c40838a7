#!/usr/bin/env bash
# A process killed at random moments while it saves the settings over and over: the file on
# disk is always a whole old or a whole new record, never a short or mixed one.
source "$(dirname "$0")/harness.sh"
e2e_begin save_kill
e2e_prefix
e2e_start_wineserver

dir=$E2E_DIR/app
mkdir -p "$dir"
file=$dir/Quillfenster.sav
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
  cell75=$(od -An -tu1 -j74 -N1 "$file" | tr -d ' ')
  first=$(od -An -tx1 -N1 "$file" | tr -d ' ')
  distinct=$(od -An -v -tx1 "$file" | tr -s ' ' '\n' | sed '/^$/d' | sort -u | tr '\n' ' ')
  if [ "$size" = 1024 ] && { { [ "$cell75" = 0 ] && [ "$first" = a5 ] && [ "$distinct" = "00 a5 " ]; } ||
                             { [ "$cell75" = 1 ] && [ "$first" = 5a ] && [ "$distinct" = "01 5a " ]; }; }; then
    ok=$((ok + 1))
  else
    e2e_fail "round $round: $size bytes, cell 75 = $cell75, bytes seen: $distinct"
  fi
  # Temporary files beside it are the only thing a kill may leave; the next save replaces them.
done
e2e_expect_eq "whole records after a kill" "$ok" 20
