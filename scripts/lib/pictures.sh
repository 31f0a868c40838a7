#!/usr/bin/env bash
# Pictures of a session on its private display, with Debian's ImageMagick: frames of a screen
# rectangle, an animated GIF from them, single screenshots. Source it after the e2e harness has
# a DISPLAY.

# The path of Debian's ImageMagick tool NAME (import, convert), checked with dpkg: a program of
# that name earlier on PATH may be something else.
imagemagick_tool() {  # NAME
  local path=/usr/bin/$1 real owner
  real=$(readlink -f "$path" 2>/dev/null) || return 1
  [ -x "$real" ] || return 1
  owner=$(dpkg -S "$real" 2>/dev/null | cut -d: -f1)
  [[ "$owner" == imagemagick* ]] || return 1
  echo "$path"
}

pictures_init() {
  IM_IMPORT=$(imagemagick_tool import) || { echo "pictures: no import of Debian's imagemagick" >&2; return 1; }
  IM_CONVERT=$(imagemagick_tool convert) || { echo "pictures: no convert of Debian's imagemagick" >&2; return 1; }
}

# One screenshot of the screen rectangle X Y W H as a PNG.
picture_of() {  # OUT X Y W H
  "$IM_IMPORT" -display "$DISPLAY" -silent -window root -crop "$4x$5+$2+$3" +repage "$1"
}

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# Frames of the rectangle X Y W H into DIR (0000.miff, ...) as fast as import takes them, with
# their times in DIR/times (ms) and, when RECORD_NOTE names a command, its output for each frame
# in DIR/notes; until the command STOP succeeds or SECONDS have passed.
record_frames() {  # DIR X Y W H SECONDS STOP...
  local dir=$1 x=$2 y=$3 w=$4 h=$5 seconds=$6 n=0 start
  shift 6
  mkdir -p "$dir"
  : >"$dir/times"
  : >"$dir/notes"
  start=$(now_ms)
  while (( $(now_ms) - start < seconds * 1000 )); do
    now_ms >>"$dir/times"
    "$IM_IMPORT" -display "$DISPLAY" -silent -window root -crop "${w}x${h}+$x+$y" +repage \
      "$dir/$(printf %04d "$n").miff" || return 1
    if [ -n "${RECORD_NOTE:-}" ]; then
      echo "$($RECORD_NOTE)" >>"$dir/notes"
    fi
    n=$((n + 1))
    "$@" && break
  done
  echo "$n"
}

# An animated GIF from the frames of record_frames, each shown for as long as it lasted, the
# last one for HOLD_MS; scaled to PERCENT of the size.
make_gif() {  # DIR OUT PERCENT HOLD_MS
  local dir=$1 out=$2 percent=$3 hold=$4 args=() times=() i delay
  mapfile -t times <"$dir/times"
  for ((i = 0; i < ${#times[@]}; i++)); do
    [ -f "$dir/$(printf %04d "$i").miff" ] || break
    if (( i + 1 < ${#times[@]} )); then
      delay=$(( (times[i + 1] - times[i] + 5) / 10 ))
    else
      delay=$(( hold / 10 ))
    fi
    args+=(-delay "$delay" "$dir/$(printf %04d "$i").miff")
  done
  (( ${#args[@]} > 0 )) || return 1
  "$IM_CONVERT" "${args[@]}" -resize "$percent%" -layers Optimize -loop 0 "$out"
}
