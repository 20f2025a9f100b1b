#!/usr/bin/env python3
"""Runs culture-worlds on 3,000 fuzzed worlds in two lists, into every
folder format and every document format, and checks what it wrote.

    fuzz_folders.py CULTURE_WORLDS STRING_FILE

The names repeat after every cut and every fold: case beyond ASCII, NFC
and NFD, letters that Windows or macOS take for ASCII ones, dots and
blanks at either end, the characters that file systems refuse, Windows'
device names, "index", hidden movers and noncharacters, and names long
enough to be cut, with their differences after the cut.  The seed is
fixed, so that a finding can be run again.  Checked: the run ends well,
with one-line diagnostics and nothing in them raw that could act on a
terminal; the notes are a regular file per world and the index, none
hidden, no two that a case-insensitive or normalising file system would
take for one, none that would take the index's; the index links each
note once; the front matter reads back in YAML as the worlds listed;
the lists in the other order name every world's note alike and change no
note; an edited note is kept and still linked as its world; the table
folder parses; the documents hold nothing raw that could act on a
terminal or reorder a line, where their formats escape it; and nothing
is written outside the folders.
"""

import json
import os
import random
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree
from collections import Counter

try:
    import yaml
except ImportError:
    yaml = None

SEED = 20261222
WORLDS = 3000
PROFILE_DIGITS = "0123456789A"
# What a document may not hold as it is: the C0 controls but LF, DEL, the
# C1 controls and the hidden movers that diagnostics escape.
UNSEEN = ({chr(c) for c in range(0x20) if c != 0x0A} | {"\x7f"} |
          {chr(c) for c in range(0x80, 0xA0)} |
          set("\u061c\u200e\u200f\u2028\u2029\u202a\u202b\u202c\u202d\u202e"
              "\u2066\u2067\u2068\u2069"))
BASES = ["Regina", "\u00c9mile", "e\u0301mile", "\u00e9MILE", "\u03a9\u03bc\u03ad\u03b3\u03b1",
         "\u0419\u043e\u0434", "\u0438\u0306\u043e\u0434", "\ud55c", "\u1112\u1161\u11ab",
         "Stra\u00dfe", "STRASSE", "\u0131ndex", "index", "INDEX", "\u212aelvin", "CON", "nul",
         "com1", "Lpt9", "\ufb01sh", "fish", "\u2126hm", "\u00c5ngstr\u00f6m", "\u212bngstr\u00f6m"]
ODD = ["/", "\\", ":", "*", "?", '"', "<", ">", "|", "#", "^", "[", "]", ".", " ", "\u200e",
       "\u200f", "\u061c", "\u2028", "\u2029", "\ufeff", "\uffff", "\ufdd0", "\U0001fffe"]
# A list's name that a title and a command take into every document.
HOSTILE_LIST = "map\x9b2J\u202etxt\x1b[0m\u2067.exe"
REGIONS = ["Deneb", "deneb", "D\u00e9neb", "Spinward Marches", ""]


def fail(message):
    print(f"fuzz_folders: {message}", file=sys.stderr)
    sys.exit(1)


def fuzzed_name(rng):
    name = rng.choice(BASES)
    choice = rng.randrange(8)
    if choice == 0:
        name = rng.choice([str.upper, str.lower, str.title])(name)
    elif choice == 1:
        name = unicodedata.normalize(rng.choice(["NFC", "NFD"]), name)
    elif choice == 2:
        name = "." * rng.randrange(1, 4) + name + rng.choice(["", ".", " .", "..."])
    elif choice == 3:
        at = rng.randrange(len(name) + 1)
        name = name[:at] + "".join(rng.choices(ODD, k=rng.randrange(1, 4))) + name[at:]
    elif choice == 4:
        # Long enough to be cut, so that what tells them apart is cut off.
        name = name + rng.choice(["\u00e9", "e", "\u3042", "."]) * rng.randrange(100, 140) + \
            str(rng.randrange(10))
    elif choice == 5:
        name = "index" + "." * rng.randrange(1, 120)
    elif choice == 6:
        name = ""
    return name.strip(" ")


def fuzzed_profile(rng):
    digits = [rng.choice(PROFILE_DIGITS + "?") for _ in range(7)]
    return rng.choice("ABCDEX") + "".join(digits[:6]) + "-" + digits[6]


