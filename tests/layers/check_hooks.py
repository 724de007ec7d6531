#!/usr/bin/env python3
"""The firmware's hooks are on record and match the libraries. Every name
that kern_install_modules (firmware/boot/install_list.cpp) fills or calls,
and every run-time setter one module calls in another, has one line in the
`hooks:` section of firmware/layers.txt,

    LOWER[,CALLER...] <- UPPER[,UPPER...] name: what it is for; empty: what an empty entry does

and the modules of each line are those the libraries' symbols show:

- LOWER defines the variable the name fills (a setter: the setter itself);
  an installer that fills the tables of several modules names each of them
  on the left, and every other module that reads a filled variable is
  named there as a CALLER (the list and the installer aside);
- the UPPERs are the modules whose functions go into the entries: their
  addresses are taken in the list's statement, in the installer's objects,
  or, for a run-time setter, the modules that call it; none lies below
  LOWER (a plain call would do);
- a setter is any function that stores a pointer it is given (a parameter,
  or what one points to) where some function calls through it: one called
  from another module is a run-time registration and has its line (a call
  that only gives back what it saved from the setter's variables is none);
- a module that only stores into a filled variable is no CALLER, and a
  store into it from outside LOWER, the list and the installers the list
  calls fails whatever the line says;
- no object fills another module's hook from a static initializer, and no
  line names something that nothing fills;
- the empty-entry text states an outcome (what is answered, shown, run or
  refused, or that nothing happens), not a judgement on it.

The statements of the list are read from its source only to know which
names go together; which module defines, takes, calls or writes each name
comes from the libraries: their symbol tables and relocations, and their
code (hook_code.py) for what a function does with a variable: stores into
it, calls through it, or stores a parameter there.

usage: check_hooks.py SOURCE_DIR [--layers FILE] [--list FILE] fw_<module>=LIB.a ... host=LIB.a ...
"""
import gc
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hook_code  # noqa: E402

LINE = re.compile(r"^([\w,]+)\s+<-\s+([\w,]+)\s+([\w.]+):\s*(.+)$")
KEYWORDS = {"return", "nullptr", "true", "false", "void", "int", "auto", "const", "static_cast", "uint32_t"}


class Line:
    def __init__(self, lefts, uppers, name, reason, text):
        self.lefts, self.uppers, self.name, self.reason, self.text = lefts, uppers, name, reason, text


def read_layers(path):
    """The module order bottom to top and the hook lines {name: Line}."""
    order, hooks, failures, section = [], {}, [], "layers"
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        key = line.lower().rstrip(":")
        if key in ("to cut", "hooks"):
            section = key
            continue
        if section == "layers":
            order.append(line.split()[0])
        elif section == "hooks":
            m = LINE.match(line)
            if not m:
                failures.append("bad hook line %r (want: LOWER[,CALLER...] <- UPPER[,UPPER...] name: use; empty: ...)"
                                % line)
                continue
            lefts, uppers, name, reason = m.groups()
            if name in hooks:
                failures.append("%s has two lines" % name)
            hooks[name] = Line(lefts.split(","), uppers.split(","), name, reason, line)
    return order, hooks, failures


def empty_text_failure(line):
    use, sep, empty = line.reason.partition(";")
    empty = empty.strip()
    if not sep or not empty.startswith("empty:"):
        return "%s: the line says no empty-entry behaviour (after '; empty:')" % line.name
    text = empty[len("empty:"):].strip().rstrip(".")
    why = outcome_failure(text)
    if why:
        return "%s: 'empty: %s' is no behaviour (%s): say what an empty entry does" % (line.name, text, why)
    return None


# An empty-entry text states an outcome: what is answered, shown, run or
# refused, or that nothing happens. It states one when a word of it is a
# verb of outcome ("answers error 2", "no menu opens", "only the shell
# runs"); "do" and "happen" state one only beside a negation ("the key does
# nothing", "nothing happens"). A negation or "only" alone names no outcome
# ("no comment", "only a guess", "none of our business"). A text that judges
# instead ("no problem", "works as before", "fine", "not sure") or points
# elsewhere ("see above") is refused, whatever else it says.
OUTCOME_VERBS = {"answer", "return", "read", "show", "display", "draw", "run", "open", "close", "refuse", "reject",
                 "fail", "take", "go", "write", "remove", "clear", "start", "record", "bar", "ask", "skip", "allow",
                 "launch", "stay", "keep", "use", "call", "print", "exit", "leave", "stop", "ignore",
                 "evaluate", "compute", "give", "count", "switch", "beep", "lock", "store", "save", "load", "copy",
                 "mark", "set", "turn", "treat", "pass", "enter", "quit", "check", "sort", "solve", "find"}
