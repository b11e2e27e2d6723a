#!/usr/bin/env bash
# A new feature module is one folder: configured in a copy of the source tree, a throwaway module
# with pages, route names, steps, a data file, a header in a subfolder and tests reaches the route
# names (C++ and QML), the module list, the test programs and its QML module without an edit to any
# other file, and the configure writes nothing into the source tree. The real tree is only read.
#   throwaway_module_test.sh <source dir> <cmake>
set -euo pipefail
src=$(cd "$1" && pwd)
cmake=${2:-cmake}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

real_status() { git -C "$src" status --porcelain --untracked-files=all; }
real_before=$(real_status)

# The tree as it stands (tracked and new files, without ignored ones such as build/).
copy="$work/src"
mkdir -p "$copy"
git -C "$src" ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' file; do [ -e "$src/$file" ] && printf '%s\0' "$file"; done |
  tar -C "$src" --null -T - -cf - | tar -C "$copy" -xf -
hashes() { (cd "$copy" && find . -type f ! -path './app/modules/throwaway/*' ! -path './app/tests/modules/throwaway/*' -print0 |
  sort -z | xargs -0 sha256sum); }
before=$(hashes)

module="$copy/app/modules/throwaway"
mkdir -p "$module/pages" "$module/data" "$copy/app/tests/modules/throwaway"
cat > "$module/CMakeLists.txt" <<'CMAKE'
zorkamo_feature(throwaway DEPENDS favorites DATA data/*.json)
CMAKE
cat > "$module/route_names.txt" <<'ROUTES'
throwawayPage  /throwaway-page
throwawayItem  /throwaway/:id   throwawayItemWithId
ROUTES
cat > "$module/pages/throwaway_page_state.h" <<'CPP'
#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>
class ThrowawayPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
};
CPP
cat > "$module/throwaway_routes.cpp" <<'CPP'
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "throwaway_pages.h"
ZORKAMO_FEATURE_ROUTES(throwaway) { return {zf::RouteEntry{Routes::throwawayPage, ThrowawayPages::pages_ThrowawayPage}}; }
CPP
cat > "$module/throwaway_steps.cpp" <<'CPP'
#include "modules/feature_module.h"
ZORKAMO_FEATURE_STEPS(throwaway) { return {.startUp = [] {}}; }
CPP
cat > "$module/pages/ThrowawayPage.qml" <<'QML'
import QtQuick
import Zorkamo.Favorites

Item {
    id: root
}
QML
echo '{}' > "$module/data/throwaway.json"
cat > "$copy/app/tests/modules/throwaway/throwaway_test.cpp" <<'CPP'
#include <gtest/gtest.h>
TEST(Throwaway, Runs) {}
CPP

build="$work/build"
"$cmake" -S "$copy" -B "$build" -G Ninja -DZORKAMO_SKIP_QOREL=ON -DZORKAMO_BUILD_TESTS=ON > "$work/configure.log" 2>&1 ||
  { cat "$work/configure.log" >&2; fail "the configure with the throwaway module failed"; }

expect() { # <file> <fixed text> <what>
  [ -f "$1" ] || fail "$3: $1 is missing"
  grep -qF -- "$2" "$1" || fail "$3: \"$2\" not in $1"
}
expect "$build/app/generated/routes/app_route_names.h" 'inline const QString throwawayPage = QStringLiteral("/throwaway-page");' \
  "C++ route name"
expect "$build/app/generated/routes/app_route_names.h" \
  'inline QString throwawayItemWithId(const QString &value) { return QStringLiteral("/throwaway/") + value; }' "route builder"
expect "$build/app/generated/routes/route_names.h" 'Q_PROPERTY(QString throwawayPage READ throwawayPage CONSTANT)' "QML route name"
expect "$build/app/generated/routes/route_names.h" 'Q_INVOKABLE static QString throwawayItemWithId' "QML route builder"
expect "$build/app/generated/app_features.cpp" \
  '{"throwaway", &zorkamoFeatureRoutes_throwaway, &zorkamoFeatureSteps_throwaway},' "module list"
expect "$build/app/generated/app_features.cpp" 'Q_IMPORT_QML_PLUGIN(Zorkamo_ThrowawayPlugin)' "QML plugin import"
expect "$build/app/modules/throwaway/generated/throwaway/throwaway_pages.h" 'pages_ThrowawayPage' "page list"
qmldir=$(find "$build" -path '*/Zorkamo/Throwaway/qmldir' | head -n 1)
expect "$qmldir" 'depends Zorkamo.Favorites' "QML dependency"
expect "$build/build.ninja" 'build bin/throwaway_tests ' "test program"
grep -q -- "-I$module/pages" "$build/build.ninja" || fail "the header folder is not on the module's include path"
qrc=$(grep -rlF 'data/throwaway.json' "$build/app/modules/throwaway" --include='*.qrc' | head -n 1)
[ -n "$qrc" ] || fail "the data file is not a resource"

[ "$(hashes)" == "$before" ] || fail "the configure changed files of the source tree: $(diff <(echo "$before") <(hashes) | head)"
[ "$(real_status)" == "$real_before" ] || fail "the real source tree changed"
echo "a throwaway module needed no file outside its folder"
