#!/usr/bin/env bash
# The committed dictionary data files are what the generator writes from OpenCorpora and the
# authored sources. Skipped (77) when Node.js, the generator's npm package or hunspell's Russian
# dictionary (the generator leaves out the rare forms it does not know) is missing.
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
dictionaries=$(command -v hunspell >/dev/null && hunspell -D </dev/null 2>&1)
if ! grep -q 'ru_RU' <<<"$dictionaries"; then
  echo "SKIP: hunspell with its ru_RU dictionary is not installed (scripts/setup adds it)"
  exit 77
fi
exec node "$generator/generate.js" --check
