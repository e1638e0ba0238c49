#!/usr/bin/env bash
# scripts/check-layers on small trees beside the real src/layers.txt: a
# planted wrong-way include and a folder missing from the table fail; a
# layer listed before its folder exists, an allowed include and a test
# that reaches across the layers pass.
#
# Usage: check_layers_test.sh REPOSITORY
set -uo pipefail
repo=$1
check=$repo/scripts/check-layers
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A tree with the real table and one file a layer: core/solver.h, text and
# ui using what they may.
tree() {
  rm -rf "$work/src"
  mkdir -p "$work/src/core" "$work/src/text" "$work/src/ui"
  cp "$repo/src/layers.txt" "$work/src/"
  echo '// solver' >"$work/src/core/solver.h"
  printf '#include "core/solver.h"\n' >"$work/src/text/page_lines.cc"
  printf '#include "text/page_lines.h"\n#include "core/solver.h"\n' >"$work/src/ui/screen.cc"
}

expect() {  # WHAT STATUS [TEXT]: the check's exit status, and a text in its output
  local what=$1 status=$2 text=${3:-} out code=0
  out=$(python3 "$check" "$work" 2>&1) || code=$?
  if [[ $code -ne $status ]]; then
    echo "FAIL: $what: exit $code, expected $status; output: $out"
    failed=1
  elif [[ -n $text && $out != *"$text"* ]]; then
    echo "FAIL: $what: output lacks '$text': $out"
    failed=1
  else
    echo "ok: $what"
  fi
}

tree
expect "the allowed directions pass, the missing pure layers' folders included" 0

tree
printf '\n#include "ui/screen.h"\n' >>"$work/src/core/solver.h"
expect "core including ui fails, naming the file and line" 1 "src/core/solver.h:3: core may not include ui/"

tree
printf '#include "app/menu.h"\n' >>"$work/src/text/page_lines.cc"
expect "text including app fails" 1 "text may not include app/"

tree
mkdir -p "$work/src/almanac"
printf '#include "core/solver.h"\n' >"$work/src/almanac/sun.cc"
printf '#include "almanac/sun.h"\n' >>"$work/src/text/page_lines.cc"
expect "a pure layer arriving later, used by text, passes" 0

tree
printf '#include "text/page_lines.h"\n' >"$work/src/core/solver_test.cc"
expect "a test beside core reaching up passes" 0

tree
mkdir -p "$work/src/reduction"
expect "a folder not in the table fails" 1 "src/reduction/ is not a layer"

exit $failed
