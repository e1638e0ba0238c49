#!/usr/bin/env bash
# `karvelo gps` against a real gpsd: gpsfake starts one on a port of this
# test's own, replaying a receiver's sentences (tests/data/gps_passage.nmea),
# and the reading is checked in every format, and the watch's error against
# it (gps --watch, --watch-error gps); then a port where nothing
# listens, and one that accepts and says nothing, each refused with one
# line and status 2 within the wait, never a hang. Every process the test
# starts is stopped by its own id at the end. Skipped (status 77) when
# gpsfake is not installed (scripts/setup --test installs it).
#
# Usage: gps_test.sh KARVELO NMEA-LOG
set -uo pipefail
karvelo=$1
log=$2
if ! command -v gpsfake >/dev/null || ! command -v gpsd >/dev/null; then
  echo "SKIP: gpsfake or gpsd is not installed (scripts/setup --test installs gpsd-clients, gpsd)"
  exit 77
fi
failures=0
check() {
  if [[ "$2" != "$3" ]]; then
    echo "FAIL: $1: got '$2', expected '$3'"
    failures=$((failures + 1))
  fi
}
scratch=$(mktemp -d)
pids=()
stop_all() {
  for pid in "${pids[@]}"; do
    # Each was started as the leader of a process group of its own: gpsfake
    # and the gpsd it runs stop together.
    kill -- "-$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$scratch"
}
trap stop_all EXIT

# Five ports of this test's own, free when asked.
read -r port silent_port empty_port closing_port offworld_port < <(python3 -c '
import socket
socks = [socket.socket() for _ in range(5)]
for s in socks:
    s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in socks])
')

# Waits, bounded generously (a loaded machine starts a Python server
# slowly), until something listens on port $1.
wait_listening() {
  local end=$((SECONDS + 60))
  until (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; do
    if ((SECONDS >= end)); then
      echo "FAIL: nothing listens on port $1 after 60 s"
      failures=$((failures + 1))
      return 1
    fi
    sleep 0.1
  done
}

# A server of the test's own on PORT, standing in for a gpsd for up to
# 300 s: "hold" takes each client and says nothing; "close" hangs up on
# each at once; "offworld" sends a report off the earth (latitude 95,
# longitude -200, a course of 400, a speed below zero), then one with a
# sound place but the same course and speed, then a sound one, and hangs
# up a second later. Returns once it listens.
fake_gpsd() {
  setsid python3 -c '
import socket, sys, time
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1])))
s.listen(4)
mode = sys.argv[2]
held = []
end = time.monotonic() + 300
tpv = (b"{\"class\":\"TPV\",\"mode\":3,\"time\":\"2024-06-02T12:00:0%dZ\",\"lat\":%s,"
       b"\"lon\":%s,\"track\":%s,\"speed\":%s}\n")
while time.monotonic() < end:
    s.settimeout(end - time.monotonic())
    try:
        c = s.accept()[0]
    except OSError:
        break
    if mode == "hold":
        held.append(c)
    elif mode == "close":
        c.close()
    else:
        c.sendall(b"{\"class\":\"VERSION\",\"release\":\"3.22\",\"proto_major\":3,\"proto_minor\":14}\n" +
                  tpv % (1, b"95", b"-200", b"400", b"-3") +
                  tpv % (2, b"38.5", b"-30.5", b"400", b"-3") +
                  tpv % (3, b"38", b"-30", b"240", b"3.0867"))
        time.sleep(1)
        c.close()
