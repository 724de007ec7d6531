#!/usr/bin/env python3
"""Compiles sources and headers alone, as a tree configured by hand does.

The tested trees compile their sources in groups (unity_groups.py): a file
that forgets an include its neighbours in the group supply still compiles
there, and only a tree configured by hand (file by file) stops at it. This
check runs the compiler with -fsyntax-only on each file by itself, with the
flags the grouped tree gives its group: a source as it is, a header as the
only include of an empty file.

Usage: compile_alone.py BUILD_DIR [--left-by OTHER_DIR] [--all | --since-file BASE_FILE | [--flags-of REL] FILE...]
  BUILD_DIR    a configured tree with compile_commands.json whose generated
               headers are built (the tested tree after its build)
  --left-by    only the files OTHER_DIR (another configured tree) does not
               compile: the tests that only the sanitized tree builds
  --all        every source and header of the compiled folders
  --since-file a file whose first word is a commit: the files changed since
               it (committed or not), and the headers and sources whose
               includes reach an .inc file changed since, or a header that
               since lost one of its includes, through other headers all
               the way up; every file when the commit is not in this clone
  FILE...      these files (paths from the source root or absolute)
  --flags-of   the files get the flags of the tree's file REL (a file
               outside the tree, as the check's own test writes)
A header takes the flags of a source near it, else of a source whose
includes reach it (a generated one too). With --all and --since-file a file
the tree's build has already compiled alone is not compiled again: a source
compiled by itself or first in its group (nothing of a neighbour stands
before it there), and a header that is the first line of code of such a
C++ source. A file that no target of BUILD_DIR
compiles (nor, for a header, any source near it or including it) is a fault: it was never checked. The one exception is a test that
BUILD_DIR leaves to the sanitized tree (ORVANTIS_LEAVE_SANITIZED_TESTS):
it is counted apart, and the sanitized tree's run (--left-by) checks it.
Exits 1 naming each file that does not compile alone, 0 otherwise.
"""
import json
import os
import re
import shlex
import subprocess
import sys
import threading
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
# The folders whose code the trees compile. Tests and benchmarks are grouped
# too, so a test file can lean on its neighbour's includes as a firmware file
# can; a benchmark is checked in a tree configured with them.
FOLDERS = ("firmware", "host", "pycore", "platform", "face", "bitmap", "status_icons", "tools", "tests", "bench")
SOURCE_ENDINGS = (".cpp", ".cc", ".c")
HEADER_ENDINGS = (".h", ".hpp")
INCLUDED_ENDINGS = HEADER_ENDINGS + (".inc",)  # files only ever included
_UNITY_INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)
_QUOTED_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def commands_by_source(build):
    """Maps each source to the argument list that compiles it (its group's)."""
    with open(os.path.join(build, "compile_commands.json")) as f:
        entries = json.load(f)
    found = {}
    for e in entries:
        args = e["arguments"] if "arguments" in e else shlex.split(e["command"])
        path = os.path.normpath(os.path.join(e["directory"], e["file"]))
        members = [path]
        if "/Unity/unity_" in path and os.path.exists(path):
            with open(path) as f:
                members = [os.path.normpath(m) for m in _UNITY_INCLUDE.findall(f.read())]
        for m in members:
            found.setdefault(m, (e["directory"], args, path))
    return found


def syntax_args(args, group_file, text_file, language):
    """The group's arguments turned into a syntax check of text_file."""
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
            continue
        if a in ("-o", "-MF", "-MT", "-MQ"):
            skip = True
            continue
        if a in ("-c", "-MD", "-MMD") or os.path.normpath(a) == group_file:
            continue
        out.append(a)
    return out + ["-fsyntax-only", "-x", language, text_file]


def in_folders(rel):
    return rel.split("/", 1)[0] in FOLDERS and "/generated/" not in rel


def tree_files(endings=SOURCE_ENDINGS + HEADER_ENDINGS):
    listed = subprocess.run(["git", "ls-files"], cwd=ROOT, capture_output=True, text=True, check=True).stdout
    return [p for p in listed.split() if in_folders(p) and p.endswith(endings)]


def included_paths(source, text):
    """The tree paths a source's quoted includes reach: beside the source
    first, as the compiler looks, then from the source root."""
    found = set()
    here = os.path.dirname(source)
    for spelled in _QUOTED_INCLUDE.findall(text):
        for base in (here, ""):
            rel = os.path.normpath(os.path.join(base, spelled))
            if os.path.isfile(os.path.join(ROOT, rel)):
                found.add(rel)
                break
    return found


