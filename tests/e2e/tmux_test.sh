#!/usr/bin/env bash
# The built program in a real terminal: tmux with a pane of 80 x 25 in a
# UTF-8 locale. Keys go in with send-keys, the screen comes back with
# capture-pane, and every check waits for what it expects (up to a timeout)
# rather than sleeping for fixed times.
#
# Usage: tmux_test.sh PATH_TO_KARVELO [CHECK...]
#        tmux_test.sh --list
#
# With names of checks (check_toggle_8 ...), only those run; --list prints
# the names, one a line (the build makes one test of each). Exits 77, which
# the test runner counts as skipped, when tmux is not installed.
#
# Each check is a function named check_*, run on a fresh tmux server; add a
# function and list it in `checks` at the bottom. A failed check prints what
# it expected and the captured pane, and the script goes on with the next.
#
# What the scripted-keyboard tests already read off the screen model (the
# help page, the result screens of the items) is not repeated here: these
# checks are about what only a real terminal shows.
set -uo pipefail

skipped=77
if [[ ${1:-} == --list ]]; then
  list_only=1
else
  list_only=0
  if [[ $# -lt 1 || ! -x $1 ]]; then
    echo "usage: $0 PATH_TO_KARVELO [CHECK...] | --list" >&2
    exit 2
  fi
  program=$(realpath "$1")
  shift
  only=("$@")
  if ! command -v tmux >/dev/null; then
    echo "SKIPPED: tmux is not installed; the checks in a real terminal need it"
    exit "$skipped"
  fi
fi

# Each check gets a server of its own: a new server on the socket of one
# just killed may meet it still shutting down.
socket_base="karvelo-e2e-$$-$RANDOM"
servers=0
socket="$socket_base-$servers"
work=$(mktemp -d)
export LANG=C.UTF-8 LC_ALL=C.UTF-8
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT

# Seconds a wait may take before the check fails; generous, since the tests
# may share the machine with a sanitizer build.
timeout_s=${KARVELO_E2E_TIMEOUT:-10}
poll_s=0.05

current=""
# Failures are noted in a file, so that one found in a subshell counts too.
failures="$work/failures"
: >"$failures"

tmux_() { tmux -L "$socket" -f /dev/null "$@"; }

# A fresh server with one 80 x 25 pane running the given shell command.
# The pane stays after the program ends, so its screen and exit status can
# be read.
start() {
  tmux_ kill-server 2>/dev/null
  servers=$((servers + 1))
  socket="$socket_base-$servers"
  tmux_ start-server \; set -g status off \; set -g remain-on-exit on \; \
    new-session -d -s e2e -x 80 -y 25 -e LANG=C.UTF-8 -e LC_ALL=C.UTF-8 "$1"
}
start_program() { start "exec $(printf %q "$program")"; }

keys() { tmux_ send-keys -t e2e "$@"; }
# The visible pane, trailing blanks removed.
screen() { tmux_ capture-pane -p -t e2e | sed 's/[[:space:]]*$//'; }
# The pane with its history: what scrolled off the top is there too.
screen_and_history() { tmux_ capture-pane -p -S - -t e2e | sed 's/[[:space:]]*$//'; }
row() { screen | sed -n "${1}p"; }
pane() { tmux_ display-message -p -t e2e "$1"; }

fail() {
  echo "FAIL: $current: $*"
  echo "--- pane (80 x 25):"
  screen | sed 's/^/|/'
  echo "---"
  echo "$current" >>"$failures"
  return 1
}

# Runs the command until it succeeds or the timeout passes.
eventually() {
  local i tries
  tries=$(awk -v t="$timeout_s" -v p="$poll_s" 'BEGIN { print int(t / p) }')
  for ((i = 0; i < tries; i++)); do
    "$@" && return 0
    sleep "$poll_s"
  done
  "$@"
}

# Whether the rows from FIRST_ROW on read the given lines.
rows_are() {  # FIRST_ROW LINE...
  local first=$1 i
  shift
  local -a shown
  mapfile -t shown < <(screen)
  local -a expected=("$@")
  for ((i = 0; i < ${#expected[@]}; i++)); do
    [[ ${shown[first - 1 + i]:-} == "${expected[i]}" ]] || return 1
  done
}

# Waits until the rows from FIRST_ROW on read exactly the lines of stdin
# (trailing blanks do not count).
expect_rows() {
  local first=$1 i
  local -a expected shown
  mapfile -t expected < <(sed 's/[[:space:]]*$//')
  eventually rows_are "$first" "${expected[@]}" && return 0
  mapfile -t shown < <(screen)
  local report=""
  for ((i = 0; i < ${#expected[@]}; i++)); do
    if [[ ${shown[first - 1 + i]:-} != "${expected[i]}" ]]; then
      report+=$'\n'"  row $((first + i)): expected '${expected[i]}'"
      report+=$'\n'"  row $((first + i)):    shown '${shown[first - 1 + i]:-}'"
    fi
  done
  fail "rows differ:$report"
}

expect_row() { expect_rows "$1" <<<"$2"; }

shows() { screen | grep -qxF -- "$1"; }
expect_line() {  # a line anywhere on the pane
  eventually shows "$1" || fail "no line reads '$1'"
}
history_shows() { screen_and_history | grep -qxF -- "$1"; }

cursor() { pane '#{cursor_y} #{cursor_x}'; }
cursor_is() { [[ $(cursor) == "$(($1 - 1)) $(($2 - 1))" ]]; }
expect_cursor() {  # ROW COLUMN, counted from 1
  eventually cursor_is "$1" "$2" ||
    fail "cursor at row/column (from 0) $(cursor), expected $1/$2 counted from 1"
}

# Whether the program waits at a prompt: the cursor stands right behind the
# "] ? " that ends the cursor's row.
at_prompt() {
  local y x line
  read -r y x < <(cursor)
  line=$(row $((y + 1)))
  [[ $line == *'] ?' && $x == $((${#line} + 1)) ]]
}
cursor_moved_from() { [[ $(cursor) != "$1" ]]; }

# Enter at each of COUNT prompts. Every Enter goes in only once its prompt
# is shown, since a prompt discards the keys typed before it.
answer_prompts() {  # COUNT
  local i position
  for ((i = 1; i <= $1; i++)); do
    eventually at_prompt || { fail "prompt $i of $1 did not appear"; return 1; }
    position=$(cursor)
    keys Enter
    eventually cursor_moved_from "$position" || { fail "Enter at prompt $i had no effect"; return 1; }
  done
}

# Types each answer at the next prompt and ends it with Enter; an empty
# answer is Enter alone.
answer_with() {  # ANSWER...
  local answer position
  for answer in "$@"; do
    eventually at_prompt || { fail "no prompt for the answer '$answer'"; return 1; }
    position=$(cursor)
    [[ -n $answer ]] && keys -l "$answer"
    keys Enter
    eventually cursor_moved_from "$position" ||
      { fail "the answer '$answer' had no effect"; return 1; }
  done
}

dead() {
  [[ $(pane '#{pane_dead}') == 1 ]] || return 1
  [[ -n $(pane '#{pane_dead_status}') ]] && return 0
  # tmux at times takes the end of the pane's output without collecting the
  # exit status until some other child of the server ends.
  tmux_ run-shell true
  return 1
}
expect_exit_status() {
  eventually dead || { fail "the program is still running"; return 1; }
  local status
  status=$(pane '#{pane_dead_status}')
  [[ $status == "$1" ]] || fail "exit status $status, expected $1"
}

# The pid of the program in the pane (the pane runs it directly, or as the
# one child of a shell).
program_pid() {
  local pane_pid stat
  pane_pid=$(pane '#{pane_pid}')
  if [[ $(cat "/proc/$pane_pid/comm" 2>/dev/null) == karvelo ]]; then
    echo "$pane_pid"
    return
  fi
  for stat in /proc/[0-9]*/stat; do
    read -r _ comm _ ppid _ <"$stat" 2>/dev/null || continue
    if [[ $ppid == "$pane_pid" && $comm == "(karvelo)" ]]; then
      echo "${stat//[^0-9]/}"
      return
    fi
  done
}

menu_at() {  # the menu lines from FIRST_ROW on, with the toggle of item 8
  expect_rows "$1" <<EOF
 1 = HO-229 TABLE
 2 = SIGHT REDUCTION
 3 = SIGHT REDUCTION LOP BY INTERCEPT METHOD
 4 = Hc CORRECTION WITH d AND dsd
 5 = HELP
 6 = TOGGLE   Z CORRECTION FOR DECLINATION MINUTES ( ON )
 7 = TOGGLE DSD CORRECTION FOR DECLINATION MINUTES ( ON )
 8 = TOGGLE SHOW DSD CORRECTION AND ERROR ( ${2:-OFF} )
 9 = EXIT

EOF
}

# The menu on a cleared screen, offering CHOICE.
expect_menu() {  # CHOICE [ITEM_8_TOGGLE]
  expect_row 1 "" && menu_at 2 "${2:-}" && expect_row 12 " ENTER CHOICE  [ $1 ] ? " &&
    expect_cursor 12 $((${#1} + 23)) && expect_row 13 ""
}

# The owner's notice as the program's header defines it.
owner_notice() {
  awk '/kOwnerNotice/ { found = 1 }
       found && /"/ { sub(/^[^"]*"/, ""); sub(/";.*$/, ""); print; exit }' \
    "$(dirname "${BASH_SOURCE[0]}")/../../src/version.h.in"
}

expect_start_up_screen() {
  local notice
  notice=$(owner_notice)
  [[ -n $notice ]] || { fail "cannot read kOwnerNotice from src/version.h.in"; return 1; }
  expect_rows 1 <<EOF &&

 KARVELO v3.9
 October 4, 2004
$notice

EOF
    menu_at 6 && expect_row 16 " ENTER CHOICE  [ 1 ] ? " && expect_cursor 16 24 &&
    expect_rows 17 < <(printf '\n%.0s' {17..25})
}

# --- checks -----------------------------------------------------------------

check_start_up_screen() {
  start_program
  expect_start_up_screen
}

check_toggle_8() {
  start_program
  expect_start_up_screen || return
  keys 8 Enter
  expect_menu 8 ON || return
  keys Enter
  expect_menu 8 OFF
}

# A lone Escape, function keys, cursor keys, Tab and characters outside
# ASCII reach the program as keys it does not echo; typing goes on. (The
# Escape comes first, since a line editor may take it to rub out the line.)
check_special_keys_not_echoed() {
  start_program
  expect_start_up_screen || return
  keys Escape
  keys Up F1 Home PageDown Tab
  keys -l 'é°'
  # Keys are taken in order: once the 9 shows, the others have been read.
  keys 9
  expect_row 16 " ENTER CHOICE  [ 1 ] ? 9" && expect_cursor 16 25
}

check_break_key() {
  start_program
  expect_start_up_screen || return
  keys 1 2 C-c
  expect_exit_status 130 || return
  [[ $(pane '#{alternate_on}') == 0 ]] || fail "still on the alternate screen"
  # "*Break*" stays on the normal screen after the program has left.
  eventually history_shows "*Break*" || fail "no line '*Break*' on the normal screen"
}

check_exit_with_item_9() {
  start_program
  expect_start_up_screen || return
  keys 9 Enter
  expect_exit_status 0
}

check_terminal_too_small() {
  start_program
  expect_start_up_screen || return
  tmux_ resize-window -t e2e -x 60 -y 20
  expect_row 1 "Karvelo needs a terminal of at least 80 x 25 (now 60 x 20)." || return
  tmux_ resize-window -t e2e -x 80 -y 25
  expect_start_up_screen || return
  # Larger than needed: the screen stays at the top-left.
  tmux_ resize-window -t e2e -x 100 -y 30
  expect_start_up_screen || return
  keys 9 Enter
  expect_exit_status 0
}

# LINES and COLUMNS in the environment do not stand for the window: the
# real size counts, smaller or larger.
check_window_size_over_environment() {
  local size
  for size in "COLUMNS=10 LINES=5" "COLUMNS=200 LINES=60"; do
    current="check_window_size_over_environment ($size)"
    start "exec env $size $(printf %q "$program")"
    expect_start_up_screen || return
    keys 9 Enter
    expect_exit_status 0 || return
  done
}

# The bytes typed into the pane that its program has not yet read.
unread_bytes() {
  python3 -c '
import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
print(struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0])
' "$(pane '#{pane_tty}')"
}
unread_bytes_are() { [[ $(unread_bytes) == "$1" ]]; }

# Keys typed while the size notice shows are dropped: nothing behind the
# notice acts on them, and the screen comes back as it was. The program is
# held stopped while the keys go in, so that they are seen waiting on the
# terminal, and then read while the notice still shows; the key typed once
# the screen is back is the only one on the answer line.
check_keys_dropped_while_too_small() {
  # Under a shell of its own: tmux continues a process of its pane that
  # stops, but not one further down.
  start "$(printf %q "$program"); exit \$?"
  expect_start_up_screen || return
  tmux_ resize-window -t e2e -x 60 -y 20
  expect_row 1 "Karvelo needs a terminal of at least 80 x 25 (now 60 x 20)." || return
  local pid
  pid=$(program_pid)
  [[ -n $pid ]] || { fail "no karvelo process in the pane"; return; }
  kill -s STOP "$pid"
  keys 5 Enter
  keys -l 12
  eventually unread_bytes_are 4 || { kill -s CONT "$pid"; fail "the keys did not reach the terminal"; return; }
  kill -s CONT "$pid"
  eventually unread_bytes_are 0 || { fail "the program did not read the keys"; return; }
  expect_row 1 "Karvelo needs a terminal of at least 80 x 25 (now 60 x 20)." || return
  tmux_ resize-window -t e2e -x 80 -y 25
  expect_start_up_screen || return
  keys -l 3
  expect_row 16 " ENTER CHOICE  [ 1 ] ? 3" || return
  keys BSpace 9 Enter
  expect_exit_status 0
}

# Ctrl+Z stops the program and gives the terminal back to the shell; fg
# brings the screen back as it was. SIGTSTP from outside does the same.
check_suspend_and_continue() {
  local how
  for how in ctrl_z sigtstp; do
    current="check_suspend_and_continue ($how)"
    start "PS1='$ ' exec bash --norc --noprofile -i"
    eventually shows '$' || { fail "no shell prompt"; continue; }
    keys -l "$(printf %q "$program")"
    keys Enter
    expect_start_up_screen || continue
    keys -l 12
    expect_row 16 " ENTER CHOICE  [ 1 ] ? 12" || continue
    case $how in
      ctrl_z) keys C-z ;;
      sigtstp) kill -s TSTP "$(program_pid)" ;;
    esac
    eventually shows_match '^\[1\]\+ +Stopped' || { fail "the program did not stop"; continue; }
    [[ $(pane '#{alternate_on}') == 0 ]] || { fail "still on the alternate screen"; continue; }
    keys -l "stty -a | grep -o -- '-icanon'; echo modes-shown"
    keys Enter
    eventually shows "modes-shown" || { fail "the shell does not run commands"; continue; }
    ! shows "-icanon" || { fail "the terminal is still in raw mode"; continue; }
    keys -l fg
    keys Enter
    expect_row 16 " ENTER CHOICE  [ 1 ] ? 12" || continue
    expect_cursor 16 26 || continue
    keys BSpace BSpace 9 Enter
    eventually shows_match '^\$ *$' || fail "the shell did not come back after item 9"
  done
}
shows_match() { screen | grep -qE -- "$1"; }

check_not_a_terminal() {
  local status lines
  "$program" </dev/null >/dev/null 2>"$work/stderr"
  status=$?
  lines=$(wc -l <"$work/stderr")
  [[ $status == 2 ]] || fail "exit status $status without a terminal, expected 2" || return
  [[ $lines == 1 && $(cat "$work/stderr") == karvelo:* ]] ||
    fail "expected one line 'karvelo: ...' on stderr, got: $(cat "$work/stderr")"
}

# A terminal type that terminfo does not know, on a real terminal: status 2
# and one line "karvelo: ..." on stderr naming the type, the terminal left on
# its normal screen.
check_unknown_terminal_type() {
  start "TERM=karvelo-no-such-terminal $(printf %q "$program") 2>$(printf %q "$work/stderr")"
  expect_exit_status 2 || return
  [[ $(pane '#{alternate_on}') == 0 ]] || fail "left on the alternate screen" || return
  [[ $(cat "$work/stderr") == 'karvelo: '*'"karvelo-no-such-terminal"'* &&
    $(wc -l <"$work/stderr") == 1 ]] ||
    fail "expected one line 'karvelo: ...' naming the type on stderr, got: $(cat "$work/stderr")"
}

# Every way out gives the terminal back in the modes it had: a shell in the
# pane records them before and after the program.
check_terminal_restored() {
  local how expected
  cat >"$work/wrapper.sh" <<'EOF'
stty -g >"$1/before"
"$2"
echo $? >"$1/status"
stty -g >"$1/after"
echo "shell again"
EOF
  for how in item_9:0 break:130 SIGTERM:143 SIGHUP:129; do
    expected=${how#*:}
    how=${how%:*}
    current="check_terminal_restored ($how)"
    rm -f "$work/before" "$work/after" "$work/status"
    start "sh $(printf %q "$work/wrapper.sh") $(printf %q "$work") $(printf %q "$program")"
    expect_start_up_screen || continue
    case $how in
      item_9) keys 9 Enter ;;
      break) keys C-c ;;
      SIG*) kill -s "${how#SIG}" "$(program_pid)" ;;
    esac
    # What the shell writes after the program may scroll into the history
    # when the pane ends.
    eventually history_shows "shell again" || { fail "the shell did not go on"; continue; }
    [[ $(cat "$work/status") == "$expected" ]] ||
      fail "exit status $(cat "$work/status"), expected $expected" || continue
    [[ $(cat "$work/before") == $(cat "$work/after") ]] ||
      fail "terminal modes changed: $(cat "$work/before") -> $(cat "$work/after")" || continue
    if [[ $how == break ]]; then
      history_shows "*Break*" || fail "no line '*Break*' on the normal screen" || continue
    fi
  done
}

# Menu item 1 until its rows have scrolled, then Escape: the scrolls of the
# rows 4 to 23 leave the header rows and the rows below alone, and the rows
# shown are consecutive declinations.
check_table_scrolls() {
  start_program
  expect_start_up_screen || return
  keys 1 Enter
  answer_prompts 6 || return
  eventually declination_shown 28 || { fail "the rows did not reach declination 28"; return; }
  keys Escape
  expect_row 23 "PRESS ENTER TO CONTINUE ? " || return
  expect_rows 1 <<'EOF' || return
 LAT = 31°00',  LHA =  41°00', 319°00',  SAME NAME
 Dec    Hc       d       Z
  °    °  '      '       °
EOF
  expect_rows 24 < <(printf '\n\n') || return
  local r previous=-1 dec
  for r in $(seq 4 22); do
    dec=$(row "$r" | cut -c1-3)
    [[ $dec =~ ^\ *[0-9]+$ ]] || { fail "row $r is not a table row"; return; }
    ((previous < 0 || 10#${dec// /} == previous + 1)) ||
      { fail "row $r: declination ${dec// /} after $previous"; return; }
    previous=$((10#${dec// /}))
  done
  expect_line " 15   49 18.2  +29.9   103.6" || return
  keys Enter
  expect_menu 1
}

declination_shown() { screen | grep -q "^ *$1 "; }

# A contrary-name page turning to same name at the horizon: the status line
# printed in row 24 at the crossing stays there while the rows above it
# scroll on, and so do the header rows.
check_crossing_page() {
  local timeout_s=30
  start_program
  expect_start_up_screen || return
  keys 1 Enter
  answer_with 31 0 C 41 0 Y || return
  eventually declination_shown 53 || { fail "the rows did not reach declination 53"; return; }
  keys Escape
  expect_line "PRESS ENTER TO CONTINUE ?" || return
  expect_row 1 " LAT = 31°00',  LHA =  41°00', 319°00',  CONTRARY NAME" || return
  expect_line " 51    0 23.6  -49.6   155.6" || return
  expect_line "----- USE SAME NAME BELOW -----" || return
  expect_line " 52    0 26.0  +49.6    23.8" || return
  expect_row 24 " LAT = 31°00',  LHA = 139°00', 221°00', SAME NAME" || return
  keys Enter
  expect_menu 1
}

checks=(
  check_start_up_screen
  check_toggle_8
  check_special_keys_not_echoed
  check_break_key
  check_exit_with_item_9
  check_terminal_too_small
  check_keys_dropped_while_too_small
  check_window_size_over_environment
  check_suspend_and_continue
  check_not_a_terminal
  check_unknown_terminal_type
  check_terminal_restored
  check_table_scrolls
  check_crossing_page
)

# --- answer-line editing, history, page review and the log -----------------

# The answer of the first prompt of item 4 as row 2 shows it.
correction_row() {  # TEXT
  expect_row 2 "ENTER MINUTE PART OF DECLINATION (0-60 MIN)  [ 22 ] ? $1"
}

# Sends each group of keys in turn and waits until row 2 reads TEXT with
# the cursor at COLUMN. A group is key names ("Home Right"), "-l TEXT" for
# text, or "-H XX ..." for bytes in hexadecimal.
edit_gives() {  # TEXT COLUMN GROUP...
  local text=$1 column=$2 group
  shift 2
  for group in "$@"; do
    if [[ $group == "-l "* ]]; then
      keys -l "${group#-l }"
    else
      keys $group
    fi
  done
  correction_row "$text" && expect_cursor 2 "$column"
}

# The editing keys as tmux sends them, on the terminal type tmux gives its
# panes: every one reaches the program as its action.
check_line_editing_keys() {
  start_program
  expect_start_up_screen || return
  keys 4 Enter
  correction_row "" || return
  local c=55  # the column of the answer's first character
  edit_gives "12 34" $((c + 5)) "-l 12 34" || return
  edit_gives "12 34" $((c + 3)) "Left Left" || return
  edit_gives "12 X34" $((c + 4)) "-l X" || return
  edit_gives "12 X34" $((c + 5)) Right || return
  edit_gives "A12 X34" $((c + 1)) Home "-l A" || return
  edit_gives "A12 X34Z" $((c + 8)) End "-l Z" || return
  edit_gives "12 X34Z" $c "C-a DC" || return
  edit_gives "12 X34" $((c + 6)) "C-e Left C-d" || return
  edit_gives "12 " $((c + 3)) "C-e C-w" || return
  edit_gives "12 5" $((c + 4)) "-l 5" || return
  edit_gives "1" $((c + 1)) "Home Right C-k" || return
  edit_gives "9" $((c + 1)) "-l 9" "Left C-u Right" || return
  keys Enter
  expect_row 4 "ENTER d DIFFERENCE (MIN)  [ 29.9 ] ? " || return
  # History: Up brings back the line typed before, Down the line being typed.
  keys -l 3
  expect_row 4 "ENTER d DIFFERENCE (MIN)  [ 29.9 ] ? 3" || return
  keys Up
  expect_row 4 "ENTER d DIFFERENCE (MIN)  [ 29.9 ] ? 9" || return
  keys Down
  expect_row 4 "ENTER d DIFFERENCE (MIN)  [ 29.9 ] ? 3" || return
  keys BSpace
  expect_row 4 "ENTER d DIFFERENCE (MIN)  [ 29.9 ] ? " || return
  answer_prompts 2 || return
  expect_row 12 "PRESS ENTER TO CONTINUE ? " || return
  # The first answer, 9 minutes, went in as typed.
  expect_row 8 "d CORRECTION     =   4.48 MINUTES" || return
  keys Enter
  expect_menu 4
}

# The editing keys as four terminals send them, written as bytes and
# given on each one's terminal type (whose terminfo the program never
# needs for keys): TERM, then Home, End, Left, Right, Delete, Up, Down,
# Backspace and F1 in hexadecimal. xterm mixes its normal and application
# cursor modes; tmux and the Linux console number Home and End 1 and 4,
# rxvt 7 and 8.
key_sequences_of() {  # NAME
  case $1 in
    xterm) echo "xterm|1b 4f 48|1b 5b 46|1b 5b 44|1b 4f 43|1b 5b 33 7e|1b 4f 41|1b 5b 42|7f|1b 4f 50" ;;
    tmux) echo "tmux-256color|1b 5b 31 7e|1b 5b 34 7e|1b 4f 44|1b 5b 43|1b 5b 33 7e|1b 5b 41|1b 4f 42|7f|1b 4f 50" ;;
    linux) echo "linux|1b 5b 31 7e|1b 5b 34 7e|1b 5b 44|1b 5b 43|1b 5b 33 7e|1b 5b 41|1b 5b 42|7f|1b 5b 5b 41" ;;
    rxvt) echo "rxvt|1b 5b 37 7e|1b 5b 38 7e|1b 5b 44|1b 5b 43|1b 5b 33 7e|1b 5b 41|1b 5b 42|08|1b 5b 31 31 7e" ;;
  esac
}

# Every key of one terminal does its action on an answer line; a lone
# Escape clears the line once its wait for the rest of a sequence is over,
# Escape with a character right behind it in one burst is Escape, then the
# character, and the rest of a sequence coming well after its Escape is
# characters.
keys_of_terminal() {  # NAME
  local term home end left right del up down bs f1
  IFS='|' read -r term home end left right del up down bs f1 <<<"$(key_sequences_of "$1")"
  start "exec env TERM=$term $(printf %q "$program")"
  expect_start_up_screen || return
  keys 4 Enter
  correction_row "" || return
  local c=55
  edit_gives "abc" $((c + 3)) "-l abc" || return
  edit_gives "Xabc" $((c + 1)) "-H $home" "-l X" || return
  edit_gives "Xabc" $((c + 4)) "-H $end" || return
  edit_gives "Xabc" $((c + 2)) "-H $left" "-H $left" || return
  edit_gives "Xab" $((c + 3)) "-H $right" "-H $del" || return
  edit_gives "Xa" $((c + 2)) "-H $f1" "-H $bs" || return
  edit_gives "" $c "-H 1b" || return
  edit_gives "y" $((c + 1)) "-H 1b 79" || return
  # The rest of a sequence that comes after the wait is typing of its own:
  # the Escape alone has cleared the line before it is sent.
  keys -H 1b
  edit_gives "" $c || return
  edit_gives "[D" $((c + 2)) "-l [D" || return
  keys C-u
  keys -l bc
  keys Enter
  expect_row 4 "ENTER d DIFFERENCE (MIN)  [ 29.9 ] ? " || return
  keys -H $up  # the line typed before
  expect_row 4 "ENTER d DIFFERENCE (MIN)  [ 29.9 ] ? bc" || return
  keys -H $down  # back to the empty line
  expect_row 4 "ENTER d DIFFERENCE (MIN)  [ 29.9 ] ? "
}
check_keys_of_xterm() { keys_of_terminal xterm; }
check_keys_of_tmux() { keys_of_terminal tmux; }
check_keys_of_linux_console() { keys_of_terminal linux; }
check_keys_of_rxvt() { keys_of_terminal rxvt; }

# The declinations in rows FIRST to LAST follow each other from FROM.
declinations_are() {  # FROM FIRST LAST
  local r dec
  for ((r = $2; r <= $3; r++)); do
    dec=$(row "$r" | cut -c1-3)
    [[ $dec =~ ^\ *[0-9]+$ && $((10#${dec// /})) == $(($1 + r - $2)) ]] || return 1
  done
}
expect_declinations() {  # FROM FIRST LAST
  eventually declinations_are "$@" || fail "rows $2 to $3 are not declinations from $1"
}

# A page stopped early is read again with Home, Down, Up, End, PgUp and
# PgDn; the header rows and row 24 stay, row 25 tells where the view is, and
# Enter from a view scrolled back ends the page as always.
check_page_review() {
  start_program
  expect_start_up_screen || return
  keys 1 Enter
  answer_prompts 6 || return
  eventually declination_shown 30 || { fail "the rows did not reach declination 30"; return; }
  keys Escape
  expect_row 23 "PRESS ENTER TO CONTINUE ? " || return
  local last
  last=$(row 22 | cut -c1-3)
  last=$((10#${last// /}))
  keys Home
  expect_declinations 0 4 23 || return
  expect_row 25 " lines 1-20 of $((last + 2))  PgUp PgDn Home End" || return
  expect_rows 1 <<'EOF' || return
 LAT = 31°00',  LHA =  41°00', 319°00',  SAME NAME
 Dec    Hc       d       Z
  °    °  '      '       °
EOF
  expect_row 24 "" || return
  keys Down
  expect_declinations 1 4 23 || return
  keys Up
  expect_declinations 0 4 23 || return
  keys End
  expect_row 23 "PRESS ENTER TO CONTINUE ? " && expect_row 25 "" && expect_cursor 23 27 || return
  keys PageUp
  expect_declinations 0 4 23 || return
  keys PageDown
  expect_row 23 "PRESS ENTER TO CONTINUE ? " && expect_row 25 "" || return
  keys Up
  expect_declinations $((last - 19)) 4 23 || return
  keys Enter
  expect_menu 1
}

# KARVELO_LOG: the Hc correction with its defaults lands in the file as its
# screen showed it.
check_log_from_environment() {
  local log="$work/env.log" shown
  start "exec env KARVELO_LOG=$(printf %q "$log") $(printf %q "$program")"
  expect_start_up_screen || return
  keys 4 Enter
  answer_prompts 3 || return
  expect_row 12 "PRESS ENTER TO CONTINUE ? " || return
  shown=$(screen | sed -n '2,10p')
  keys Enter
  expect_menu 4 || return
  keys 9 Enter
  expect_exit_status 0 || return
  [[ $(sed -n 1p "$log") =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9:]{8}\ \ 4\ =\ Hc\ CORRECTION ]] ||
    fail "the log does not start with the entry's heading: $(sed -n 1p "$log")" || return
  [[ $(sed -n '2,10p' "$log") == "$shown" ]] ||
    fail "the log's lines differ from the screen:"$'\n'"$(cat "$log")"
}

# --log FILE and --log=FILE: the single sight in the file.
check_log_option() {
  local form log="$work/option.log"
  for form in separate joined; do
    current="check_log_option ($form)"
    rm -f "$log"
    if [[ $form == separate ]]; then
      start "exec $(printf %q "$program") --log $(printf %q "$log")"
    else
      start "exec $(printf %q "$program") --log=$(printf %q "$log")"
    fi
    expect_start_up_screen || continue
    keys 2 Enter
    answer_prompts 8 || continue
    expect_row 8 "PRESS 'Y' TO CONTINUE" || continue
    keys y
    expect_menu 2 || continue
    keys C-c
    expect_exit_status 130 || continue
    grep -qxF " Zn = 103.0°" "$log" || fail "no Zn line in the log: $(cat "$log")"
  done
}

# A log file that cannot be opened: one line on standard error, exit 2, and
# the screen is never taken.
check_log_unwritable() {
  start "exec $(printf %q "$program") --log $(printf %q "$work/no/such/dir/x.log") \
2>$(printf %q "$work/err")"
  expect_exit_status 2 || return
  [[ $(wc -l <"$work/err") == 1 && $(cat "$work/err") == "karvelo: cannot open the log file "* ]] ||
    fail "expected one line about the log file on stderr, got: $(cat "$work/err")" || return
  ! history_shows " 1 = HO-229 TABLE" || fail "the program started"
}

checks+=(check_line_editing_keys check_keys_of_xterm check_keys_of_tmux
  check_keys_of_linux_console check_keys_of_rxvt check_page_review
  check_log_from_environment check_log_option check_log_unwritable)


if ((list_only)); then
  printf '%s\n' "${checks[@]}"
  exit 0
fi

if ((${#only[@]})); then checks=("${only[@]}"); fi
for check in "${checks[@]}"; do
  current=$check
  started=$SECONDS
  if ! "$check" && ! grep -q "^$check" "$failures"; then
    echo "FAIL: $check ended with an error"
    echo "$check" >>"$failures"
  fi
  echo "ran $check ($((SECONDS - started)) s)"
done
tmux_ kill-server 2>/dev/null

if [[ -s $failures ]]; then
  echo "FAILED:"
  sort -u "$failures" | sed 's/^/  /'
  exit 1
fi
echo "all ${#checks[@]} checks passed"
