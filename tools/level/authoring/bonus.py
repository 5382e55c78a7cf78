"""The bonus levels: each one asks something of the line that the course does not.

`BONUS[n]` writes bonus level n and returns the candidate lines (name, canvas points) worth
trying as its reference line. `python3 bonus.py N ...` writes those levels and stores the
middle one of the winning candidates in solutions.json (`--build` writes the files only).
Needs a built build/tools/inkway-level.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402
import search  # noqa: E402
import solutions  # noqa: E402
import traps  # noqa: E402

LEVELS_DIR = os.path.join(search.ROOT, "assets", "levels")


def save(level, number):
    level.write(os.path.join(LEVELS_DIR, "bonus_%d.json" % number))


def flat(y, left, right, step=0.1):
    return search.polyline([(left, y), (right, y)], step=step)


def rope(level, x, bottom, top=2.9):
    """A rope a hanging thing seems to hang from (drawn only)."""
    level.add({"name": level._unique("Rope"),
               "transform": {"position": [x, round((bottom + top) / 2, 3)]},
               "children": [{"name": "Art", "transform": {"scale": [0.05, round(top - bottom, 3)]},
                             "components": [{"type": "SpriteRenderer", "sprite": "ground",
                                             "sortingOrder": 1, "color": "#6B4A2B"}]}]})


# A barrel of TNT hangs over a hole in the roof of a tunnel; the button in the tunnel drops it
# when the car drives over. The line must be a lid over the hole that holds the barrel, and
# fit between the men standing on the roof. No line may be drawn in the tunnel, and one
# drawn under the road falls away.
def lid(n):
    level = kit.Level("Bonus %d" % n, "Bonus: put a lid on it", bonus=True)
    road, roof = -1.4, 0.35
    level.ground(-2.9, 2.9, road, road - 0.35, name="Road")
    level.ground(-2.9, 2.9, -4.3, name="Ground")
    level.no_draw(-2.9, 2.9, 0.05, road - 0.35, name="Red Tunnel")
    level.ground(-2.9, -1.45, roof, 0.05, name="Roof")
    level.ground(-0.3, 2.9, roof, 0.05, name="Roof")
    level.button(-0.95, road, [("TNT", "DropBarrel")])
    rope(level, -0.87, 1.95)
    level.tnt(-0.87, 1.27, radius=2.0, drop=True)
    level.figure(-2.05, roof)
    level.figure(0.3, roof)
    level.car(-2.05, road, 2.1, road)
    save(level, n)
    out = []
    for left in (-1.75, -1.65):
        for right in (-0.05, 0.05):
            out.append(("lid %.2f %.2f" % (left, right), flat(roof + 0.08, left, right)))
    return out


# The car hangs from a rope over a pit and falls the moment the line is finished, onto the
# man below unless the line catches it. The line must lie under the car and carry it over a
# second, taller man to the flag: one dropped flat lands on his head.
def catch(n, hang=1.3, car_x=-1.75, ledges=(-2.2, 1.1), top=-1.0, tall=(-0.35, 0.45)):
    level = kit.Level("Bonus %d" % n, "Bonus: catch the falling car", bonus=True)
    left, right = ledges
    level.ground(-2.9, left, top, name="Left Ledge")
    level.ground(left, right, -3.9, name="Pit Floor")
    level.ground(right, 2.9, top, name="Flag Ledge")
    level.figure(car_x, -3.9)
    x, head = tall
    feet = round(top + head - 0.98, 3)
    level.ground(x - 0.2, x + 0.2, feet, name="Pillar")
    level.figure(x, feet)
    rope(level, car_x, hang + 0.72)
    level.car(car_x, hang, 2.1, top)
    save(level, n)
    out = []
    for lift in (0.9, 1.1, 1.3, 1.5):
        for a in (left - 0.35, left - 0.15):
            for b in (right + 0.2, right + 0.45):
                out.append(("arch %.2f %.2f %.2f" % (lift, a, b),
                            search.arch((a, top + 0.05), (b, top + 0.05), lift)))
    return out


# No line may be drawn near the road: the bridge over the gap must be drawn higher up and
# dropped through the slot between two shelves, short enough to fall through and long enough
# to span the gap. A longer line lands on the men standing at the slot's edges.
def slot(n, road=-1.6, gap=(0.3, 1.4), shelves=(-0.05, 1.7), shelf=0.5, men=(-0.35, 2.0)):
    level = kit.Level("Bonus %d" % n, "Bonus: drop it through the slot", bonus=True)
    a, b = gap
    level.ground(-2.9, a, road, road - 0.35, name="Road")
    level.ground(b, 2.9, road, road - 0.35, name="Road")
    level.ground(-2.9, 2.9, -4.3, name="Ground")
    left, right = shelves
    level.ground(-2.9, left, shelf, shelf - 0.3, name="Shelf")
    level.ground(right, 2.9, shelf, shelf - 0.3, name="Shelf")
    level.no_draw(-2.9, 2.9, shelf - 0.3, road - 0.35, name="Red Zone")
    for x in men:
        level.figure(x, shelf)
    level.car(-2.05, road, 1.9, road)
    save(level, n)
    out = []
    for length in (1.4, 1.5, 1.6):
        for y in (shelf + 0.3, shelf + 0.6):
            for dx in (-0.1, 0.0, 0.1):
                c = (left + right) / 2 + dx
                out.append(("drop %.2f %.2f %.2f" % (length, y, dx),
                            flat(y, c - length / 2, c + length / 2)))
    return out


# Two cars, and the line is for the first: a road over the barrel on the upper road. Only the
# first car can press the button beyond the barrel, and the button lifts the gate that holds
# the second car on the lower road.
def chain(n, upper=0.6, lower=-2.2, barrel=-0.45, button=1.35, gate=0.05):
    level = kit.Level("Bonus %d" % n, "Bonus: open the gate for the green car", bonus=True)
    level.ground(-2.9, 2.9, upper, upper - 0.3, name="Upper Road")
    level.ground(-2.9, 2.9, lower, name="Lower Road")
    # A small barrel, so a road over it still has room for gentle ramps.
    keg = level.tnt(barrel, upper)
    keg["transform"] = {"position": [barrel, round(upper + 0.34 * 0.8, 3)], "scale": [0.8, 0.8]}
    level.button(button, upper, [("Gate", "DoLift")])
    level.gate(gate, lower, height=1.1, lift=1.0)
    level.car(-2.05, upper, 1.9, upper)
    level.car(-2.05, lower, 1.9, lower, kind="GREENCAR")
    save(level, n)
    return traps.hump_lines(upper + 0.05, [(barrel - 0.35, barrel + 0.35)], (0.65, 0.75, 0.85),
                            (0.7, 0.8, 0.9))


# Two cars hang over two pits and drive at each other, to flags on the island between the
# pits: one line must catch both and carry each over the tall man in its pit.
def catch_meet(n, top=-1.0, island=0.4, sides=2.45, hang=(1.2, 1.5), car_x=1.6,
               tall=(0.95, 0.55)):
    level = kit.Level("Bonus %d" % n, "Bonus: catch them, bring them together", bonus=True)
    level.ground(-2.9, -sides, top, name="Left Ledge")
    level.ground(-sides, sides, -3.9, name="Pit Floor")
    level.ground(-island, island, top, name="Island")
    level.ground(sides, 2.9, top, name="Right Ledge")
    x, head = tall
    feet = round(top + head - 0.98, 3)
    for side in (-1, 1):
        level.ground(side * x - 0.2, side * x + 0.2, feet, name="Pillar")
        level.figure(side * x, feet)
        level.figure(side * car_x, -3.9)
    for side, y, flag in ((-1, hang[0], -0.5), (1, hang[1], 0.2)):
        rope(level, side * car_x, y + 0.72)
        level.car(side * car_x, y, flag, top, reverted=side > 0,
                  kind="GREENCAR" if side > 0 else "REDCAR")
    save(level, n)
    out = []
    for lift in (0.75, 0.9, 1.05, 1.2):
        for reach in (sides + 0.15, sides + 0.3):
            left = search.arch((-reach, top + 0.05), (-0.1, top + 0.05), lift)
            right = search.arch((0.1, top + 0.05), (reach, top + 0.05), lift)
            out.append(("two arches %.2f %.2f" % (lift, reach), left + right))
    return out


# No line may be drawn over the gap, so no bridge: the line must be a ramp at the end of the
# ledge that throws the car across, over the man, to the lower flag ledge. A car that only
# drives off the ledge falls short.
def jump(n, start=0.0, flag=-1.3, gap=(-0.8, 1.35), man=0.55):
    level = kit.Level("Bonus %d" % n, "Bonus: make it jump", bonus=True)
    a, b = gap
    level.ground(-2.9, a, start, name="Start Ledge")
    level.ground(a, b, -3.9, name="Pit Floor")
    level.ground(b, 2.9, flag, name="Flag Ledge")
    level.figure(man, -3.9)
    level.no_draw(a + 0.05, b, 2.95, flag + 0.2, name="Red Sky")
    level.car(-2.05, start, 1.9, flag)
    save(level, n)
    out = []
    for length in (0.9, 1.2, 1.5):
        for rise in (0.45, 0.6, 0.8, 1.0):
            x0 = a - 0.1 - length
            pts = [(x0 - 0.3, start + 0.05)]
            for k in range(1, 11):
                t = k / 10.0
                pts.append((x0 + length * t, start + 0.05 + rise * t * t))
            out.append(("kicker %.2f %.2f" % (length, rise), search.polyline(pts, step=0.1)))
    return out


BONUS = {
    1: lid,
    2: catch,
    3: slot,
    4: chain,
    5: catch_meet,
    6: jump,
}


def make(number, data, want=5):
    wins = search.search(number, BONUS[number](number), bonus=True, want=want)
    if not wins:
        print("bonus %d: NO WINNING LINE" % number, flush=True)
        return False
    name, line, report = wins[len(wins) // 2]
    data["bonus"][str(number)] = line
    print("bonus %d: %s (%s) of %d found" % (number, name, report, len(wins)), flush=True)
    return True


def main(args):
    solutions.run(args, os.path.join(LEVELS_DIR, "solutions.json"), lambda n: BONUS[n](n), make)


if __name__ == "__main__":
    main(sys.argv[1:])
