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
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir))
import aspect_table  # noqa: E402  (found through the path above)

# The dice of each aspect, from the program's own table.
DICE = {code: dice for code, dice, _ in aspect_table.aspects()}
# Mechanisation's place in the table and its highest value, with the most
# that the world profile adds.
PM_PLACE = [code for code, _, _ in aspect_table.aspects()].index("pm")
PM_HIGHEST = next(6 * dice + added for code, dice, added in aspect_table.aspects() if code == "pm")

WORLDS = [
    ("Ferr\u00e9 <b>&amp;</b>", "0101", "A788899-C"),
    ("", "0102", "???????-?"),
    ("*Twin* [1]", "0103", "C73A957-C"),
]


def marks(profile):
    said = [what for what, holds in (("unknown values", "?" in profile),
                                     ("few or no people", profile[4] == "0")) if holds]
    return ", with " + " and ".join(said) if said else ""


def heading(name, location, profile):
    if name and location:
        return f"{name} ({location}) {profile}{marks(profile)}"
    return " ".join(part for part in (name or location, profile) if part) + marks(profile)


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


def check_json(document, names):
    if list(document) != ["title", "seed", "string_file", "command", "worlds"]:
        fail(f"top-level keys {list(document)}")
    if len(document["worlds"]) != len(WORLDS):
        fail(f"{len(document['worlds'])} worlds in the JSON")
    for world, (name, location, profile) in zip(document["worlds"], WORLDS):
        if list(world) != ["name", "location", "column", "row", "region", "profile", "seed",
                           "unknown_values", "uninhabited", "columns", "aspects"]:
            fail(f"world keys {list(world)}")
        if (world["column"], world["row"]) != (int(location[:2]), int(location[2:])):
            fail(f"world {world['name']!r} at column {world['column']}, row {world['row']}")
        if (world["name"], world["location"], world["profile"]) != (name, location, profile):
            fail(f"world {world['name']!r} is not the listed {name!r}")
        if (world["unknown_values"], world["uninhabited"]) != ("?" in profile, profile[4] == "0"):
            fail(f"world {world['name']!r} is marked {world['unknown_values']}, "
                 f"{world['uninhabited']}")
        if len(world["aspects"]) != len(DICE):
            fail(f"{len(world['aspects'])} aspects")
        for aspect, label in zip(world["aspects"], names):
            if list(aspect) != ["code", "label", "value", "key", "texts"]:
                fail(f"aspect keys {list(aspect)}")
            if aspect["key"] != aspect["code"] + str(aspect["value"]) or not aspect["texts"]:
                fail(f"aspect {aspect}")
            if aspect["label"] != label or not aspect["texts"][0].startswith(label + ": "):
                fail(f"aspect {aspect['key']} is labelled {aspect['label']!r}, not {label!r}")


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
    flags = table["flags"]["culture-worlds"]
    dice = DICE.get(flags["aspect"], 0)
    added = int(formula.partition("d6")[2] or 0)
    if formula != f"{dice}d6" + (f"+{added}" if added else ""):
        fail(f"formula {formula} of the aspect {flags['aspect']!r}")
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


def check_tables(tables, names):
    for table in tables:
        check_roll_table(table)
    listed = [table["name"] for table in tables]
    mechanisation = ["Mechanisation", "Mechanisation +1", "Mechanisation +3", "Mechanisation +4"]
    if listed != names[:PM_PLACE] + mechanisation + names[PM_PLACE + 1:]:
        fail(f"table names {listed}")
    for table in tables[PM_PLACE:PM_PLACE + len(mechanisation)]:
        if "world profile" not in table["description"]:
            fail(f"{table['name']}: the description says nothing of the world profile")
        if table["results"][-1]["range"][1] > PM_HIGHEST:
            fail(f"{table['name']} lists a value above pm{PM_HIGHEST}")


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


class Element:
    def __init__(self, tag, attrs, parent):
        self.tag, self.attrs, self.parent, self.children = tag, attrs, parent, []

    def text(self):
        return "".join(c if isinstance(c, str) else c.text() for c in self.children)

    def all(self, tag):
        for child in self.children:
            if isinstance(child, Element):
                if child.tag == tag:
                    yield child
                yield from child.all(tag)

    def elements(self, tag=None):
        return [c for c in self.children if isinstance(c, Element) and tag in (None, c.tag)]


