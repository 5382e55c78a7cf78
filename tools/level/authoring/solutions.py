"""Reads and writes assets/levels/solutions.json in its one-line-per-level layout."""
import json


def load(path):
    with open(path) as f:
        return json.load(f)


def save(path, data):
    def series(name):
        rows = sorted(data[name].items(), key=lambda kv: int(kv[0]))
        body = ",\n".join(
            '    "%s": [%s]' % (k, ", ".join("[%.1f, %.1f]" % (x, y) for x, y in pts))
            for k, pts in rows)
        return '  "%s": {\n%s\n  }' % (name, body)

    with open(path, "w") as f:
        f.write("{\n" + series("levels") + ",\n" + series("bonus") + "\n}\n")


def run(args, path, build, make):
    """The authoring scripts' command line: for each level number given, build the level and
    search its reference line (saving solutions.json after each), or with --build only write
    the level file."""
    data = load(path)
    build_only = "--build" in args
    for a in args:
        if a.startswith("-"):
            continue
        if build_only:
            build(int(a))
            continue
        make(int(a), data)
        save(path, data)