' "$1" "$2" &
  pids+=($!)
  wait_listening "$1"
}
# Waits, bounded generously (on a starved machine gpsd has been seen to
# take over a minute to its first fix), until the gpsd of gpsfake is delivering
# positions (a TPV report with a 2D or 3D fix) to a client, so that a
# command's own 5 s wait for a position never races the replay's start.
wait_for_fix() {
  local end=$((SECONDS + 120))
  # (gpspipe ends by SIGPIPE once grep has its line: its status is not
  # the probe's.)
  until { timeout 10 gpspipe -w -n 20 "127.0.0.1:$port" 2>/dev/null || true; } |
    grep -q '"class":"TPV".*"mode":[23]'; do
    if ((SECONDS >= end)); then
      echo "FAIL: gpsd on port $port delivered no position within 120 s"
      echo "--- gpsfake's log"
      cat "$scratch/gpsfake.log"
      exit 1
    fi
    sleep 0.2
  done
}

# gpsfake replays the log in a loop for as long as it runs; -n keeps its
# gpsd reading the receiver between clients, so that each command meets a
# receiver already delivering rather than one just opened.
setsid gpsfake -q -n -P "$port" -c 0.1 "$log" >"$scratch/gpsfake.log" 2>&1 &
pids+=($!)
wait_listening "$port"

wait_for_fix
json=$(timeout 20 "$karvelo" gps --gpsd "127.0.0.1:$port" --format json)
check "gps status" "$?" "0"
check "gps reading" "$(python3 -c '
import json, sys
j = json.loads(sys.argv[1])
near = abs(j["lat"] - 38) < 0.01 and abs(j["lon"] + 30) < 0.01
print(near, j["mode"] in (2, 3), round(j["cog"], 1), round(j["sog"], 2),
      j["time"].startswith("2024-06-02T12:00:"), sorted(j)[:6])
' "$json" 2>&1)" "True True 240.0 6.0 True ['cog', 'lat', 'lines', 'lon', 'mode', 'mode_text']"

wait_for_fix
text=$(timeout 20 "$karvelo" gps --gpsd "127.0.0.1:$port")
check "gps text" "$(grep -c "^COG  240.0" <<<"$text")" "1"

# The GLL sentence: its fields, and its checksum worked here.
wait_for_fix
gll=$(timeout 20 "$karvelo" gps --gpsd "127.0.0.1:$port" --format nmea | tr -d '\r')
check "gll sentence" "$(python3 -c '
import re, sys
s = sys.argv[1]
m = re.fullmatch(r"\$(GPGLL,(\d{4}\.\d{4}),N,(\d{5}\.\d{4}),W,1200\d\d\.\d\d,A,A)\*([0-9A-F]{2})", s)
if not m:
    print("malformed: " + s)
else:
    x = 0
    for ch in m.group(1):
        x ^= ord(ch)
    lat = int(m.group(2)[:2]) + float(m.group(2)[2:]) / 60
    lon = int(m.group(3)[:3]) + float(m.group(3)[3:]) / 60
    print("%02X" % x == m.group(4), abs(lat - 38) < 0.01, abs(lon - 30) < 0.01)
' "$gll")" "True True True"

# A fix against the GPS: three reduced sights whose Ho are worked here at
# the position the receiver reports, so that the fix lands on it.
python3 -c '
import math
lat, lon = 38.0, -30.0
print("body,time,gha,dec,ho")
for name, gha, dec in (("Vega", 100, 38.8), ("Arcturus", 330, 19.1), ("Kochab", 200, 74.1)):
    t = math.radians(gha + lon)
    h = math.asin(math.sin(math.radians(lat)) * math.sin(math.radians(dec)) +
                  math.cos(math.radians(lat)) * math.cos(math.radians(dec)) * math.cos(t))
    print("%s,2024-06-02T12:00:00Z,%r,%r,%r" % (name, gha, dec, math.degrees(h)))
' >"$scratch/sights.csv"
wait_for_fix
compare=$(timeout 20 "$karvelo" fix "$scratch/sights.csv" --dr 38:05N 30:10W --gps \
  --gpsd "127.0.0.1:$port" --format json)
