#!/usr/bin/env bash
# The built program's command line from a shell, without a terminal: a
# whole page, the version, JSON that a standard parser reads, a usage error
# with nothing on standard output, the drawings of --plot, the volume
# pages, and the almanac's figures and refusals.
set -uo pipefail
karvelo=$1
failures=0
check() {
  if [[ "$2" != "$3" ]]; then
    echo "FAIL: $1: got '$2', expected '$3'"
    failures=$((failures + 1))
  fi
}
check "page line count" "$("$karvelo" page 41 35 | wc -l)" "94"
check "version" "$("$karvelo" --version | head -n 1)" "karvelo 3.9"
"$karvelo" sight --lat 30:33N --dec 15:22N --lha 319:27 --format json | python3 -m json.tool >/dev/null
check "json parses" "$?" "0"
out=$("$karvelo" page 95 35 2>/dev/null)
check "usage error status" "$?" "2"
check "usage error stdout" "$out" ""
hint=$("$karvelo" </dev/null 2>&1 >/dev/null)
check "no terminal hint" "${hint##*; }" "try 'karvelo --help' for the command line"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
check "plot keeps the text" "$("$karvelo" page 41 35 --plot "$scratch/page.pdf" | md5sum)" \
  "$("$karvelo" page 41 35 | md5sum)"
check "plot writes a PDF" "$(head -c 5 "$scratch/page.pdf")" "%PDF-"
out=$("$karvelo" intercept --lat 30:33N --lon 150:44W --dec 15:22N --gha 110:11 --ho 50 \
  --plot "$scratch/none/lop.png" 2>/dev/null)
check "plot write failure status" "$?" "1"
check "plot write failure stdout" "$out" ""
check "volume pages in one PDF" \
  "$("$karvelo" volume 30-37 --lha 40-42 --contrary --plot "$scratch/v.pdf" >/dev/null; \
     grep -ao '/Type */Page[^s]' "$scratch/v.pdf" | wc -l)" "3"
"$karvelo" volume 30-37 41 --book --format json | python3 -m json.tool >/dev/null
check "volume json parses" "$?" "0"
out=$("$karvelo" volume 30-38 41 2>/dev/null)
check "volume range error status" "$?" "2"
check "volume range error stdout" "$out" ""
check "almanac GHA Aries" "$("$karvelo" almanac aries 2024-06-02T08:00Z | tail -n 1)" \
  "GHA 11°17.0'"
"$karvelo" almanac --day 2024-06-02 --format json | python3 -m json.tool >/dev/null
check "almanac page json parses" "$?" "0"
check "almanac now" "$("$karvelo" almanac sun >/dev/null; echo $?)" "0"
for bad in "almanac vulcan" "almanac sun 2024-06-02T08:60Z" "almanac sun 1850-01-01T00:00Z" \
  "almanac --day 2024-06-02T08:00Z"; do
  read -ra words <<<"$bad"
  out=$("$karvelo" "${words[@]}" 2>"$scratch/err")
  check "$bad: status" "$?" "2"
  check "$bad: stdout" "$out" ""
  check "$bad: one line" "$(wc -l <"$scratch/err")" "1"
done
"$karvelo" almanac --day 2024-06-02 --plot "$scratch/day.png" >/dev/null
check "almanac plot writes a PNG" "$(head -c 4 "$scratch/day.png" | tail -c 3)" "PNG"
exit $((failures > 0))