def includers_index(generated=()):
    """{path: the files whose quoted includes name it}, absolute paths: the
    tree's sources, headers and .inc files, and the `generated` sources."""
    files = {os.path.join(ROOT, p) for p in tree_files(SOURCE_ENDINGS + INCLUDED_ENDINGS)} | set(generated)
    index = {}
    for path in files:
        try:
            with open(path, errors="replace") as f:
                text = f.read()
        except OSError:
            continue
        for rel in included_paths(os.path.relpath(path, ROOT), text):
            index.setdefault(os.path.join(ROOT, rel), set()).add(path)
    return index


def includers_of(paths, index):
    """Every file whose includes reach one of `paths`, through headers and
    .inc files all the way up."""
    seen, todo = set(), list(paths)
    while todo:
        for q in index.get(todo.pop(), ()):
            if q not in seen:
                seen.add(q)
                if not q.endswith(SOURCE_ENDINGS):
                    todo.append(q)
    return seen


def changed_files(base_file, commands):
    with open(base_file) as f:
        base = f.read().split()[0]
    if subprocess.run(["git", "cat-file", "-e", base + "^{commit}"], cwd=ROOT, capture_output=True).returncode:
        print(f"compile_alone: base {base} not in this clone, checking every file")
        return tree_files()
    diff = subprocess.run(["git", "diff", "--name-only", "--diff-filter=d", base], cwd=ROOT, capture_output=True,
                          text=True, check=True).stdout.split()
    untracked = subprocess.run(["git", "ls-files", "--others", "--exclude-standard"], cwd=ROOT, capture_output=True,
                               text=True, check=True).stdout.split()
    changed = {p for p in diff + untracked if in_folders(p) and p.endswith(SOURCE_ENDINGS + INCLUDED_ENDINGS)}
    # A file that leaned on what a changed header used to include, even
    # through another header, however its include spells the path. A header
    # that only gained includes or code takes nothing from its includers: a
    # name it dropped breaks their group's compile as much as their own.
    # An .inc file is a piece of its includer, whatever changed in it.
    included = [os.path.join(ROOT, p) for p in changed
                if p.endswith(".inc") or (p.endswith(HEADER_ENDINGS) and lost_includes(base, p))]
    if included:
        for p in includers_of(included, tree_includers(commands)):
            rel = os.path.relpath(p, ROOT)
            if in_folders(rel) and rel.endswith(SOURCE_ENDINGS + HEADER_ENDINGS):
                changed.add(rel)
    # An .inc file is a piece of its includer (a table's rows): checked there.
    return sorted(p for p in changed if not p.endswith(".inc"))


_ANY_INCLUDE = re.compile(r'^\s*#\s*include\s*([<"][^>"]+[>"])', re.M)


def removed_includes(then, now):
    """The include lines text `then` holds and text `now` no longer does,
    spelled as written."""
    return set(_ANY_INCLUDE.findall(then)) - set(_ANY_INCLUDE.findall(now))


def lost_includes(base, rel):
    """The include lines the file held at commit `base` and holds no longer;
    none for a file new since then."""
    then = subprocess.run(["git", "show", f"{base}:{rel}"], cwd=ROOT, capture_output=True, text=True,
                          errors="replace")
    if then.returncode:
        return set()
    with open(os.path.join(ROOT, rel), errors="replace") as f:
        return removed_includes(then.stdout, f.read())


def first_code_line(text):
    """The first line of a file that is neither blank nor comment."""
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    for line in text.splitlines():
        line = line.split("//", 1)[0].strip()
        if line:
            return line
    return ""


def built_alone(commands):
    """The files the tree's build itself compiled alone, with the flags the
    check would give them: a source compiled by itself or first in its
    group (the group's file holds nothing before it), and a header that is
    the first line of code of such a C++ source. Checking them again
    proves nothing more."""
    firsts = {}
    alone = set()
    for src, (_, _, group) in commands.items():
        if group == src:
            alone.add(src)
        elif "/Unity/unity_" in group:
            if group not in firsts:
                with open(group) as f:
                    members = _UNITY_INCLUDE.findall(f.read())
                firsts[group] = os.path.normpath(members[0]) if members else None
            if firsts[group] == src:
                alone.add(src)
    for src in list(alone):
        if not src.endswith((".cpp", ".cc")) or not src.startswith(ROOT + os.sep) or not os.path.isfile(src):
            continue
        with open(src, errors="replace") as f:
            line = first_code_line(f.read())
        for rel in included_paths(os.path.relpath(src, ROOT), line + "\n"):
            alone.add(os.path.join(ROOT, rel))
    return alone


def commands_by_folder(commands):
    """Each folder's first source's arguments, for the headers in it."""
    by_folder = {}
    for src, cmd in sorted(commands.items()):
        by_folder.setdefault(os.path.dirname(src), cmd)
    return by_folder


