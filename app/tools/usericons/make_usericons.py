#!/usr/bin/env python3
"""Draws the preset avatars and their frames (assets/Sprites/UserIcons/), and the leaderboard's
medals and badge (assets/Sprites/rank/), as PNG files.

Pure standard library: each picture is a function of the pixel position, sampled 4x4 per
pixel for smooth edges. Run from the repository root: app/tools/usericons/make_usericons.py
"""
import math
import os
import struct
import zlib

SPRITES = os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets", "Sprites")
OUT = os.path.join(SPRITES, "UserIcons")
RANK = os.path.join(SPRITES, "rank")


def write_png(path, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(4):
                for sx in range(4):
                    r, g, b, a = pixel((x + (sx + 0.5) / 4) / w, (y + (sy + 0.5) / 4) / h)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / 16
            if a > 0:
                rows += bytes([round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(a * 255)])
            else:
                rows += bytes([0, 0, 0, 0])

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def hexrgb(s):
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))


# Background, skin, hair and shirt of each preset.
AVATARS = {
    "1": ("7CC8FF", "F6D2B0", "5A3A22", "3D8BFF"),
    "2": ("FFB648", "E8B48C", "2B2B2B", "E2553F"),
    "3": ("8FD694", "F6D2B0", "C0702A", "2E9E57"),
    "4": ("C7A4F2", "C58C64", "1E1E1E", "7B4FD0"),
    "5": ("FF9EB5", "F6D2B0", "E8C04A", "D04F7B"),
    "6": ("9EE6E0", "8E5C3E", "3A2414", "1E8A84"),
}


def avatar(colours, long_hair):
    bg, skin, hair, shirt = (hexrgb(c) for c in colours)

    def px(u, v):
        dx, dy = u - 0.5, v - 0.5
        if dx * dx + dy * dy > 0.25:
            return (0, 0, 0, 0)
        # shoulders
        sx, sy = (u - 0.5) / 0.36, (v - 1.02) / 0.36
        if sx * sx + sy * sy < 1 and v > 0.7:
            return (*shirt, 1)
        hx, hy = (u - 0.5) / 0.19, (v - 0.45) / 0.22
        head = hx * hx + hy * hy
        # hair: a cap over the top of the head, longer at the sides for some
        cx, cy = (u - 0.5) / 0.215, (v - 0.41) / 0.22
        cap = cx * cx + cy * cy < 1 and (v < 0.38 or (long_hair and abs(u - 0.5) > 0.15 and v < 0.62))
        if cap and head >= 0.7 or (cap and v < 0.34):
            return (*hair, 1)
        if head < 1:
            # eyes and smile
            for ex in (0.43, 0.57):
                if (u - ex) ** 2 + (v - 0.45) ** 2 < 0.0004:
                    return (40, 40, 40, 1)
            r = math.hypot(u - 0.5, v - 0.47)
            if 0.075 < r < 0.088 and v > 0.52:
                return (170, 80, 70, 1)
            return (*skin, 1)
        if 0.6 < v < 0.75 and abs(u - 0.5) < 0.06:
            return (*skin, 1)
        return (*bg, 1)

    return px


def ring(colour, width):
    c = hexrgb(colour)

    def px(u, v):
        r = math.hypot(u - 0.5, v - 0.5)
        return (*c, 1) if 0.5 - width <= r <= 0.5 else (0, 0, 0, 0)

    return px


def medal(face, rim, place):
    f, r = hexrgb(face), hexrgb(rim)
    ribbon = hexrgb("3D8BFF") if place != 2 else hexrgb("E2553F")

    def px(u, v):
        # two ribbon tails above the disc
        for side in (-1, 1):
            cx = 0.5 + side * 0.12
            if 0.0 <= v <= 0.42 and abs((u - cx) - side * (0.42 - v) * 0.25) < 0.07:
                return (*ribbon, 1)
        d = math.hypot(u - 0.5, v - 0.6)
        if d > 0.38:
            return (0, 0, 0, 0)
        if d > 0.31:
            return (*r, 1)
        # a raised star in the middle, a shade lighter
        a = math.atan2(v - 0.6, u - 0.5)
        k = 0.12 + 0.07 * math.cos(5 * (a + math.pi / 2))
        if d < k + 0.03 * (place == 1):
            return (min(255, f[0] + 30), min(255, f[1] + 30), min(255, f[2] + 30), 1)
        return (*f, 1)

    return px


def star(colour):
    c = hexrgb(colour)

    def px(u, v):
        d = math.hypot(u - 0.5, v - 0.52)
        a = math.atan2(v - 0.52, u - 0.5)
        k = 0.3 + 0.17 * math.cos(5 * (a + math.pi / 2))
        return (*c, 1) if d < k else (0, 0, 0, 0)

    return px


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, (key, colours) in enumerate(AVATARS.items()):
        write_png(os.path.join(OUT, key + ".png"), 160, 160, avatar(colours, i % 2 == 1))
    write_png(os.path.join(OUT, "Selected.png"), 180, 180, ring("FFB648", 0.06))
    write_png(os.path.join(OUT, "Purple_2.png"), 180, 180, ring("B9A4E8", 0.035))
    os.makedirs(RANK, exist_ok=True)
    for place, (face, rim) in enumerate([("F5C242", "D49A1C"), ("C9D1DB", "98A3B0"), ("D98E4E", "A8652E")], 1):
        write_png(os.path.join(RANK, "%d.png" % place), 110, 110, medal(face, rim, place))
    write_png(os.path.join(RANK, "vip.png"), 64, 64, star("FFB648"))


if __name__ == "__main__":
    main()
