#!/usr/bin/env python3
"""Draws the difficulty curve of the Parking levels from autoplay output.

    parkora --headless --autoplay parking:1-180 --jobs 4 > after.jsonl
    tools/difficulty_curve.py --png docs/difficulty.png before.jsonl after.jsonl

Each file holds the JSON lines of one autoplay run; every won level line carries its
"difficulty". The first file draws grey, the last one orange. Prints a Markdown table of the
curve by blocks of ten levels. Needs nothing beyond Python's standard library.
"""
import argparse
import json
import struct
import sys
import zlib

WIDTH, HEIGHT = 900, 360
LEFT, RIGHT, TOP, BOTTOM = 40, 12, 12, 28
EARLIER_COLOUR, LAST_COLOUR = (160, 160, 160), (235, 120, 20)

# 3x5 digits for the axis labels, one string of rows per digit.
DIGITS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
    "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
    "8": "111101111101111", "9": "111101111001111",
}


def read_scores(path):
    """{level: difficulty} of the won levels of one autoplay output."""
    scores = {}
    with open(path, encoding="utf-8") as f:
        for text in f:
            try:
                line = json.loads(text)
            except ValueError:
                continue
            if isinstance(line, dict) and "difficulty" in line:
                scores[line["level"]] = line["difficulty"]
    if not scores:
        sys.exit(f"{path}: no line with a difficulty (is it the output of --autoplay parking:...?)")
    return scores


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray([255, 255, 255] * width * height)

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 3
            self.pixels[i:i + 3] = bytes(colour)

    def line(self, x0, y0, x1, y1, colour, thick=1):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for k in range(steps + 1):
            x = round(x0 + (x1 - x0) * k / steps)
            y = round(y0 + (y1 - y0) * k / steps)
            for dx in range(thick):
                for dy in range(thick):
                    self.dot(x + dx, y + dy, colour)

    def number(self, x, y, text, colour=(60, 60, 60), scale=2):
        for c in text:
            rows = DIGITS[c]
            for r in range(5):
                for col in range(3):
                    if rows[r * 3 + col] == "1":
                        for dx in range(scale):
                            for dy in range(scale):
                                self.dot(x + col * scale + dx, y + r * scale + dy, colour)
            x += 4 * scale

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.pixels[y * self.width * 3:(y + 1) * self.width * 3])
                       for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def plot(curves, last_level):
    c = Canvas(WIDTH, HEIGHT)
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM
    x_of = lambda level: LEFT + round((level - 1) * plot_w / max(1, last_level - 1))
    y_of = lambda score: TOP + plot_h - round(score * plot_h / 100.0)
    for score in range(0, 101, 20):
        c.line(LEFT, y_of(score), WIDTH - RIGHT, y_of(score), (225, 225, 225))
        c.number(4, y_of(score) - 5, str(score))
    for level in [1] + list(range(20, last_level + 1, 20)):
        c.line(x_of(level), TOP, x_of(level), TOP + plot_h, (235, 235, 235))
        c.number(x_of(level) - 4 * len(str(level)), HEIGHT - BOTTOM + 8, str(level))
    c.line(LEFT, TOP + plot_h, WIDTH - RIGHT, TOP + plot_h, (90, 90, 90))
    c.line(LEFT, TOP, LEFT, TOP + plot_h, (90, 90, 90))
    for index, scores in enumerate(curves):
        colour = LAST_COLOUR if index == len(curves) - 1 else EARLIER_COLOUR
        levels = sorted(scores)
        for a, b in zip(levels, levels[1:]):
            c.line(x_of(a), y_of(scores[a]), x_of(b), y_of(scores[b]), colour, 2)
    return c.png()


def table(names, curves, last_level):
    head = "| levels | " + " | ".join(f"{n} mean | {n} min–max" for n in names) + " |"
    rows = [head, "|" + "---|" * (1 + 2 * len(names))]
    for first in range(1, last_level + 1, 10):
        last = min(first + 9, last_level)
        cells = []
        for scores in curves:
            block = [scores[n] for n in range(first, last + 1) if n in scores]
            cells.append(f"{sum(block) / len(block):.1f} | {min(block):.0f}–{max(block):.0f}" if block else "– | –")
        rows.append(f"| {first}–{last} | " + " | ".join(cells) + " |")
    return "\n".join(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("runs", nargs="+", help="autoplay outputs, oldest first")
    parser.add_argument("--png", help="where to write the plot")
    parser.add_argument("--names", help="comma-separated names of the runs for the table (default: file names)")
    args = parser.parse_args()
    curves = [read_scores(p) for p in args.runs]
    names = args.names.split(",") if args.names else args.runs
    if len(names) != len(curves):
        sys.exit(f"--names gives {len(names)} names for {len(curves)} runs")
    last_level = max(max(s) for s in curves)
    if args.png:
        with open(args.png, "wb") as f:
            f.write(plot(curves, last_level))
    print(table(names, curves, last_level))


if __name__ == "__main__":
    main()
