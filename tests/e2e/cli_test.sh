#!/usr/bin/env bash
# The built program's command line from a shell, without a terminal: a
# whole page, the version, JSON that a standard parser reads, a usage error
# with nothing on standard output, the drawings of --plot, the volume
# pages, the almanac's figures and refusals, and the corrections to Ho and
# the fix from a sight book.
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
# Standard output that cannot be written: a full device, a closed
# descriptor, a file-size limit (SIGXFSZ ignored, as a shell may leave it):
# exit 1 and one line naming standard output, for a command, --help and
# --version alike. The full device and the endless one (zero) are nodes of
# the test's own where it may make them (as root), so that nothing another
# process does to the machine's /dev can change what they are; else the
# machine's, once they are seen to be those devices.
device_node() { # NAME MAJOR MINOR
  if mknod -m 666 "$scratch/$1" c "$2" "$3" 2>/dev/null; then
    echo "$scratch/$1"
  elif [[ $(stat -L -c '%F %t %T' "/dev/$1" 2>/dev/null) == "character special file $2 $(printf %x "$3")" ]]; then
    echo "/dev/$1"
  fi
}
full=$(device_node full 1 7)
zero=$(device_node zero 1 5)
[[ -n $full ]] || echo "note: no full device; its checks are left out"
[[ -n $zero ]] || echo "note: no zero device; its check is left out"
one_line_about_stdout() {
  [[ $(wc -l <"$scratch/err") == 1 && $(cat "$scratch/err") == "karvelo: cannot write to standard output: "* ]] &&
    echo yes || echo "no: $(cat "$scratch/err")"
}
for args in "page 41 35" "page 41 35 --format json" "sight --lat 30:33N --dec 15:22N --lha 319:27" \
  "--help" "--version" "page --help"; do
  read -ra argv <<<"$args"
  if [[ -n $full ]]; then
    "$karvelo" "${argv[@]}" >"$full" 2>"$scratch/err"
    check "$args to a full device: status" "$?" "1"
    check "$args to a full device: message" "$(one_line_about_stdout)" "yes"
  fi
  "$karvelo" "${argv[@]}" >&- 2>"$scratch/err"
  check "$args to a closed stdout: status" "$?" "1"
  check "$args to a closed stdout: message" "$(one_line_about_stdout)" "yes"
done
(
  ulimit -f 16
  trap '' XFSZ
  exec "$karvelo" page 41 35 --format json >"$scratch/big.json" 2>"$scratch/err"
)
check "beyond the file-size limit: status" "$?" "1"
check "beyond the file-size limit: message" "$(one_line_about_stdout)" "yes"
# A reader that leaves early is no error worth a message.
"$karvelo" page 41 35 --format json 2>"$scratch/err" | head -c 1 >/dev/null
check "a reader that leaves: no message" "$(cat "$scratch/err")" ""
# A Latin-1 locale, made for the test where the system can: the help and
# the text output write the degree sign as byte B0, and a B0 typed is one.
if localedef -i en_US -f ISO-8859-1 "$scratch/en_US.ISO-8859-1" >/dev/null 2>&1; then
  latin1=(env LOCPATH="$scratch" LC_ALL=en_US.ISO-8859-1)
  check "Latin-1 help" "$("${latin1[@]}" "$karvelo" --help | grep -c $'41\xb020.5')" "1"
  check "Latin-1 help has no UTF-8" "$("${latin1[@]}" "$karvelo" --help | grep -c $'\xc2\xb0')" "0"
  check "Latin-1 degree sign typed" \
    "$("${latin1[@]}" "$karvelo" sight --lat $'30\xb033N' --dec 15:22N --lha 319:27 | head -n 1)" \
    $' LAT = 30\xb033\' N,  DEC = 15\xb022\' N,  LHA = 319\xb027\',  SAME NAME'
else
  echo "note: no Latin-1 locale could be made; its checks are left out"
fi
check "almanac GHA Aries" "$("$karvelo" almanac aries 2024-06-02T08:00Z | tail -n 1)" \
  "GHA 11°17.0'"
"$karvelo" almanac --day 2024-06-02 --format json | python3 -m json.tool >/dev/null
check "almanac page json parses" "$?" "0"
check "almanac now" "$("$karvelo" almanac sun >/dev/null; echo $?)" "0"
book=$(dirname "$0")/../../doc/examples/three-stars.csv
for bad in "almanac vulcan" "almanac sun 2024-06-02T08:60Z" "almanac sun 1850-01-01T00:00Z" \
  "almanac --day 2024-06-02T08:00Z" "ho --body sun --hs 30" "ho --body vega --hs 30 --eye 3" \
  "fix $book" "fix $scratch/none.csv --dr 40N 70W"; do
  read -ra words <<<"$bad"
  out=$("$karvelo" "${words[@]}" 2>"$scratch/err")
  check "$bad: status" "$?" "2"
  check "$bad: stdout" "$out" ""
  check "$bad: one line" "$(wc -l <"$scratch/err")" "1"