def header_command(header, by_folder):
    """The arguments of a source nearest the header: its folder, then up;
    a header above all of its module's sources takes the first source
    below it."""
    top = os.path.dirname(header)
    folder = top
    while folder.startswith(ROOT) and folder != ROOT:
        if folder in by_folder:
            return by_folder[folder]
        folder = os.path.dirname(folder)
    below = sorted(f for f in by_folder if f.startswith(top + os.sep))
    return by_folder[below[0]] if below else None


_INDEX = {}
_INDEX_LOCK = threading.Lock()


def tree_includers(commands):
    """includers_index of the tree and of the generated sources among
    `commands`, read once a run."""
    with _INDEX_LOCK:
        if "index" not in _INDEX:
            _INDEX["index"] = includers_index(p for p in commands if "/Unity/" not in p and os.path.isfile(p))
    return _INDEX["index"]


def includer_command(header, commands):
    """The arguments of the first source whose includes reach the header (the
    tree's or a generated one), or None."""
    for src in sorted(includers_of([header], tree_includers(commands))):
        if src in commands:
            return commands[src]
    return None


def command_for(path, commands, by_folder):
    """How the tree compiles path (a header: a source near it, else one that
    includes it); None: not at all."""
    if path.endswith(HEADER_ENDINGS):
        return header_command(path, by_folder) or includer_command(path, commands)
    return commands.get(path)


NOT_COMPILED = "no target of this tree compiles it, nor a source near it"


def leaves_sanitized_tests(build):
    """Whether the tree leaves the sanitized tree's tests to that tree."""
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as f:
            return re.search(r"^ORVANTIS_LEAVE_SANITIZED_TESTS:BOOL=ON$", f.read(), re.M) is not None
    except OSError:
        return False


def check(path, commands, by_folder, scratch, like=None):
    """None when path compiles alone, else the compiler's first lines."""
    cmd = command_for(like or path, commands, by_folder)
    if cmd is None:
        return NOT_COMPILED
    directory, args, group = cmd
    if path.endswith(HEADER_ENDINGS):
        stub = os.path.join(scratch, path.replace("/", "_") + ".cpp")
        with open(stub, "w") as f:
            f.write(f'#include "{path}"\n')
        argv = syntax_args(args, group, stub, "c++")
    else:
        argv = syntax_args(args, group, path, "c" if path.endswith(".c") else "c++")
    r = subprocess.run(argv, cwd=directory, capture_output=True, text=True)
    if r.returncode == 0:
        return None
    return "\n".join(r.stderr.splitlines()[:8])


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    build = os.path.abspath(argv[1])
    rest = argv[2:]
    like = None
    other = None
    if len(rest) >= 2 and rest[0] == "--left-by":
        other = commands_by_source(os.path.abspath(rest[1]))
        rest = rest[2:]
    commands = commands_by_source(build)
    skip = set()
    if rest == ["--all"]:
        files = tree_files()
        skip = built_alone(commands)
    elif len(rest) == 2 and rest[0] == "--since-file":
        files = changed_files(rest[1], commands)
        skip = built_alone(commands)
    else:
        if len(rest) >= 2 and rest[0] == "--flags-of":
            like = os.path.normpath(os.path.join(ROOT, rest[1]))
            rest = rest[2:]
        files = rest
    paths = [os.path.normpath(p if os.path.isabs(p) else os.path.join(ROOT, p)) for p in files]
    built = [p for p in paths if p in skip]
    paths = [p for p in paths if p not in skip]
    by_folder = commands_by_folder(commands)  # built before the workers share it
    if other is not None:
        other_folders = commands_by_folder(other)
        paths = [p for p in paths if command_for(p, other, other_folders) is None]
    left = []
    if other is None and like is None and leaves_sanitized_tests(build):
        # Tests this tree does not build: the sanitized tree's run checks them.
        tests = os.path.join(ROOT, "tests") + os.sep
        left = [p for p in paths if p.startswith(tests) and command_for(p, commands, by_folder) is None]
        paths = [p for p in paths if p not in left]
    scratch = os.path.join(build, "compile-alone")
    os.makedirs(scratch, exist_ok=True)
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(lambda p: (p, check(p, commands, by_folder, scratch, like)), paths))
    faults = [(p, r) for p, r in results if r]
    unchecked = 0
    for p, r in faults:
        if r == NOT_COMPILED:
            unchecked += 1
            print(f"compile_alone: {os.path.relpath(p, ROOT)} was not checked: {r}\n")
        else:
            print(f"compile_alone: {os.path.relpath(p, ROOT)} compiles only inside its group:\n{r}\n")
    tail = f", {len(built)} compiled alone by the build" if built else ""
    tail += f", {len(left)} test file(s) left to the sanitized tree" if left else ""
    print(f"compile_alone: {len(paths) - unchecked} file(s) checked, {len(faults)} fault(s){tail}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
