"""Gap levels: a car on a ledge, its flag across a gap, and what stands in the gap.

A stick figure on a pillar in the gap stands taller than the ledges, so a line dropped across
the gap lands on him and a straight line through the gap hits him: the player must draw an arch
that clears his head and still lets the car climb over. A saw or a red no-draw sky above the gap
closes the arch from the top. Each level is one row of LEVELS; `build(n)` writes its file and
`candidates(n)` the arches worth trying as its reference line.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402
import search  # noqa: E402

LEVELS_DIR = os.path.join(search.ROOT, "assets", "levels")

# start: top of the car's ledge; flag: top of the flag's ledge; gap: its left and right edges;
# figures: (x, head above the higher ledge) of each figure on its pillar; saw: (x, height of
# its centre above the higher ledge), and saws more of them; sky: (left, right, height of its bottom above the higher
# ledge) of a red zone; floor: top of the pit floor.
def row(hint, start, flag, gap, figures=((None, 0.3),), saw=None, sky=None, floor=-3.8, saws=()):
    return dict(hint=hint, start=start, flag=flag, gap=gap, figures=figures, saw=saw, sky=sky,
                floor=floor, saws=tuple(saws) + ((saw,) if saw else ()))


def build(number, layout, bonus=False):
    name = ("Bonus %d" if bonus else "Level %d") % number
    level = kit.Level(name, layout["hint"], bonus=bonus)
    a, b = layout["gap"]
    high = max(layout["start"], layout["flag"])
    level.ground(-2.9, a, layout["start"], name="Start Ledge")
    level.ground(b, 2.9, layout["flag"], name="Flag Ledge")
    level.ground(a, b, layout["floor"], name="Pit Floor")
    for x, head in layout["figures"]:
        x = (a + b) / 2 if x is None else x
        feet = round(high + head - 0.98, 3)
        level.ground(round(x - 0.22, 3), round(x + 0.22, 3), feet, name="Pillar")
        level.figure(round(x, 3), feet)
    for x, h in layout["saws"]:
        level.saw(x, round(high + h, 3), post_to=2.7)
    if layout["sky"]:
        left, right, h = layout["sky"]
        level.no_draw(left, right, 3.0, round(high + h, 3), name="Red Sky")
    level.car(-2.05, layout["start"], 2.1, layout["flag"])
    path = os.path.join(LEVELS_DIR, ("bonus_%d.json" if bonus else "level_%d.json") % number)
    level.write(path)


def candidates(layout):
    a, b = layout["gap"]
    out = []
    for lift in (0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95, 1.1, 1.25):
        for da in (0.35, 0.1):
            for db in (0.1, 0.35):
                for peak in (0.5, 0.38, 0.62):
                    start = (a - da, layout["start"] + 0.05)
                    end = (b + db, layout["flag"] + 0.05)
                    out.append(("arch %.2f %.2f %.2f peak %.2f" % (lift, start[0], end[0], peak),
                                search.arch(start, end, lift, peak=peak)))
    return out


def describe(layout):
    """What the level asks, as docs/levels.md says it."""
    a, b = layout["gap"]
    n = len(layout["figures"])
    parts = ["an arch over %d stick figure%s on pillar%s in the gap" %
             (n, "s" if n > 1 else "", "s" if n > 1 else "")]
    rise = layout["flag"] - layout["start"]
    if abs(rise) > 0.05:
        parts.append("the flag ledge %.1f %s" % (abs(rise), "higher" if rise > 0 else "lower"))
    parts.append("a %.1f wide gap" % (b - a))
    for _, h in layout["saws"]:
        parts.append("a saw hanging %.2f above the ledge" % h)
    if layout["sky"]:
        parts.append("a red no-draw sky from %.2f above the ledge" % layout["sky"][2])
    return ", ".join(parts)
