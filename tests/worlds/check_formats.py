#!/usr/bin/env python3
"""Runs culture-worlds on a three-world list and parses every format back.

    check_formats.py [--strict] CULTURE_WORLDS STRING_FILE

JSON and the roll tables, as one document and as a folder of a file per
table, go through Python's json parser with duplicate keys refused; the HTML page through html.parser, which checks its outline,
its links and its policy; the Markdown headings are counted.  With
--strict the page must also parse without a single error in html5lib's
strict HTML5 parser, and the Markdown must render through markdown-it's
CommonMark parser to exactly the headings and texts that the JSON holds;
without it those checks run only when the modules are there.
"""

import base64
import hashlib
import html
import html.parser
import json
import os
import subprocess
import sys
import tempfile

WORLDS = [
    ("Ferr\u00e9 <b>&amp;</b>", "0101", "A788899-C"),
    ("", "0102", "???????-?"),
    ("*Twin* [1]", "0103", "C73A957-C"),
]


def heading(name, location, profile):
    if name and location:
        return f"{name} ({location}) {profile}"
    return " ".join(part for part in (name or location, profile) if part)


def fail(message):
    print(f"check_formats: {message}", file=sys.stderr)
    sys.exit(1)


def run(program, folder, *arguments):
    done = subprocess.run([program, *arguments], cwd=folder, capture_output=True)
    if done.returncode != 0:
        fail(f"{' '.join(arguments)}: status {done.returncode}: {done.stderr.decode()}")
    return done.stdout.decode("utf-8")


def no_duplicates(pairs):
    keys = [key for key, _ in pairs]
    if len(keys) != len(set(keys)):
        fail(f"duplicate keys in {keys}")
    return dict(pairs)


def strict_json(text):
    def constant(name):
        fail(f"non-standard constant {name}")

    return json.loads(text, object_pairs_hook=no_duplicates, parse_constant=constant)


def check_json(document):
    if list(document) != ["seed", "string_file", "worlds"]:
        fail(f"top-level keys {list(document)}")
    if len(document["worlds"]) != len(WORLDS):
        fail(f"{len(document['worlds'])} worlds in the JSON")
    for world, (name, location, profile) in zip(document["worlds"], WORLDS):
        if list(world) != ["name", "location", "profile", "seed", "aspects"]:
            fail(f"world keys {list(world)}")
        if (world["name"], world["location"], world["profile"]) != (name, location, profile):
            fail(f"world {world['name']!r} is not the listed {name!r}")
        if len(world["aspects"]) != 17:
            fail(f"{len(world['aspects'])} aspects")
        for aspect in world["aspects"]:
            if list(aspect) != ["code", "value", "key", "texts"]:
                fail(f"aspect keys {list(aspect)}")
            if aspect["key"] != aspect["code"] + str(aspect["value"]) or not aspect["texts"]:
                fail(f"aspect {aspect}")


ASPECT_NAMES = ["Contact", "Station", "Mechanisation", "Worldview", "Feasts", "Faith", "Warfare",
                "Dress", "Property", "Trade", "Mores", "Justice", "Outlook", "Arts", "Kinship",
                "Welcome", "Authority"]


def combinations(dice, total):
    if dice == 0:
        return 1 if total == 0 else 0
    return sum(combinations(dice - 1, total - face) for face in range(1, 7))


def check_roll_table(table):
    """One RollTable document as Foundry VTT imports it: its formula draws
    every result it lists, and each result weighs what the dice give it."""
    if list(table) != ["name", "description", "formula", "replacement", "displayRoll", "results",
                       "flags"]:
        fail(f"table keys {list(table)}")
    formula = table["formula"]
    dice, _, added = formula.partition("d6")
    added = int(added or 0)
    if dice not in ("1", "2", "3") or formula != f"{dice}d6" + (f"+{added}" if added else ""):
        fail(f"formula {formula}")
    dice = int(dice)
    flags = table["flags"]["culture-worlds"]
    if flags["added"] != added:
        fail(f"{table['name']}: the formula {formula} and the flags {flags} disagree")
    values = list(range(dice + added, 6 * dice + added + 1))
    results = table["results"]
    if [result["range"] for result in results] != [[v, v] for v in values]:
        fail(f"ranges of {table['name']} do not match {formula}")
    for result, value in zip(results, values):
        if list(result) != ["type", "text", "weight", "range", "drawn"]:
            fail(f"result keys {list(result)}")
        if result["type"] != "text" or result["drawn"] or not result["text"]:
            fail(f"result {result}")
        if result["weight"] != combinations(dice, value - added):
            fail(f"weight of {value} in {table['name']}: {result['weight']}")


def check_tables(tables):
    for table in tables:
        check_roll_table(table)
    names = [table["name"] for table in tables]
    mechanisation = ["Mechanisation", "Mechanisation +1", "Mechanisation +3", "Mechanisation +4"]
    if names != ASPECT_NAMES[:2] + mechanisation + ASPECT_NAMES[3:]:
        fail(f"table names {names}")
    for table in tables[2:6]:
        if "world profile" not in table["description"]:
            fail(f"{table['name']}: the description says nothing of the world profile")
        if table["results"][-1]["range"][1] > 10:
            fail(f"{table['name']} lists a value above pm10")


