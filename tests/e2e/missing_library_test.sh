#!/usr/bin/env bash
# The libraries only drawings, the GPS and CSV books load, missing or wrong
# where the program looks for them: a drawing, a GPS reading or a CSV book
# is refused in one line naming the library, with status 2, nothing on
# standard output and no file written; every other command, a JSON book
# among them, runs as it does with them.
#
# The interactive calculator, whose ncursesw is opened the same way, says so
# in one line and exits with status 2 on a real terminal.
#
#   missing_library_test.sh KARVELO NO_FUNCTIONS_LIBRARY CAIRO_SONAME GPS_SONAME CURSES_SONAME
#                           CSV_SONAME
set -uo pipefail
karvelo=$1 no_functions=$2 cairo=$3 gps=$4 curses=$5 csv=$6
examples=$(cd "$(dirname "$0")/../../doc/examples" && pwd)
failures=0
check() {
  if [[ "$2" != "$3" ]]; then
    echo "FAIL: $1: got '$2', expected '$3'"
    failures=$((failures + 1))
  fi
}
starts() {
  if [[ "$2" != "$3"* ]]; then
    echo "FAIL: $1: got '$2', expected it to start '$3'"
    failures=$((failures + 1))
  fi
}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/missing" "$scratch/wrong"
# A file that is no library fails to load as a missing one does, and is
# found before the system's own copy.
for soname in "$cairo" "$gps" "$curses" "$csv"; do
  printf 'not a library\n' >"$scratch/missing/$soname"
  cp "$no_functions" "$scratch/wrong/$soname"
done
printf '[]\n' >"$scratch/empty.json"
# A JSON book, read without libcsv.
"$karvelo" fix "$examples/three-stars.csv" --dr 40:25N 70:55W --format json >"$scratch/book.json"

# Runs KARVELO with the libraries of DIR: the status, then standard error,
# then standard output.
run_with() {
  local dir=$1
  shift
  LD_LIBRARY_PATH="$dir" "$karvelo" "$@" >"$scratch/out" 2>"$scratch/err"
  echo "$?"
}

for kind in missing wrong; do
  dir=$scratch/$kind
  if [[ $kind == missing ]]; then
    cairo_reason=", which cannot be loaded ($dir/$cairo: "
    gps_reason=", which cannot be loaded ($dir/$gps: "
    curses_reason=", which cannot be loaded ($dir/$curses: "
    csv_reason=", which cannot be loaded ($dir/$csv: "
  else
    cairo_reason=" with its function cairo_"
    gps_reason=" with its function gps_"
    curses_reason=" with its function "
    csv_reason=" with its function csv_"
  fi
  for drawing in page.svg page.pdf page.png; do
    check "$kind: page --plot $drawing status" "$(run_with "$dir" page 41 35 --plot "$scratch/$drawing")" 2
    check "$kind: page --plot $drawing stdout" "$(cat "$scratch/out")" ""
    check "$kind: page --plot $drawing lines" "$(wc -l <"$scratch/err")" 1
    starts "$kind: page --plot $drawing message" "$(cat "$scratch/err")" \
      "karvelo page: drawing needs $cairo$cairo_reason"
    check "$kind: no $drawing written" "$(ls "$scratch" | grep -c "^$drawing$")" 0
  done
  # Refused before anything is computed: a book with no sights would be
  # refused for that later.
  check "$kind: fix --plot status" \
    "$(run_with "$dir" fix "$scratch/empty.json" --dr 40N 70W --plot "$scratch/fix.svg")" 2
  starts "$kind: fix --plot message" "$(cat "$scratch/err")" \
    "karvelo fix: drawing needs $cairo$cairo_reason"
  check "$kind: run --plot status" \
    "$(run_with "$dir" run "$examples/sun-run.csv" --dr 40N 70W --plot "$scratch/run.svg")" 2
  starts "$kind: run --plot message" "$(cat "$scratch/err")" \
    "karvelo run: drawing needs $cairo$cairo_reason"
  check "$kind: plan --plot status" \
    "$(run_with "$dir" plan --dr 40:25N 70:55W --at 2024-06-15T01:00Z --plot "$scratch/sky.svg")" 2
  starts "$kind: plan --plot message" "$(cat "$scratch/err")" \
    "karvelo plan: drawing needs $cairo$cairo_reason"

  # The GPS is refused before any connection is tried: port 1 has no gpsd.
  check "$kind: gps status" "$(run_with "$dir" gps --gpsd localhost:1)" 2
  check "$kind: gps lines" "$(wc -l <"$scratch/err")" 1
  starts "$kind: gps message" "$(cat "$scratch/err")" \
    "karvelo gps: reading the GPS needs $gps$gps_reason"
  check "$kind: fix --dr gps status" \
    "$(run_with "$dir" fix "$examples/three-stars.csv" --dr gps --gpsd localhost:1)" 2
  check "$kind: fix --dr gps message" "$(grep -c "reading the GPS needs $gps" "$scratch/err")" 1

  check "$kind: fix CSV book status" \
    "$(run_with "$dir" fix "$examples/three-stars.csv" --dr 40:25N 70:55W)" 2
  check "$kind: fix CSV book stdout" "$(cat "$scratch/out")" ""
  check "$kind: fix CSV book lines" "$(wc -l <"$scratch/err")" 1
  starts "$kind: fix CSV book message" "$(cat "$scratch/err")" \
    "karvelo fix: reading CSV needs $csv$csv_reason"

  # The interactive calculator on a pseudo-terminal: what it writes there,
  # and its status. Were it to start after all, it would wait for keys: the
  # timeout ends it.
  LD_LIBRARY_PATH="$dir" timeout 20 python3 -c '
import os, pty, sys
sys.exit(os.waitstatus_to_exitcode(pty.spawn(sys.argv[1:])))' "$karvelo" >"$scratch/out" </dev/null
  check "$kind: interactive status" "$?" 2
  check "$kind: interactive lines" "$(tr -d '\r' <"$scratch/out" | wc -l)" 1
  starts "$kind: interactive message" "$(tr -d '\r' <"$scratch/out")" \
    "karvelo: the interactive calculator needs $curses$curses_reason"

  # Everything else is as it is with the libraries.
  for args in "page 41 35" "almanac sun 2024-06-02T08:00Z --format json" \
    "sight --lat 30:33N --dec 15:22N --lha 319:27" "--version" "--help" \
    "fix $scratch/book.json --dr 40:25N 70:55W"; do
    # shellcheck disable=SC2086
    status=$(run_with "$dir" $args)
    check "$kind: $args status" "$status" 0
    # shellcheck disable=SC2086
    check "$kind: $args output" "$(cat "$scratch/out" "$scratch/err" | md5sum)" \
      "$("$karvelo" $args 2>&1 | md5sum)"
  done
done

if ((failures > 0)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "missing libraries: every check passed"
