#!/bin/sh
# The solver on one thread against two, on fixed positions of the master's own games
# (`grubix-engine match --red meister --blue meister --seed 25 --budget 1000`, games 1, 3, 5
# and 7, where 26 to 34 beans are left in the pits) that one thread proves in seconds on the
# 2-core machine with the 17-bean tables alone. Prints per position and thread count the
# value, the seconds, the processor seconds of the whole process and the positions searched,
# then the totals; exits 1 when the two thread counts disagree on a value.
#
#   scripts/bench-solver.sh [BUILD_DIR]
#   environment: LIMIT (120, seconds a position), GRUBIX_ENDGAME_TABLE as for the tool
set -eu
build=${1:-build}
tool="$build/grubix-engine"
limit=${LIMIT:-120}
[ -x "$tool" ] || { echo "bench-solver: no $tool (build it first)" >&2; exit 2; }
positions="$(mktemp)"
trap 'rm -f "$positions" "$positions.time" "$positions.answer"' EXIT
cat > "$positions" <<POSITIONS
R 16 0 1 2 0 0 2 0 0 3 2 23 1 22
B 16 0 1 0 1 1 2 0 0 3 2 23 1 22
B 22 1 0 0 2 1 1 20 1 2 1 1 2 18
R 22 1 0 0 2 1 1 20 1 2 1 0 3 18
B 22 0 1 0 2 1 1 20 1 2 1 0 3 18
R 22 0 1 0 2 1 1 20 1 2 0 1 3 18
B 22 0 0 1 2 1 1 20 1 2 0 1 3 18
POSITIONS
# One process a position and thread count, so that the processor time of each is measured
# too: on a machine shared with other work the clock alone does not show what two threads
# gain.
echo "position                              value  threads  seconds  processor s  positions"
while read -r position; do
    for threads in 1 2; do
        # The even layers would prove these at once: the 17-bean tables alone.
        echo "solve $limit $position" |
            GRUBIX_ENDGAME_TABLE_24='' /usr/bin/time -f "%U %S" -o "$positions.time" \
                "$tool" analyse --threads "$threads" > "$positions.answer"
        read -r user system < "$positions.time"
        echo "$position|$threads|$(cat "$positions.answer")|$user $system"
    done
done < "$positions" | awk -F '|' '
    { split($3, answer, " "); split($4, cpu, " ")
      open = answer[1] == "unsolved"
      value = open ? "open" : answer[1]
      count = open ? answer[4] : answer[3]; seconds = open ? answer[5] : answer[4]
      if ($2 == 1) first = value; else if (value != first && value != "open" && first != "open") bad = 1
      printf "%-36s %6s %8d %8.2f %12.2f %10d\n", $2 == 1 ? $1 : "", value, $2, seconds,
             cpu[1] + cpu[2], count
      wall[$2] += seconds; work[$2] += cpu[1] + cpu[2]; searched[$2] += count }
    END { for (t = 1; t <= 2; ++t)
              printf "all, %d thread%s %42.2f %12.2f %10d\n", t, t == 1 ? " " : "s", wall[t], work[t],
                     searched[t]
          printf "2 threads against 1: %.2f times as fast, %.2f times the positions\n",
                 wall[1] / (wall[2] > 0 ? wall[2] : 1), searched[2] / (searched[1] > 0 ? searched[1] : 1)
          if (bad) { print "bench-solver: the thread counts disagree on a value"; exit 1 } }'
