#!/usr/bin/env bash
# scripts/run starts the stand-in backend, hands its address and that of the language-analysis
# host it serves on a second port to the application and stops it when the application ends: the
# host is sent SIGTERM (closing like its window) and the script must end with 0 and leave no
# stand-in behind. With ZORKAMO_BACKEND_URL already set it starts no stand-in and passes the
# addresses on.
#   run_script_test.sh <source folder> <build folder>
set -uo pipefail
src=$1
build=$2
for file in bin/zorkamo_client bin/zorkamo_backend bin/data/app.so; do
  if [ ! -e "$build/$file" ]; then
    echo "SKIP: $build/$file is not built (build the targets zorkamo_client, app and zorkamo_backend)"
    exit 77
  fi
done

tmp=$(mktemp -d)
run_pid="" backend_pid="" client_pid=""
cleanup() {
  for pid in $client_pid $backend_pid $run_pid; do
    kill -KILL "$pid" 2>/dev/null
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- scripts/run output:"
  cat "$tmp/out"
  exit 1
}
# Waits up to 20 s for a command to succeed.
wait_for() {
  for _ in $(seq 1 200); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
# The pid of scripts/run's child process named $1 (read from /proc: procps may be missing).
child() {
  local stat pid comm ppid
  for stat in /proc/[0-9]*/stat; do
    read -r pid comm _ ppid _ <"$stat" 2>/dev/null || continue
    if [ "$ppid" = "$run_pid" ] && [ "$comm" = "($1)" ]; then
      echo "$pid"
      return 0
    fi
  done
  return 1
}

mkdir -p "$tmp/home" "$tmp/data" "$tmp/config" "$tmp/cache" "$tmp/runtime"
chmod 700 "$tmp/runtime"
unset ZORKAMO_BACKEND_URL ZORKAMO_LANGUAGE_ANALYSIS_URL
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_CACHE_HOME="$tmp/cache" \
  XDG_RUNTIME_DIR="$tmp/runtime" QT_QPA_PLATFORM=offscreen ZORKAMO_RUN_NO_BUILD=1 ZORKAMO_BUILD_DIR="$build" \
  QT_LOGGING_RULES="zorkamo.host.info=true"

# Starts scripts/run, waits for the application under it and checks the addresses it was given.
start_run() {
  "$src/scripts/run" >"$tmp/out" 2>&1 &
  run_pid=$!
}
expect_client_with() {
  wait_for child zorkamo_client >/dev/null || fail "the application did not start"
  client_pid=$(child zorkamo_client)
  tr '\0' '\n' <"/proc/$client_pid/environ" | grep -qx "ZORKAMO_BACKEND_URL=$1" \
    || fail "the application did not get ZORKAMO_BACKEND_URL=$1"
  tr '\0' '\n' <"/proc/$client_pid/environ" | grep -qx "ZORKAMO_LANGUAGE_ANALYSIS_URL=$2" \
    || fail "the application did not get ZORKAMO_LANGUAGE_ANALYSIS_URL=$2"
  # The host handles SIGTERM once its window is up.
  wait_for grep -q "first frame shown" "$tmp/out" || fail "the host window did not come up"
}
# Closes the application; scripts/run must then end with 0.
close_client() {
  kill -TERM "$client_pid"
  wait "$run_pid"
  local status=$?
  run_pid="" client_pid=""
  [ "$status" -eq 0 ] || fail "scripts/run ended with $status"
}

start_run
wait_for grep -q "listening on http://127.0.0.1:" "$tmp/out" || fail "the stand-in did not come up"
url=$(grep -o -m1 "listening on http://127\.0\.0\.1:[0-9]*" "$tmp/out" | grep -o "http.*")
analysis_url=$(grep -o -m1 "language analysis on http://127\.0\.0\.1:[0-9]*" "$tmp/out" | grep -o "http.*")
[ -n "$analysis_url" ] && [ "$analysis_url" != "$url" ] || fail "no language-analysis host on a port of its own"
backend_pid=$(child zorkamo_backend) || fail "no stand-in process under scripts/run"
[ -f "$XDG_DATA_HOME/Zorkamo/stand-in/backend.sqlite" ] || fail "no database in the user's data folder"
expect_client_with "$url" "$analysis_url"
close_client
if kill -0 "$backend_pid" 2>/dev/null; then
  fail "the stand-in (pid $backend_pid) is still running"
fi
backend_pid=""

# Addresses given from outside are used as they are.
ZORKAMO_BACKEND_URL=http://127.0.0.1:9 ZORKAMO_LANGUAGE_ANALYSIS_URL=http://127.0.0.1:7 start_run
expect_client_with "http://127.0.0.1:9" "http://127.0.0.1:7"
if child zorkamo_backend >/dev/null; then
  fail "a stand-in was started although ZORKAMO_BACKEND_URL was set"
fi
close_client
echo "PASS: scripts/run stopped the stand-in at $url (language analysis at $analysis_url) and passed given addresses on"