# Verbs that say only that something (or nothing) happens: an outcome only when negated.
WEAK_VERBS = {"do", "happen"}
IRREGULAR = {"shown": "show", "drawn": "draw", "taken": "take", "gone": "go", "goes": "go", "written": "write",
             "ran": "run", "left": "leave", "kept": "keep", "given": "give", "found": "find", "went": "go",
             "barred": "bar", "stopped": "stop", "skipped": "skip", "does": "do", "did": "do", "done": "do"}
NEGATIONS = {"nothing", "none", "no", "not", "never", "without", "off", "neither", "nor", "nobody", "unavailable",
             "disabled", "absent", "missing", "blank", "unset"}
JUDGEMENTS = {"fine", "ok", "okay", "harmless", "safe", "problem", "problems", "issue", "issues", "wrong", "works",
              "working", "see", "above", "below", "before", "usual", "expected", "normally", "correctly", "properly",
              "n/a", "tbd", "todo", "same", "sure", "idea", "guess", "doubt", "comment", "business", "whatever",
              "whatsoever", "somehow", "maybe", "perhaps"}


def verb_stem(word):
    if word in IRREGULAR:
        return IRREGULAR[word]
    if word.endswith("ied") and word[:-3] + "y" in OUTCOME_VERBS:  # copied, tried
        return word[:-3] + "y"
    for suffix in ("ies", "es", "ed", "s", "d", "ing"):
        if word.endswith(suffix):
            for stem in (word[:-len(suffix)], word[:-len(suffix)] + "e", word[:-len(suffix)] + "y"):
                if stem in OUTCOME_VERBS or stem in WEAK_VERBS:
                    return stem
    return word


def outcome_failure(text):
    """Why an empty-entry text states no outcome, or None."""
    words = re.findall(r"[a-z/+-]+|\d+", text.lower())
    if len(words) < 2:
        return "one word says neither what nor what happens"
    judged = sorted(set(words) & JUDGEMENTS)
    if judged:
        return "%s judges or points elsewhere" % ", ".join(repr(w) for w in judged)
    stems = {verb_stem(w) for w in words}
    if stems & OUTCOME_VERBS:
        return None
    if stems & WEAK_VERBS and set(words) & NEGATIONS:
        return None
    return "no verb of outcome (a negation or 'only' alone names none)"


# ---- the list's statements ---------------------------------------------------------

def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def list_statements(path):
    """Each statement of kern_install_modules as (head, the identifiers after the head)."""
    text = strip_comments(open(path, encoding="utf-8").read())
    start = text.index("void kern_install_modules()")
    body_start = text.index("{", start) + 1
    depth, i = 1, body_start
    while depth:
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        i += 1
    body = text[body_start:i - 1]
    statements, depth, cur = [], 0, ""
    for ch in body:
        if ch in "({[":
            depth += 1
        elif ch in ")}]":
            depth -= 1
        if ch == ";" and depth == 0:
            statements.append(cur.strip())
            cur = ""
        else:
            cur += ch
    out = []
    for st in statements:
        m = re.match(r"([A-Za-z_][\w.]*)\s*(=|\()", st)
        if not m:
            sys.exit("%s: cannot read the statement %r" % (path, st[:60]))
        rest = st[m.end(1):]
        out.append((m.group(1), [w for w in re.findall(r"[A-Za-z_]\w*", rest) if w not in KEYWORDS]))
    return out


# ---- the libraries ---------------------------------------------------------------------

def base_name(sym):
    """A demangled symbol's name without its parameters: `ns::f(int)` -> `ns::f`."""
    if sym.startswith("(anonymous namespace)"):
        return None
    return sym.split("(", 1)[0].strip()


# A row of objdump's symbol table: binding (l, g, u, or blank for weak), type (F, O, ...), section, name.
SYMBOL = re.compile(r"^[0-9a-f]+ ([lgu! ])[w ].{4}([FfO ]) (\S+)\t[0-9a-f]+ " + hook_code.VISIBILITY + r"(.*)$", re.M)


