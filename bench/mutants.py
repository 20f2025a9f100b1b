#!/usr/bin/env python3
"""Mutants of the engine: one token changed at a time, and whether a test fails.

    bench/mutants.py [--count N] [--seed S] [FOLDER ...]

Copies the checkout's files (those git tracks or would add) into a work
folder, build-mutants by default, so that the checkout itself is never
changed.  It lists every place in the non-test .cc files of the folders
(src/engine, src/strings and src/generation unless named) where one token
can change, shuffles that list with a fixed seed, and takes mutants from it
in that order: each is written into the copy, built (a Debug build without
link-time optimisation, with the C++ library's own checks), and the whole of
ctest run on it.  A mutant that does not build, or that bench/mutants.skip
lists as equivalent, is not counted, and the next one in the list takes its
place, so that reruns on the same sources test the same mutants.  The copy
gets its file back after every mutant, on an interrupt too.

Standard library only.  Prints one line per mutant and the totals; exits 1
when a mutant survives.
"""

import argparse
import os
import random
import re
import resource
import shutil
import tempfile
import signal
import subprocess
import sys
import time
from dataclasses import dataclass
from pathlib import Path

DEFAULT_FOLDERS = ["src/engine", "src/strings", "src/generation"]
DEFAULT_COUNT = 60
DEFAULT_SEED = 21
MAX_JOBS = 8
TEST_TIMEOUT_SECONDS = 120
# A mutant can turn a bounded run into an endless one that writes a report
# file until the timeout; no test writes a file anywhere near this size.
LARGEST_FILE_BYTES = 1 << 30

# Each operator and what it becomes; one mutant per pair.
OPERATOR_CHANGES = {
    "<": ["<="],
    "<=": ["<"],
    ">": [">="],
    ">=": [">"],
    "==": ["!="],
    "!=": ["=="],
    "&&": ["||"],
    "||": ["&&"],
    "+": ["-"],
    "-": ["+"],
    "*": ["/"],
    "/": ["*"],
    "%": ["/"],
    "++": ["--"],
    "--": ["++"],
    "+=": ["-="],
    "-=": ["+="],
    "%=": ["/="],
    "*=": ["/="],
    "<<": [">>"],
    ">>": ["<<"],
    "&": ["|"],
    "|": ["&"],
    "^": ["|"],
    "^=": ["|="],
    "|=": ["&="],
}
KEYWORD_CHANGES = {
    "true": ["false"],
    "false": ["true"],
    "break": ["continue"],
    "continue": ["break"],
}
# Operators that are binary only after an operand; after anything else
# they are unary (a sign, a dereference, an address) or part of a type.
BINARY_ONLY = {"+", "-", "*", "&"}
# Words after which "*" or "&" declares a pointer or a reference.
TYPE_WORDS = {
    "auto", "bool", "char", "char32_t", "const", "double", "float", "int", "long",
    "short", "signed", "unsigned", "void",
}

PUNCTUATORS = sorted(
    """
    <<= >>= <=> ... ->* :: -> ++ -- << >> <= >= == != && || += -= *= /= %= &= |= ^=
    .* { } [ ] ( ) ; : ? . ~ ! + - * / % ^ & | = < > , #
    """.split(),
    key=len,
    reverse=True,
)
NUMBER = re.compile(r"\.?[0-9](?:[eEpP][+-]|[0-9A-Za-z_.'])*")
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z_0-9]*")


@dataclass
class Token:
    kind: str  # "word", "number", "char", "string", "punct"
    text: str
    start: int
    line: int


