#!/usr/bin/env python3
"""Draws the starter game's pictures and its sound: plain shapes in PNG and a short tone in WAV.

Run once as `python3 scripts/starter-art.py examples/starter`; the files it writes are committed, so a data
author edits or replaces them like any picture of a game folder. Uses the Python standard library alone.
"""
import math
import os
import struct
import sys
import wave
import zlib


def png(path, w, h, pixel):
    """Writes a w x h RGBA picture whose pixel (x, y) is pixel(x, y)."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def disc(rgb, r):
    return lambda x, y: (*rgb, 255) if (x - r + .5) ** 2 + (y - r + .5) ** 2 <= r * r else (0, 0, 0, 0)


def framed(rgb, edge, w, h):
    return lambda x, y: (*edge, 255) if x < 3 or y < 3 or x >= w - 3 or y >= h - 3 else (*rgb, 255)


def band(top, bottom, h):
    return lambda x, y: tuple(int(top[i] + (bottom[i] - top[i]) * y / h) for i in range(3)) + (255,)


def tone(path, hz, seconds, rate=22050):
    """Writes a mono 16-bit tone that fades out."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    n = int(rate * seconds)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * hz * i / rate) * (1 - i / n)))
                               for i in range(n)))


def main(root):
    p = lambda *parts: os.path.join(root, "Data", *parts)
    # The main menu and the location screen's panel.
    png(p("Textures", "menu_back.png"), 1024, 768, band((30, 40, 70), (90, 60, 40), 768))
    png(p("Gui", "Authorize", "start.png"), 160, 40, framed((70, 110, 60), (230, 210, 160), 160, 40))
    png(p("Gui", "Authorize", "exit.png"), 160, 40, framed((120, 60, 50), (230, 210, 160), 160, 40))
    png(p("Gui", "Hiding", "panel.png"), 1024, 96, framed((50, 40, 30), (150, 120, 80), 1024, 96))
    # The hall: its background, the three objects to find, the box, the door, the mini window and the
    # pictures of the two mini-games.
    hall = lambda name: p("Maps", "hall", "Textures", name)
    png(hall("back.png"), 1024, 768, band((80, 70, 60), (40, 35, 30), 768))
    png(hall("key.png"), 40, 40, disc((220, 190, 40), 20))
    png(hall("cup.png"), 40, 40, disc((200, 200, 210), 20))
    png(hall("apple.png"), 40, 40, disc((200, 40, 40), 20))
    png(hall("box.png"), 80, 60, framed((110, 70, 40), (60, 35, 20), 80, 60))
    png(hall("box_open.png"), 80, 60, framed((60, 35, 20), (200, 170, 60), 80, 60))
    png(hall("door.png"), 100, 180, framed((90, 50, 30), (40, 20, 10), 100, 180))
    png(hall("mini_back.png"), 480, 360, framed((60, 55, 70), (200, 180, 120), 480, 360))
    png(hall("lever.png"), 40, 40, framed((150, 150, 160), (60, 60, 70), 40, 40))
    png(hall("dial.png"), 60, 60, disc((90, 90, 100), 30))
    png(hall("dial_set.png"), 60, 60, disc((60, 160, 80), 30))
    # The yard: its background and the gate.
    png(p("Maps", "yard", "Textures", "back.png"), 1024, 768, band((120, 170, 220), (60, 110, 50), 768))
    png(p("Maps", "yard", "Textures", "gate.png"), 160, 200, framed((70, 90, 60), (30, 40, 25), 160, 200))
    tone(p("Sounds", "found.wav"), 880, 0.2)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: starter-art.py GAME_DIR")
    main(sys.argv[1])
