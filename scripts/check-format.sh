#!/bin/sh
# Fails, naming the files, when a C++ source or header differs from what clang-format makes of it
# with the repository's .clang-format.
set -eu
cd "$(dirname "$0")/.."
bad=""
for f in $(find src tests -name '*.cpp' -o -name '*.h' | sort); do
    if ! clang-format --style=file "$f" | cmp -s - "$f"; then bad="$bad $f"; fi
done
if [ -n "$bad" ]; then
    echo "not formatted (run clang-format -i):$bad" >&2
    exit 1
fi
