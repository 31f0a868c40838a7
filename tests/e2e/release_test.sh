#!/usr/bin/env bash
# The download: scripts/release run twice, in two build folders of different names and depths,
# gives the same zip to the byte; the zip holds exactly the four files with fixed dates and
# modes, SHA256SUMS matches the files, README.txt is the repository's text with CRLF ends. Then
# the first try a user makes, from the unpacked zip alone in a fresh prefix: Practice.exe with
# no options shows its page, Tandelmir.exe starts, and after Start the auto sizes the page and
# leaves the level collection.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

ROOT=$(cd "$E2E_HERE/../.." && pwd)
e2e_begin release

zip_tool() { python3 "$ROOT/scripts/lib/release_zip.py" "$@"; }

# ---- two release builds ----
one=$E2E_DIR/one
two=$E2E_DIR/second/build-folder-of-another-name
version=$(sed -n 's/^project(Tandelmir VERSION \([0-9]*\)[.0-9]* .*/\1/p' "$ROOT/CMakeLists.txt")
name=Tandelmir-$version-win64
for dir in "$one" "$two"; do
  start=$SECONDS
  if ! bash "$ROOT/scripts/release" --build-dir "$dir/build" --out "$dir/dist" >"$E2E_LOGS/release-$(basename "$dir").log" 2>&1; then
    cp "$dir/build/build.log" "$E2E_LOGS/build-$(basename "$dir").log" 2>/dev/null
    e2e_fail "scripts/release failed in $dir"
    exit 1
  fi
  e2e_log "release build in $dir took $((SECONDS - start)) s"
done
zip1=$one/dist/$name.zip
zip2=$two/dist/$name.zip
e2e_expect "the zip is there" test -s "$zip1"

sums() { python3 -c 'import sys, zipfile; sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read("SHA256SUMS").decode())' "$1"; }
sums1=$(sums "$zip1") sums2=$(sums "$zip2")
echo "SHA256SUMS of the first build:" >&2
echo "$sums1" >&2
e2e_expect_eq "SHA256SUMS of the two builds" "$sums2" "$sums1"
e2e_expect "the two zips are the same bytes" cmp "$zip1" "$zip2"
e2e_expect_eq "the zip's checksum file" "$(cat "$one/dist/$name.zip.sha256")" "$(cd "$one/dist" && sha256sum "$name.zip")"

# ---- what the zip holds ----
zip_tool list "$zip1" >"$E2E_DIR/listing.txt"
cp "$E2E_DIR/listing.txt" "$E2E_LOGS/"
e2e_expect_eq "entries, in order" "$(cut -f1 "$E2E_DIR/listing.txt" | paste -sd' ')" "Practice.exe README.txt SHA256SUMS Tandelmir.exe"
e2e_expect_eq "one date for every entry" "$(cut -f3 "$E2E_DIR/listing.txt" | sort -u | wc -l)" 1
e2e_expect_eq "modes" "$(cut -f4 "$E2E_DIR/listing.txt" | paste -sd' ')" "100755 100644 100644 100755"

# The user's folder: the zip unpacked into the app folder.
mkdir -p "$E2E_APP"
python3 -m zipfile -e "$zip1" "$E2E_APP"
sums_match() { (cd "$E2E_APP" && sha256sum --quiet -c SHA256SUMS); }
e2e_expect "SHA256SUMS matches the unpacked files" sums_match
e2e_expect_eq "SHA256SUMS names the three other files" "$(awk '{ print $2 }' "$E2E_APP/SHA256SUMS" | paste -sd' ')" \
  "Practice.exe README.txt Tandelmir.exe"
# Notepad shows a text whole only with CR LF line ends; its older versions guess the code page.
all_crlf() { ! grep -q $'[^\r]$' "$E2E_APP/README.txt" && ! grep -qx '' "$E2E_APP/README.txt"; }
e2e_expect "README.txt: every line ends in CR LF" all_crlf
ascii_only() { ! LC_ALL=C grep -q $'[\x80-\xff]' "$E2E_APP/README.txt"; }
e2e_expect "README.txt: ASCII only" ascii_only
same_text() { tr -d '\r' <"$E2E_APP/README.txt" | cmp -s - "$ROOT/docs/README-windows.txt"; }
e2e_expect "README.txt is docs/README-windows.txt" same_text

# ---- the first try, from the unpacked zip alone ----
e2e_desktop

e2e_start_exe practice "$E2E_APP/Practice.exe"
PRACTICE_PID=$E2E_LAST_PID
if ! e2e_wait_practice_page; then
  e2e_fail "the zip's Practice.exe, started with no options, shows no page"
  exit 1
fi
found=$E2E_DIR/practice-find.txt
e2e_expect_eq "Practice.exe's hint" "$(kv "$found" hint.text)" "Start Tandelmir.exe and click Start"
px=$(kv "$found" page.left) py=$(kv "$found" page.top)
sign() { e2e_pixel $((px + 699)) $((py + 47)); }
e2e_expect_eq "the level collection shows" "$(sign)" "93,69,214"

e2e_start_tandelmir tandelmir || { e2e_fail "the zip's Tandelmir.exe did not finish start-up"; exit 1; }
e2e_expect_eq "Tandelmir's caption" "$(e2e_value caption)" "Tandelmir"
e2e_expect_eq "Tandelmir is topmost" "$(e2e_value topmost)" 1

e2e_grab_pointer || exit 1
e2e_expect "Start" e2e_menu '&Start'
page_sized() { e2e_practice_page_found && [ "$(kv "$found" page.width)x$(kv "$found" page.height)" == 848x600 ]; }
e2e_expect "the auto sized the page to 848 x 600" e2e_wait_for 30 page_sized
collection_left() { local c; c=$(sign); [ -n "$c" ] && [ "$c" != "93,69,214" ]; }
e2e_expect "the auto clicked its way out of the level collection" e2e_wait_for 30 collection_left