class Library:
    """One module's static library: per object, what it defines and needs."""

    def __init__(self, module, path):
        self.module, self.path = module, path
        self.defined = {}  # member -> {name: 'func'|'data'}
        self.needed = {}  # member -> set of names
        self.initialised = set()  # members with a static initializer
        self.code = None  # hook_code.Code of all the libraries, given by load()

    def read_symbols(self, tables):
        """What each member defines and needs, from its symbol table ({member: objdump's rows})."""
        for member, table in tables.items():
            for bind, kind, section, sym in SYMBOL.findall(table):
                if kind == "F" and sym.startswith("_GLOBAL__sub_I_"):
                    self.initialised.add(member)
                    continue
                name = base_name(sym)
                if not name or bind == "l":
                    continue
                if section == "*UND*":
                    self.needed.setdefault(member, set()).add(name)
                elif kind == "F" and bind == "g":
                    self.defined.setdefault(member, {})[name] = "func"
                elif kind == "O":
                    self.defined.setdefault(member, {})[name] = "data"
        self._objects, self._tables = {}, None

    def object(self, member):
        """One member's code: {function: [(type, name)] it references}, from the relocations the disassembly
        shows within each function symbol (a table built in data adds what it refers to)."""
        if member not in self._objects:
            if self._tables is None:
                self._tables = self.tables()
            code = {}
            for f, size, name in self.symbols(member):
                refs = []
                for kind, target in f.relocations(size):
                    refs.append((kind, target))
                    refs += [(k, t) for k, t in self._tables.get((member, target), []) if k != "R_X86_64_PLT32"]
                code[base_name(name) or name] = refs
            self._objects[member] = code
        return self._objects[member]

    def startup(self, member):
        """What one member's static initializers refer to."""
        return [ref for f, size, _ in self.symbols(member) if f.section.startswith(".text.startup")
                for ref in f.relocations(size)]

    def symbols(self, member):
        """(function, size, name) of each function symbol of a member."""
        for section, start, size, name in self.code.symbols.get((self.path, member), ()):
            f = self.code.by_place.get((self.path, member, section, start))
            if f:
                yield f, size, name

    def tables(self):
        """{(member, section): [(type, name)]}: the relocations of the data sections the code refers to, read
        in one run over the library."""
        sections = {hook_code.symbol_of(t) for f in self.code.functions if f.lib is self
                    for _, t in hook_code.RELOCATION.findall(f.text) if t.startswith((".data", ".rodata"))}
        if not sections:
            return {}
        args = [a for s in sorted(sections) for a in ("-j", s)]
        out = subprocess.run(["objdump", "-r", "-C"] + args + [self.path], capture_output=True, text=True).stdout
        tables, member, section = {}, None, None
        for row in out.splitlines():
            m = re.match(r"(\S+):\s+file format", row)
            if m:
                member = m.group(1)
                continue
            m = re.match(r"RELOCATION RECORDS FOR \[(.+)\]:", row)
            if m:
                section = m.group(1)
                continue
            w = row.split(None, 2)
            if len(w) == 3 and w[1].startswith("R_X86_64"):
                tables.setdefault((member, section), []).append((w[1], hook_code.symbol_of(w[2])))
        return tables


# ---- the check -------------------------------------------------------------------------

class Symbols:
    """Who defines each name, of what kind, and which modules need it."""

    def __init__(self, libraries):
        self.owner, self.kind, self.where, self.users = {}, {}, {}, {}
        for lib in libraries:
            for member, names in lib.defined.items():
                for name, kind in names.items():
                    self.owner.setdefault(name, lib.module)
                    self.kind.setdefault(name, kind)
                    self.where.setdefault(name, (lib, member))
        for lib in libraries:
            for member, names in lib.needed.items():
                for name in names:
                    if self.owner.get(name) not in (None, lib.module):
                        self.users.setdefault(name, {}).setdefault(lib.module, []).append((lib, member))

    def is_func(self, name):
        return self.kind.get(name) == "func"

    def is_data(self, name):
        return self.kind.get(name) == "data"

    def is_setter(self, name):
        """A function that stores a pointer it is given where some function calls through it."""
        return self.is_func(name) and bool(self.code.slots_of(name))


class Fill:
    """What one name of the list, or one run-time setter, fills."""

    def __init__(self):
        self.variables, self.setters, self.installed, self.installer, self.callers = set(), set(), set(), None, set()


