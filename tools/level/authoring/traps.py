"""Trap levels: each one is built around what a trap does to the line or the car.

`LEVELS[n]` is a function that writes level n and returns the candidate lines (name, canvas
points) worth trying as its reference line. `python3 traps.py N ...` writes those levels and
stores the middle one of the winning candidates in solutions.json.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402
import sameness  # noqa: E402
import search  # noqa: E402
import solutions  # noqa: E402

LEVELS_DIR = os.path.join(search.ROOT, "assets", "levels")
FLOOR = -3.8


def arches(starts, ends, lifts, peaks=(0.5, 0.38, 0.62)):
    """Arches from each start to each end point (world units) for each lift and peak."""
    out = []
    for lift in lifts:
        for a in starts:
            for b in ends:
                for peak in peaks:
                    out.append(("arch %.2f (%.2f,%.2f)-(%.2f,%.2f) peak %.2f" %
                                (lift, a[0], a[1], b[0], b[1], peak),
                                search.arch(a, b, lift, peak=peak)))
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
    return hump_lines(-1.15, [(-0.7, 0.1)], (0.45, 0.55, 0.65, 0.75), (0.7, 0.9, 1.1, 1.3))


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


class Mirror:
    """Builds a layout written for a car driving right, or its mirror image."""

    def __init__(self, level, on):
        self.level = level
        self.s = -1 if on else 1

    def x(self, x):
        return round(self.s * x, 3)

    def ground(self, left, right, top, bottom=-5.2, name="Ground"):
        a, b = sorted((self.x(left), self.x(right)))
        self.level.ground(a, b, top, bottom, name=name)

    def point(self, p):
        return (self.x(p[0]), p[1])


# One gap to cross and what may come with it: a laser or a man in the gap (`hazard`: kind,
# x, height of its top above the higher ledge), spikes over the flag ledge, a cannon beyond the
# flag, a grey car beyond a second pit. `mirror` builds it for a car driving left.
def crossing(n, hint, start=-1.0, flag=-1.0, gap=(-1.1, 1.1), hazard=("laser", 0.0, 0.35),
             spikes=None, cannon=False, destroyer=None, flag_x=2.1, mirror=False,
             lifts=(0.55, 0.7, 0.85, 1.0, 1.15)):
    level = kit.Level("Level %d" % n, hint)
    m = Mirror(level, mirror)
    a, b = gap
    high = max(start, flag)
    m.ground(-2.9, a, start, name="Start Ledge")
    m.ground(a, b, FLOOR, name="Pit Floor")
    right_end = destroyer[0] if destroyer else 2.9
    m.ground(b, right_end, flag, name="Flag Ledge")
    kind, hx, top = hazard
    if kind == "laser":
        level.laser(m.x(hx), FLOOR, high + top + 0.15 - FLOOR)
    else:
        feet = round(high + top - 0.98, 3)
        m.ground(hx - 0.2, hx + 0.2, feet, name="Pillar")
        level.figure(m.x(hx), feet)
    if spikes is not None:
        level.spikes(m.x(spikes), 1.4)
    if cannon:
        m.ground(2.15, 2.9, flag + 0.3, name="Cannon Step")
        level.cannon(m.x(2.4), flag + 0.3, 84 * m.s)
    if destroyer:
        left, right = destroyer
        m.ground(left, right, FLOOR, name="Second Pit Floor")
        m.ground(right, 2.9, flag, name="Grey Ledge")
        level.destroyer(m.x(2.05), flag, left=not mirror)
    level.car(m.x(-2.05), start, m.x(flag_x), flag, reverted=mirror)
    save(level, n)
    ends = [(b + 0.2, flag + 0.05), (b + 0.35, flag + 0.05)]
    if spikes is None and not destroyer:
        ends.append((b + 0.55, flag + 0.05))
    return [(name, [kit.px(*m.point(_world(p))) for p in line]) for name, line in
            arches([(a - 0.35, start + 0.05), (a - 0.2, start + 0.05)], ends, lifts)]


def _world(p):
    return (p[0] / 192.0 - 2.8125, 5.0 - p[1] / 192.0)


# Two cars drive at each other towards their flags on an island between two gaps; in each gap
# a man on a pillar or a laser (`hazards`, left then right).
def island(n, hint, hazards, heights=(-1.0, -1.0), island_top=-1.0):
    level = kit.Level("Level %d" % n, hint)
    level.ground(-2.9, -1.25, heights[0], name="Left Ledge")
    level.ground(-1.25, 1.25, FLOOR, name="Pit Floor")
    level.ground(-0.45, 0.45, island_top, name="Island")
    level.ground(1.25, 2.9, heights[1], name="Right Ledge")
    for x, (kind, top), side in zip((-0.85, 0.85), hazards, heights):
        high = max(side, island_top)
        if kind == "laser":
            level.laser(x, FLOOR, high + top + 0.15 - FLOOR)
        else:
            level.ground(x - 0.2, x + 0.2, round(high + top - 0.98, 3), name="Pillar")
            level.figure(x, round(high + top - 0.98, 3))
    level.car(-2.05, heights[0], -0.5, island_top)
    level.car(2.05, heights[1], 0.2, island_top, reverted=True)
    save(level, n)
    out = []
    for lift in (0.45, 0.55, 0.65, 0.8):
        for reach in (1.55, 1.7):
            left = search.arch((-reach, heights[0] + 0.05), (-0.1, island_top + 0.05), lift)
            right = search.arch((0.1, island_top + 0.05), (reach, heights[1] + 0.05), lift)
            out.append(("two arches %.2f %.2f" % (lift, reach), left + right))
    return out


# A barrel at the foot of a step, spikes beyond it: the road over the barrel lands on the step
# and ends before the spikes.
def tnt_spikes(n):
    level = kit.Level("Level %d" % n, "A barrel, a step, then spikes")
    level.ground(-2.9, 0.1, -1.2, name="Road")
    level.ground(0.1, 2.9, -0.85, name="Step")
    level.tnt(-0.25, -1.2)
    level.spikes(2.0, 1.4)
    level.car(-2.05, -1.2, 2.1, -0.85)
    save(level, n)
    out = []
    for lift in (0.85, 0.95, 1.05):
        for ramp in (0.8, 0.95, 1.1):
            for tail in (0.5, 0.7):
                pts = [(-0.65 - ramp, -1.15), (-0.65, -1.15 + lift), (0.15, -1.15 + lift),
                       (0.15 + tail, -0.8)]
                out.append(("step %.2f %.2f %.2f" % (lift, ramp, tail),
                            search.polyline(pts, step=0.1)))
    return out


def tnt_laser_button(n):
    level = kit.Level("Level %d" % n, "Over the barrel, past the button")
    level.ground(-2.9, 2.9, -1.2, name="Road")
    level.tnt(-0.55, -1.2)
    level.button(0.45, -1.2, [("Laser", "LazerOn")], reach=0.3)
    level.laser(1.4, -1.2, 2.1, switched=True)
    level.car(-2.05, -1.2, 2.1, -1.2)
    save(level, n)
    return hump_lines(-1.15, [(-0.95, -0.15), (0.1, 0.8)], (0.8, 0.9, 1.0), (0.6, 0.75, 0.9))


def v_bridges(start, bottom, end, depths, spreads):
    """Bridges from `start` to `end` (world) that dip to `bottom`'s x, `depth` under it
    (`bottom` is the dip's deepest point when depth is 0), the dip `spread` wide."""
    out = []
    for depth in depths:
        for spread in spreads:
            low = (bottom[0], bottom[1] - depth)
            pts = [start, (bottom[0] - spread, (start[1] + low[1]) / 2 + 0.1), low,
                   (bottom[0] + spread, (end[1] + low[1]) / 2 + 0.1), end]
            out.append(("dip %.2f %.2f" % (depth, spread), search.polyline(pts, step=0.1)))
    return out


# A button on a pillar in the gap drops the spikes that hang low over the flag ledge, in the
# car's way. A bridge over the gap leaves them hanging; the line must dip onto the button on
# its way across, and the spikes break on the ledge before the car comes.
def spikes_button(n):
    level = kit.Level("Level %d" % n, "Drop the spikes before you pass")
    pit(level, -1.0, 1.0, -1.0, -1.0)
    level.ground(-0.3, 0.3, -1.58, name="Pillar")
    level.button(0.0, -1.45, [("Spikes", "DropSpikes")], reach=0.3)
    level.spikes(1.7, -0.35, on_button=True)
    level.car(-2.05, -1.0, 2.1, -1.0)
    save(level, n)
    return v_bridges((-1.35, -0.95), (0.0, -1.2), (1.3, -0.95), (0.0, 0.05, 0.1),
                     (0.55, 0.7, 0.85))


# A button on the landing ledge fires the cannon down the road at the car. Anything on the
# button fires it, a line too: the bridge must set the car down beyond it.
def cannon_button(n):
    level = kit.Level("Level %d" % n, "The button fires the cannon")
    pit(level, -1.1, 0.7, -1.0, -1.0)
    level.button(1.05, -1.0, [("Cannon/Barrel", "FireCannon")], reach=0.3)
    level.ground(2.25, 2.9, -0.8, name="Cannon Step")
    level.cannon(2.45, -0.8, 90, on_button=True)
    level.car(-2.05, -1.0, 1.85, -1.0)
    save(level, n)
    return arches([(-1.45, -0.95), (-1.3, -0.95)], [(1.55, -0.95), (1.65, -0.95)],
                  (0.5, 0.65, 0.8, 0.95, 1.1))


# The same trick with a barrel, for a car driving left: the barrel hangs in the road over a
# slot in the flag ledge, and the button on the pillar in the gap drops it into the slot, where
# it goes off far below the road (what is left of a barrel still blasts a car that touches it).
def tnt_drop(n):
    level = kit.Level("Level %d" % n, "Drop the barrel first")
    m = Mirror(level, True)
    m.ground(-2.9, -1.3, -1.0, name="Start Ledge")
    m.ground(-1.3, 0.9, FLOOR, name="Pit Floor")
    m.ground(0.9, 1.45, -1.0, name="Flag Ledge")
    m.ground(1.45, 2.05, FLOOR, name="Slot Floor")
    m.ground(2.05, 2.9, -1.0, name="Flag Road")
    m.ground(-0.45, 0.15, -1.58, name="Pillar")
    level.button(m.x(-0.15), -1.45, [("TNT", "DropBarrel")], reach=0.3)
    level.tnt(m.x(1.75), -0.95, drop=True)
    level.car(m.x(-2.05), -1.0, m.x(2.15), -1.0, reverted=True)
    save(level, n)
    out = []
    for start in (-1.65, -1.55):
        for end in (1.2, 1.3):
            for name, line in v_bridges((start, -0.95), (-0.15, -1.2), (end, -0.95),
                                        (0.0, 0.05, 0.1), (0.6, 0.75, 0.9)):
                out.append(("%s %.2f-%.2f" % (name, start, end),
                            [kit.px(*m.point(_world(p))) for p in line]))
    return out


# Buttons and gates again: the button on the pillar in the gap lifts the gate on the flag
# ledge; the bridge must dip onto it.
def gate_dip(n):
    level = kit.Level("Level %d" % n, "The gate opens from below")
    pit(level, -1.2, 0.9, -1.1, -0.9)
    level.ground(-0.45, 0.15, -1.63, name="Pillar")
    level.button(-0.15, -1.5, [("Gate", "DoLift")], reach=0.3)
    level.gate(1.6, -0.9, height=1.6, lift=1.5)
    level.car(-2.05, -1.1, 2.1, -0.9)
    save(level, n)
    out = []
    for start in (-1.55, -1.45):
        for end in (1.15, 1.25):
            for name, line in v_bridges((start, -1.05), (-0.15, -1.27), (end, -0.85),
                                        (0.0, 0.05, 0.1), (0.6, 0.75, 0.9)):
                out.append(("%s %.2f-%.2f" % (name, start, end), line))
    return out


# The cannon button beyond a laser: the arch clears the beam and sets the car down past the
# button.
def cannon_button_laser(n):
    level = kit.Level("Level %d" % n, "Over the beam, past the button")
    pit(level, -1.2, 0.6, -1.2, -0.9)
    level.laser(-0.3, FLOOR, 3.35)
    level.button(0.95, -0.9, [("Cannon/Barrel", "FireCannon")], reach=0.3)
    level.ground(2.25, 2.9, -0.7, name="Cannon Step")
    level.cannon(2.45, -0.7, 90, on_button=True)
    level.car(-2.05, -1.2, 1.85, -0.9)
    save(level, n)
    return arches([(-1.55, -1.15), (-1.45, -1.15)], [(1.45, -0.85), (1.55, -0.85)],
                  (0.45, 0.55, 0.65, 0.75, 0.85, 0.95))


# One press, two jobs: the button in the gap drops the barrel into its slot and lifts the gate
# beyond it.
def spikes_and_barrel(n):
    level = kit.Level("Level %d" % n, "One press, two jobs")
    level.ground(-2.9, -1.3, -0.9, name="Start Ledge")
    level.ground(-1.3, 0.5, FLOOR, name="Pit Floor")
    level.ground(0.5, 0.9, -1.0, name="Flag Ledge")
    level.ground(0.9, 1.5, FLOOR, name="Slot Floor")
    level.ground(1.5, 2.9, -1.0, name="Flag Road")
    level.ground(-0.65, -0.05, -1.68, name="Pillar")
    level.button(-0.35, -1.55, [("TNT", "DropBarrel"), ("Gate", "DoLift")], reach=0.3)
    level.tnt(1.2, -0.95, drop=True)
    level.gate(1.8, -1.0, height=1.6, lift=1.5)
    level.car(-2.05, -0.9, 2.1, -1.0)
    save(level, n)
    out = []
    for start in (-1.7, -1.6):
        for end in (0.7, 0.8):
            for name, line in v_bridges((start, -0.85), (-0.35, -1.3), (end, -0.95),
                                        (0.0, 0.05, 0.1), (0.55, 0.7, 0.85)):
                out.append(("%s %.2f-%.2f" % (name, start, end), line))
    return out


# The spikes button again, behind a laser: the line clears the beam, then dips onto the
# button so the spikes in the road fall before the car comes.
def spikes_button_laser(n):
    level = kit.Level("Level %d" % n, "Over the beam, down to the button")
    pit(level, -1.3, 1.0, -1.0, -1.0)
    level.laser(-0.7, FLOOR, 3.2)
    level.ground(0.05, 0.65, -1.58, name="Pillar")
    level.button(0.35, -1.45, [("Spikes", "DropSpikes")], reach=0.3)
    level.spikes(1.7, -0.35, on_button=True)
    level.car(-2.05, -1.0, 2.1, -1.0)
    save(level, n)
    out = []
    for lift in (0.45, 0.6, 0.75):
        for depth in (-1.2, -1.25):
            for start in (-1.7, -1.6):
                for end in (1.3, 1.4):
                    pts = [(start, -0.95), (-0.7, -0.95 + lift), (-0.05, (depth - 0.95 + lift) / 2),
                           (0.35, depth), (0.8, -1.05), (end, -0.95)]
                    out.append(("beam %.2f dip %.2f %.2f-%.2f" % (lift, depth, start, end),
                                search.polyline(pts, step=0.1)))
    return out


def _arch_points(a, b, lift, steps=10):
    return [(a[0] + (b[0] - a[0]) * i / steps,
             a[1] + (b[1] - a[1]) * i / steps + 4 * lift * (i / steps) * (1 - i / steps))
            for i in range(1, steps + 1)]


def _dense(points, step=0.1):
    return [_world(p) for p in search.polyline(points, step=step)]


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
    27: lambda n: crossing(n, "Spikes over a laser", start=-1.2, spikes=1.75, gap=(-1.1, 0.9)),
    28: lambda n: crossing(n, "Cannon over a laser", flag=-0.8, cannon=True, flag_x=1.6,
                           gap=(-1.0, 1.0),
                           hazard=("laser", 0.1, 0.4), lifts=(0.65, 0.8, 0.95, 1.1)),
    30: lambda n: island(n, "Two cars, two lasers", (("laser", 0.35), ("laser", 0.35)),
                         heights=(-0.8, -1.0), island_top=-1.1),
    34: lambda n: crossing(n, "The grey car drives right", hazard=("laser", -0.55, 0.4),
                           gap=(-1.3, 0.2), destroyer=(0.9, 1.5), flag_x=0.55, mirror=True),
    37: lambda n: crossing(n, "Left, down and short", start=-0.7, flag=-1.2, gap=(-1.0, 1.0),
                           hazard=("figure", 0.1, 0.3), spikes=1.8, mirror=True),
    41: lambda n: crossing(n, "A cannon on the left", cannon=True, flag_x=1.6, mirror=True,
                           hazard=("figure", -0.1, 0.35), lifts=(0.65, 0.8, 0.95, 1.1)),
    44: lambda n: crossing(n, "Grey car, tall man", start=-1.25, hazard=("figure", -0.55, 0.35),
                           gap=(-1.3, 0.2), destroyer=(0.9, 1.5), flag_x=0.55),
    47: lambda n: crossing(n, "A cannon up the hill", start=-1.3, flag=-0.7, cannon=True,
                           flag_x=1.6, gap=(-1.25, 0.9), hazard=("figure", -0.1, 0.35),
                           mirror=True,
                           lifts=(0.65, 0.8, 0.95, 1.1)),
    50: lambda n: crossing(n, "Up past the laser, stop short", start=-1.3, flag=-0.8,
                           gap=(-1.0, 1.0), hazard=("laser", 0.0, 0.4), spikes=1.8),
    53: tnt_spikes,
    56: lambda n: crossing(n, "Left, up and short", start=-1.3, flag=-0.8, gap=(-1.0, 1.0),
                           hazard=("laser", -0.1, 0.45), spikes=1.8, mirror=True),
    20: spikes_button,
    45: gate_dip,
    51: cannon_button_laser,
    58: spikes_and_barrel,
    57: spikes_button_laser,
    26: cannon_button,
    29: tnt_drop,
    59: lambda n: island(n, "Two men, two cars", (("figure", 0.4), ("figure", 0.45)),
                         heights=(-0.9, -1.0), island_top=-1.1),
}


# Levels written by hand: only their reference line is searched for.
HAND = {
    # Three cars, one button between the top ledges: a V onto it, unlike level 33's trough.
    39: lambda n: [(name, line) for start in (-1.45, -1.6) for end in (1.45, 1.6)
                   for name, line in v_bridges((start, 1.35), (0.0, 1.0), (end, 1.35),
                                               (0.0, 0.05, 0.1), (0.4, 0.55, 0.7))],
}


def candidates(number):
    return HAND[number](number) if number in HAND else LEVELS[number](number)


def make(number, data, want=40):
    wins = search.search(number, candidates(number), want=want)
    if not wins:
        print("level %d: NO WINNING LINE" % number, flush=True)
        return False
    name, line, report = sameness.pick(wins, data, ("levels", str(number)))
    report += "; %.0f px from %s" % sameness.nearest(line, data, ("levels", str(number)))
    data["levels"][str(number)] = line
    print("level %d: %s (%s) of %d found" % (number, name, report, len(wins)), flush=True)
    return True


def main(args):
    solutions.run(args, os.path.join(LEVELS_DIR, "solutions.json"), candidates, make)


if __name__ == "__main__":
    main(sys.argv[1:])
