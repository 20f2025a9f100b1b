#!/usr/bin/env python3
"""Runs culture-worlds on a three-world list and parses every format back.

    check_formats.py [--strict] CULTURE_WORLDS STRING_FILE

JSON and the roll tables go through Python's json parser with duplicate
keys refused; the HTML page through html.parser, which checks its outline,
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


def check_json(document):
    if list(document) != ["seed", "string_file", "worlds"]:
        fail(f"top-level keys {list(document)}")
    if len(document["worlds"]) != len(WORLDS):
        fail(f"{len(document['worlds'])} worlds in the JSON")
    for world, (name, location, profile) in zip(document["worlds"], WORLDS):
        if list(world) != ["name", "location", "profile", "seed", "unknown_values", "uninhabited",
                           "aspects"]:
            fail(f"world keys {list(world)}")
        if (world["name"], world["location"], world["profile"]) != (name, location, profile):
            fail(f"world {world['name']!r} is not the listed {name!r}")
        if (world["unknown_values"], world["uninhabited"]) != ("?" in profile, profile[4] == "0"):
            fail(f"world {world['name']!r} is marked {world['unknown_values']}, "
                 f"{world['uninhabited']}")
        if len(world["aspects"]) != 17:
            fail(f"{len(world['aspects'])} aspects")
        for aspect in world["aspects"]:
            if list(aspect) != ["code", "value", "key", "texts"]:
                fail(f"aspect keys {list(aspect)}")
            if aspect["key"] != aspect["code"] + str(aspect["value"]) or not aspect["texts"]:
                fail(f"aspect {aspect}")


def check_tables(document):
    tables = document["tables"]
    if len(tables) != 17:
        fail(f"{len(tables)} tables")
    for table in tables:
        dice = int(table["formula"][0])
        if table["formula"] not in ("1d6", "2d6", "3d6"):
            fail(f"formula {table['formula']}")
        ranges = [result["range"] for result in table["results"]]
        if ranges[0] != [dice, dice] or any(low != high for low, high in ranges):
            fail(f"ranges of {table['name']}: {ranges}")
        if table["name"] == "pm" and "world profile" not in table["description"]:
            fail("pm's description says nothing of the world profile")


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
        check_tables(strict_json(run(program, folder, "--format=tables")))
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
