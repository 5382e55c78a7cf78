"""Trap levels: each one is built around what a trap does to the line or the car.

`LEVELS[n]` is a function that writes level n and returns the candidate lines (name, canvas
points) worth trying as its reference line. `python3 traps.py N ...` writes those levels and
stores the middle one of the winning candidates in solutions.json.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402
import search  # noqa: E402
import solutions  # noqa: E402

LEVELS_DIR = os.path.join(search.ROOT, "assets", "levels")
FLOOR = -3.8


def arches(starts, ends, lifts):
    """Arches from each start to each end point (world units) for each lift."""
    out = []
    for lift in lifts:
        for a in starts:
            for b in ends:
                out.append(("arch %.2f (%.2f,%.2f)-(%.2f,%.2f)" % (lift, a[0], a[1], b[0], b[1]),
                            search.arch(a, b, lift)))
    return out


def humps(ground, spans, lift, ramp):
    """A road of flat tops `lift` above `ground` over each (left, right) of `spans`, joined
    by ramps `ramp` long (world units): the shape a car can climb over low things."""
    pts = [(spans[0][0] - ramp, ground)]
    for i, (left, right) in enumerate(spans):
        pts += [(left, ground + lift), (right, ground + lift)]
        if i + 1 < len(spans):
            pts.append(((right + spans[i + 1][0]) / 2, ground + 0.05))
    pts.append((spans[-1][1] + ramp, ground))
    return pts


def hump_lines(ground, spans, lifts, ramps):
    return [("hump %.2f %.2f" % (lift, ramp),
             search.polyline(humps(ground, spans, lift, ramp), step=0.1))
            for lift in lifts for ramp in ramps]


def save(level, number, bonus=False):
    name = ("bonus_%d.json" if bonus else "level_%d.json") % number
    level.write(os.path.join(LEVELS_DIR, name))


def pit(level, left, right, top_left, top_right, floor=FLOOR):
    level.ground(-2.9, left, top_left, name="Start Ledge")
    level.ground(right, 2.9, top_right, name="Flag Ledge")
    level.ground(left, right, floor, name="Pit Floor")


# Spikes hang over the flag ledge and drop once the line is drawn. On the ground they break;
# on a line they stay and cut the car. The bridge must end before it reaches under them.
def spikes_over_flag(n):
    level = kit.Level("Level %d" % n, "Spikes fall once you draw")
    pit(level, -1.0, 0.9, -1.0, -1.0)
    level.spikes(1.75, 1.4)
    level.car(-2.05, -1.0, 2.1, -1.0)
    save(level, n)
    return arches([(-1.35, -0.95), (-1.2, -0.95)], [(1.05, -0.95), (1.2, -0.95)],
                  (0.0, 0.15, 0.3, 0.45))


# The cannon on the far ledge fires across the gap at the car as soon as it starts. A flat
# bridge lets the ball through; an arch over the gap takes the hit and carries the car.
def cannon_across(n):
    level = kit.Level("Level %d" % n, "Block the cannon ball")
    pit(level, -1.1, 1.0, -1.0, -1.0)
    level.ground(2.15, 2.9, -0.7, name="Cannon Step")
    level.cannon(2.45, -0.7, 84)
    level.car(-2.05, -1.0, 1.6, -1.0)
    save(level, n)
    return arches([(-1.45, -0.95), (-1.3, -0.95)], [(1.2, -0.95), (1.4, -0.95)],
                  (0.5, 0.65, 0.8, 0.95, 1.1, 1.25))


# A barrel of TNT stands on the road: touching it blows the car up. The line must arch over
# it with its feet on the road, so the car never comes near the barrel's sides.
def tnt_on_road(n):
    level = kit.Level("Level %d" % n, "Don't touch the barrel")
    level.ground(-2.9, 2.9, -1.2, name="Road")
    level.tnt(0.25, -1.2)
    level.car(-2.05, -1.2, 2.1, -1.2)
    save(level, n)
    return hump_lines(-1.15, [(-0.15, 0.65)], (0.8, 0.9, 1.0), (0.9, 1.1, 1.3))


# A gate stands in the road; the button on the shelf above lifts it. Only a line can reach
# the button, and the man beside it must not be hit.
def gate_button(n):
    level = kit.Level("Level %d" % n, "Press the button to open the gate")
    level.ground(-2.9, 2.9, -1.2, name="Road")
    level.ground(-1.45, 0.3, 1.0, 0.8, name="Shelf")
    level.button(-0.85, 1.0, [("Gate", "DoLift")])
    level.figure(0.05, 1.0)
    level.gate(0.95, -1.2, height=1.9, lift=1.5)
    level.car(-2.05, -1.2, 2.1, -1.2)
    save(level, n)
    out = []
    for x in (-1.05, -0.95, -0.85, -0.75):
        for y in (1.9, 2.3):
            out.append(("drop %.2f %.2f" % (x, y), search.polyline([(x - 0.15, y), (x + 0.15, y)],
                                                                   step=0.05)))
    return out


# Two cars drive at each other towards their flags on an island between two gaps, a man on a
# pillar in each: one line must arch over both gaps.
def two_cars(n):
    level = kit.Level("Level %d" % n, "Two cars, one line")
    level.ground(-2.9, -1.25, -1.0, name="Left Ledge")
    level.ground(-1.25, 1.25, FLOOR, name="Pit Floor")
    level.ground(-0.45, 0.45, -1.0, name="Island")
    level.ground(1.25, 2.9, -1.0, name="Right Ledge")
    for x in (-0.85, 0.85):
        level.ground(x - 0.2, x + 0.2, -1.73, name="Pillar")
        level.figure(x, -1.73)
    level.car(-2.05, -1.0, -0.5, -1.0)
    level.car(2.05, -1.0, 0.2, -1.0, reverted=True)
    save(level, n)
    out = []
    for lift in (0.45, 0.55, 0.65):
        for reach in (1.55, 1.7):
            left = search.arch((-reach, -0.95), (-0.1, -0.95), lift)
            right = search.arch((0.1, -0.95), (reach, -0.95), lift)
            out.append(("two arches %.2f %.2f" % (lift, reach), left + right))
    return out


# A laser stands up out of the pit. It does not cut lines, so a line may lie through it, but
# the car must pass above its top.
def laser_in_gap(n):
    level = kit.Level("Level %d" % n, "The laser cuts cars, not lines")
    pit(level, -1.1, 1.1, -1.0, -1.0)
    level.laser(0.0, FLOOR, 3.45)
    level.car(-2.05, -1.0, 2.1, -1.0)
    save(level, n)
    return arches([(-1.45, -0.95), (-1.3, -0.95)], [(1.3, -0.95), (1.45, -0.95)],
                  (0.55, 0.7, 0.85, 1.0, 1.15))


# The button on the road switches the laser on. Nothing may touch it: the line arches over
# the button so the car rolls past it.
def laser_button(n):
    level = kit.Level("Level %d" % n, "Don't press the button")
    level.ground(-2.9, 2.9, -1.2, name="Road")
    level.button(-0.3, -1.2, [("Laser", "LazerOn")], reach=0.3)
    level.laser(1.1, -1.2, 2.1, switched=True)
    level.car(-2.05, -1.2, 2.1, -1.2)
    save(level, n)
    return hump_lines(-1.15, [(-0.7, 0.1)], (0.5, 0.6, 0.7), (0.8, 1.0, 1.2))


# The car drives left this time, down from a high ledge over a laser in the gap.
def reverted_laser(n):
    level = kit.Level("Level %d" % n, "This car drives left")
    pit(level, -1.0, 1.1, -1.3, -0.7)
    level.laser(-0.1, FLOOR, 3.65)
    level.car(2.05, -0.7, -2.1, -1.3, reverted=True)
    save(level, n)
    return arches([(1.45, -0.65), (1.3, -0.65)], [(-1.2, -1.25), (-1.4, -1.25)],
                  (0.8, 0.95, 1.1, 1.25, 1.4))


# A grey car waits beyond the flag. A line that reaches past the flag ledge gives it a road
# to the player's car; one that stops at the flag lets it fall into its pit.
def destroyer_pit(n):
    level = kit.Level("Level %d" % n, "Grey cars destroy yours")
    level.ground(-2.9, -1.3, -1.0, name="Start Ledge")
    level.ground(-1.3, 0.2, FLOOR, name="Pit Floor")
    level.laser(-0.55, FLOOR, 3.4)
    level.ground(0.2, 0.9, -1.0, name="Flag Ledge")
    level.ground(0.9, 1.5, FLOOR, name="Second Pit Floor")
    level.ground(1.5, 2.9, -1.0, name="Grey Ledge")
    level.destroyer(2.05, -1.0)
    level.car(-2.05, -1.0, 0.55, -1.0)
    save(level, n)
    return arches([(-1.65, -0.95), (-1.5, -0.95)], [(0.45, -0.95), (0.65, -0.95)],
                  (0.55, 0.7, 0.85, 1.0, 1.15))


LEVELS = {
    11: spikes_over_flag,
    14: cannon_across,
    16: tnt_on_road,
    17: gate_button,
    19: two_cars,
    21: laser_in_gap,
    22: laser_button,
    23: reverted_laser,
    24: destroyer_pit,
}


def make(number, data, want=5):
    wins = search.search(number, LEVELS[number](number), want=want)
    if not wins:
        print("level %d: NO WINNING LINE" % number, flush=True)
        return False
    name, line, report = wins[len(wins) // 2]
    data["levels"][str(number)] = line
    print("level %d: %s (%s) of %d found" % (number, name, report, len(wins)), flush=True)
    return True


def main(args):
    path = os.path.join(LEVELS_DIR, "solutions.json")
    data = solutions.load(path)
    build_only = "--build" in args
    for a in args:
        if a.startswith("-"):
            continue
        if build_only:
            LEVELS[int(a)](int(a))
            continue
        make(int(a), data)
        solutions.save(path, data)


if __name__ == "__main__":
    main(sys.argv[1:])
