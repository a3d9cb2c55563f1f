#!/usr/bin/env python3
"""Reads the pixels of the game's screenshots: play_pixels.py PICTURE QUERY ARGS... (any picture ImageMagick reads).

  count X Y W H R G B TOL   pixels of the rectangle within TOL of (R, G, B) in each channel
  reddish X Y W H           reddish pixels: thin red lines, smoothed over two rows, come half blended
  diskbottom                the bottom edge of the pale disk; -1 without
  diskmiddle                the middle between the side edges of the pale disk; -1 without
  ship                      pixels of the mother ship's colours (its green-blue hull, its rim gone dark, its
                            orange or pale eyes) away from the craft at the centre and the instruments;
                            0 while the altimeter reads below 9500
  standing                  drawn (not pale-sky) pixels in the 100 rows above the ground band (humans,
                            trees, buildings on the ground line), away from the craft at the centre
  height                    the craft's height read off the altimeter at x 635 (450 pixels per 10000 units
                            from y 475), or -1 when no bar shows
  pixel X Y                 the colour "R G B" of one pixel
  yellowdiff OTHER X Y W H  pixels of the rectangle that are pure yellow in one picture and not in the other
"""
import subprocess
import sys
def load(path):
    data = subprocess.run(["convert", path, "ppm:-"], capture_output=True, check=True).stdout
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace(): pos += 1
        start = pos
        while not data[pos:pos + 1].isspace(): pos += 1
        fields.append(data[start:pos])
    return int(fields[1]), int(fields[2]), data[pos + 1:]
w, h, px = load(sys.argv[1])
q, a = sys.argv[2], sys.argv[3:]
def rect(x, y, rw, rh):
    for j in range(int(y), int(y) + int(rh)):
        for i in range(int(x), int(x) + int(rw)):
            k = 3 * (j * w + i)
            yield i, j, px[k], px[k + 1], px[k + 2]
def altimeter():
    """The top row of the altimeter bar, 475 when it shows no bar."""
    top = [j for _, j, r, g, b in rect(635, 0, 1, h) if r - g > 30 and r - b > 15]
    return min(top + [475])
def near(r, g, b, c, t):
    return abs(r - c[0]) < t and abs(g - c[1]) < t and abs(b - c[2]) < t
if q == "count":
    c, t = [int(v) for v in a[4:7]], int(a[7])
    print(sum(1 for _, _, r, g, b in rect(*a[:4]) if near(r, g, b, c, t)))
elif q == "reddish":
    print(sum(1 for _, _, r, g, b in rect(*a[:4]) if r > g + 80 and r > b + 60))
elif q == "diskbottom":
    pts = [j for i, j, r, g, b in rect(0, 0, w, h) if near(r, g, b, (255, 255, 200), 10)]
    print(max(pts) if pts else -1)
elif q == "diskmiddle":
    pts = [i for i, j, r, g, b in rect(0, 0, w, h) if near(r, g, b, (255, 255, 200), 10)]
    print((min(pts) + max(pts)) // 2 if pts else -1)
elif q == "ship":
    # From 9500 up the pad lies out of view below, and nothing else outside the craft and the
    # instruments has these colours: the sky is blue, the stars pure yellow, the prompts red.
    # The dark rim counts only while the sky (the commonest colour) is still light enough to tell it from.
    eyes = [(252, 156, 56), (252, 255, 156)]
    row = [(r, g, b) for _, _, r, g, b in rect(0, h // 2, w, 1)]
    dark = max(max(row, key=row.count)) >= 40
    print(0 if altimeter() > 475 - 9500 * 450 // 10000 else sum(1 for i, j, r, g, b in rect(0, 70, w, h - 70)
              if not (i > 625 or (i < 80 and j > 400) or (180 < i < 460 and 110 < j < 300))
              and ((r < 40 and g > 60 and 0.3 * g < b < 0.9 * g) or (dark and max(r, g, b) < 30)
                   or any(near(r, g, b, c, 40) for c in eyes))))
elif q == "standing":
    rows = [j for j in range(h) if sum(1 for _, _, r, g, b in rect(0, j, w, 1) if max(r, g, b) < 30) > 600]
    if not rows: print(0)
    else:
        top = min(rows)
        print(sum(1 for i, _, r, g, b in rect(0, max(top - 100, 0), w, min(top, 100))
                  if not 230 < i < 410 and not (r > 170 and g > 170 and b > 215)))
elif q == "height":
    top = altimeter()
    print(-1 if top >= 475 else int((475 - top) * 10000 / 450))
elif q == "pixel":
    k = 3 * (int(a[1]) * w + int(a[0]))
    print(px[k], px[k + 1], px[k + 2])
elif q == "yellowdiff":
    _, _, other = load(a[0])
    n = 0
    for i, j, r, g, b in rect(*a[1:5]):
        k = 3 * (j * w + i)
        n += (r > 200 and g > 200 and b < 80) != (other[k] > 200 and other[k + 1] > 200 and other[k + 2] < 80)
    print(n)