class PageTree(html.parser.HTMLParser):
    """The page as a tree of elements; it must close every element it opens."""

    VOID = {"meta", "br", "hr", "wbr"}

    def __init__(self):
        super().__init__()
        self.root = self.at = Element(None, {}, None)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag in ("script", "img", "link", "iframe", "object", "embed") or "src" in attrs:
            fail(f"the page loads something: <{tag} {attrs}>")
        if any(name.startswith("on") for name in attrs):
            fail(f"an event handler in <{tag}>")
        element = Element(tag, attrs, self.at)
        self.at.children.append(element)
        if tag not in self.VOID:
            self.at = element

    def handle_endtag(self, tag):
        if tag != self.at.tag:
            fail(f"</{tag}> closes <{self.at.tag}>")
        self.at = self.at.parent

    def handle_data(self, data):
        self.at.children.append(data)


def one(elements, what):
    elements = list(elements)
    if len(elements) != 1:
        fail(f"{len(elements)} {what}, not one")
    return elements[0]


def check_html_outline(root):
    """The outline that assistive technology reads: a language, one main
    landmark holding everything in the body, one level-one heading."""
    page = one(root.elements("html"), "<html> elements")
    if page.attrs.get("lang") != "en":
        fail(f"<html> has lang {page.attrs.get('lang')!r}")
    body = one(page.elements("body"), "<body> elements")
    main = one(body.all("main"), "main landmarks")
    if main.parent is not body or any(c is not main and (not isinstance(c, str) or c.strip())
                                      for c in body.children):
        fail("the body holds more than its main landmark")
    one(root.all("h1"), "level-one headings")
    return main


def check_cover(main, title):
    header = one(main.elements("header"), "covers")
    if one(header.all("h1"), "cover headings").text() != title:
        fail(f"the cover is not headed {title!r}")
    facts = [element.text() for element in one(header.elements("dl"), "facts lists").elements()]
    expected = ["Base seed", "0", "String file", "culture.str", "Worlds", str(len(WORLDS)),
                "Command", "culture-worlds --format=html --seed=0 three.tsv"]
    if facts != expected:
        fail(f"the cover says {facts}, not {expected}")


def check_index(main):
    """A row per world of name, location and profile, an unnamed world's
    name its location, the first of them that the world has linking to its
    section."""
    index = one(main.elements("nav"), "indexes")
    table = one(index.elements("table"), "index tables")
    columns = [th.text() for th in table.all("th")]
    if columns != ["Name", "Location", "Profile"]:
        fail(f"index columns {columns}")
    rows = [row for row in one(table.elements("tbody"), "index bodies").elements("tr")]
    listed = [(name or location, location, profile) for name, location, profile in WORLDS]
    if [tuple(td.text() for td in row.elements("td")) for row in rows] != listed:
        fail("the index rows are not the listed worlds")
    for number, (row, world) in enumerate(zip(rows, listed), start=1):
        linked = [i for i, td in enumerate(row.elements("td")) if td.elements("a")]
        link = one(row.all("a"), "links in an index row")
        if linked != [[bool(field) for field in world].index(True)] or \
                link.attrs.get("href") != f"#world-{number}":
            fail(f"index row {number} links {link.attrs} from cells {linked}")


def check_sections(main, document):
    """A section per world: its heading, then a row per line of its culture
    that gives the line back as label and text."""
    sections = list(main.all("section"))
    if [s.attrs.get("id") for s in sections] != [f"world-{n}" for n in range(1, len(WORLDS) + 1)]:
        fail(f"sections {[s.attrs for s in sections]}")
    for section, world, listed in zip(sections, document["worlds"], WORLDS):
        h2 = one(section.elements("h2"), "world headings")
        if h2.text() != heading(*listed):
            fail(f"section {section.attrs} is not headed {heading(*listed)!r}")
        isolates = [bdi.text() for bdi in h2.all("bdi")]
        if isolates != [field for field in listed[:2] if field]:
            fail(f"the heading of {heading(*listed)!r} isolates {isolates}")
        lines = []
        for row in one(section.elements("table"), "culture tables").elements("tr"):
            label = [th.text() for th in row.elements("th") if th.attrs.get("scope") == "row"]
            text = one(row.elements("td"), "texts in a row").text()
            lines.append(f"{label[0]}: {text}" if label else text)
        texts = [line for aspect in world["aspects"] for text in aspect["texts"]
                 for line in text.split("\n")]
        if lines != texts:
            fail(f"the culture of {heading(*listed)!r} is not the texts of the string file")