done
"$karvelo" almanac --day 2024-06-02 --plot "$scratch/day.png" >/dev/null
check "almanac plot writes a PNG" "$(head -c 4 "$scratch/day.png" | tail -c 3)" "PNG"
# The altitude corrections and the fix from a sight book, through pipes.
check "ho of the Sun" "$("$karvelo" ho --body sun --hs 45:12.3 --ie -1.2 --eye 3m \
  --time 2024-06-02T08:24:03Z | tail -n 1)" "Ho          45°25.3'"
"$karvelo" ho --body moon --hs 30 --limb upper --time 2024-06-02T08:24:03Z --format json |
  python3 -m json.tool >/dev/null
check "ho json parses" "$?" "0"
track=(--dr 40:25N 70:55W --course 060 --speed 12)
check "fix of the three stars" "$("$karvelo" fix "$book" "${track[@]}" | grep '^Fix ')" \
  "Fix  2024-06-03T01:18:00Z  40°12.0'N 70°40.0'W"
check "fix CSV read back from standard input" \
  "$("$karvelo" fix "$book" "${track[@]}" --format csv | "$karvelo" fix - "${track[@]}" | md5sum)" \
  "$("$karvelo" fix "$book" "${track[@]}" | md5sum)"
"$karvelo" fix - "${track[@]}" --format json <"$book" | python3 -m json.tool >/dev/null
check "fix json parses" "$?" "0"
"$karvelo" fix "$book" "${track[@]}" --plot "$scratch/fix.pdf" >/dev/null
check "fix plot writes a PDF" "$(head -c 5 "$scratch/fix.pdf")" "%PDF-"
out=$(printf 'body,time,hs\nVega,2024-06-03T01:10:00Z,30\nVega,2024-06-03T01:11:00Z,3x\n' |
  "$karvelo" fix - --dr 40N 70W 2>"$scratch/err")
check "fix bad row: stdout" "$out" ""
check "fix bad row: message" "$(cat "$scratch/err")" \
  "karvelo fix: standard input row 3: hs '3x': not an angle; expected a sextant reading from -180 to 180 degrees, e.g. hs 45:12.3"
# Sight books that are no sight books are named for what they are.
out=$("$karvelo" fix - --dr 40N 70W <&- 2>"$scratch/err")
check "fix closed stdin: status" "$?" "2"
check "fix closed stdin: message" "$(cat "$scratch/err")" \
  "karvelo fix: standard input: closed; expected a sight book on it, or SIGHTS a file"
# Standard input holds one book: the sights and the log cannot both be
# '-', and a log written into is a file, never one named '-'.
out=$(printf 'time,fix_lat,fix_lon\n2024-06-03T00:00:00Z,40,-70\n' |
  "$karvelo" fix - --log - 2>"$scratch/err")
check "fix two books on stdin: status" "$?" "2"
check "fix two books on stdin: message" "$(cat "$scratch/err")" \
  "karvelo fix: standard input: already read for another argument; only one of the book and --log can be '-'"
book_path=$(realpath "$book")
karvelo_path=$(realpath "$karvelo")
out=$(cd "$scratch" && "$karvelo_path" fix "$book_path" --dr 40N 70W --append-to - 2>"$scratch/err")
check "fix --append-to -: status" "$?" "2"
check "fix --append-to -: no file named -" "$(ls "$scratch" | grep -c '^-$')" "0"
# A log on standard input (--log -) gives what the same log as a file
# gives, for every command that takes one: it was read a second time for
# the far-zone warning (found empty), or not handed standard input at all
# (an internal failure, status 70).
log=$(dirname "$0")/../../doc/examples/passage.csv
run_book=$(dirname "$0")/../../doc/examples/sun-run.csv
while IFS= read -r line; do
  read -ra words <<<"$line"
  by_file=$("$karvelo" "${words[@]}" --log "$log" --format json 2>&1)
  by_stdin=$("$karvelo" "${words[@]}" --log - --format json <"$log" 2>&1)
  check "--log - for ${words[0]}: status" "$?" "0"
  check "--log - for ${words[0]}: the same" "$by_stdin" "$by_file"
done <<EOF_COMMANDS
plan --at 2024-06-02T21:00Z
identify --hs 30:22 --zn 61 --time 2024-06-02T01:10Z
almanac --times 2024-06-02
polaris --hs 37:02.4 --time 2024-06-02T01:10:00Z
compass --body sun --time 2024-06-02T14:00:00Z
run $run_book
noon --date 2024-06-02
EOF_COMMANDS
if [[ -n $zero ]]; then
  out=$("$karvelo" fix "$zero" --dr 40N 70W 2>"$scratch/err")
  check "fix endless line: status" "$?" "2"
  check "fix endless line: message" "$(cat "$scratch/err")" \
    "karvelo fix: SIGHTS '$zero' row 1: a line longer than 4096 bytes; expected a CSV row of a sight"
fi
exit $((failures > 0))
