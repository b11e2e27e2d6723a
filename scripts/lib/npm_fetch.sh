# Sourced by the fetch scripts. fetch_verified PACKAGE@VERSION SHA256 ARCHIVE: makes sure ARCHIVE
# is that package's archive from the npm registry with that digest, fetching it when it is missing
# or does not match. Fails (status 1) and leaves no archive when it cannot.
fetch_verified() {
  local package=$1 digest=$2 archive=$3 work
  if [ -f "$archive" ] && echo "$digest  $archive" | sha256sum -c --status; then
    return 0
  fi
  command -v npm >/dev/null || { echo "npm is missing; $package left out" >&2; return 1; }
  mkdir -p "$(dirname "$archive")"
  work=$(mktemp -d)
  if (cd "$work" && npm pack --silent "$package" >/dev/null 2>&1); then
    mv "$work"/*.tgz "$archive"
  fi
  rm -rf "$work"
  if [ ! -f "$archive" ] || ! echo "$digest  $archive" | sha256sum -c --status; then
    echo "$package could not be fetched or does not match its digest" >&2
    rm -f "$archive"
    return 1
  fi
}
