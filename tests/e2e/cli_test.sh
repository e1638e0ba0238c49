#!/usr/bin/env bash
# The built program's command line from a shell, without a terminal: a
# whole page, the version, JSON that a standard parser reads, and a usage
# error with nothing on standard output.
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
exit $((failures > 0))