def closure(sym, lib, member, function):
    """The (object, function) pairs of a function and of the functions of its own module it calls, and their
    references."""
    seen, todo, refs = set(), [(member, function)], []
    while todo:
        place = todo.pop()
        if place in seen:
            continue
        seen.add(place)
        code = lib.object(place[0])
        for kind, target in code.get(place[1], []):
            refs.append((kind, target))
            name = base_name(target) or target
            if kind != "R_X86_64_PLT32":
                continue
            if name in code:
                todo.append((place[0], name))
            elif sym.owner.get(name) == lib.module and sym.where[name][0] is lib:
                todo.append((sym.where[name][1], name))
    return seen, refs


def read_fills(listing, sym):
    fills, failures, inside = {}, [], set()
    for head, words in list_statements(listing):
        base = head.split(".")[0]
        fill = fills.setdefault(head, Fill())
        if base not in sym.owner:
            failures.append("the start-up list fills %s, which no library defines" % base)
            continue
        funcs = {w for w in words if sym.is_func(w) and w != base}
        fill.installed |= {sym.owner[w] for w in funcs}
        if sym.is_data(base):
            fill.variables.add(base)
        elif funcs or sym.is_setter(base):
            fill.setters.add(base)
        else:
            lib, member = sym.where[base]
            functions, refs = closure(sym, lib, member, base)
            inside |= functions
            fill.installer = lib.module
            fill.installed.add(lib.module)
            for kind, target in refs:
                name = base_name(target)
                if not name or sym.owner.get(name) in (None, lib.module):
                    continue
                if sym.is_data(name):
                    fill.variables.add(name)
                elif sym.is_setter(name):
                    fill.setters.add(name)
                elif sym.is_func(name) and kind != "R_X86_64_PLT32":
                    fill.installed.add(sym.owner[name])
    return fills, failures, inside


def runtime_setters(sym, inside):
    """{setter: modules that call it outside the list and its installers}."""
    found = {}
    for name, modules in sym.users.items():
        if not sym.is_setter(name):
            continue
        for module, places in modules.items():
            if module == "boot":
                continue
            for lib, member in places:
                code = lib.object(member)
                callers = [f for f, refs in code.items() if any(base_name(t) == name for _, t in refs)]
                # A caller that only gives back what it saved from the setter's variables registers nothing.
                registering = [f for f in callers if not sym.code.restores((module, member, f), name)]
                if any((member, f) not in inside for f in registering) or not callers:
                    found.setdefault(name, set()).add(module)
    return found


def static_fills(libraries, sym, hook_vars):
    failures = []
    for lib in libraries:
        for member in sorted(lib.initialised):
            startup = lib.startup(member)
            foreign = sorted({base_name(t) for _, t in startup
                              if sym.owner.get(base_name(t)) not in (None, lib.module) and (
                                  base_name(t) in hook_vars or sym.is_setter(base_name(t)))})
            if foreign:
                failures.append("%s (%s) fills %s from a static initializer: fill it from the start-up list" % (
                    member, lib.module, ", ".join(foreign)))
    return failures


def line_failures(name, fill, line, sym, rank, installers):
    failures = []
    lowers = {sym.owner[v] for v in fill.variables | fill.setters}
    callers = set()
    for v in fill.variables:
        callers |= {m for m in sym.users.get(v, {}) if not sym.code.only_writes(v, m)} - {"boot"} - installers.get(
            v, set())
    by_rank = lambda ms: ",".join(sorted(ms, key=lambda m: rank.get(m, 99))) or "none"
    want_left = lowers | callers
    if set(line.lefts) != want_left:
        failures.append("%s: the libraries give %s on the left (defining %s; calling through it %s), the line %s" % (
            name, by_rank(want_left), by_rank(lowers), by_rank(callers - lowers), ",".join(line.lefts)))
    elif line.lefts[0] not in lowers:
        failures.append("%s: %s comes first on the left but defines nothing it fills (%s do)" % (
            name, line.lefts[0], by_rank(lowers)))
    uppers = (fill.installed | fill.callers) - lowers
    if set(line.uppers) != uppers:
        failures.append("%s: the libraries give %s as the modules whose functions go in, the line %s" % (
            name, by_rank(uppers), ",".join(line.uppers)))
    for m in sorted(uppers):
        for low in sorted(lowers):
            if rank.get(m, -2) <= rank.get(low, -2):
                failures.append("%s: %s's functions go into %s's entry, but %s is not above %s: call them" % (
                    name, m, low, m, low))
    for m in line.lefts + line.uppers:
        if m not in rank:
            failures.append("%s: %s is no module" % (name, m))
    return failures


