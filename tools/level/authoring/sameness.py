"""The validator's same-solution measure, for picking a reference line unlike the others:
lines drawn in about the same place (centres within a unit), resampled evenly along their
length, centres put together, the largest gap between matching points, the lower of both
drawing directions (canvas pixels)."""
import math

SAME = 20.0
SAMPLES = 33


def _resampled(line):
    out = _spaced(line)
    cx = sum(p[0] for p in out) / SAMPLES
    cy = sum(p[1] for p in out) / SAMPLES
    return [(x - cx, y - cy) for x, y in out]


def _spaced(line):
    along = [0.0]
    for (x0, y0), (x1, y1) in zip(line, line[1:]):
        along.append(along[-1] + math.hypot(x1 - x0, y1 - y0))
    out, seg = [], 0
    for k in range(SAMPLES):
        at = along[-1] * k / (SAMPLES - 1)
        while seg + 2 < len(line) and along[seg + 1] < at:
            seg += 1
        nxt = min(seg + 1, len(line) - 1)
        span = along[nxt] - along[seg]
        t = min(max((at - along[seg]) / span, 0.0), 1.0) if span > 0 else 0.0
        out.append((line[seg][0] + (line[nxt][0] - line[seg][0]) * t,
                    line[seg][1] + (line[nxt][1] - line[seg][1]) * t))
    return out


PLACE = 192.0


def _centre(line):
    pts = _spaced(line)
    return (sum(p[0] for p in pts) / SAMPLES, sum(p[1] for p in pts) / SAMPLES)


def distance(a, b):
    """The shifted distance, or no match at all when the lines lie more than a unit apart."""
    ca, cb = _centre(a), _centre(b)
    if math.hypot(ca[0] - cb[0], ca[1] - cb[1]) > PLACE:
        return 1e9
    return shifted(a, b)


def shifted(a, b):
    ra, rb = _resampled(a), _resampled(b)
    fwd = max(math.hypot(p[0] - q[0], p[1] - q[1]) for p, q in zip(ra, rb))
    back = max(math.hypot(p[0] - q[0], p[1] - q[1]) for p, q in zip(ra, reversed(rb)))
    return min(fwd, back)


def nearest(line, data, key):
    """The smallest distance from `line` to every other level's reference line, and whose."""
    best = (1e9, None)
    for series in ("levels", "bonus"):
        for k, other in data[series].items():
            if (series, k) == key:
                continue
            d = distance(line, other)
            if d < best[0]:
                best = (d, "%s %s" % (series, k))
    return best


def pick(wins, data, key, margin=8.0):
    """The winning (name, line, report) to keep: the middle one of those clearly unlike every
    other level's line, else the one least like them."""
    scored = [(nearest(w[1], data, key)[0], w) for w in wins]
    clear = [w for d, w in scored if d > SAME + margin]
    if clear:
        return clear[len(clear) // 2]
    return max(scored, key=lambda s: s[0])[1]