def tokens_of(source):
    """The tokens of C++ source, without comments and preprocessor lines."""
    tokens = []
    at = 0
    line = 1
    line_start = True
    length = len(source)
    while at < length:
        c = source[at]
        if c == "\n":
            line += 1
            at += 1
            line_start = True
            continue
        if c.isspace():
            at += 1
            continue
        if source.startswith("//", at):
            at = source.find("\n", at)
            at = length if at < 0 else at
            continue
        if source.startswith("/*", at):
            end = source.find("*/", at + 2)
            end = length if end < 0 else end + 2
            line += source.count("\n", at, end)
            at = end
            continue
        if c == "#" and line_start:
            while at < length and source[at] != "\n":
                if source[at] == "\\" and source.startswith("\\\n", at):
                    line += 1
                    at += 1
                at += 1
            continue
        line_start = False
        if c == "R" and source.startswith('R"', at):
            open_paren = source.index("(", at)
            delimiter = ")" + source[at + 2 : open_paren] + '"'
            end = source.index(delimiter, open_paren) + len(delimiter)
            tokens.append(Token("string", source[at:end], at, line))
            line += source.count("\n", at, end)
            at = end
            continue
        if c in "\"'":
            end = at + 1
            while source[end] != c:
                end += 2 if source[end] == "\\" else 1
            end += 1
            tokens.append(Token("char" if c == "'" else "string", source[at:end], at, line))
            at = end
            continue
        match = NUMBER.match(source, at)
        if match:
            tokens.append(Token("number", match.group(), at, line))
            at = match.end()
            continue
        match = IDENTIFIER.match(source, at)
        if match:
            end = match.end()
            # A prefixed literal such as u8"..." or U'x' is one token.
            if end < length and source[end] in "\"'" and match.group() in ("u8", "u", "U", "L"):
                quote = source[end]
                close = end + 1
                while source[close] != quote:
                    close += 2 if source[close] == "\\" else 1
                tokens.append(Token("string", source[at : close + 1], at, line))
                at = close + 1
                continue
            tokens.append(Token("word", match.group(), at, line))
            at = end
            continue
        for punct in PUNCTUATORS:
            if source.startswith(punct, at):
                tokens.append(Token("punct", punct, at, line))
                at += len(punct)
                break
        else:
            raise ValueError(f"line {line}: cannot read {source[at:at + 20]!r}")
    return tokens


def template_brackets(tokens):
    """Indexes of the "<" and ">" that enclose template arguments.

    A "<" right after a name opens them when what follows, up to its
    matching ">", holds only names, numbers, "::", ",", "*", "&" and nested
    brackets; a comparison always holds something else (a call, a member,
    a closing parenthesis) before any ">".
    """
    allowed = {"::", ",", "*", "&", "const"}
    brackets = set()
    for i, token in enumerate(tokens):
        if token.text != "<" or i == 0 or tokens[i - 1].kind != "word":
            continue
        depth = 0
        inner = []
        for j in range(i, len(tokens)):
            text = tokens[j].text
            if text == "<":
                depth += 1
                inner.append(j)
            elif text in (">", ">>"):
                depth -= 1 if text == ">" else 2
                inner.append(j)
                if depth <= 0:
                    brackets.update(inner)
                    break
            elif tokens[j].kind in ("word", "number") or text in allowed:
                continue
            else:
                break
    return brackets


def static_assert_spans(tokens):
    """Indexes of the tokens inside static_assert(...): checked by the
    compiler, so a change there either fails the build or changes nothing
    the program does."""
    inside = set()
    for i, token in enumerate(tokens):
        if token.text != "static_assert":
            continue
        depth = 0
        for j in range(i + 1, len(tokens)):
            inside.add(j)
            if tokens[j].text == "(":
                depth += 1
            elif tokens[j].text == ")":
                depth -= 1
                if depth == 0:
                    break
    return inside


def declares(tokens, i):
    """Whether the "*" or "&" at i sits in a declaration such as
    "LineTable& table)" or "const Entry& entry :"."""
    if i + 2 >= len(tokens) or tokens[i + 1].kind != "word":
        return False
    return tokens[i + 2].text in (")", ",", "=", ";", ":", "{", "[")


def follows_operand(tokens, i):
    if i == 0:
        return False
    before = tokens[i - 1]
    if tokens[i].text in ("*", "&") and declares(tokens, i):
        return False
    if before.kind in ("number", "char", "string"):
        return True
    if before.kind == "word":
        return before.text not in TYPE_WORDS and before.text not in ("return", "case")
    return before.text in (")", "]")


def next_number(text):
    """The literal one larger, keeping its base and suffix, or None."""
    match = re.fullmatch(r"(0[xX][0-9a-fA-F']+|[0-9']+)([uUlL]*)", text)
    if not match:
        return None
    digits, suffix = match.groups()
    plain = digits.replace("'", "")
    if plain.lower().startswith("0x"):
        return f"0x{int(plain, 16) + 1:x}{suffix}"
    if len(plain) > 1 and plain.startswith("0"):
        return None  # octal: none in this code
    return f"{int(plain) + 1}{suffix}"


def next_character(text):
    """A plain character literal's next character, such as '8' to '9'."""
    if len(text) == 3 and text[0] == text[2] == "'" and " " <= text[1] < "~":
        following = chr(ord(text[1]) + 1)
        if following not in "'\\":
            return f"'{following}'"
    return None


