#!/usr/bin/env bash
# The game's page at the display scaling of the prefix (LogPixels E2E_SCALE_DPI, 96 at 100 %) and
# the practice game's zoom (E2E_SCALE_ZOOM, percent): the auto sizes the page to 848 x 600 of its
# own pixels (E2E_SCALE_PAGE physical, measured from outside), says the scale it found in its log
# when the monitor's is not 100 %, and wins levels 1 and 4 with no stray click, no tile twice and
# none off its point. A screen of 1920 x 1200 holds a page at 150 %.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

dpi=${E2E_SCALE_DPI:-144} zoom=${E2E_SCALE_ZOOM:-100} page=${E2E_SCALE_PAGE:-1272x900}
e2e_begin "scale-$dpi-$zoom"
if [ "$dpi" = 96 ]; then e2e_desktop 1920x1200; else e2e_desktop 1920x1200 "$dpi"; fi
e2e_app_folder
e2e_start_player 0 100  # level "1", Speed 100
log=$E2E_APP/Tandelmir.log

check_game() {  # NAME LEVEL TILES
  local name=$1 level=$2 tiles=$3 hits distinct
  e2e_probe find "$E2E_PRACTICE_TITLE" >"$E2E_DIR/$name-fit.txt"
  e2e_expect_eq "$name: page measured from outside" \
    "$(kv "$E2E_DIR/$name-fit.txt" page.width)x$(kv "$E2E_DIR/$name-fit.txt" page.height)" "$page"
  e2e_log "$name: page $(kv "$E2E_DIR/$name-fit.txt" page.width)x$(kv "$E2E_DIR/$name-fit.txt" page.height), practice dpi $(e2e_summary dpi), zoom $(e2e_summary zoom)"
  e2e_expect_eq "$name: stray clicks" "$(e2e_summary 'stray clicks')" 0
  e2e_expect_eq "$name: repeated tiles" "$(e2e_summary 'repeated tiles')" 0
  e2e_expect_eq "$name: off-centre tiles" "$(e2e_summary 'off-centre tiles')" 0
  e2e_expect "$name: the level's own button pressed" grep -qP "\thit Level $level\$" "$PRACTICE_LOG"
  hits=$(grep -P '\thit tile [0-9]+$' "$PRACTICE_LOG")
  distinct=$(awk -F'\t' '{ print $6 }' <<<"$hits" | sort -u | wc -l)
  e2e_expect_eq "$name: distinct tiles hit" "$distinct" "$tiles"
}

# Options -> Picture, its box closed; the page picture checked and kept (TDM_KEEP_PICTURES).
picture_of_page() {
  e2e_menu '&Options/&Picture' || e2e_fail "Picture not clickable"
  e2e_peek "$E2E_DIR/picture.txt" dialog Picture --wait-ms 15000
  e2e_peek "$E2E_DIR/ok.txt" dialog-ok Picture
  local png w h margin
  png=$(ls -1 "$E2E_APP"/Tandelmir-page-*.png 2>/dev/null | sort | tail -n1)
  e2e_expect "a page picture" test -n "$png"
  [ -n "$png" ] || return
  w=${page%x*} h=${page#*x} margin=$(( (24 * dpi * zoom / 100 + 48) / 96 ))
  e2e_expect_eq "its size: the page and the margin at the scale" "$(identify -format %wx%h "$png" 2>/dev/null)" \
    "$((w + 2 * margin))x$((h + 2 * margin))"
  e2e_expect "the log: no diagnosis for a page at its scale" eval '! grep -q "Diagnosis:" "$log"'
  if [ -n "${TDM_KEEP_PICTURES:-}" ]; then
    mkdir -p "$TDM_KEEP_PICTURES" && cp "$png" "$TDM_KEEP_PICTURES/page-$dpi-$zoom.png"
  fi
}

e2e_click_run_item || e2e_fail "Start not clickable"
e2e_start_practice level1 --page 900x650 --zoom "$zoom" || { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_expect_eq "Practice.exe draws at the prefix's DPI" "$(e2e_summary dpi)" "$dpi"
started=$SECONDS
e2e_expect "level 1: two levels won within 60 s" e2e_wait_for 60 e2e_summary_at_least 'levels won' 2
e2e_log "level 1: $(e2e_summary 'levels won') won in $((SECONDS - started)) s"
check_game level1 1 26

xdotool keydown ctrl
e2e_expect "Ctrl pauses" e2e_wait_for 10 e2e_is_stopped
xdotool keyup ctrl
# Options -> Picture on the page at its scale: its size and margin at the scale, probe A of the
# screen showing ringed in green where the page draws it.
picture_of_page
e2e_expect "the practice game ends" e2e_close_practice
e2e_menu '&Options/&Game/Level/4' || e2e_fail "level 4 not clickable"
e2e_expect "level 4 chosen" e2e_wait_for 10 e2e_status_is "Replay level 4"
e2e_click_run_item || e2e_fail "Start not clickable"
e2e_start_practice level4 --page 860x610 --zoom "$zoom" || { e2e_fail "the second Practice.exe did not show its page"; exit 1; }
started=$SECONDS
e2e_expect "level 4: two levels won within 60 s" e2e_wait_for 60 e2e_summary_at_least 'levels won' 2
e2e_log "level 4: $(e2e_summary 'levels won') won in $((SECONDS - started)) s"
check_game level4 4 60
e2e_expect "the practice game ends" e2e_close_practice

if [ "$dpi" != 96 ]; then
  scale=$(( (dpi * 100 * ${zoom} / 100 + 48) / 96 ))
  e2e_expect "the log says the scale found" grep -q "Page scale $scale %" "$log"
fi
cp "$log" "$E2E_LOGS/Tandelmir.log" 2>/dev/null
e2e_expect "the auto survived it all" kill -0 "$TDM_PID"
