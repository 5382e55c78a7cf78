"""Draws `inkway-level difficulty` output (read from stdin) as an SVG bar chart: the share of
perturbed reference lines that win, per level, with the average of each block of ten."""
import re
import sys

rows = []
for line in sys.stdin:
    m = re.match(r"level (\d+): (\d+) of (\d+) win", line)
    if m:
        rows.append((int(m.group(1)), int(m.group(2)) / max(1, int(m.group(3)))))
W, H, pad = 900, 320, 40
bar = (W - 2 * pad) / max(1, len(rows))
out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" font-family="sans-serif" '
       'font-size="12">' % (W, H), '<rect width="100%" height="100%" fill="white"/>']
for frac in (0, 0.25, 0.5, 0.75, 1.0):
    y = H - pad - frac * (H - 2 * pad)
    out.append('<line x1="%d" x2="%d" y1="%.1f" y2="%.1f" stroke="#ddd"/>' % (pad, W - pad, y, y))
    out.append('<text x="4" y="%.1f">%d %%</text>' % (y + 4, frac * 100))
for i, (n, share) in enumerate(rows):
    x = pad + i * bar
    h = share * (H - 2 * pad)
    out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="#e0408a"/>'
               % (x + 1, H - pad - h, bar - 2, h))
    if n % 10 == 1:
        out.append('<text x="%.1f" y="%d">%d</text>' % (x, H - pad + 16, n))
blocks = {}
for n, share in rows:
    blocks.setdefault((n - 1) // 10, []).append(share)
for b, shares in blocks.items():
    avg = sum(shares) / len(shares)
    first = next(i for i, (n, _) in enumerate(rows) if (n - 1) // 10 == b)
    x0, x1 = pad + first * bar, pad + (first + len(shares)) * bar
    y = H - pad - avg * (H - 2 * pad)
    out.append('<line x1="%.1f" x2="%.1f" y1="%.1f" y2="%.1f" stroke="#2060c0" stroke-width="3"/>'
               % (x0, x1, y, y))
out.append('<text x="%d" y="20" font-size="14">Share of perturbed reference lines that win, '
           'per level (blue: average of each ten)</text>' % pad)
out.append("</svg>")
print("\n".join(out))