def fuzzed_rows(rng):
    for _ in range(WORLDS):
        location = "01%02d" % rng.randrange(1, 4)
        yield (location, fuzzed_name(rng), fuzzed_profile(rng), rng.choice(REGIONS),
               rng.choice(["", "N S", "\u200fA", "\uffff"]))


def write_lists(folder, rows):
    """Half the worlds to each list, a line at a time."""
    listed = []
    files = [open(os.path.join(folder, name), "w", encoding="utf-8", newline="")
             for name in ("a.tab", "b.tab")]
    for out in files:
        out.write("Hex\tName\tUWP\tSector\tBases\n")
    for number, row in enumerate(rows):
        files[number % 2].write("\t".join(row) + "\n")
        listed.append(row)
    for out in files:
        out.close()
    return listed


def run(program, folder, arguments, statuses=(0,)):
    done = subprocess.run([program, *arguments], cwd=folder, capture_output=True)
    err = done.stderr.decode("utf-8", "replace")
    if done.returncode not in statuses:
        fail(f"{arguments}: status {done.returncode}: {err[:2000]}")
    for line in err.splitlines():
        if not line.startswith("culture-worlds: ") or set(line) & UNSEEN:
            fail(f"{arguments}: a diagnostic {line!r}")
    return done.stdout, err


def folded(name):
    """A name as the most cautious of NTFS, APFS and HFS+ could compare it,
    after Python's own Unicode data."""
    while True:
        decomposed = unicodedata.normalize("NFD", name)
        plain = "".join(c for c in decomposed if not unicodedata.combining(c))
        step = plain.casefold().upper().lower().casefold()
        step = "".join(c for c in unicodedata.normalize("NFD", step)
                       if not unicodedata.combining(c))
        if step == name:
            return name
        name = step


def files_of(folder):
    found = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if os.path.islink(path) or not os.path.isfile(path):
            fail(f"{path} is no regular file")
        with open(path, "rb") as file:
            found[name] = file.read()
    return found


def take_maps(files):
    """Takes the regions' maps out of files: each parses as XML, and the
    index embeds each one."""
    maps = sorted(name for name in files if name.endswith(".svg"))
    for name in maps:
        xml.etree.ElementTree.fromstring(files.pop(name))
        if f"]({name})".encode() not in files["index.md"]:
            fail(f"the index does not embed {name}")
    if not maps:
        fail("no map of the regions")
    return maps


def index_links(index):
    return [line[4:line.index("]] ")] for line in index.decode("utf-8").split("\n")
            if line.startswith("- [[")]


def check_names(files):
    notes = [name for name in files if name != "index.md"]
    if "index.md" not in files:
        fail("no index.md")
    seen = {}
    for name in files:
        if name.startswith(".") or not name.endswith(".md"):
            fail(f"the file name {name!r}")
        if len(name.encode()) > 255:
            fail(f"{name!r} is too long for a file system")
        key = folded(name)
        if key in seen:
            fail(f"{name!r} and {seen[key]!r} are one name on Windows or macOS")
        seen[key] = name
    if sorted(link + ".md" for link in index_links(files["index.md"])) != sorted(notes):
        fail("the index does not link each note once")


def front_matter(note):
    loader = getattr(yaml, "CSafeLoader", yaml.SafeLoader)
    return yaml.load(note.decode("utf-8").split("---\n")[1], Loader=loader)


def check_notes(files, listed):
    """Each listed world has one note, and its front matter reads back."""
    if yaml is None:
        print("fuzz_folders: the Python module yaml is missing; the front matter is not read")
        return
    read = Counter()
    for name, note in files.items():
        front = front_matter(note)
        if name != "index.md":
            read[(front["location"], front["name"], front["profile"], front["region"],
                  front["columns"]["Bases"])] += 1
    if read != Counter(listed):
        fail("the notes' front matter is not the worlds listed")


