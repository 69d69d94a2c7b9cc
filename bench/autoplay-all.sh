#!/usr/bin/env bash
# Plays the whole level pack by itself, headless, in a fresh data folder, and prints the wall
# time, the game time (the sum of the per-level seconds), the slowest levels, and whether the
# save opened the level after the last one.
#
#   bench/autoplay-all.sh [path/to/prismory] [levels] [game options, e.g. --input touch]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$here/build/prismory}"
levels="${2:-400}"
extra=("${@:3}")
if [[ ! -x "$game" ]]; then
    echo "autoplay-all: no game at $game (build it, or pass its path)" >&2
    exit 2
fi

data="$(mktemp -d "${TMPDIR:-/tmp}/prismory-autoplay-XXXXXX")"
out="$data/levels.txt"
trap 'rm -rf "$data"' EXIT

start=$(date +%s.%N)
set +e
"$game" --headless --seed 1 --now 2026-01-05T10:00:00 --data-dir "$data" --autoplay "$levels" \
    "${extra[@]}" >"$out" 2>"$data/stderr.txt"
code=$?
set -e
end=$(date +%s.%N)

if [[ $code -ne 0 ]]; then
    echo "autoplay-all: the run exited with $code; its last lines:" >&2
    grep -E '^autoplay:' "$data/stderr.txt" >&2 || tail -n 5 "$data/stderr.txt" >&2
fi

played=$(grep -c '^level ' "$out" || true)
awk -v start="$start" -v end="$end" -v played="$played" '
    /^level / { total += $(NF - 1); moves += $(NF - 3) }
    END {
        printf "levels played  %d (%d moves)\n", played, moves
        printf "wall time      %.1f s\n", end - start
        printf "game time      %.1f s (%.1f min)\n", total, total / 60
        if (end > start) printf "speed          %.0fx real time\n", total / (end - start)
    }' "$out"
echo "slowest levels:"
awk '/^level / { print $(NF - 1) "\t" $0 }' "$out" | sort -t$'\t' -k1,1gr | awk -F'\t' 'NR <= 5 { print "  " $2 }'
mismatches=$(grep -c 'the game counted' "$data/stderr.txt" || true)
echo "moves the game counted differently: $mismatches level(s)"
# One drop per dealt piece is the least a level takes; more means a drop missed its cell.
python3 - "$out" "$(dirname "$game")/assets/Scriptable Objects/Levels/A" <<'PY'
import glob, json, os, sys
dealt = {}
for path in glob.glob(os.path.join(sys.argv[2], "*.json")):
    level = json.load(open(path))
    cells = level["BoardWidth"] * level["BoardHeight"]
    if level.get("FixedPieceAlgo", "Deterministic") == "Random":
        fixed = level.get("NoOfFixedPieces", 0)
    else:
        fixed = len(set(level.get("FixedPiecePositions", [])))
    dealt[level["ID"]] = cells - fixed
extra = []
for line in open(sys.argv[1]):
    f = line.split()
    if f and f[0] == "level" and int(f[1]) in dealt:
        more = int(f[5]) - dealt[int(f[1])]
        if more != 0:
            extra.append((int(f[1]), more))
print("moves beyond one per dealt piece: %d level(s)%s" % (
    len(extra), "" if not extra else ": " + ", ".join("level %d %+d" % e for e in extra[:10])))
PY

unlocked=$(python3 - "$data/MySaveData.dat" <<'PY'
import json, sys
raw = open(sys.argv[1], "rb").read()
# The save text sits inside a small record wrapper: the JSON object is the text between the
# first "{" and the last "}".
text = raw[raw.index(b"{"):raw.rindex(b"}") + 1].decode("utf-8")
print(json.loads(text).get("LevelsUnlocked", "missing"))
PY
)
expected=$((levels + 1))
if [[ "$unlocked" == "$expected" ]]; then
    echo "save           LevelsUnlocked = $unlocked (as expected)"
else
    echo "save           LevelsUnlocked = $unlocked, expected $expected" >&2
    code=1
fi
exit $code
