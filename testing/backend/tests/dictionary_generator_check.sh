#!/usr/bin/env bash
# The committed dictionary data files are what the generator writes from OpenCorpora and the
# authored sources. Skipped (77) when Node.js or the generator's npm package is missing.
set -uo pipefail
generator="$1/testing/backend/data/dictionary/generator"
if ! command -v node >/dev/null; then
  echo "SKIP: node is not installed (scripts/setup adds it)"
  exit 77
fi
if [ ! -f "$generator/node_modules/az/package.json" ]; then
  echo "SKIP: the generator's az package is missing (run scripts/fetch-dictionary-generator)"
  exit 77
fi
exec node "$generator/generate.js" --check
