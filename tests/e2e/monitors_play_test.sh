#!/usr/bin/env bash
# Two monitors under Wine (Xorg with the dummy driver, no virtual desktop): the game is played
# wherever it lies. Wholly on the left monitor (negative x), across both monitors, and on a
# monitor above the primary (negative y): the page is sized to 848 x 600 where it stands, levels
# are won and no click goes astray. Each case prints its figures.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin monitors_play
e2e_two_monitors
e2e_app_folder

scenario=$E2E_DIR/win.txt
printf 'scripts-to-win 1\n' >"$scenario"
# Under Wine, xrandr moves the X pointer (clamped to the new root) a moment before Wine's
# monitor list shows the change, so the auto would take it for a hand: nobody is at this
# machine, and the mouse's pause is off (cell 913 = 1).
e2e_start_player 0 100 1  # level "1", Speed 100
e2e_click_run_item || e2e_fail "Start not clickable"

# One case: Practice.exe's window at X,Y with a page of 900 x 650 for the auto to size, played
# until three levels are won. AREA (left,top,right,bottom) is where the whole page must lie.
play_at() {  # NAME X Y AREA
  local name=$1 area=$4 started took left top right bottom
  e2e_start_practice_scenario "$name" "$scenario" --pos "$2,$3" --page 900x650 || {
    e2e_fail "$name: Practice.exe did not show its page"
    return
  }
  started=$SECONDS
  e2e_expect "$name: three levels won within 60 s" e2e_wait_for 60 e2e_summary_at_least 'levels won' 3
  took=$((SECONDS - started))
  e2e_expect "$name: Practice.exe ends" e2e_close_practice
  left=$(e2e_summary 'page left') top=$(e2e_summary 'page top')
  right=$((left + $(e2e_summary 'page width'))) bottom=$((top + $(e2e_summary 'page height')))
  e2e_expect_eq "$name: page size" "$(e2e_summary 'page width')x$(e2e_summary 'page height')" 848x600
  IFS=, read -r al at ar ab <<<"$area"
  e2e_expect "$name: the page ($left,$top,$right,$bottom) lies in $area" \
    test "$left" -ge "$al" -a "$top" -ge "$at" -a "$right" -le "$ar" -a "$bottom" -le "$ab"
  e2e_expect_eq "$name: stray clicks" "$(e2e_summary 'stray clicks')" 0
  e2e_expect_eq "$name: off-centre tiles" "$(e2e_summary 'off-centre tiles')" 0
  e2e_log "figures: $name: page at $left,$top; $(e2e_summary 'levels won') levels won in ${took} s," \
    "$(e2e_summary 'clicks') clicks, $(e2e_summary 'stray clicks') stray"
}

play_at "left monitor" -1200 100 -1280,0,0,1024
# The page's left 496 columns on the left monitor, the rest on the primary.
play_at "across both monitors" -500 100 -1280,0,1280,1024
e2e_xrandr "0,0,1280,1024 0,-1024,1280,0" --output DUMMY0 --above DUMMY1
play_at "monitor above the primary" 100 -900 0,-1024,1280,0

e2e_look
e2e_expect "the auto still runs" e2e_is_running
e2e_expect_eq "its window still in the primary's top-right corner" "$(e2e_value window.right),$(e2e_value window.top)" 1280,0