def check_html(page, document):
    tree = PageTree()
    tree.feed(page)
    tree.close()
    main = check_html_outline(tree.root)
    title = one(one(tree.root.all("head"), "heads").elements("title"), "titles").text()
    if title != document["title"]:
        fail(f"the page's title {title!r} is not the JSON's {document['title']!r}")
    check_cover(main, title)
    check_index(main)
    check_sections(main, document)
    policy = next(m.attrs["content"] for m in tree.root.all("meta")
                  if m.attrs.get("http-equiv") == "Content-Security-Policy")
    style = one(tree.root.all("style"), "style sheets").text()
    style_hash = base64.b64encode(hashlib.sha256(style.encode()).digest()).decode()
    if not policy.startswith("default-src 'none'") or f"'sha256-{style_hash}'" not in policy:
        fail(f"the policy {policy!r} does not allow exactly the style sheet ({style_hash})")
    if "unsafe" in policy or "script-src" in policy:
        fail(f"the policy {policy!r} allows more than the style sheet")
    if "@media print" not in style or "section{break-inside:avoid}" not in style or \
            "section{break-before" in style or ".worlds{columns:2" not in style:
        fail("no print style sheet that runs the worlds on in two columns, each kept whole")
    check_maps(page)


SVG = "{http://www.w3.org/2000/svg}"


def check_maps(page):
    """Each map parses as strict XML, has a title and a description, and
    links every world of the list to its section."""
    maps = re.findall(r"<svg .*?</svg>", page, re.S)
    if len(maps) != 1:
        fail(f"{len(maps)} maps of three worlds in one subsector, not one")
    svg = xml.etree.ElementTree.fromstring(maps[0])
    if svg.find(f"{SVG}title") is None or svg.find(f"{SVG}desc") is None:
        fail("a map without its title and description")
    links = [a.get("href") for a in svg.iter(f"{SVG}a")]
    if links != [f"#world-{n}" for n in range(1, len(WORLDS) + 1)]:
        fail(f"the map links {links}")
    named = [a.find(f"{SVG}title").text.split(",")[0] for a in svg.iter(f"{SVG}a")]
    expected = [" ".join(part for part in world if part) for world in WORLDS]
    if named != expected:
        fail(f"the map names its worlds {named}, not {expected}")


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
    expected = [document["title"]] + [heading(*world) for world in WORLDS]
    if headings != expected:
        fail(f"CommonMark headings {headings}, expected {expected}")
    facts = [f"Base seed: {document['seed']}", f"String file: {document['string_file']}",
             f"Worlds: {len(WORLDS)}",
             "Command: " + document["command"].replace("--format=json", "--format=markdown")]
    lines = facts + [line for world in document["worlds"] for aspect in world["aspects"]
                     for text in aspect["texts"] for line in text.split("\n") if line]
    if paragraphs != lines:
        fail("the CommonMark paragraphs are not the texts of the string file")


def check_notes(program, folder, document):
    """A note per world whose front matter YAML reads back as the JSON's
    world, and an index that links every note by its name."""
    import yaml

    notes = os.path.join(folder, "notes")
    os.mkdir(notes)
    run(program, folder, "--format=notes", "--output=notes", "three.tsv")
    names = sorted(name for name in os.listdir(notes) if name.endswith(".md"))
    if len(names) != len(WORLDS) + 1 or "index.md" not in names:
        fail(f"notes {names}")
    with open(os.path.join(notes, "index.md"), encoding="utf-8") as index:
        links = [line[4:line.index("]]")] for line in index if line.startswith("- [[")]
    if sorted(link + ".md" for link in links) != sorted(n for n in names if n != "index.md"):
        fail(f"the index links {links}, the folder holds {names}")
    for link, world in zip(links, document["worlds"]):
        with open(os.path.join(notes, link + ".md"), encoding="utf-8") as note:
            text = note.read()
        front = yaml.safe_load(text.split("---\n")[1])
        read = (front["name"], front["location"], front["profile"], front["world_seed"])
        if read != (world["name"], world["location"], world["profile"], world["seed"]):
            fail(f"the note {link!r} reads back as {read}")
        aspects = {a["code"]: {"value": a["value"], "key": a["key"]} for a in world["aspects"]}
        if front["aspects"] != aspects or front["columns"] != world["columns"]:
            fail(f"the note {link!r} holds other aspects or columns than the JSON")
        for aspect in world["aspects"]:
            if front[aspect["label"]] != plain_value(aspect):
                fail(f"the note {link!r} gives {aspect['label']} as {front[aspect['label']]!r}")
    index = unique_keys(open(os.path.join(notes, "index.md"), encoding="utf-8").read())
    if (index["base_seed"], index["worlds"]) != (document["seed"], len(WORLDS)):
        fail(f"the index reads back its base seed and worlds as {index}")
    check_yaml_texts(program, folder)
    check_flat_properties(program, folder)


