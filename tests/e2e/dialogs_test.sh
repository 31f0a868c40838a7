#!/usr/bin/env bash
# The game's dialogs, every kind, as they pop up over the level collection, a level, a win and
# one another (two in line at once), some in their second blue: each is answered once on its
# button, play goes on, and no click goes astray.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

e2e_begin dialogs
e2e_desktop
e2e_app_folder

scenario=$E2E_DIR/dialogs.txt
cat >"$scenario" <<'SCENARIO'
scripts-to-win 4
dialog continue-game at 0
dialog okay-458 after-script 1
dialog okay-483 after-script 1 alternative
dialog okay-496 after-script 2
dialog okay-478 after-script 3 alternative
dialog back-arrow after-script 4
dialog okay-490 after-script 5
dialog keep-trying after-script 6
dialog okay-464 after-script 7 alternative
dialog play after-script 8
dialog continue after-script 9 alternative
dialog okay after-script 10
SCENARIO
injected=$(grep -c '^dialog ' "$scenario")
# The log name of each kind, as the game logs the hit on its button.
declare -A names=(
  [continue-game]="Continue Game" [okay-458]="Okay! (458)" [okay-483]="Okay! (483)"
  [okay-496]="Okay! (496)" [okay-478]="Okay! (478)" [okay-490]="Okay! (490)" [okay-464]="Okay! (464)"
  [back-arrow]="< back <" [continue]="Continue" [okay]="Okay" [play]="Play (dialog)" [keep-trying]="Keep Trying"
)

e2e_start_practice_scenario game "$scenario" || { e2e_fail "Practice.exe did not show its page"; exit 1; }
e2e_start_player 0 100  # level "1", Speed 100
e2e_click_run_item || e2e_fail "Start not clickable"

all_answered() { e2e_summary_at_least 'dialogs answered' "$injected" && e2e_summary_at_least 'scripts completed' 11; }
started=$SECONDS
e2e_expect "all $injected dialogs answered and play went on, within 90 s" e2e_wait_for 90 all_answered
e2e_log "answered in $((SECONDS - started)) s"
e2e_close_practice || e2e_fail "Practice.exe did not end"

e2e_expect_eq "dialogs answered" "$(e2e_summary 'dialogs answered')" "$injected"
e2e_expect_eq "stray clicks" "$(e2e_summary 'stray clicks')" 0
e2e_expect_eq "repeated tiles" "$(e2e_summary 'repeated tiles')" 0
e2e_expect_eq "no dialog left" "$(e2e_summary dialog)" none
e2e_expect "levels won around the dialogs" e2e_summary_at_least 'levels won' 2
# Each kind answered once, on its own button while it showed.
for kind in "${!names[@]}"; do
  hits=$(awk -F'\t' -v k="$kind" -v v="hit ${names[$kind]}" '$5 == k && $6 == v' "$PRACTICE_LOG" | wc -l)
  e2e_expect_eq "$kind answered once" "$hits" 1
done
# A dialog over the level collection keeps it: the first click answers it, the next opens level 1.
e2e_expect_eq "first click" "$(head -n1 "$PRACTICE_LOG" | cut -f4-)" $'level-collection\tcontinue-game\thit Continue Game'
e2e_expect_eq "second click" "$(sed -n 2p "$PRACTICE_LOG" | cut -f4-)" $'level-collection\t-\thit Level 1'
