#!/bin/sh
# Checks a built Debian package the way Debian and software centres do, and fails on any
# error or warning: lintian (info and pedantic tags shown, not fatal), AppStream's validator
# on the metadata and on the installed tree, and the desktop entry's validator (which must
# have nothing to say).
# Usage: scripts/check-package.sh build/grubix_1.0.0_amd64.deb [more packages for lintian]
set -eu

deb=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

echo "check-package: lintian $*"
lintian --fail-on error,warning --info --pedantic "$@"

dpkg-deb -x "$deb" "$root"
echo "check-package: appstreamcli validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net "$root"

echo "check-package: desktop-file-validate"
report=$(desktop-file-validate "$root"/usr/share/applications/*.desktop 2>&1) || true
if [ -n "$report" ]; then
    echo "$report" >&2
    exit 1
fi
echo "check-package: no error and no warning"
