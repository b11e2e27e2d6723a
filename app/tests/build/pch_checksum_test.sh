#!/usr/bin/env bash
# A precompiled header built through cmake/ccache_launcher gets the same checksum (the .sum the
# compiler cache hashes in its place) in every checkout of the same tree, wherever it lies: here
# one under /tmp and one under /var/tmp, whose own files sort before and after the system headers
# the header reads. A checksum that followed the folder would make every file compiled on the
# header miss the cache in a clone elsewhere.
#   pch_checksum_test.sh <source dir> <ccache> <c++ compiler>
set -euo pipefail
src=$(cd "$1" && pwd)
ccache=$2
cxx=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
before=$(mktemp -d /tmp/pch-sum.XXXXXX)
after=$(mktemp -d /var/tmp/pch-sum.XXXXXX)
trap 'rm -rf "$before" "$after"' EXIT
[[ "$before" < /usr && "$after" > /usr ]] || fail "the two folders do not lie on either side of /usr"

sum() { # <checkout>: builds the header there, prints its checksum
  local tree=$1/checkout
  mkdir -p "$tree/lib" "$tree/build/lib"
  printf '#pragma once\n#include <vector>\n#include "own.h"\n' > "$tree/lib/pch.h"
  echo 'inline int own() { return 1; }' > "$tree/lib/own.h"
  (cd "$tree/build" &&
    CCACHE_DIR="$1/cache" CCACHE_BASEDIR="$tree" CCACHE_NOHASHDIR=1 \
      "$src/cmake/ccache_launcher" "$ccache" "$cxx" -x c++-header -MD -MT lib/pch.h.pch -MF lib/pch.h.pch.d \
      -o lib/pch.h.pch -c "$tree/lib/pch.h")
  [ -s "$tree/build/lib/pch.h.pch" ] || fail "no header was built in $1"
  cat "$tree/build/lib/pch.h.pch.sum"
}
first=$(sum "$before")
second=$(sum "$after")
[ -n "$first" ] || fail "no checksum was written"
[ "$first" = "$second" ] || fail "the checksum follows the checkout's folder: $first in $before, $second in $after"
echo "ok"
