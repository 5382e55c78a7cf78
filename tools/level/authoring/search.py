"""Finds reference lines: plays candidate lines on a level with `inkway-level check` in
scratch copies of the assets tree (three at once) and keeps the ones that win."""
import concurrent.futures
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402
import solutions  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
TOOL = os.path.join(ROOT, "build", "tools", "inkway-level")


def arch(a, b, lift, step=0.12, peak=0.5):
    """World points from a to b bowed up by `lift` (down when negative), highest at `peak` of
    the way (a half: in the middle)."""
    length = math.hypot(b[0] - a[0], b[1] - a[1]) + abs(lift) * 1.5
    n = max(2, int(length / step))
    pts = []
    for i in range(n + 1):
        t = i / n
        side = (peak - t) / peak if t < peak else (t - peak) / (1 - peak)
        pts.append(kit.px(a[0] + (b[0] - a[0]) * t,
                          a[1] + (b[1] - a[1]) * t + lift * (1 - side * side)))
    return pts


def polyline(points, step=0.12):
    pts = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        n = max(1, int(math.hypot(x1 - x0, y1 - y0) / step))
        for i in range(n):
            t = i / n
            pts.append(kit.px(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
    pts.append(kit.px(*points[-1]))
    return pts


class Scratch:
    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="inkway_search_")
        # Copies, not links: the game reads regular files only.
        shutil.copytree(os.path.join(ROOT, "assets"), self.dir, dirs_exist_ok=True)

    def play(self, number, bonus, line):
        data = {"levels": {}, "bonus": {}}
        data["bonus" if bonus else "levels"][str(number)] = line
        solutions.save(os.path.join(self.dir, "levels", "solutions.json"), data)
        args = [TOOL, "--assets", self.dir, "check", str(number)] + (["--bonus"] if bonus else [])
        try:
            out = subprocess.run(args, capture_output=True, text=True, timeout=60).stdout
        except subprocess.TimeoutExpired:
            return "timed out"
        return out.strip()

    def difficulty(self, number, line):
        """(share of perturbed copies that win, how many of the 8 moved 25 px win)."""
        data = {"levels": {str(number): line}, "bonus": {}}
        solutions.save(os.path.join(self.dir, "levels", "solutions.json"), data)
        args = [TOOL, "--assets", self.dir, "difficulty", str(number)]
        try:
            out = subprocess.run(args, capture_output=True, text=True, timeout=300).stdout
        except subprocess.TimeoutExpired:
            return 0.0, 8
        m = re.search(r"level %d: (\d+) of (\d+) win .*25 px: (\d+) of" % number, out)
        if not m:
            return 0.0, 8
        return int(m.group(1)) / int(m.group(2)), int(m.group(3))

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def search(number, candidates, bonus=False, want=1):
    """Plays (name, line) candidates; returns the winning ones (name, line, report)."""
    scratches = [Scratch() for _ in range(3)]
    wins = []
    try:
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            for start in range(0, len(candidates), 3):
                batch = candidates[start:start + 3]
                results = list(pool.map(lambda sc: sc[0].play(number, bonus, sc[1][1]),
                                        zip(scratches, batch)))
                for (name, line), report in zip(batch, results):
                    if ": win" in report and "tilted" not in report:
                        wins.append((name, line, report))
                if len(wins) >= want:
                    break
    finally:
        for s in scratches:
            s.close()
    return wins
