#!/usr/bin/env python3
"""Writes a map export of COUNT made-up worlds to standard output.

    sample_map.py COUNT [SUBSECTOR]

A tab-separated table with a header line, as map tools export a sector:
a location on a grid of 32 by 40 hexes, or on the 8 by 10 of SUBSECTOR
(A to P) when given, a name and a world profile per line.  The same
arguments give the same bytes on every run.
"""

import random
import sys

DIGITS = "0123456789ABCDEFGHJ"
SYLLABLES = ["an", "bel", "cor", "dra", "el", "fen", "gar", "hal", "is", "jor", "kel", "lun",
             "mar", "nor", "os", "pra", "quen", "ros", "sil", "tor", "ul", "var", "wen", "zar"]


def profile(dice):
    def digit(high):
        return DIGITS[dice.randint(0, high)]

    return (dice.choice("AABBCCCDDEX") + digit(10) + digit(15) + digit(10) + digit(12)
            + digit(15) + digit(18) + "-" + digit(17))


def main():
    count = int(sys.argv[1])
    dice = random.Random(count)
    columns, rows = range(1, 33), range(1, 41)
    if len(sys.argv) > 2:
        index = ord(sys.argv[2]) - ord("A")
        first_column, first_row = index % 4 * 8 + 1, index // 4 * 10 + 1
        columns, rows = range(first_column, first_column + 8), range(first_row, first_row + 10)
    hexes = dice.sample([f"{x:02d}{y:02d}" for x in columns for y in rows], count)
    out = sys.stdout
    out.write("Hex\tName\tUWP\n")
    for location in sorted(hexes):
        name = "".join(dice.choice(SYLLABLES) for _ in range(dice.randint(2, 3))).capitalize()
        out.write(f"{location}\t{name}\t{profile(dice)}\n")


if __name__ == "__main__":
    main()
