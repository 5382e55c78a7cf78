"""The gap levels of the course (the trap levels are in traps.py, the bonus levels in
bonus.py). `python3 course.py [N ...]` writes their level files and finds each one a reference
line (an arch that wins with the car upright), stored in solutions.json.
Needs a built build/tools/inkway-level."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import gaps  # noqa: E402
import sameness  # noqa: E402
import search  # noqa: E402
import solutions  # noqa: E402

row = gaps.row
C = None  # a figure in the middle of the gap

COURSE = {
    1: row("Draw a bridge over his head", -1.0, -1.0, (-1.1, 1.1), figures=((C, 0.1),)),
    2: row("Over him and down", -0.7, -1.1, (-0.9, 0.9), figures=((0.0, 0.1),)),
    3: row("Lines stop at red zones", -1.0, -1.0, (-1.35, 1.35), figures=((C, 0.1),),
           sky=(-1.2, 1.2, 1.6)),
    4: row("He stands off centre", -1.0, -1.0, (-1.2, 1.3), figures=((-0.45, 0.3),)),
    5: row("A little higher this time", -1.4, -0.9, (-1.1, 1.1)),
    6: row("Step down", -0.7, -1.1, (-1.1, 1.0), figures=((-0.2, 0.35),)),
    7: row("Two of them", -0.9, -0.9, (-1.25, 1.3), figures=((-0.6, 0.3), (0.6, 0.3))),
    8: row("Wide, tall and red", -1.0, -1.0, (-1.3, 1.6), figures=((-0.5, 0.45), (0.8, 0.35)),
            sky=(-0.4, 1.3, 1.45)),
    9: row("Take a breath", -0.5, -0.5, (-1.0, 1.0), figures=((C, 0.2),)),
    10: row("Breathe in", -0.7, -0.9, (-0.9, 0.9), figures=((C, 0.25),)),
    13: row("Red sky: no drawing up there", -1.2, -1.2, (-1.3, 1.0), sky=(-0.9, 0.6, 1.3)),
    15: row("A tall one", -1.2, -1.0, (-1.0, 1.0), figures=((C, 0.5),)),
    18: row("Steep climb", -1.6, -1.0, (-1.0, 1.3), figures=((0.3, 0.3),)),
    25: row("Uphill under a saw", -1.5, -0.8, (-1.0, 1.3), figures=((0.2, 0.35),),
            saw=(0.3, 1.95)),
    32: row("Down past two", -0.7, -1.1, (-1.2, 1.2), figures=((-0.5, 0.35), (0.5, 0.3))),
    35: row("Down under the saw", -0.8, -1.1, (-1.0, 1.1), figures=((0.0, 0.35),),
            saw=(0.0, 2.0)),
    36: row("Down to the flag", -0.7, -1.1, (-1.2, 1.0), figures=((0.1, 0.3),)),
    38: row("Four in the gap", -1.0, -1.0, (-1.3, 1.6),
            figures=((-0.9, 0.3), (-0.2, 0.4), (0.5, 0.4), (1.2, 0.3))),
    40: row("Forty arches", -1.2, -0.9, (-1.3, 1.6), figures=((-0.5, 0.4), (0.8, 0.35)),
            saw=(0.3, 2.1)),
    42: row("Tall twins under a saw", -1.0, -1.25, (-1.25, 1.3),
            figures=((-0.6, 0.4), (0.6, 0.4)), saw=(0.0, 2.05)),
    43: row("Lean to the left", -1.2, -1.0, (-1.2, 1.3), figures=((-0.5, 0.35),),
            saw=(0.5, 2.05)),
    46: row("Three tall ones", -0.9, -0.9, (-1.3, 1.4),
            figures=((-0.75, 0.45), (0.05, 0.55), (0.85, 0.45))),
    48: row("Short and tall", -1.0, -1.0, (-1.25, 1.3), figures=((-0.55, 0.2), (0.55, 0.5))),
    49: row("Climb past two", -1.3, -0.9, (-1.1, 1.3), figures=((-0.45, 0.25), (0.55, 0.3))),
    52: row("Two under the saw", -0.7, -1.1, (-1.0, 1.3), figures=((-0.45, 0.3), (0.6, 0.3)),
            saw=(0.0, 2.0)),
    54: row("Tall man, low saw", -1.0, -1.0, (-1.0, 1.0), figures=((C, 0.45),), saw=(0.0, 1.95)),
    55: row("Three and a red sky", -0.9, -0.9, (-1.3, 1.4),
            figures=((-0.75, 0.3), (0.05, 0.4), (0.85, 0.3)), sky=(-0.8, 0.9, 1.35)),
    60: row("The final arch", -1.0, -0.8, (-1.3, 1.6), figures=((-0.5, 0.4), (0.8, 0.35)),
            saw=(0.3, 2.1), sky=(-1.2, -0.4, 1.85)),
}


def make(number, layout, bonus, data):
    gaps.build(number, layout, bonus)
    wins = search.search(number, gaps.candidates(layout), bonus=bonus, want=40)
    label = ("bonus %d" if bonus else "level %d") % number
    if not wins:
        print(label + ": NO WINNING ARCH", flush=True)
        return False
    key = ("bonus" if bonus else "levels", str(number))
    name, line, report = sameness.pick(wins, data, key)
    report += "; %.0f px from %s" % sameness.nearest(line, data, key)
    data["bonus" if bonus else "levels"][str(number)] = line
    print("%s: %s (%s) of %d found" % (label, name, report, len(wins)), flush=True)
    return True


def main(args):
    path = os.path.join(gaps.LEVELS_DIR, "solutions.json")
    data = solutions.load(path)
    wanted = [a for a in args]
    for number, layout in COURSE.items():
        if wanted and str(number) not in wanted:
            continue
        make(number, layout, False, data)
        solutions.save(path, data)


if __name__ == "__main__":
    main(sys.argv[1:])
