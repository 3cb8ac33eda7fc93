#!/bin/sh
# Fails, naming the files, when a C++ source or header differs from what clang-format makes of it
# with the repository's .clang-format. One clang-format reads all of them: one started for
# each file spent most of its time starting.
set -eu
cd "$(dirname "$0")/.."
files=$(find src tests -name '*.cpp' -o -name '*.h' | sort)
# shellcheck disable=SC2086
if ! report=$(clang-format --style=file --dry-run -Werror $files 2>&1); then
    bad=$(printf '%s\n' "$report" |
          sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' | sort -u)
    if [ -z "$bad" ]; then
        printf '%s\n' "$report" >&2
        echo "clang-format failed" >&2
    else
        echo "not formatted (run clang-format -i):" $bad >&2
    fi
    exit 1
fi
