"""The aspects as the table in src/strings/keys.h lists them, for the
scripts that check or tally what the programs print, so that an aspect
added to the table needs no change here."""

import os
import re

KEYS_HEADER = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "src",
                           "strings", "keys.h")
ROW = re.compile(r'\{"([a-z]{2})",\s*(\d+)(?:,\s*(\d+))?\}')


def aspects():
    """(code, dice, most added) for each row of aspect_keys, in table order."""
    with open(KEYS_HEADER, encoding="utf-8") as header:
        text = header.read()
    start = text.index("aspect_keys[] = {")
    rows = ROW.findall(text[start:text.index("};", start)])
    if not rows:
        raise SystemExit(f"{KEYS_HEADER}: no rows in aspect_keys")
    return [(code, int(dice), int(added or 0)) for code, dice, added in rows]


def labels(string_file):
    """Each aspect's label in string_file, in table order: what its lowest
    key's first text says before its colon."""
    with open(string_file, encoding="utf-8", newline="") as file:
        lines = file.read().splitlines()
    found = []
    for code, dice, _ in aspects():
        prefix = f":{code}{dice}:"
        text = next((line[len(prefix):] for line in lines if line.startswith(prefix)), "")
        found.append(text.partition(": ")[0])
    return found
