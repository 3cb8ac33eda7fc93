#!/bin/sh
# Where we stand on solving Bohnenspiel: GAMES seeded games of the master against itself
# (one of each pair the match plays: with the colours swapped the same player plays the same
# opening again, nearly the same game), each proved by `grubix-engine solve-game` from its last position back with PER seconds a
# position, and the start position with START seconds. Prints a Markdown table for docs/solver.md:
# per game its plies, the earliest ply proved and the beans in the pits there, and the start
# position's bounds. Everything runs niced; the files stay in OUT.
#
#   scripts/solve-status.sh [BUILD_DIR]
#   environment: PER (60), START (3600), GAMES (20), SEED (25), BUDGET (1000, ms a move),
#                MISSES (2), OUT (BUILD_DIR/solve-status)
set -eu
build=${1:-build}
tool="$build/grubix-engine"
per=${PER:-60}
start=${START:-3600}
games=${GAMES:-20}
seed=${SEED:-25}
budget=${BUDGET:-1000}
misses=${MISSES:-2}
out=${OUT:-$build/solve-status}
[ -x "$tool" ] || { echo "solve-status: no $tool (build it first)" >&2; exit 2; }
mkdir -p "$out/games"

# The master's games are reused when they are already there with the same seed and budget.
key="seed $seed budget $budget games $games"
if [ ! -f "$out/games/key" ] || [ "$(cat "$out/games/key")" != "$key" ]; then
    rm -f "$out"/games/*
    nice -n 10 "$tool" match --red meister --blue meister --games $((2 * games)) --seed "$seed" \
        --budget "$budget" --save "$out/games" > "$out/match.txt"
    echo "$key" > "$out/games/key"
fi

echo "| game | plies | earliest ply proved | beans in the pits there | its value (first mover) |"
echo "|---:|---:|---:|---:|---:|"
i=1
while [ "$i" -le "$games" ]; do
    log="$out/game-$i.txt"
    nice -n 10 "$tool" solve-game "$out/games/game-$((2 * i - 1)).grubix" --seconds "$per" \
        --misses "$misses" > "$log"
    plies=$(tail -n 1 "$log" | sed 's/.* of //')
    earliest=$(tail -n 1 "$log" | sed 's/earliest ply proved: \([^ ]*\) .*/\1/')
    beans=-
    value=-
    if [ "$earliest" != none ]; then
        # ply side b0 .. b13 value V ...: the pits are fields 4 to 15.
        line=$(grep "^$earliest [RB] " "$log")
        beans=$(echo "$line" | awk '{ s = 0; for (f = 4; f <= 15; ++f) s += $f; print s }')
        # Seen from Red, who moves first in these games.
        value=$(echo "$line" | awk '{ for (f = 1; f < NF; ++f) if ($f == "value") v = $(f + 1);
                                      print ($2 == "R") ? v : -v }')
    fi
    echo "| $i | $plies | $earliest | $beans | $value |"
    i=$((i + 1))
done

board="0 6 6 6 6 6 6 6 6 6 6 6 6 0"
answer=$(echo "solve $start R $board" | nice -n 10 "$tool" analyse)
echo "$answer" > "$out/start.txt"
echo
echo "Start position, $start s: \`$answer\` (value and pit, or \`unsolved L U\`, then positions and seconds)."