check "fix --gps status" "$?" "0"
check "fix --gps compare" "$(python3 -c '
import json, sys
c = json.loads(sys.argv[1])["compare"]
print(c["distance_nm"] < 0.05, abs(c["lat"] - 38) < 0.01, sorted(c))
' "$compare" 2>&1)" "True True ['bearing', 'distance_nm', 'inside_ellipse', 'lat', 'lon', 'text']"

# The DR from the receiver: its position at its time, on its course and
# speed over the ground (6 kn on 240: a minute's run is 0.1 NM).
wait_for_fix
polaris=$(timeout 20 "$karvelo" polaris --hs 37:32.4 --time 2024-06-02T12:00:30Z --dr gps \
  --gpsd "127.0.0.1:$port" --format json)
check "--dr gps status" "$?" "0"
check "--dr gps position" "$(python3 -c '
import json, sys
j = json.loads(sys.argv[1])
print(abs(j["lon"] + 30) < 0.01)
' "$polaris" 2>&1)" "True"

# The watch's error against the receiver's time: the reading marked is
# typed on standard input; the error is the reading less the GPS's time at
# the mark (the replay runs from 12:00:00), in the watch's zone.
wait_for_fix
watch=$(echo "14:00:30" | timeout 20 "$karvelo" gps --watch --zd -2 --gpsd "127.0.0.1:$port" \
  --format json 2>"$scratch/err")
check "gps --watch status" "$?" "0"
check "gps --watch prompt" "$(grep -c "Watch reading to mark, hh:mm:ss: " "$scratch/err")" "1"
check "gps --watch error" "$(python3 -c '
import json, sys
j = json.loads(sys.argv[1])
t = j["gps_time"]
assert t.startswith("2024-06-02T12:00:"), t
gps = 14 * 3600 + float(t[17:-1])
print(abs(j["watch_error"] - (14 * 3600 + 30 - gps)) < 0.006, 0 < j["watch_error"] <= 30, j["zone"])
' "$watch" 2>&1)" "True True +02:00"

# --watch-error gps in a command: the time read back by the measured error.
wait_for_fix
polaris=$(echo "12:00:30" | timeout 20 "$karvelo" polaris --hs 37:32.4 \
  --time 2024-06-02T12:00:30Z --dr 38N 30W --watch-error gps --gpsd "127.0.0.1:$port" \
  --format json 2>"$scratch/err")
check "--watch-error gps status" "$?" "0"
check "--watch-error gps time" "$(python3 -c '
import json, re, sys
j = json.loads(sys.argv[1])
error = float(re.search(r"Watch error ([+-][0-9.]+) s", open(sys.argv[2]).read()).group(1))
t = j["time"]
print(abs(float(t[17:19]) + (float(t[19:-1]) if len(t) > 20 else 0) - (30 - error)) < 0.06)
' "$polaris" "$scratch/err" 2>&1)" "True"
# Asked once, though polaris reads its clock twice (for its far-zone warning).
check "--watch-error gps asked once" "$(grep -c "Watch reading to mark" "$scratch/err")" "1"
# A line that never ends (a stream on standard input, not a reading) is
# cut at 64 characters and refused: neither held whole nor
# quoted whole in the message.
wait_for_fix
out=$(head -c 1000000 /dev/zero | tr '\0' x |
  timeout 20 "$karvelo" gps --watch --gpsd "127.0.0.1:$port" 2>"$scratch/err")
check "gps --watch, endless line: status" "$?" "2"
check "gps --watch, endless line: a short message" "$(( $(wc -c <"$scratch/err") < 1000 ))" "1"
# No reading: refused, not waited on.
wait_for_fix
out=$(timeout 20 "$karvelo" gps --watch --gpsd "127.0.0.1:$port" </dev/null 2>"$scratch/err")
check "gps --watch, no reading: status" "$?" "2"
check "gps --watch, no reading: says" "$(grep -c "^karvelo gps: --watch: no watch reading given" \
  "$scratch/err")" "1"