def check_table_folder(program, folder, tables):
    """With --output naming a folder, a file per table, each holding a table
    that the single document holds, named by the aspect's position and
    code; the same files again on a second run."""
    out = os.path.join(folder, "tables")
    os.mkdir(out)
    codes = list(dict.fromkeys(table["flags"]["culture-worlds"]["aspect"] for table in tables))
    for _ in range(2):
        run(program, folder, "--format=tables", "--output=tables")
        files = sorted(os.listdir(out))
        read = []
        for name in files:
            if not name.endswith(".json") or not all(c.islower() or c.isdigit() or c in "-."
                                                     for c in name):
                fail(f"file name {name!r}")
            with open(os.path.join(out, name), "rb") as file:
                text = file.read().decode("utf-8")
            table = strict_json(text)
            code = table["flags"]["culture-worlds"]["aspect"]
            if not text.endswith("}\n") or table not in tables:
                fail(f"{name} holds no table of the document")
            if name[:6] != f"{codes.index(code) + 1:02}-{code}-":
                fail(f"{name} holds the table {table['name']}")
            read.append(table)
        if sorted(map(json.dumps, read)) != sorted(map(json.dumps, tables)):
            fail(f"files {files} are not the document's tables")


class PageOutline(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.sections, self.headings, self.links, self.style = [], [], [], ""
        self.policy, self.open_tags, self.in_h2, self.in_style = None, [], False, False

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag in ("script", "img", "link", "iframe", "object", "embed") or "src" in attrs:
            fail(f"the page loads something: <{tag} {attrs}>")
        if any(name.startswith("on") for name in attrs):
            fail(f"an event handler in <{tag}>")
        if tag == "meta" and attrs.get("http-equiv") == "Content-Security-Policy":
            self.policy = attrs["content"]
        if tag == "section":
            self.sections.append(attrs.get("id"))
        if tag == "a":
            self.links.append(attrs.get("href"))
        if tag == "h2":
            self.in_h2 = True
            self.headings.append("")
        self.in_style = tag == "style"

    def handle_endtag(self, tag):
        if tag == "h2":
            self.in_h2 = False
        self.in_style = False

    def handle_data(self, data):
        if self.in_h2:
            self.headings[-1] += data
        if self.in_style:
            self.style += data


def check_html(page):
    outline = PageOutline()
    outline.feed(page)
    outline.close()
    expected = [heading(*world) for world in WORLDS]
    if outline.headings != expected:
        fail(f"headings {outline.headings}, expected {expected}")
    ids = [f"world-{n}" for n in range(1, len(WORLDS) + 1)]
    if outline.sections != ids or outline.links != ["#" + i for i in ids]:
        fail(f"sections {outline.sections} and contents {outline.links} do not match")
    policy = outline.policy or ""
    style_hash = base64.b64encode(hashlib.sha256(outline.style.encode()).digest()).decode()
    if not policy.startswith("default-src 'none'") or f"'sha256-{style_hash}'" not in policy:
        fail(f"the policy {policy!r} does not allow exactly the style sheet ({style_hash})")
    if "unsafe" in policy or "script-src" in policy:
        fail(f"the policy {policy!r} allows more than the style sheet")
    if "@media print" not in outline.style or "break-before:page" not in outline.style:
        fail("no print style sheet that starts each world on a page")


def check_html5(page):
    import html5lib

    parser = html5lib.HTMLParser(strict=True)
    try:
        parser.parse(page)
    except html5lib.html5parser.ParseError as error:
        fail(f"html5lib: {error}")
    if parser.errors:
        fail(f"html5lib: {parser.errors}")


def check_markdown_headings(markdown):
    headings = [line[3:] for line in markdown.split("\n") if line.startswith("## ")]
    if len(headings) != len(WORLDS):
        fail(f"{len(headings)} Markdown headings")


def check_commonmark(markdown, document):
    from markdown_it import MarkdownIt

    tokens = MarkdownIt("commonmark").parse(markdown)
    headings, paragraphs = [], []
    for i, token in enumerate(tokens):
        if token.type == "inline":
            rendered = "".join(child.content for child in token.children if child.type == "text")
            kinds = [child.type for child in token.children]
            if set(kinds) - {"text"}:
                fail(f"markup read in {token.content!r}: {kinds}")
            (headings if tokens[i - 1].type == "heading_open" else paragraphs).append(rendered)
    expected = [heading(*world) for world in WORLDS]
    if headings != expected:
        fail(f"CommonMark headings {headings}, expected {expected}")
    lines = [line for world in document["worlds"] for aspect in world["aspects"]
             for text in aspect["texts"] for line in text.split("\n") if line]
    if paragraphs != lines:
        fail("the CommonMark paragraphs are not the texts of the string file")


def main():
    strict = "--strict" in sys.argv
    arguments = [a for a in sys.argv[1:] if a != "--strict"]
    program, string_file = (os.path.abspath(a) for a in arguments)
    with tempfile.TemporaryDirectory() as folder:
        with open(string_file, "rb") as source, open(os.path.join(folder, "culture.str"), "wb") as copy:
            copy.write(source.read())
        with open(os.path.join(folder, "three.tsv"), "w", encoding="utf-8", newline="") as out:
            out.write("Name\tHex\tUWP\r\n")
            out.writelines(f"{n}\t{l}\t{p}\r\n" for n, l, p in WORLDS)
        document = strict_json(run(program, folder, "--format=json", "three.tsv"))
        check_json(document)
        tables = strict_json(run(program, folder, "--format=tables"))
        check_tables(tables)
        check_table_folder(program, folder, tables)
        page = run(program, folder, "--format=html", "three.tsv")
        check_html(page)
        markdown = run(program, folder, "--format=markdown", "three.tsv")
        check_markdown_headings(markdown)
        for name, check, argument in (("html5lib", check_html5, (page,)),
                                      ("markdown_it", check_commonmark, (markdown, document))):
            try:
                __import__(name)
            except ImportError:
                if strict:
                    fail(f"--strict needs the Python module {name}")
                print(f"check_formats: {name} is missing; that check is skipped")
                continue
            check(*argument)
    print("check_formats: JSON, roll tables, HTML and Markdown parse back")


if __name__ == "__main__":
    main()