def plain_value(aspect):
    """The aspect's first text without the label that begins it."""
    text = aspect["texts"][0]
    label = aspect["label"] + ": "
    return text[len(label):] if text.startswith(label) else text


def unique_keys(note):
    """The note's front matter, every key of each mapping found once."""
    import yaml

    front = note.split("---\n")[1]
    nodes = [yaml.compose(front)]
    while nodes:
        node = nodes.pop()
        if isinstance(node, yaml.MappingNode):
            keys = [key.value for key, _ in node.value]
            if len(set(k.lower() for k in keys)) != len(keys):
                fail(f"front matter keys repeat: {keys}")
            nodes.extend(value for _, value in node.value)
    return yaml.safe_load(front)


def check_flat_properties(program, folder):
    """Each column a property of its own beside the aspects' labels, a
    heading taken already numbered, and every value a plain string."""
    notes = os.path.join(folder, "flat")
    os.mkdir(notes)
    with open(os.path.join(folder, "flat.tsv"), "w", encoding="utf-8", newline="") as out:
        out.write("Name\tHex\tUWP\tZone\tContact\tWORLD_SEED\tPBG\n")
        out.write("Flat\t0101\tA788899-C\tA\tx\tFar\t013\n")
    run(program, folder, "--format=notes", "--output=flat", "flat.tsv")
    with open(os.path.join(notes, "Flat (0101).md"), encoding="utf-8") as note:
        front = unique_keys(note.read())
    got = {key: front.get(key) for key in ("Zone", "Contact 2", "WORLD_SEED 2", "PBG", "region")}
    if got != {"Zone": "A", "Contact 2": "x", "WORLD_SEED 2": "Far", "PBG": "013", "region": ""}:
        fail(f"the flat properties read back as {got}")
    if not isinstance(front["Contact"], str) or not front["culture_worlds_id"].startswith("w"):
        fail(f"the aspect's label or the id reads back as {front}")


# Text that YAML may not hold as it is, or reads as a line break inside
# quotes: noncharacters, the separators U+2028 and U+2029, the byte-order
# mark; in the title, which the command line gives, a C1 control too.
HOSTILE_NAME = "a\uffff\ufffe\ufdd0\U0001fffe\U0010ffff\u2028\u2029\ufeffz"
HOSTILE_TITLE = "T\x85\u2028\uffff"


def check_yaml_texts(program, folder):
    """Front matter that YAML reads back exactly, whatever the texts hold."""
    import yaml

    notes = os.path.join(folder, "hostile")
    os.mkdir(notes)
    with open(os.path.join(folder, "hostile.tsv"), "w", encoding="utf-8", newline="") as out:
        out.write(f"Name\tHex\tUWP\tSector\n{HOSTILE_NAME}\t0101\tA788899-C\t{HOSTILE_NAME}\n")
    run(program, folder, "--format=notes", "--output=hostile", "--title=" + HOSTILE_TITLE,
        "hostile.tsv")
    read = {}
    for name in (name for name in os.listdir(notes) if name.endswith(".md")):
        with open(os.path.join(notes, name), encoding="utf-8") as note:
            read[name] = yaml.safe_load(note.read().split("---\n")[1])
    if read.pop("index.md")["title"] != HOSTILE_TITLE:
        fail("the index's title does not read back")
    (front,) = read.values()
    if (front["name"], front["region"]) != (HOSTILE_NAME, HOSTILE_NAME):
        fail(f"the name reads back as {front['name']!r}")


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
        # The labels are what the string file's texts say they are.
        names = aspect_table.labels(string_file)
        check_json(document, names)
        tables = strict_json(run(program, folder, "--format=tables"))
        check_tables(tables, names)
        check_table_folder(program, folder, tables)
        page = run(program, folder, "--format=html", "three.tsv")
        check_html(page, document)
        markdown = run(program, folder, "--format=markdown", "three.tsv")
        check_markdown_headings(markdown)
        for name, check, argument in (("yaml", check_notes, (program, folder, document)),
                                      ("html5lib", check_html5, (page,)),
                                      ("markdown_it", check_commonmark, (markdown, document))):
            try:
                __import__(name)
            except ImportError:
                if strict:
                    fail(f"--strict needs the Python module {name}")
                print(f"check_formats: {name} is missing; that check is skipped")
                continue
            check(*argument)
    print("check_formats: JSON, roll tables, HTML, Markdown and notes parse back")


if __name__ == "__main__":
    main()
