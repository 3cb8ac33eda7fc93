#!/bin/sh
# The start position proved for SOLVE_START_SECONDS (default an hour) with its proven bounds
# kept in SOLVE_START_KEEP (default solve-start.keep in the application data folder), so that
# every run goes on where the last one stopped; prints the bounds reached. Ctrl+C stops the
# solve early: the solver saves its bounds and answers first.
#
#   scripts/solve-start.sh [BUILD_DIR]
#   environment: SOLVE_START_SECONDS, SOLVE_START_KEEP, SOLVE_START_MEMORY (MiB; default a
#   quarter of the machine's memory), GRUBIX_ENDGAME_TABLE as for the tool
set -eu
build=${1:-build}
tool="$build/grubix-engine"
seconds=${SOLVE_START_SECONDS:-3600}
keep=${SOLVE_START_KEEP:-${XDG_DATA_HOME:-$HOME/.local/share}/grubix/solve-start.keep}
[ -x "$tool" ] || { echo "solve-start: no $tool (build it first)" >&2; exit 2; }
mkdir -p "$(dirname "$keep")"
answer="$(mktemp)"
trap 'rm -f "$answer"' EXIT
# Ctrl+C and SIGTERM are for the solver, which stops, saves and answers; the rest of this
# pipeline waits for it.
trap '' INT TERM
"$tool" solve R 0 6 6 6 6 6 6 6 6 6 6 6 6 0 --seconds "$seconds" --keep "$keep" \
    ${SOLVE_START_MEMORY:+--memory "$SOLVE_START_MEMORY"} | tee "$answer"
tail -n 1 "$answer" | awk -v keep="$keep" '
    $1 == "unsolved" { printf "start position: Red, who moves first, ends between %d and %d beans ahead (%s s, %s positions); the bounds are kept in %s\n", $2, $3, $5, $4, keep; next }
    NF == 4 { printf "start position solved: %d for Red, best pit %d (%s s, %s positions)\n", $1, $2, $4, $3; next }
    { print "solve-start: no answer from the solver"; exit 1 }'