def check_note_folders(program, folder, listed):
    for name in ("n1", "n2"):
        os.mkdir(os.path.join(folder, name))
    run(program, folder, ["--format=notes", "-on1", "a.tab", "b.tab"])
    first = files_of(os.path.join(folder, "n1"))
    maps = take_maps(first)
    if len(first) != WORLDS + 1:
        fail(f"{len(first)} files for {WORLDS} worlds")
    # The fuzzing must make repeats for the numbering to be tried at all.
    if sum(1 for name in first if name[:-3].rsplit(" ", 1)[-1].isdigit()) < WORLDS // 4:
        fail("too few names were numbered as repeats")
    check_names(first)
    check_notes(first, listed)
    run(program, folder, ["--format=notes", "-on2", "b.tab", "a.tab"])
    second = files_of(os.path.join(folder, "n2"))
    if take_maps(second) != maps:
        fail("the lists in the other order draw other maps")
    first.pop("index.md")
    index = second.pop("index.md")
    if second != first:
        fail("the lists in the other order name the notes otherwise")
    return first, index


END_MARKER = b"<!-- culture-worlds: end -->\n"
OWN_WORDS = b"The referee's own words.\n"


def check_edited_notes(program, folder, notes, index):
    """Notes edited inside the part the run writes are kept and told,
    notes with the referee's words after it are kept silently, and each is
    still linked as its own world."""
    names = sorted(notes)
    edited = names[::97]
    added_to = names[1::97]
    changed = {}
    for name in edited:
        changed[name] = notes[name].replace(END_MARKER, OWN_WORDS + END_MARKER)
    for name in added_to:
        changed[name] = notes[name] + b"\n" + OWN_WORDS
    for name, note in changed.items():
        with open(os.path.join(folder, "n2", name), "wb") as out:
            out.write(note)
    _, err = run(program, folder, ["--format=notes", "-on2", "a.tab", "b.tab"])
    if err.count("edited since culture-worlds wrote it") != len(edited):
        fail(f"the edited notes are not each told once: {err[:500]}")
    after = files_of(os.path.join(folder, "n2"))
    take_maps(after)
    if sorted(index_links(after.pop("index.md"))) != sorted(index_links(index)):
        fail("the index links other notes")
    for name, note in changed.items():
        if after[name] != note:
            fail(f"the edited note {name!r} was not kept")
    if {n: b for n, b in after.items() if n not in changed} != \
            {n: b for n, b in notes.items() if n not in changed}:
        fail("a note that was not edited changed")


def check_table_folder(program, folder):
    os.mkdir(os.path.join(folder, "t"))
    run(program, folder, ["--format=tables", "-ot"])
    seen = set()
    for name, table in files_of(os.path.join(folder, "t")).items():
        json.loads(table)
        if folded(name) in seen or name.startswith("."):
            fail(f"the table file {name!r}")
        seen.add(folded(name))


def check_documents(program, folder):
    """The documents of the lists, under a title and a list name that hold
    what could act on a terminal or reorder a line."""
    os.link(os.path.join(folder, "a.tab"), os.path.join(folder, HOSTILE_LIST))
    for form in ("text", "markdown", "html", "json"):
        out, _ = run(program, folder, [f"--format={form}", "--title=T\x85\u202e\x07",
                                       HOSTILE_LIST, "b.tab"])
        text = out.decode("utf-8")
        raw = set(text) & (UNSEEN - {"\t"})
        if raw:
            fail(f"--format={form} holds {sorted(hex(ord(c)) for c in raw)} as they are")
        if form == "json" and len(json.loads(text)["worlds"]) != WORLDS:
            fail("the JSON holds other worlds")


def listing(folder, skipped):
    found = set()
    for top, folders, files in os.walk(folder):
        folders[:] = [f for f in folders if os.path.join(top, f) not in skipped]
        found.update(os.path.join(top, name) for name in files + folders)
    return found


def main():
    program, string_file = (os.path.abspath(a) for a in sys.argv[1:3])
    with tempfile.TemporaryDirectory() as folder:
        with open(string_file, "rb") as source, \
                open(os.path.join(folder, "culture.str"), "wb") as copy:
            copy.write(source.read())
        listed = write_lists(folder, fuzzed_rows(random.Random(SEED)))
        outputs = {os.path.join(folder, name) for name in ("n1", "n2", "t")}
        before = listing(folder, outputs) | outputs
        notes, index = check_note_folders(program, folder, listed)
        check_edited_notes(program, folder, notes, index)
        check_table_folder(program, folder)
        check_documents(program, folder)
        written = listing(folder, outputs) - before - {os.path.join(folder, HOSTILE_LIST)}
        if written:
            fail(f"written outside the folders: {sorted(written)}")
    print(f"fuzz_folders: {WORLDS} fuzzed worlds through notes, tables and the documents")


if __name__ == "__main__":
    main()
