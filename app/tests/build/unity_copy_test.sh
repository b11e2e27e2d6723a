#!/usr/bin/env bash
# A unity batch compiled through cmake/ccache_launcher names, in its dependency file, the files of
# the build folder it includes (compiled QML, type registrations) by the paths the build's own
# rules give them, and the sources by paths that stay the same in another checkout. Ninja compares
# dependency paths after folding "..", so a generated file named ../build/dev/x.cpp would be
# another file: the batch would not wait for it and would be compiled with its old text.
#   unity_copy_test.sh <source dir> <ccache> <c++ compiler>
set -euo pipefail
src=$(cd "$1" && pwd)
ccache=$2
cxx=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A checkout with its build folder inside, as build/dev is.
tree="$work/checkout"
mkdir -p "$tree/lib" "$tree/build/lib/gen" "$tree/build/lib/CMakeFiles/t.dir/Unity"
echo 'int fromSource() { return 1; }' > "$tree/lib/a.cpp"
echo 'int fromBuild() { return 2; }' > "$tree/build/lib/gen/g.cpp"
batch="$tree/build/lib/CMakeFiles/t.dir/Unity/unity_0_cxx.cxx"
printf '#include "%s/lib/a.cpp"\n#include "%s/build/lib/gen/g.cpp"\n' "$tree" "$tree" > "$batch"

cd "$tree/build"
CCACHE_DIR="$work/cache" CCACHE_BASEDIR="$tree" CCACHE_NOHASHDIR=1 \
  "$src/cmake/ccache_launcher" "$ccache" "$cxx" -MD -MT lib/u.o -MF lib/u.o.d -o lib/u.o -c "$batch"

# The dependencies as ninja reads them: folded, relative to the build folder.
deps=$(sed -e 's/\\$//' -e 's/^[^:]*://' lib/u.o.d | tr ' ' '\n' | grep -v '^$' |
  python3 -c 'import os, sys; [print(os.path.normpath(p)) for p in sys.stdin.read().split()]')
grep -qx 'lib/gen/g.cpp' <<< "$deps" || fail "the generated file is not named as its rule names it: $(tr '\n' ' ' <<< "$deps")"
grep -qx '../lib/a.cpp' <<< "$deps" || fail "the source is not named relative to the build folder: $(tr '\n' ' ' <<< "$deps")"
# The copy the compiler read holds no path of this checkout.
if grep -q "$tree" lib/CMakeFiles/t.dir/Unity/unity_0_cxx.rel.cxx; then
  fail "the batch's copy names the checkout's folder"
fi
echo "ok"