def write_failures(fills, sym, inside):
    """A hook is written by its own module, the start-up list and the installers it calls, whatever its line says."""
    hooks = {v for fill in fills.values() for v in fill.variables}
    hooks |= {k for fill in fills.values() for s in fill.setters for k in sym.code.slots_of(s) if isinstance(k, str)}
    failures = []
    for v, uses in sorted(sym.code.uses(hooks).items()):
        owner = sym.owner.get(v)
        for module, member, function in sorted(w for w, kinds in uses.items() if "store" in kinds):
            if module != owner and (member, function) not in inside and function != "kern_install_modules":
                failures.append("%s (%s, %s) writes %s, %s's hook: only %s, the start-up list and the installers it "
                                "calls fill it" % (function, module, member, v, owner, owner))
    return failures


def load(libs):
    """The libraries {module: [paths]} read, with their symbols and what their code does with them."""
    # Following the code makes millions of small tuples and sets that never form a cycle: the collector's
    # passes over them would cost a quarter of the time and free nothing.
    gc.disable()
    libraries = [Library(m, p) for m, paths in libs.items() for p in paths]
    code = hook_code.Code(libraries)
    for lib in libraries:
        lib.code = code
        lib.read_symbols({member: table for (path, member), table in code.tables.items() if path == lib.path})
    sym = Symbols(libraries)
    sym.code = code
    code.analyse(sym.is_func, set(sym.users))
    return libraries, sym


def check(layers, listing, libraries, sym):
    """The failures of one layers file and start-up list against the libraries, and a summary."""
    order, hooks, failures = read_layers(layers)
    rank = {m: i for i, m in enumerate(order)}
    rank["host"] = -1
    fills, more, inside = read_fills(listing, sym)
    failures += more
    setters = runtime_setters(sym, inside)
    for name, modules in setters.items():
        fill = fills.setdefault(name, Fill())
        fill.setters.add(name)
        fill.callers |= modules
    hook_vars, installers = set(), {}
    for fill in fills.values():
        hook_vars |= fill.variables
        for v in fill.variables:
            if fill.installer:
                installers.setdefault(v, set()).add(fill.installer)
    failures += static_fills(libraries, sym, hook_vars)
    failures += write_failures(fills, sym, inside)
    for name, fill in sorted(fills.items()):
        line = hooks.get(name)
        if not line:
            who = "the start-up list fills" if name not in setters else "%s call the run-time setter" % ", ".join(
                sorted(setters[name]))
            failures.append("%s %s, which has no line in hooks: (why it is wired)" % (who, name))
            continue
        failures += line_failures(name, fill, line, sym, rank, installers)
    for name, line in sorted(hooks.items()):
        if name not in fills:
            failures.append("hooks: names %s, which neither the start-up list nor a run-time setter fills: "
                            "take the line away" % name)
        f = empty_text_failure(line)
        if f:
            failures.append(f)
    summary = "%d names filled (%d by run-time setters), %d hook lines, %d failures" % (
        len(fills), len(setters), len(hooks), len(failures))
    return failures, summary


def parse_args(args):
    """SOURCE_DIR and the options: (layers, listing, {module: [library paths]})."""
    src = args[0]
    layers = os.path.join(src, "firmware", "layers.txt")
    listing = os.path.join(src, "firmware", "boot", "install_list.cpp")
    libs = {}
    rest = list(args[1:])
    while rest:
        opt = rest.pop(0)
        if opt == "--layers":
            layers = rest.pop(0)
        elif opt == "--list":
            listing = rest.pop(0)
        elif "=" in opt:
            name, _, path = opt.partition("=")
            libs.setdefault(name[3:] if name.startswith("fw_") else name, []).append(path)
        else:
            sys.exit(__doc__)
    if not libs:
        sys.exit("no libraries given\n" + __doc__)
    return layers, listing, libs


def main(argv):
    layers, listing, libs = parse_args(argv[1:])
    libraries, sym = load(libs)
    failures, summary = check(layers, listing, libraries, sym)
    for f in failures:
        print("FAIL:", f)
    print(summary)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
