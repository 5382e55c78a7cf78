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
