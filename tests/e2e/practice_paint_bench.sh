#!/usr/bin/env bash
# What a repaint of the practice page costs under Wine, beside what the auto's capture costs:
# Practice.exe --paint-bench times its own repaints (a tile taken, a whole new screen), and the
# CPU of Practice.exe, of the prefix's wineserver and of Xvfb is read from /proc around runs of
# N repaints and of none, so that start-up drops out. Three rounds; medians. Figures, not
# verdicts: it fails only when it cannot measure.
#
#   TDM_BIN_DIR=build/windows bash tests/e2e/practice_paint_bench.sh [N]
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/session.sh"

count=${1:-400}
rounds=3
e2e_begin practice_paint_bench
e2e_desktop 1280x1024
server=$(wineserver_pid) || { e2e_fail "no wineserver for the prefix"; exit 1; }

# One run: Practice.exe's own figures, then its CPU, the wineserver's and Xvfb's, in ticks.
run() {  # KIND N OUT
  local before_server before_x out=$3
  before_server=$(cpu_ticks "$server") before_x=$(cpu_ticks "$E2E_XVFB_PID")
  /usr/bin/time -f 'process.ticks=%U %S' -o "$out.time" \
    timeout 120 "$E2E_WINE" "$TDM_BIN_DIR/Practice.exe" --quiet --paint-bench "$1:$2" 2>>"$E2E_LOGS/bench.err" |
    tr -d '\r' >"$out"
  awk -v hz="$CLK_TCK" '{ split($0, a, "="); split(a[2], t, " "); printf "process.ticks=%d\n", (t[1] + t[2]) * hz + 0.5 }' \
    "$out.time" >>"$out"
  echo "server.ticks=$(( $(cpu_ticks "$server") - before_server ))" >>"$out"
  echo "xvfb.ticks=$(( $(cpu_ticks "$E2E_XVFB_PID") - before_x ))" >>"$out"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)]; else print "?" }'; }
per_repaint() {  # TICKS_N TICKS_0 -> ms per repaint
  awk -v a="$1" -v b="$2" -v n="$count" -v hz="$CLK_TCK" 'BEGIN { printf "%.2f", (a - b) * 1000 / hz / n }'
}

declare -A figures
for kind in tile page; do
  for round in $(seq "$rounds"); do
    run "$kind" 0 "$E2E_DIR/$kind-0-$round.txt"
    run "$kind" "$count" "$E2E_DIR/$kind-n-$round.txt"
    [ "$(kv "$E2E_DIR/$kind-n-$round.txt" paint.count)" == "$count" ] ||
      { e2e_fail "Practice.exe --paint-bench $kind:$count gave no figures"; exit 1; }
    for key in paint.wall_us_median paint.cpu_us_mean; do
      figures[$kind.$key]+="$(kv "$E2E_DIR/$kind-n-$round.txt" "$key") "
    done
    for who in process server xvfb; do
      figures[$kind.$who]+="$(per_repaint "$(kv "$E2E_DIR/$kind-n-$round.txt" "$who.ticks")" \
        "$(kv "$E2E_DIR/$kind-0-$round.txt" "$who.ticks")") "
    done
  done
done
cp "$E2E_DIR"/*.txt "$E2E_LOGS/" 2>/dev/null

m() { tr ' ' '\n' <<<"${figures[$1]}" | grep -v '^$' | median; }
echo "Practice.exe repaints under Wine ($count a run, median of $rounds runs; 1280 x 1024 Xvfb)"
printf '%-56s %12s %12s\n' "Figure" "tile taken" "new screen"
printf '%-56s %12s %12s\n' "wall per repaint, median, in the exe (us)" "$(m tile.paint.wall_us_median)" "$(m page.paint.wall_us_median)"
printf '%-56s %12s %12s\n' "CPU of the painting thread per repaint (us)" "$(m tile.paint.cpu_us_mean)" "$(m page.paint.cpu_us_mean)"
printf '%-56s %12s %12s\n' "CPU of Practice.exe per repaint, from /proc (ms)" "$(m tile.process)" "$(m page.process)"
printf '%-56s %12s %12s\n' "CPU of the prefix's wineserver per repaint (ms)" "$(m tile.server)" "$(m page.server)"
printf '%-56s %12s %12s\n' "CPU of Xvfb per repaint (ms)" "$(m tile.xvfb)" "$(m page.xvfb)"
echo "(the auto's capture of the probe area: 1.98 ms wall, 1.25 ms CPU, docs/benchmarks.md)"
exit 0
