#!/usr/bin/env python3
"""Tally what a few thousand cultures of a string file say to each other.

Runs the built culture program with CULTURE_SEED set, maps every printed
line back to its key in the string file, and reports how often pairs of
lines that can clash meet in one culture.  A clash is a matter of wording,
so each side of a pair is an aspect and a pattern over its text: the tally
measures what the lines say, not only which dice came up.  A clash that an
example in the file's help topic hc reads counts as framed, any other as a
flat contradiction.  It also counts the figures that the help topics hf and
hr quote, so that they can be checked against the file's own dice, the
Mechanisation lines that name what some worlds cannot build, the lines of
any aspect that assume a port, machines or beasts that a world may lack,
and the lines of one aspect that open with the same word.

    python3 data/tally.py build/culture
    python3 data/tally.py build/culture --file data/culture.str --seeds 30 --per-seed 100
    python3 data/tally.py build/culture --before old.str --profile X000000-0
    python3 data/tally.py build/culture --before old.str --profile A9AA99A-F
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from collections import Counter

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "tests"))
import aspect_table  # noqa: E402  (found through the path above)

# The aspects from the program's own table; the ends of the rolls are
# counted for those that the world profile leaves alone.
ASPECTS = [code for code, _, _ in aspect_table.aspects()]
ONE_DIE = [code for code, dice, added in aspect_table.aspects() if dice == 1 and not added]
TWO_DICE = [code for code, dice, added in aspect_table.aspects() if dice == 2 and not added]
# The highest roll of the aspects that a world profile raises, before it does.
UNRAISED_MOST = {code: 6 * dice for code, dice, added in aspect_table.aspects() if added}

# Lines of these aspects that punish or fight with the body.
BODILY = (r"lash|flog|whip|\bhand\b|death|dead|feud|coals|brand|beat"
          r"|stocks|execut|hang|vanish|maim|scar|stone")
RELIGION = (r"\b(gods?|holy days?|saints?|priests?|temples?|prayers?"
            r"|scripture)\b")

# What the lines of other aspects say that a flat denial would contradict.
SELLING = (r"\bcoins?\b|bought|\bsold\b|\bsells?\b|\bfees?\b|\bbills\b|for trade"
           r"|\bbuys?\b|\bprices?\b|\bpurses?\b|\bshops?\b|\brents?\b")
KIN = (r"famil|\bheirs?\b|grandparent|grandson|grandmother|(?<!is )inherit|\bkin\b"
       r"|\bmother|cousins|adoption|surname")
THEFT = r"\bthie(f|ves)\b|\btheft\b|\bsteal"
BELONGINGS = (r"\bprices?\b|\bwealth|\bpurses?\b|\bcoins?\b|\brich\b|\bfees?\b|\brents?\b"
              r"|\bdebts?\b|\bmoney\b")

# Each pair: a label, two sides and a frame.  A side is an aspect pattern
# (over the key) and a text pattern; a culture holds the pair when one of
# its lines matches the first side and another line the second.  The frame
# is a pattern over the text of the help topic hc: when the string file's
# hc has it, an example there tells how to read the pair, and the pair is
# framed; otherwise a CLASH is a flat contradiction, two lines that deny
# each other.  SOFT pairs pull apart without denying each other.
CLASHES = [
    ("Nothing sold / coin or trade in Contact",
     (r"^bz", r"[Nn]othing is sold|[Nn]othing may be sold|never sold|nobody sells"
              r"|no one sells|[Nn]o trade"),
     (r"^ic", SELLING),
     r"Trade shunned, yet (port bars|inns)"),
    ("Nothing sold / sales, fees, bills or buying in other aspects",
     (r"^bz", r"[Nn]othing is sold|[Nn]othing may be sold|never sold|nobody sells"
              r"|no one sells|[Nn]o trade"),
     (r"^(?!bz|ic)", SELLING),
     None),
    ("Plain dress for all / caste colours",
     (r"^wd", r"[Ii]dentical|[Uu]niform|^Dress: Plain"),
     (r"^sm", r"colou?rs"),
     r"Plain dress, yet caste colours|Caste colours, yet plain dress"),
    ("Plain dress for all / fashions, finery or ornament on everything",
     (r"^wd", r"[Ii]dentical|[Uu]niform|^Dress: Plain"),
     (r"^(?!wd|sm)", r"fashions?\b|[Ee]very object|finery"),
     None),
    ("No dressing up / masked carnivals",
     (r"^wd", r"dress up|stand out"),
     (r"^fe", r"masked|costume"),
     None),
    ("Art forbidden / songs, pictures, carving or tattoos elsewhere",
     (r"^cr", r"[Aa]rt is forbidden|[Nn]o art\b"),
     (r"^(?!cr)", r"\bsongs?\b|\bsung\b|\bepics?\b|tattoo|picture|statue|carv|painted"
                  r"|portrait|\bgilt\b"),
     None),
    ("Vanity or ornament shunned / silks and jewels",
     (r"^cr", r"vanity|ornament is (thought )?waste|only useful things|nothing made for show"),
     (r"^(?!cr)", r"\bsilks?\b|\bjewels?\b|finery|[Ss]howy"),
     None),
    ("Ritual an illness, or cold reason / prayer, temples, priests, bells",
     (r"^wv", r"\britual|[Cc]old rationalists"),
     (r"^gd([5-9]|1[0-2])$",
      r"pray|temple|priest|\bbells?\b|scripture|[Zz]ealot|divine|worship|[Dd]evout"),
     r"Cold rationalists, yet devout"),
    ("Nobody knows kin / families, heirs, grandparents elsewhere",
     (r"^ho", r"[Nn]o families|never know kin|know no kin"),
     (r"^(?!ho|we)", KIN),
     None),
    # A line that says what theft is where nothing is owned reads with any
    # thief of Justice.
    ("Nothing owned / thieves elsewhere",
     (r"^pr", r"^(?!.*thie).*([Nn]othing is owned|nothing is private)"),
     (r"^(?!pr)", THEFT),
     None),
    ("Nothing owned / prices, wealth, purses, debts elsewhere",
     (r"^pr", r"[Nn]othing is owned|nothing is private"),
     (r"^(?!pr)", BELONGINGS),
     r"Nothing owned, yet prices"),
    ("Nothing or little owned / trade a passion or calling",
     (r"^pr[23]$", r""),
     (r"^bz[56]$", r""),
     r"Nothing owned, yet (trade a passion|prices or trade)"),
    ("Nothing made by hand / crafts, quilts, carving",
     (r"^pm", r"[Nn]othing is made by hand|no hand work"),
     (r"^cr", r"quilts|crafts|carved|carving|a good chair"),
     None),
    ("The clan above the state / obedience to orders",
     (r"^ho", r"outweighs? the (law|state)|above the (law|state)|clan comes first"),
     (r"^at1[0-2]$", r""),
     r"Clan first, yet obedient"),
    ("No festivals / holy days or feast days elsewhere",
     (r"^fe", r"[Nn]o festivals|no holidays|[Hh]ardly any"),
     (r"^(?!fe)", r"holy days?|feast days?|holidays?|festivals?|carnival"),
     None),
    ("Abstinence suspect / great days kept by fasting",
     (r"^mo", r"abstinence"),
     (r"^fe", r"fasting"),
     None),
    ("The only sin is refusing novelty / disgrace or shame elsewhere",
     (r"^mo", r"only sin|the one sin|no sin but"),
     (r"^(?!mo)", r"disgrace|shameful|\bshames?\b"),
     None),
    ("No gods or belief scorned / spirits own everything",
     (r"^gd", r"[Nn]o gods|[Bb]elief is mocked|religion is a curiosity|[Pp]iety is a joke"),
     (r"^wv", r"[Ss]pirits"),
     None),
    ("The world ends next spring / settlers courted",
     (r"^ol", r"world ends|[Dd]oom has a date"),
     (r"^ic", r"years to stay|tax-free years|[Ss]ettlers are courted"),
     None),
    ("Sealed away / famous off-world",
     (r"^ic", r"[Ss]ealed away"),
     (r"^(?!ic)", r"off-world|abroad"),
     None),
    ("No punishment at all / exile, outcasts or crimes elsewhere",
     (r"^hl", r"[Nn]o punishment"),
     (r"^(?!hl)", r"cast out|exiled?\b|outcasts?|banish|\bcrime\b|hunted"),
     None),
    ("Laws ignored / harsh courts",
     (r"^at", r"laws (are )?ignored"),
     (r"^hl1[3-8]$", r""),
     None),
    ("Pacifist Warfare / bodily punishment or feud",
     (r"^wa", r"[Pp]acifis"),
     (r"^(hl|mo|ho)", BODILY),
     r"Pacifist, yet thieves lose a hand"),
    ("Open Contact law / deadly or hostile Welcome",
     (r"^ic1[0-2]$", r""),
     (r"^we[12]$", r""),
     r"[Cc]itizens on (landing|arrival), yet strangers in danger"),
    ("Ranks drawn by lot / a living god",
     (r"^sm12$", r""),
     (r"^gd12$", r""),
     r"Ranks drawn by lot, and power divine|Ranks by lot or orders an insult, and power"),
    ("Orders laughed at / a living god",
     (r"^at2$", r""),
     (r"^gd12$", r""),
     r"Orders (laughed at|an insult), yet power divine|orders an insult, and power divine"),
    ("Contact law against newcomers who belong / Welcome kills or stones",
     (r"^ic", r"belong|one of us|embrac|showered"),
     (r"^we", r"killed|stone"),
     None),
    ("Nobody invites visitors home / guests embraced or sacred",
     (r"^ic", r"nobody invites them home"),
     (r"^we", r"embraced|sacred"),
     None),
    ("Luck, curses or omens outside Worldview / sceptics and rationalists",
     (r"^(?!wv|gd)", r"\bcurse|unlucky|bad luck|good luck|\bomens?\b"),
     (r"^wv([89]|1[0-2])$", r""),
     None),
    ("Religion outside Faith / no gods at all",
     (r"^(?!gd|wv)", RELIGION),
     (r"^gd", r"[Nn]o gods"),
     None),
    ("Warfare says nobody strikes anyone / bodily punishment or feud",
     (r"^wa", r"strik|unthinkable|no violence"),
     (r"^(hl|mo|ho)", BODILY),
     None),
    ("No families / rank by birth or heredity",
     (r"^ho", r"[Nn]o families|never know kin"),
     (r"^sm", r"[Hh]ereditary|from birth|^Station: Birth|birth and merit mix|[Oo]ld names"
              r"|generations"),
     r"No families, yet castes"),
    ("Nothing owned / hoarding or saving elsewhere",
     (r"^pr", r"[Nn]othing is owned|nothing is private"),
     (r"^(?!pr)", r"\bhoard|\bsav(e|es|ing)\b|savings"),
     None),
    ("Commune owns all goods / everyone haggles",
     (r"^pr", r"All goods|Nothing is owned|nothing is private"),
     (r"^bz", r"everyone haggles|everybody haggles"),
     None),
]

SOFT = [
    ("No engines or hand tools / pilots at launch",
     (r"^pm", r"[Nn]o engines|hand tools|shun even"),
     (r"^wv", r"pilots|launch"),
     None),
    ("Hand tools and little else / science as a faith",
     (r"^pm", r"hand tools|shun even"),
     (r"^wv", r"[Ss]cience is a faith"),
     None),
    ("Crowds hear travellers' tales / nobody speaks to a stranger",
     (r"^ic", r"travellers' tales|hear news"),
     (r"^we", r"nobody speaks to a stranger"),
     None),
    ("Pacifist / murderous or dangerous to strangers",
     (r"^wa", r"[Pp]acifis"),
     (r"^we", r"[Mm]urderous|[Dd]angerous|fair game"),
     r"Pacifist or citizens on (landing|arrival), yet strangers in danger"),
    ("Next to nothing worn / puritan or modest mores",
     (r"^wd", r"[Nn]ext to nothing|[Ss]cant"),
     (r"^mo", r"[Pp]uritan|[Mm]odesty"),
     None),
    ("Leave by dusk / begged to stay the night",
     (r"^ic", r"by dusk"),
     (r"^we", r"one more night|stay the night"),
     None),
    ("Used to visitors, curious or eager / strangers fair game",
     (r"^ic", r"[Uu]sed to visitors|^Contact: Curious|^Contact: Eager"),
     (r"^we", r"fair game"),
     r"Used to visitors, yet strangers fair game"),
    ("Few or grim feasts / hedonists",
     (r"^fe", r"[Hh]ardly any|[Ff]ew and grim"),
     (r"^mo", r"[Hh]edonist|[Aa]nything goes"),
     r"Hardly any feasts, yet hedonists"),
    ("Feelings a weakness / pleasure, moods, warm guests or life as art",
     (r"^wv", r"feelings are a weakness|tears a symptom"),
     (r"^(mo|wd|we|cr)", r"[Hh]edonist|[Aa]nything goes|mood|embraced|[Ll]ife is art"),
     None),
    ("Handwork rare or machines make the air / folk crafts, carving or the mill",
     (r"^pm", r"made by hand|[Hh]andmade|handwork|made by machines"),
     (r"^(?!pm)", r"quilts|crafts|carved|carvings|\bmill\b|folk arts"),
     r"Machines make all, yet folk crafts"),
    ("Loners / guests embraced or sacred",
     (r"^ho", r"[Ll]oners"),
     (r"^we", r"embraced|sacred"),
     r"Loners, yet warm hosts"),
    ("Neighbours never sell / market days or stalls",
     (r"^bz", r"never sell|[Nn]othing is sold"),
     (r"^(?!bz)", r"market days?|\bstalls?\b"),
     r"Trade shunned, yet (port bars|inns) or market days"),
    ("Nobody obeys an order / harsh courts",
     (r"^at", r"[Nn]obody obeys|none is ever obeyed|laughed at"),
     (r"^hl1[3-8]$", r""),
     None),
]

# Lines of Mechanisation that name what a world's tech level allows or not;
# with -u they may not fit the profile.
WORLD_BLIND = (r"^pm", r"engines?\b|[Mm]otor|appliance|gadget|[Rr]obots?|drones|\bAIs?\b"
                       r"|[Aa]utomated|arcolog|thinking machines")

# Words that assume what only some worlds have: a port and ships calling,
# the machines and kit of an industrial age, or beasts and mills doing the
# work that machines do elsewhere.  A line that holds one reads wrong on a
# world without it, whatever its aspect; -u X000000-0, A9AA99A-F and
# C73A957-C show how often.  The first two groups are a port or machines.
WORLD_BOUND = [
    ("a port, ships or flights off the world",
     r"\bports?\b|\bships?\b|off-?world|starship|\bspace|\blands\b|\blanding|\bpilots?\b"
     r"|\blaunch|\bflights?\b|passport"),
    ("machines or modern kit",
     r"machin|\bengines?\b|\bmotor|\bdrivers?\b|plumb|laborator|stamped|paperwork|\bprisons?\b"
     r"|museum|factor(y|ies)|electric|\bradios?\b|\bguns?\b|rifle|newspaper|printed|computer"
     r"|robot|gadget|appliance|uniforms?\b|\bclocks?\b|\bcars?\b|\btrains?\b|railway"),
    ("beasts, hand tools or mills",
     r"\bbeasts?\b|hand tools|muscle|\boxen\b|\bploughs?\b|\bcarts?\b|\bhorses?\b"
     r"|candles?|\bmills?\b|water-?wheel"),
]
PORT_OR_MACHINES = "a port, ships or machines"

# Lines that say who rules; two of them in one culture name two rulers.
RULERS = (r"^(bz|gd|ho|sm)",
          r"\brule\b|\brules\b|\bruler is\b|hold every office|in charge|governs")
# The values whose lines speak of power, whatever their wording.
POWER = (r"^(gd12|ho12|sm4|sm12)$", r"")


def read_entries(path):
    entries = {}
    with open(path, "rb") as f:
        for line in f.read().split(b"\r\n"):
            m = re.match(rb"^:([^:]*):(.*)$", line, re.S)
            if m:
                key, text = m.group(1).decode(), m.group(2).decode("utf-8", "replace")
                entries.setdefault(key, []).append(text)
    return entries


def raised_only(key):
    """Whether the key comes up only on a world that raises its aspect, as
    Mechanisation above 6 does on a high-tech world, which has what it says."""
    return key[:2] in UNRAISED_MOST and int(key[2:]) > UNRAISED_MOST[key[:2]]


def shared_openings(entries):
    """Pairs of lines of one aspect that open with the same word, as a
    reader of a batch tells lines apart by their first words."""
    first, shared = {}, []
    for key, texts in entries.items():
        if not re.match(r"^[a-z]{2}\d+$", key) or key[:2] not in ASPECTS:
            continue
        words = re.findall(r"[A-Za-z'-]+", texts[0].split(": ", 1)[-1])
        opening = (key[:2], words[0].lower() if words else "")
        if opening in first:
            shared.append(f"{first[opening]}/{key}")
        else:
            first[opening] = key
    return shared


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


def cultures(program, strings, seeds, per_seed, profile=None):
    by_text = text_to_key(read_entries(strings))
    work = tempfile.mkdtemp()
    try:
        shutil.copy(strings, os.path.join(work, "culture.str"))
        for seed in range(1, seeds + 1):
            env = dict(os.environ, CULTURE_SEED=str(seed))
            command = [os.path.abspath(program), f"-n{per_seed}"]
            if profile:
                command.append(f"-u{profile}")
            out = subprocess.run(command, cwd=work, env=env,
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


def pair_meets(culture, first, second):
    """The keys of each side, when the pair meets in the culture."""
    a = [k for k, t in culture if matches(first, k, t)]
    b = [k for k, t in culture if matches(second, k, t)]
    if a and b and len(set(a) | set(b)) > 1:
        return a, b
    return None


class Tally:
    """What the cultures of one string file add up to."""

    def __init__(self, entries):
        help_text = " ".join(entries.get("hc", []))
        self.shared = shared_openings(entries)
        self.total = 0
        self.framed = {label for label, _, _, frame in CLASHES + SOFT
                       if frame and re.search(frame, help_text)}
        self.pairs = Counter()
        self.pair_keys = {}
        self.groups = Counter()
        self.counts = Counter()
        self.key_sets = {}

    def note(self, name, keys):
        self.counts[name] += 1
        self.key_sets.setdefault(name, set()).update(keys)

    def meet(self, culture, pairs):
        """The groups of the pairs that meet in the culture."""
        met = set()
        for label, first, second, _ in pairs:
            found = pair_meets(culture, first, second)
            if found:
                self.pairs[label] += 1
                keys = self.pair_keys.setdefault(label, (set(), set()))
                keys[0].update(found[0])
                keys[1].update(found[1])
                met.add("framed" if label in self.framed else "unframed")
        return met

    def note_world_bound(self, culture):
        either = []
        for place, (label, pattern) in enumerate(WORLD_BOUND):
            bound = [k for k, t in culture
                     if not raised_only(k) and re.search(pattern, t.split(": ", 1)[-1])]
            if bound:
                self.note(label, bound)
                either += bound if place < 2 else []
        if either:
            self.note(PORT_OR_MACHINES, either)

    def add(self, culture):
        self.total += 1
        clashes = self.meet(culture, CLASHES)
        soft = self.meet(culture, SOFT)
        self.groups["flat"] += "unframed" in clashes
        self.groups["flat or soft"] += "unframed" in clashes | soft
        self.groups["framed"] += "framed" in clashes | soft
        self.groups["any"] += bool(clashes | soft)
        ruling = [k for k, t in culture if matches(RULERS, k, t)]
        if len(ruling) > 1:
            self.note("rulers", ruling)
        speaking = [k for k, t in culture if matches(POWER, k, t)]
        if len(speaking) > 1:
            self.note("power", speaking)
        blind = [k for k, t in culture if matches(WORLD_BLIND, k, t)]
        if blind:
            self.note("world-blind", blind)
        self.note_world_bound(culture)
        values = {k[:2]: int(k[2:]) for k, _ in culture}
        self.counts["one-die end"] += any(values.get(a) in (1, 6) for a in ONE_DIE)
        self.counts["two-dice end"] += any(values.get(a) in (2, 12) for a in TWO_DICE)
        self.counts["two-dice near end"] += any(values.get(a) in (3, 11) for a in TWO_DICE)
        self.counts["justice middle"] += 9 <= values.get("hl", 0) <= 12
        self.counts["justice end"] += values.get("hl") in (3, 18)
        self.counts["ordinary"] += sum(t.split(": ", 1)[-1].startswith("Ordinary")
                                       for _, t in culture)


def tally(args, strings):
    result = Tally(read_entries(strings))
    for culture in cultures(args.program, strings, args.seeds, args.per_seed, args.profile):
        result.add(culture)
    if result.total == 0:
        sys.exit(f"tally: no cultures were read from {strings}; "
                 "is the program built and the file loadable?")
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program", help="the built culture program")
    parser.add_argument("--file", default=os.path.join(os.path.dirname(__file__), "culture.str"))
    parser.add_argument("--before", metavar="FILE",
                        help="an earlier string file, tallied alongside for comparison")
    parser.add_argument("--profile", help="a world profile given to every run with -u")
    parser.add_argument("--seeds", type=int, default=30, help="CULTURE_SEED runs from 1 on")
    parser.add_argument("--per-seed", type=int, default=100, help="cultures in each run")
    args = parser.parse_args()

    after = tally(args, args.file)
    before = tally(args, args.before) if args.before else None

    def share(of, n):
        return f"{n:5d} {100.0 * n / of.total:5.1f}%"

    def row(label, pick, keys=None):
        cells = f"{share(before, pick(before))}   " if before else ""
        print(f"  {cells}{share(after, pick(after))}  {label}")
        if keys is not None:
            print(f"  {' ' * (27 if before else 14)}{keys}")

    def key_list(found):
        return " ".join(sorted(found, key=lambda k: (k[:2], int(k[2:])))) if found else "-"

    def pair_rows(pairs, unframed):
        for label, _, _, _ in pairs:
            found = after.pair_keys.get(label)
            keys = f"{key_list(found[0])} / {key_list(found[1])}" if found else "-"
            marks = [("framed" if label in t.framed else unframed) for t in (before, after) if t]
            row(f"{label} ({', '.join(marks)})", lambda t: t.pairs[label], keys)

    runs = f"CULTURE_SEED 1 to {args.seeds}, {args.per_seed} each"
    if args.profile:
        runs += f", -u{args.profile}"
    print(f"{after.total} cultures, {runs}")
    if before:
        print(f"Columns: {args.before}, then {args.file}; keys as {args.file} has them;")
        print("framed or flat as the help of each file reads the pair")
    print()
    print("Clashes, lines that deny each other: flat, or framed by an example in -hhc:")
    pair_rows(CLASHES, "flat")
    print()
    print("Softer clashes, lines that pull apart:")
    pair_rows(SOFT, "soft")
    print()
    row("at least one flat contradiction", lambda t: t.groups["flat"])
    row("at least one flat contradiction or unframed softer clash",
        lambda t: t.groups["flat or soft"])
    row("at least one clash that -hhc frames", lambda t: t.groups["framed"])
    row("at least one clash of any kind, framed or not", lambda t: t.groups["any"])
    row("Two lines that each say who rules", lambda t: t.counts["rulers"],
        key_list(after.key_sets.get("rulers")))
    row("Two lines of the values that speak of power (framed)", lambda t: t.counts["power"],
        key_list(after.key_sets.get("power")))
    row("Mechanisation names what the world may not build", lambda t: t.counts["world-blind"],
        key_list(after.key_sets.get("world-blind")))
    print()
    print("Lines that assume what only some worlds have:")
    for label in [label for label, _ in WORLD_BOUND] + [PORT_OR_MACHINES]:
        row(label, lambda t, label=label: t.counts[label], key_list(after.key_sets.get(label)))
    print()
    cells = f"{len(before.shared):5d}   " if before else ""
    print(f"  {cells}{len(after.shared):5d}  pairs of lines of one aspect that open with one word")
    print(f"  {' ' * (15 if before else 7)}{' '.join(after.shared) or '-'}")
    print()
    print("The figures of the help:")
    row("a 1 or a 6 on a one-die aspect", lambda t: t.counts["one-die end"])
    row("a 2 or a 12 on a two-dice aspect", lambda t: t.counts["two-dice end"])
    row("a 3 or an 11 on a two-dice aspect", lambda t: t.counts["two-dice near end"])
    row("a Justice of 9 to 12", lambda t: t.counts["justice middle"])
    row("a Justice of 3 or 18", lambda t: t.counts["justice end"])
    row("a clash that -hhc reads with an example (hr)", lambda t: t.groups["framed"])
    ordinary = after.counts["ordinary"] / after.total
    print(f"  {ordinary:.2f} lines per culture begin with \"Ordinary\"")


if __name__ == "__main__":
    main()
