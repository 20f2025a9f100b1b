#!/usr/bin/env python3
"""Writes name_fold_table.inc, the tables of name_fold.cc, from the Unicode
data of the Python that runs it:

    python3 src/documents/name_fold_table.py >src/documents/name_fold_table.inc

A character folds to what is left of it once it is decomposed (NFD), its
combining marks dropped, and its case folded, upper-cased and lower-cased
again, until nothing changes: every way in which NTFS, APFS or HFS+ could
take two names for one, and a little more.  Hangul syllables are left to
the code, which decomposes them by their arithmetic."""

import sys
import unicodedata


def without_marks(text):
    decomposed = unicodedata.normalize("NFD", text)
    return "".join(c for c in decomposed if unicodedata.combining(c) == 0)


def fold(character):
    text = character
    while True:
        step = without_marks(without_marks(text).casefold().upper().lower().casefold())
        if step == text:
            return text
        text = step


def is_hangul_syllable(code):
    return 0xAC00 <= code <= 0xD7A3


def folds():
    for code in range(0x80, 0x110000):
        if 0xD800 <= code <= 0xDFFF or is_hangul_syllable(code):
            continue
        folded = fold(chr(code))
        if folded != chr(code):
            yield code, folded


def ranges(codes):
    found = []
    for code in codes:
        if found and found[-1][1] == code - 1:
            found[-1][1] = code
        else:
            found.append([code, code])
    return found


def rows(items, per_line):
    for at in range(0, len(items), per_line):
        yield "    " + " ".join(items[at:at + per_line])


def main():
    table = dict(folds())
    for code, folded in table.items():
        assert all(fold(c) == c for c in folded), hex(code)
        assert all(not is_hangul_syllable(ord(c)) for c in folded), hex(code)
    dropped = ranges(sorted(c for c, f in table.items() if f == ""))
    single = sorted((c, ord(f)) for c, f in table.items() if len(f) == 1)
    multiple = sorted((c, f) for c, f in table.items() if len(f) > 1)
    assert max(len(f) for _, f in multiple) <= 3
    out = sys.stdout
    out.write("// Made by name_fold_table.py from Unicode %s; not to be edited.\n"
              % unicodedata.unidata_version)
    out.write("// clang-format off\n")
    out.write("constexpr MarkRange dropped_marks[] = {\n")
    out.write("\n".join(rows(["{0x%X, 0x%X}," % (a, b) for a, b in dropped], 6)) + "\n};\n")
    out.write("constexpr SingleFold single_folds[] = {\n")
    out.write("\n".join(rows(["{0x%X, 0x%X}," % pair for pair in single], 7)) + "\n};\n")
    out.write("constexpr MultipleFold multiple_folds[] = {\n")
    items = ["{0x%X, {%s}}," % (c, ", ".join("0x%X" % ord(x) for x in f)) for c, f in multiple]
    out.write("\n".join(rows(items, 4)) + "\n};\n")
    out.write("// clang-format on\n")


if __name__ == "__main__":
    main()