@dataclass
class Mutant:
    path: str
    line: int
    start: int
    original: str
    replacement: str
    source_line: str

    def where(self):
        return f"{self.path}:{self.line}"

    def change(self):
        return f"{self.original} -> {self.replacement}" if self.replacement else f"{self.original} removed"


def mutants_of(path, source):
    tokens = tokens_of(source)
    brackets = template_brackets(tokens)
    asserted = static_assert_spans(tokens)
    lines = source.split("\n")
    found = []

    def add(token, replacement):
        found.append(
            Mutant(path, token.line, token.start, token.text, replacement,
                   lines[token.line - 1].strip()))

    for i, token in enumerate(tokens):
        if i in asserted or i in brackets:
            continue
        if token.kind == "punct":
            if token.text == "!":
                add(token, "")
                continue
            changes = OPERATOR_CHANGES.get(token.text, [])
            if token.text in BINARY_ONLY and not follows_operand(tokens, i):
                changes = []
            for replacement in changes:
                add(token, replacement)
        elif token.kind == "word":
            for replacement in KEYWORD_CHANGES.get(token.text, []):
                add(token, replacement)
        elif token.kind == "number":
            replacement = next_number(token.text)
            if replacement is not None:
                add(token, replacement)
        elif token.kind == "char":
            replacement = next_character(token.text)
            if replacement is not None:
                add(token, replacement)
    return found


def read_skip_list(path):
    """Lines "FILE | CHANGE | SOURCE LINE", each after the comment saying
    why the mutant is equivalent."""
    skipped = set()
    if not path.exists():
        return skipped
    for raw in path.read_text().splitlines():
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        parts = [part.strip() for part in raw.split("|", 2)]
        if len(parts) != 3:
            sys.exit(f"mutants: {path.name}: not FILE | CHANGE | SOURCE LINE: {raw!r}")
        skipped.add(tuple(parts))
    return skipped


def skip_key(mutant):
    return (mutant.path, mutant.change(), mutant.source_line)