wait_for_fix
csv=$(timeout 20 "$karvelo" gps --gpsd "127.0.0.1:$port" --format csv | head -n 1 | tr -d '\r')
check "gps csv header" "$csv" "time,lat,lon,cog,sog,mode,position_text"

# Nothing listening: refused at once.
out=$(timeout 20 "$karvelo" gps --gpsd "127.0.0.1:$empty_port" 2>"$scratch/err")
check "no gpsd: status" "$?" "2"
check "no gpsd: stdout" "$out" ""
check "no gpsd: one line" "$(wc -l <"$scratch/err")" "1"
check "no gpsd: says" "$(grep -c "gpsd at 127.0.0.1:$empty_port: " "$scratch/err")" "1"

# A listener that never speaks: refused once the wait is over.
fake_gpsd "$silent_port" hold
out=$(timeout 20 "$karvelo" gps --gpsd "127.0.0.1:$silent_port" 2>"$scratch/err")
check "silent gpsd: status" "$?" "2"
check "silent gpsd: stdout" "$out" ""
check "silent gpsd: says" "$(cat "$scratch/err")" \
  "karvelo gps: gpsd at 127.0.0.1:$silent_port: no report within 5 s (is a receiver attached to it?)"

# A listener that hangs up at once, as a gpsd that stops: one line and
# status 2 (it ended the program by SIGPIPE, status 141, with no word).
fake_gpsd "$closing_port" close
out=$(timeout 20 "$karvelo" gps --gpsd "127.0.0.1:$closing_port" 2>"$scratch/err")
check "gpsd hanging up: status" "$?" "2"
check "gpsd hanging up: stdout" "$out" ""
check "gpsd hanging up: one line" "$(wc -l <"$scratch/err")" "1"
check "gpsd hanging up: says" "$(grep -c "^karvelo gps: gpsd at 127.0.0.1:$closing_port: " "$scratch/err")" "1"

# --watch-error gps with no gpsd, or a silent one: one line and status 2
# (the wait is the receiver's, as the message says; `timeout` only guards
# against a hang).
for p in "$empty_port" "$silent_port"; do
  out=$(echo "12:00:30" | timeout 20 "$karvelo" polaris --hs 37:32.4 \
    --time 2024-06-02T12:00:30Z --dr 38N 30W --watch-error gps --gpsd "127.0.0.1:$p" \
    2>"$scratch/err")
  check "--watch-error gps, gpsd at $p: status" "$?" "2"
  check "--watch-error gps, gpsd at $p: one line" "$(wc -l <"$scratch/err")" "1"
  check "--watch-error gps, gpsd at $p: says" \
    "$(grep -c "^karvelo polaris: --watch-error gps: gpsd at 127.0.0.1:$p: " "$scratch/err")" "1"
done
# A gpsd whose first report puts the receiver off the earth (latitude 95,
# longitude -200, a course of 400 and a speed below zero): that report is
# no position, and the next, a sound one, is the reading.
fake_gpsd "$offworld_port" offworld
json=$(timeout 20 "$karvelo" gps --gpsd "127.0.0.1:$offworld_port" --format json 2>"$scratch/err")
check "off the earth: status" "$?" "0"
check "off the earth: the sound report" "$(python3 -c '
import json, sys
j = json.loads(sys.argv[1])
print(j["lat"], j["lon"], j["cog"], j["sog"])
' "$json" 2>&1)" "38.5 -30.5 None None"

out=$("$karvelo" gps --gpsd "localhost:99999" 2>"$scratch/err")
check "bad port: status" "$?" "2"
check "bad port: says" "$(cat "$scratch/err")" \
  "karvelo gps: --gpsd 'localhost:99999': the port is a number 1 to 65535"

if ((failures)); then
  echo "--- gpsfake's log"
  cat "$scratch/gpsfake.log"
  echo "$failures failed"
  exit 1
fi
echo "gps: all checks passed"
