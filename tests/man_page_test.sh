#!/usr/bin/env bash
# The manual page renders without a single warning from groff, at the width
# man uses on an 80-column terminal, and holds every section a reader looks
# for.
#
# Usage: man_page_test.sh PATH_TO_KARVELO.1 VERSION
# Exits 77 (skipped) when groff is not installed.
set -uo pipefail

page=${1:?usage: $0 PATH_TO_KARVELO.1 VERSION}
version=${2:?usage: $0 PATH_TO_KARVELO.1 VERSION}
command -v groff >/dev/null || { echo "SKIPPED: groff is not installed"; exit 77; }

status=0
warnings=$(groff -man -Tutf8 -ww -z -b -rLL=78n "$page" 2>&1)
if [[ -n $warnings ]]; then
  echo "FAIL: groff warns about $page:"
  echo "$warnings"
  status=1
fi

rendered=$(groff -man -Tutf8 -P-c -rLL=78n "$page" 2>/dev/null | sed 's/\x08.//g')
for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS "COMMAND LINE" "EXIT STATUS" \
  ENVIRONMENT FILES EXAMPLES "SEE ALSO"; do
  grep -qx "$section" <<<"$rendered" || { echo "FAIL: no section $section"; status=1; }
done
# The footer names the version the page documents.
tail -n 1 <<<"$rendered" | grep -q "^karvelo $version " ||
  { echo "FAIL: the footer does not name karvelo $version: $(tail -n 1 <<<"$rendered")"; status=1; }
exit $status
