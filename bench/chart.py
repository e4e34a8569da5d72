"""Draws the doll-count scaling of bench_gameplay's BM_Dolls as a small PNG bar chart, with no library.

For 1, 10 and 50 dolls, two bars per frame: Box2D's steps (blue) and the rest of the frame, our layer and
the game's scripts (orange), in microseconds, each labelled with its value; under each pair, the number of
dolls. The bars are scaled to the tallest.
Usage: chart.py <bench_gameplay.json> <out.png>
"""
import json
import struct
import sys
import zlib

# 3 x 5 digits, rows top to bottom, bits left to right.
DIGITS = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "111", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "010", "010", "010"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
}
WIDTH, HEIGHT, SCALE = 480, 300, 3
BOX2D, REST, INK, PAPER = (52, 101, 164), (245, 121, 0), (40, 40, 40), (255, 255, 255)


def main():
    with open(sys.argv[1]) as f:
        runs = [b for b in json.load(f)["benchmarks"] if b["name"].startswith("BM_Dolls")]
    pixels = [[PAPER] * WIDTH for _ in range(HEIGHT)]

    def rect(x0, y0, x1, y1, color):
        for y in range(max(0, y0), min(HEIGHT, y1)):
            for x in range(max(0, x0), min(WIDTH, x1)):
                pixels[y][x] = color

    def text(x, y, value):
        for ch in value:
            for r, bits in enumerate(DIGITS[ch]):
                for c, bit in enumerate(bits):
                    if bit == "1":
                        rect(x + c * SCALE, y + r * SCALE, x + (c + 1) * SCALE, y + (r + 1) * SCALE, INK)
            x += 4 * SCALE

    base, top = HEIGHT - 40, 30
    tallest = max(max(b["box2d_us"], b["rest_us"]) for b in runs)
    rect(20, base, WIDTH - 20, base + 2, INK)
    slot = (WIDTH - 40) // len(runs)
    for i, b in enumerate(runs):
        x = 20 + i * slot + slot // 2 - 50
        for j, (value, color) in enumerate(((b["box2d_us"], BOX2D), (b["rest_us"], REST))):
            h = int((base - top) * value / tallest)
            rect(x + j * 52, base - h, x + j * 52 + 44, base, color)
            text(x + j * 52, base - h - 6 * SCALE, str(round(value)))
        text(x + 40, base + 10, b["name"].split("/")[1])

    raw = b"".join(b"\0" + bytes(v for px in line for v in px) for line in pixels)
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(sys.argv[2], "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
