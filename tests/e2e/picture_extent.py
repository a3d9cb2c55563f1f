#!/usr/bin/env python3
"""Measures where things lie in a screenshot: the extent of everything not black, of the title lettering, of the bars.

picture_extent.py FILE.png [X0 X1]
Prints one line of key=value pairs:
  width, height      the screenshot's size;
  lit=x0,y0,x1,y1    the smallest box holding every pixel that is not black (inclusive edges, or "none");
  letters=x0,y0,x1,y1  the same for the title's lettering: strong blue, in the screen's top third;
  outside=N          with X0 X1 given: how many pixels left of X0 or right of X1 are not black.
"""
import subprocess
import sys


def main():
    path = sys.argv[1]
    size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True, check=True)
    w, h = map(int, size.stdout.split())
    raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True, check=True).stdout
    lit = [w, h, -1, -1]
    letters = [w, h, -1, -1]
    x0 = x1 = None
    if len(sys.argv) >= 4:
        x0, x1 = int(sys.argv[2]), int(sys.argv[3])
    outside = 0
    for y in range(h):
        row = raw[3 * w * y: 3 * w * (y + 1)]
        for x in range(w):
            r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
            if r + g + b <= 24:
                continue
            if x0 is not None and (x < x0 or x > x1):
                outside += 1
            lit = [min(lit[0], x), min(lit[1], y), max(lit[2], x), max(lit[3], y)]
            if y < h // 3 and b >= 120 and r < 90 and g < 90:
                letters = [min(letters[0], x), min(letters[1], y), max(letters[2], x), max(letters[3], y)]
    box = lambda b: "none" if b[2] < 0 else ",".join(map(str, b))
    line = f"width={w} height={h} lit={box(lit)} letters={box(letters)}"
    if x0 is not None:
        line += f" outside={outside}"
    print(line)


if __name__ == "__main__":
    main()
