"""Picks each level's reference line for the difficulty curve: of the winning candidates that
are clearly unlike every other level's line, the one whose share of perturbed copies that still
win (`inkway-level difficulty`) comes nearest the share planned for its place in the course.
`python3 tune.py N ...` (trap levels, gap levels and level 39; `N:0.4` aims at 40 %). Needs build/tools/inkway-level."""
import concurrent.futures
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import course  # noqa: E402
import gaps  # noqa: E402
import sameness  # noqa: E402
import search  # noqa: E402
import solutions  # noqa: E402
import traps  # noqa: E402

PATH = os.path.join(gaps.LEVELS_DIR, "solutions.json")
TRIED = 6  # candidates measured per level


def planned(n):
    """The share of perturbed copies that should still win: about two thirds at the start,
    a fifth at the end."""
    return 0.68 - 0.48 * (n - 1) / 59


def candidates(n):
    if n in course.COURSE:
        gaps.build(n, course.COURSE[n])
        return gaps.candidates(course.COURSE[n])
    return traps.candidates(n)


def tune(n, data, target=None):
    target = planned(n) if target is None else target
    key = ("levels", str(n))
    wins = search.search(n, candidates(n), want=40)
    if not wins:
        print("level %d: NO WINNING LINE" % n, flush=True)
        return
    scored = [(sameness.nearest(w[1], data, key)[0], w) for w in wins]
    clear = [w for d, w in scored if d > sameness.SAME + 3]
    if not clear:
        clear = [max(scored, key=lambda s: s[0])[1]]
    step = max(1, len(clear) // TRIED)
    tried = clear[::step][:TRIED]
    scratches = [search.Scratch() for _ in range(3)]
    try:
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            shares = list(pool.map(lambda iw: scratches[iw[0] % 3].difficulty(n, iw[1][1]),
                                   enumerate(tried)))
    finally:
        for s in scratches:
            s.close()
    # The last levels are hard: at most a third of the copies moved 25 px may win.
    def miss(i):
        share, moved = shares[i]
        return abs(share - target) + (1.0 if n > 50 and moved > 2 else 0.0)
    best = min(range(len(tried)), key=miss)
    name, line, _ = tried[best]
    data["levels"][str(n)] = line
    solutions.save(PATH, data)
    print("level %d: %s, %.0f %% win (planned %.0f %%), %d of 8 moved 25 px; %.0f px from %s" %
          ((n, name, shares[best][0] * 100, target * 100, shares[best][1]) +
           sameness.nearest(line, data, key)), flush=True)


def main(args):
    data = solutions.load(PATH)
    for a in args:  # N, or N:share to aim at another share than the planned one
        number, _, share = a.partition(":")
        tune(int(number), data, float(share) if share else None)


if __name__ == "__main__":
    main(sys.argv[1:])
