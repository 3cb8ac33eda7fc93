#!/bin/sh
# Runs a test program as a user without privileges: as it is when not root, else as
# "nobody", so that refused permissions are refused. Exits 77 (skipped), saying why, where
# that cannot be done.
set -eu
if [ "$(id -u)" -ne 0 ]; then exec "$@"; fi
if ! command -v setpriv >/dev/null 2>&1; then
    echo "skipped: setpriv (util-linux) is missing, so the test cannot leave root"
    exit 77
fi
uid=$(id -u nobody 2>/dev/null) || { echo "skipped: there is no user nobody"; exit 77; }
gid=$(id -g nobody)
drop="setpriv --reuid=$uid --regid=$gid --clear-groups"
if ! $drop test -x "$1"; then
    echo "skipped: nobody cannot run $1 (a folder on its way is closed to other users)"
    exit 77
fi
exec $drop env HOME=/tmp TMPDIR=/tmp "$@"
