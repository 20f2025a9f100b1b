#!/usr/bin/env python3
"""Tally what a few thousand cultures of a string file say to each other.

Runs the built culture program with CULTURE_SEED set, maps every printed
line back to its key in the string file, and reports how often pairs of
lines that can clash meet in one culture.  A clash is a matter of wording,
so each side of a pair is an aspect and a pattern over its text: the tally
measures what the lines say, not only which dice came up.  It also counts
the figures that the help topic hr quotes, so that they can be checked
against the file's own dice.

    python3 data/tally.py build/culture
    python3 data/tally.py build/culture --file data/culture.str --seeds 30 --per-seed 100
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from collections import Counter

ASPECTS = ["ic", "sm", "pm", "wv", "fe", "gd", "wa", "wd", "pr", "bz",
           "mo", "hl", "ol", "cr", "ho", "we", "at"]
ONE_DIE = ["fe", "wa", "wd", "bz", "we"]
TWO_DICE = ["ic", "sm", "wv", "gd", "pr", "mo", "ol", "cr", "ho", "at"]

# Lines of these aspects that punish or fight with the body.
BODILY = (r"lash|flog|whip|\bhand\b|death|dead|feud|coals|brand|beat"
          r"|stocks|execut|hang|vanish|maim|scar|stone")
RELIGION = (r"\b(gods?|holy days?|saints?|priests?|temples?|prayers?"
            r"|scripture)\b")

# Each pair: a label, then two sides, each an aspect pattern (over the key)
# and a text pattern.  A culture counts when one of its lines matches the
# first side and another matches the second.
PAIRS = [
    ("Warfare says nobody strikes anyone / bodily punishment or feud",
     (r"^wa", r"strik|unthinkable|no violence"),
     (r"^(hl|mo|ho)", BODILY)),
    ("Pacifist Warfare / bodily punishment or feud (framed)",
     (r"^wa", r"[Pp]acifis"),
     (r"^(hl|mo|ho)", BODILY)),
    # Worldview's temples of science are a figure of speech, not a faith.
    ("Religion outside Faith / no gods at all",
     (r"^(?!gd|wv)", RELIGION),
     (r"^gd", r"[Nn]o gods")),
    ("Contact says newcomers belong or are kin / Welcome kills or stones",
     (r"^ic", r"belong|one of us|embrac|showered"),
     (r"^we", r"killed|stone")),
    ("Open Contact law / deadly or hostile Welcome (framed)",
     (r"^ic1[0-2]$", r""),
     (r"^we[12]$", r"")),
    ("Property says the commune owns all goods / Trade says everyone haggles",
     (r"^pr", r"All goods|Nothing is owned|nothing is private"),
     (r"^bz", r"everyone haggles|everybody haggles")),
    ("Nothing or little owned / trade a passion or calling (framed)",
     (r"^pr[23]$", r""),
     (r"^bz[56]$", r"")),
    ("Ranks drawn by lot / a living god (framed)",
     (r"^sm12$", r""),
     (r"^gd12$", r"")),
    ("Orders laughed at / a living god (framed)",
     (r"^at2$", r""),
     (r"^gd12$", r"")),
]

# Lines that say who rules; two of them in one culture name two rulers.
RULERS = (r"^(bz|gd|ho|sm)",
          r"\brule\b|\brules\b|\bruler is\b|hold every office|in charge|governs")
# The values whose lines speak of power, whatever their wording.
POWER = (r"^(bz6|gd12|ho12|sm4|sm12)$", r"")


def read_entries(path):
    entries = {}
    with open(path, "rb") as f:
        for line in f.read().split(b"\r\n"):
            m = re.match(rb"^:([^:]*):(.*)$", line, re.S)
            if m:
                key, text = m.group(1).decode(), m.group(2).decode("utf-8", "replace")
                entries.setdefault(key, []).append(text)
    return entries


def text_to_key(entries):
    found = {}
    for key, texts in entries.items():
        if not re.match(r"^[a-z]{2}\d+$", key) or key[:2] not in ASPECTS:
            continue
        for text in texts:
            if text in found and found[text] != key:
                sys.exit(f"tally: {key} and {found[text]} share a text; keys cannot be told apart")
            found[text] = key
    return found


def cultures(program, strings, seeds, per_seed):
    by_text = text_to_key(read_entries(strings))
    work = tempfile.mkdtemp()
    try:
        shutil.copy(strings, os.path.join(work, "culture.str"))
        for seed in range(1, seeds + 1):
            env = dict(os.environ, CULTURE_SEED=str(seed))
            out = subprocess.run([os.path.abspath(program), f"-n{per_seed}"], cwd=work, env=env,
                                 stdin=subprocess.DEVNULL, capture_output=True, check=True).stdout
            current = None
            for line in out.decode("utf-8", "replace").split("\r\n"):
                key = by_text.get(line)
                if key is None:
                    continue
                if key.startswith("ic"):
                    if current is not None:
                        yield current
                    current = []
                current.append((key, line))
            if current is not None:
                yield current
    finally:
        shutil.rmtree(work)


def matches(side, key, text):
    return re.search(side[0], key) and re.search(side[1], text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", help="the built culture program")
    parser.add_argument("--file", default=os.path.join(os.path.dirname(__file__), "culture.str"))
    parser.add_argument("--seeds", type=int, default=30, help="CULTURE_SEED runs from 1 on")
    parser.add_argument("--per-seed", type=int, default=100, help="cultures in each run")
    args = parser.parse_args()

    total = 0
    pair_counts = Counter()
    pair_keys = {label: (set(), set()) for label, _, _ in PAIRS}
    rulers = power = 0
    ruler_keys = set()
    power_keys = set()
    one_die_end = two_dice_end = two_dice_near_end = ordinary = 0
    justice_middle = justice_end = 0
    for culture in cultures(args.program, args.file, args.seeds, args.per_seed):
        total += 1
        for label, first, second in PAIRS:
            a = [k for k, t in culture if matches(first, k, t)]
            b = [k for k, t in culture if matches(second, k, t)]
            if a and b and (len(set(a) | set(b)) > 1):
                pair_counts[label] += 1
                pair_keys[label][0].update(a)
                pair_keys[label][1].update(b)
        ruling = [k for k, t in culture if matches(RULERS, k, t)]
        if len(ruling) > 1:
            rulers += 1
            ruler_keys.update(ruling)
        speaking = [k for k, t in culture if matches(POWER, k, t)]
        if len(speaking) > 1:
            power += 1
            power_keys.update(speaking)
        values = {k[:2]: int(k[2:]) for k, _ in culture}
        one_die_end += any(values.get(a) in (1, 6) for a in ONE_DIE)
        two_dice_end += any(values.get(a) in (2, 12) for a in TWO_DICE)
        two_dice_near_end += any(values.get(a) in (3, 11) for a in TWO_DICE)
        justice_middle += 9 <= values.get("hl", 0) <= 12
        justice_end += values.get("hl") in (3, 18)
        ordinary += sum(t.split(": ", 1)[-1].startswith("Ordinary") for _, t in culture)

    if total == 0:
        sys.exit("tally: no cultures were read; is the program built and the file loadable?")

    def share(n):
        return f"{n:5d}  {100.0 * n / total:5.1f}%"

    print(f"{total} cultures, CULTURE_SEED 1 to {args.seeds}, {args.per_seed} each")
    print()
    print("Pairs that meet in one culture:")
    for label, _, _ in PAIRS:
        first, second = pair_keys[label]
        keys = f"{' '.join(sorted(first))} / {' '.join(sorted(second))}" if first else "-"
        print(f"  {share(pair_counts[label])}  {label}")
        print(f"                 {keys}")
    keys = " ".join(sorted(ruler_keys)) if ruler_keys else "-"
    print(f"  {share(rulers)}  Two lines that each say who rules")
    print(f"                 {keys}")
    keys = " ".join(sorted(power_keys)) if power_keys else "-"
    print(f"  {share(power)}  Two lines of the values that speak of power (framed)")
    print(f"                 {keys}")
    print()
    print("The figures of the help:")
    print(f"  {share(one_die_end)}  a 1 or a 6 on a one-die aspect")
    print(f"  {share(two_dice_end)}  a 2 or a 12 on a two-dice aspect")
    print(f"  {share(two_dice_near_end)}  a 3 or an 11 on a two-dice aspect")
    print(f"  {share(justice_middle)}  a Justice of 9 to 12")
    print(f"  {share(justice_end)}  a Justice of 3 or 18")
    print(f"  {ordinary / total:.2f} lines per culture begin with \"Ordinary\"")


if __name__ == "__main__":
    main()
