#!/usr/bin/env bash
# Runs the benchmarks several times, interleaved, and prints each goal beside its measurement:
# the median ratio over the runs and its spread (min..max). Exits 1 when a measured row misses
# its goal, 2 when every measured row holds but some row has no benchmark yet.
#
#   tools/bench.sh [--runs N] [--build DIR]
#
# Single-threaded benchmarks, one at a time: at most one core busy. Each run is the benchmark
# binary, then the process probe (start-up and peak memory of the game beside a bare SDL2+Box2D
# program, offscreen). The machines are shared and noisy, so a row is a ratio of two
# measurements taken in the same run wherever the goal allows.
set -euo pipefail

runs=5
build=build
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    *) echo "usage: $0 [--runs N] [--build DIR]" >&2; exit 64 ;;
  esac
done

root="$(cd "$(dirname "$0")/.." && pwd)"
bench="$root/$build/bench/inkway_bench"
if [[ ! -x "$bench" ]]; then
  echo "no benchmark binary at $bench: build with -DINKWAY_BUILD_BENCH=ON first" >&2
  exit 64
fi

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
for ((i = 1; i <= runs; i++)); do
  echo "run $i of $runs..." >&2
  nice "$bench" --benchmark_format=json --benchmark_min_time=0.2 \
    --benchmark_filter='RawBox2DStep|EnginePhysicsStep$|EngineHeadlessFrame|PlainMutexQueue|MainThreadDispatcher|RoutineStartWithWaiting|DrawLongLine|ReleaseLongLine|StoredSettingsSetInt|RawWriteFdatasync|HeadlessReferenceRun|WindowedFrame' \
    >"$out/run$i.json" 2>/dev/null
  nice "$root/$build/bench/inkway_process_probe" --game "$root/$build/app/inkway" \
    --bare "$root/$build/bench/inkway_bare_sdl_box2d" --assets "$root/assets" --runs 1 \
    >"$out/process$i.json"
done

python3 - "$out" "$runs" <<'PY'
import json, statistics, sys
out, runs = sys.argv[1], int(sys.argv[2])

def load(i):
    with open(f"{out}/run{i}.json") as f:
        d = {b["name"]: b for b in json.load(f)["benchmarks"]}
    with open(f"{out}/process{i}.json") as f:
        d["process"] = {k: v[0] for k, v in json.load(f).items()}
    return d

def present_ms(d, which):  # KeyError (not measured) when the line never came
    ms = d["process"][which]["first_present_ms"]
    if ms < 0:
        raise KeyError(which + " first present")
    return ms

data = [load(i) for i in range(1, runs + 1)]

def t(b):  # seconds per iteration
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[b["time_unit"]]
    return b["real_time"] * scale

def per_item(b, n):
    return t(b) / n

# (label, goal text, goal, measure per run); a goal below 0 is a floor (-0.85: at least 0.85).
rows = [
    ("Physics step / raw b2World::Step", "<= 1.15", 1.15,
     lambda d: t(d["BM_EnginePhysicsStep"]) / t(d["BM_RawBox2DStep"])),
    ("Full headless frame / raw step, same world", "<= 1.15", 1.15,
     lambda d: t(d["BM_EngineHeadlessFrame"]) / t(d["BM_RawBox2DStep"])),
]
for n in (10, 1000, 100000):
    rows.append((f"Dispatcher per item / mutex+deque, {n} items", "<= 1.5", 1.5,
                 lambda d, n=n: t(d[f"BM_MainThreadDispatcher/{n}"]) / t(d[f"BM_PlainMutexQueue/{n}"])))
rows += [
    ("Routine start+stop, 10000 waiting / 10 waiting", "<= 1.5", 1.5,
     lambda d: t(d["BM_RoutineStartWithWaiting/10000"]) / t(d["BM_RoutineStartWithWaiting/10"])),
    ("Frame while drawing: 800-pt line / 100-pt line", "<= 8 (linear)", 8.0,
     lambda d: per_item(d["BM_DrawLongLine/800"], 800) / per_item(d["BM_DrawLongLine/100"], 100)),
    ("Release of an 800-point line (ms)", "< 5 ms", 5.0,
     lambda d: t(d["BM_ReleaseLongLine/800/manual_time"]) * 1e3),
    ("Settings write p99 / raw write+fdatasync p99", "<= 0.5", 0.5,
     lambda d: d["BM_StoredSettingsSetInt/iterations:3000/manual_time"]["p99_us"]
               / d["BM_RawWriteFdatasync/iterations:3000/manual_time"]["p99_us"]),
    ("Headless reference run / raw Box2D rate", ">= 0.85", -0.85,
     lambda d: d["BM_HeadlessReferenceRun/iterations:1"]["ratio"]),
    ("p99 CPU frame / 16.67 ms, windowed offscreen", "<= 0.25", 0.25,
     lambda d: d["BM_WindowedFrame/iterations:1"]["p99_ms"] / (1000.0 / 60.0)),
    ("Worst windowed frame (ms)", "<= 100 ms", 100.0,
     lambda d: d["BM_WindowedFrame/iterations:1"]["max_ms"]),
    ("Process start -> first frame, fresh (ms)", "<= 50 ms", 50.0,
     lambda d: present_ms(d, "game_fresh")),
    ("Process start -> first frame, second run (ms)", "<= 50 ms", 50.0,
     lambda d: present_ms(d, "game_second")),
    ("Bare SDL2+Box2D start -> first frame (ms)", "(reference)", None,
     lambda d: present_ms(d, "bare")),
    ("Peak RSS windowed (MB)", "<= 40 MB", 40.0,
     lambda d: d["process"]["game_fresh"]["peak_rss_mb"]),
    ("Peak RSS windowed / bare SDL2+Box2D", "<= 3", 3.0,
     lambda d: d["process"]["game_fresh"]["peak_rss_mb"] / d["process"]["bare"]["peak_rss_mb"]),
]

missed = unmeasured = 0
print(f"{'measure':<50} {'goal':<14} {'median':>8}  {'spread':<17} result")
for label, goal_text, goal, measure in rows:
    if measure is None:
        unmeasured += 1
        print(f"{label:<50} {goal_text:<14} {'-':>8}  {'':<17} not measured")
        continue
    try:
        values = [measure(d) for d in data]
    except KeyError as e:
        unmeasured += 1
        print(f"{label:<50} {goal_text:<14} {'-':>8}  {'':<17} missing {e}")
        continue
    med = statistics.median(values)
    ok = goal is None or (med >= -goal if goal < 0 else med <= goal)
    missed += not ok
    spread = f"{min(values):.2f}..{max(values):.2f}"
    print(f"{label:<50} {goal_text:<14} {med:>8.2f}  {spread:<17} {'' if goal is None else 'ok' if ok else 'MISS'}")
print(f"\n{runs} interleaved runs; {missed} missed, {unmeasured} not measured")
sys.exit(1 if missed else 2 if unmeasured else 0)
PY