def tracked_files(checkout):
    listed = subprocess.run(
        ["git", "-C", str(checkout), "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        check=True, capture_output=True).stdout
    return sorted(name for name in listed.decode().split("\0") if name)


def sync_copy(checkout, copy, names):
    """Makes copy hold exactly the checkout's files, rewriting only those
    that differ, so that the build there stays incremental."""
    wanted = set(names)
    for name in names:
        source = checkout / name
        target = copy / name
        if source.is_symlink() or not source.is_file():
            continue
        data = source.read_bytes()
        if target.is_file() and not target.is_symlink() and target.read_bytes() == data:
            continue
        target.parent.mkdir(parents=True, exist_ok=True)
        if target.is_symlink():
            target.unlink()
        target.write_bytes(data)
        shutil.copymode(source, target)
    for target in sorted(copy.rglob("*"), reverse=True):
        name = target.relative_to(copy).as_posix()
        if target.is_file() and name not in wanted:
            target.unlink()


def run_quietly(command, **options):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, **options)


def configure(copy, build):
    command = ["cmake", "-S", str(copy), "-B", str(build), "-DCMAKE_BUILD_TYPE=Debug",
               "-DCULTURE_LTO=OFF", "-DCULTURE_WERROR=OFF", "-DCMAKE_CXX_FLAGS=-D_GLIBCXX_ASSERTIONS"]
    if shutil.which("ninja") and not (build / "CMakeCache.txt").exists():
        command += ["-G", "Ninja"]
    result = run_quietly(command)
    if result.returncode != 0:
        sys.stdout.write(result.stdout.decode(errors="replace"))
        sys.exit("mutants: cannot configure the build of the copy")


def build_ok(build, jobs):
    return run_quietly(["cmake", "--build", str(build), "-j", str(jobs)]).returncode == 0


def first_failure(output):
    """The name of the first failing test in ctest's output."""
    match = re.search(r"The following tests FAILED:\s*\n\s*\d+ - (\S+)", output)
    return match.group(1) if match else "ctest"


def run_tests(build, jobs):
    """None when every test passes, otherwise the first test that failed.

    ctest runs in a session of its own, and whatever of it is left when
    it returns (a program a test started and left spinning) is ended by
    that session's id."""
    # The tests' temporary files go to a folder of this run's own, removed
    # whatever the tests leave in it when a mutant makes one hang.
    with tempfile.TemporaryDirectory(prefix="mutant-tests-", dir=build) as scratch:
        # Open to all, as /tmp is: some tests run a child as another user.
        os.chmod(scratch, 0o1777)
        environment = dict(os.environ, TMPDIR=scratch)
        process = subprocess.Popen(
            ["ctest", "--test-dir", str(build), "-j", str(jobs), "--timeout",
             str(TEST_TIMEOUT_SECONDS), "--stop-on-failure"],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True,
            env=environment, preexec_fn=limit_file_size)
        try:
            output = process.communicate()[0].decode(errors="replace")
        finally:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()
    return None if process.returncode == 0 else first_failure(output)


def limit_file_size():
    resource.setrlimit(resource.RLIMIT_FSIZE, (LARGEST_FILE_BYTES, LARGEST_FILE_BYTES))


def apply(copy, mutant):
    target = copy / mutant.path
    original = target.read_bytes()
    text = original.decode()
    end = mutant.start + len(mutant.original)
    assert text[mutant.start:end] == mutant.original
    target.write_bytes((text[:mutant.start] + mutant.replacement + text[end:]).encode())
    return original


def interrupted(signum, frame):
    raise KeyboardInterrupt


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folders", nargs="*", default=DEFAULT_FOLDERS,
                        help="folders whose non-test .cc files are mutated (default: %(default)s)")
    parser.add_argument("-n", "--count", type=int, default=DEFAULT_COUNT,
                        help="mutants to test (default %(default)s)")
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED,
                        help="seed of the shuffle (default %(default)s)")
    parser.add_argument("-j", "--jobs", type=int, default=MAX_JOBS,
                        help=f"parallel jobs of the build and of ctest (at most {MAX_JOBS})")
    parser.add_argument("--work", default="build-mutants",
                        help="folder of the copy and its build, under the checkout (default %(default)s)")
    parser.add_argument("--list", action="store_true",
                        help="print the shuffled candidates and stop, building nothing")
    options = parser.parse_args()
    jobs = max(1, min(options.jobs, MAX_JOBS))

    checkout = Path(__file__).resolve().parent.parent
    skipped = read_skip_list(checkout / "bench" / "mutants.skip")
    candidates = []
    for folder in options.folders:
        for path in sorted((checkout / folder).glob("*.cc")):
            if path.name.endswith("_test.cc"):
                continue
            name = path.relative_to(checkout).as_posix()
            candidates += mutants_of(name, path.read_text())
    random.Random(options.seed).shuffle(candidates)
    if options.list:
        for mutant in candidates:
            print(f"{mutant.where():32} {mutant.change():14} {mutant.source_line}")
        return 0

    signal.signal(signal.SIGTERM, interrupted)
    work = checkout / options.work
    copy = work / "tree"
    build = work / "build"
    started = time.monotonic()
    sync_copy(checkout, copy, tracked_files(checkout))
    configure(copy, build)
    if not build_ok(build, jobs):
        sys.exit("mutants: the unchanged sources do not build")
    failure = run_tests(build, jobs)
    if failure is not None:
        sys.exit(f"mutants: the unchanged sources fail their tests, first {failure}")

    print(f"{len(candidates)} candidates in {', '.join(options.folders)}; seed {options.seed}")
    print(f"{'where':32} {'change':16} result")
    killed = survived = not_built = equivalent = 0
    for mutant in candidates:
        if killed + survived == options.count:
            break
        if skip_key(mutant) in skipped:
            equivalent += 1
            continue
        original = apply(copy, mutant)
        try:
            if not build_ok(build, jobs):
                not_built += 1
                continue
            failure = run_tests(build, jobs)
        finally:
            (copy / mutant.path).write_bytes(original)
        if failure is None:
            survived += 1
            result = "SURVIVED"
        else:
            killed += 1
            result = f"killed ({failure})"
        print(f"{mutant.where():32} {mutant.change():16} {result}", flush=True)
        if failure is None:
            print(f"{'':32} {mutant.source_line}", flush=True)
    minutes = (time.monotonic() - started) / 60
    print(f"\n{killed + survived} mutants: {killed} killed, {survived} survived; "
          f"{not_built} did not build, {equivalent} skipped as equivalent; {minutes:.1f} minutes")
    return 1 if survived else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except KeyboardInterrupt:
        sys.exit("mutants: interrupted; the checkout was never changed")
    except BrokenPipeError:
        # A reader such as head that stops early is not a failure.
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
        sys.exit(0)
