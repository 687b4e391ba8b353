#!/usr/bin/env bash
# Fetches TinyXML 2.6 from Debian's source package, Debian's patches applied,
# into DIR (nothing to do when DIR already holds it):
#   scripts/tinyxml-source.sh DIR
# Without a deb-src entry in the system's sources, one is added for this
# fetch only. Needs dpkg-dev (for `apt-get source`).
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
tinyxml=$(realpath -m "$1")
[ -f "$tinyxml/tinyxml.h" ] && exit 0

fetch=$tinyxml-fetch
rm -rf "$fetch" && mkdir -p "$fetch"
(
  cd "$fetch"
  if apt-cache showsrc tinyxml >/dev/null 2>&1; then
    apt-get source -qq tinyxml
  else
    . /etc/os-release
    "$scripts/apt-private.sh" "$PWD/apt" "deb-src http://deb.debian.org/debian $VERSION_CODENAME main" \
      source -qq tinyxml
  fi
) >/dev/null
rm -rf "$tinyxml" && mv "$fetch"/tinyxml-*/ "$tinyxml" && rm -rf "$fetch"
