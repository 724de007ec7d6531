"""What the objects' code does with a variable, read off the disassembly
(x86-64, `objdump -dr`), never off a name or a source line: which functions
store into it, which load it, which call through what they loaded from it,
and which store a value they were given (a parameter) into it.

Each function is followed through its branches with the registers' and
stack slots' contents: the address of a variable (`lea var(%rip)`, a load
of its GOT entry), a value read from a variable or from memory reached from
one, a parameter (the argument registers and the caller's stack at entry,
and what is read through them). An instruction whose memory operand is a
variable's address is then a store (the operand is written: `mov %rdx,(%rax)`,
`movq $f,var(%rip)`, `xchg`) or a load; a call through a register, or
through memory, holding a value read from a variable is a call through that
variable (also folded, `call *var(%rip)`). A direct call passes what its
callee does on: a getter returns a variable's value, a wrapper stores its
parameter where its callee does.

A variable is named by its symbol; a file-local one (addressed through its
section) by its object, section and offset. What the code does not show is
not guessed: an address passed to another function is an "escape", a
reference the reading cannot follow is "unknown", and a value kept on the
heap is lost.

Following a function is slow, so only those that can matter are followed,
chosen by what their relocations name (down to the variable, by the
objects' symbol tables): a setter stores into a variable that a function
calling through a pointer, or a getter it calls, refers to; a call through
one reads a variable that a setter kept. A function called with such a
variable's address or value is followed when the call is met, and those it
hands it on to below it.
"""
import bisect
import concurrent.futures
import functools
import heapq
import re
import subprocess

ARGS = ["rdi", "rsi", "rdx", "rcx", "r8", "r9"]
CLOBBERED = ["rax", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11"] + ["xmm%d" % i for i in range(16)]
STACK_PARAM = 6  # the index of a parameter passed on the stack
# Instructions that combine their operands into the last one.
ARITH = {"add", "sub", "and", "or", "xor", "shl", "shr", "sar", "imul", "adc", "sbb", "neg", "not", "inc", "dec",
         "rol", "ror", "bswap", "cltq", "cqto"}
MERGING = ("cmov", "punpck", "unpck", "movhp", "movlp", "movlhps", "movhlps", "pinsr", "shufp", "vpunpck", "vinsert",
           "blend", "vpblend")
NO_DEST = ("cmp", "test", "bt", "ucomis", "comis", "nop", "endbr", "prefetch", "mfence", "lfence", "sfence", "pause",
           "ud2", "int3", "hlt")
READ_ONLY = (".rodata", ".text", ".LC", ".eh_frame", ".init_array", ".fini_array", ".gcc_except_table")


def reg_family(name):
    """`%eax` -> rax, `%r8d` -> r8, `%xmm3` -> xmm3 (None for no register)."""
    if name not in FAMILY:
        FAMILY[name] = family_of(name)
    return FAMILY[name]


FAMILY = {}
NARROW = {"%" + r for r in ["e%sx" % c for c in "abcd"] + ["%sx" % c for c in "abcd"] + ["%sl" % c for c in "abcd"]
           + ["%sh" % c for c in "abcd"] + ["esi", "edi", "ebp", "si", "di", "bp", "sil", "dil", "bpl"]
           + ["r%d%s" % (n, w) for n in range(8, 16) for w in "dwb"]}


def family_of(name):
    r = name.lstrip("%")
    if re.fullmatch(r"[xyz]mm\d+", r):
        return "xmm" + r[3:]
    m = re.fullmatch(r"r(\d+)[dwb]?", r)
    if m:
        return "r" + m.group(1)
    m = re.fullmatch(r"[re]?([abcd])[xlh]", r)
    if m:
        return "r%sx" % m.group(1)
    m = re.fullmatch(r"[re]?(si|di|sp|bp)l?", r)
    if m:
        return "r" + m.group(1)
    if r == "rip":
        return "rip"
    return None


MEM = re.compile(r"^(?:%\w+:)?(-?(?:0x[0-9a-f]+|\d+))?\((%\w+)?(?:,(%\w+)(?:,(\d+))?)?\)$")


def memory_operand(text):
    """(displacement, base register, indexed) of a memory operand, None for an absolute address."""
    if text not in OPERANDS:
        m = MEM.match(text.lstrip("*"))
        OPERANDS[text] = (int(m.group(1), 0) if m.group(1) else 0, reg_family(m.group(2) or ""),
                          bool(m.group(3))) if m else None
    return OPERANDS[text]


OPERANDS = {}


class Insn:
    __slots__ = ("addr", "op", "args", "relocs", "size", "kind", "regs", "quiet", "dest")

    def __init__(self, addr, text, relocs, size):
        shape = SHAPES.get(text)
        if shape is None:  # the same text comes back often (`push %rbx`, `mov 0x0(%rip),%rax`)
            shape = SHAPES[text] = shape_of(text)
        self.op, self.args, self.kind, self.regs, quiet, self.dest = shape
        self.addr, self.relocs, self.size = addr, relocs, size
        # Only moves values between registers and memory: its registers, to pass it at once when none holds
        # anything followed (None: it must be read).
        self.quiet = None if relocs else quiet


SHAPES = {}


def shape_of(text):
    """What an instruction's text says: (mnemonic, operands, kind, registers, quiet registers, destination)."""
    m = INSN.match(text)
    op, ops = m.group(1), m.group(2).rstrip()
    args = tuple((OPERAND.findall(ops) if "(" in ops else ops.split(",")) if ops else ())
    kind = KINDS.get(op)
    if kind is None:
        kind = KINDS[op] = kind_of(op)
    if not args and kind not in ("ret", "stop", "leave"):
        kind = "block" if op.startswith("movs") else "fill" if op.startswith("stos") else "bare"
    regs = [reg_family(r) for r in REGISTER.findall(ops)] if ops else []
    quiet = tuple(set(regs)) if kind in PLAIN and "rsp" not in regs else None
    dest = reg_family(args[-1]) if args and args[-1].startswith("%") else None
    return op, args, kind, regs, quiet, dest


KINDS = {}
REGISTER = re.compile(r"%\w+")
PLAIN = {"mov", "arith", "other", "merge"}  # what only moves values between registers and memory


def kind_of(op):
    """What an instruction does to the flow and to its operands."""
    stem = op[:-1] if op[-1:] in "bwlq" and op[:-1] in ARITH else op
    for prefix, kind in (("ret", "ret"), ("call", "call"), ("jmp", "jmp"), ("j", "jcc"), ("loop", "jcc"),
                         ("ud2", "stop"), ("hlt", "stop"), ("push", "push"), ("pop", "pop"), ("leave", "leave"),
                         ("xchg", "xchg"), ("lea", "lea")):
        if op.startswith(prefix):
            return kind
    if op.startswith(NO_DEST):
        return "nodest"
    if op.startswith(MERGING):
        return "merge"
    if op.startswith(("mov", "vmov", "cvt")):
        return "mov"
    if stem in ARITH or op in ARITH:
        return "arith"
    return "other"


# The mnemonic after any prefix, and the operands before a comment or a symbol.
INSN = re.compile(r"(?:(?:rep\w*|lock|notrack|bnd|data16|cs|ds) +)*(\S+) *([^#<]*)")
OPERAND = re.compile(r"(?:[^,(]|\([^)]*\))+")


@functools.lru_cache(maxsize=None)
def func_name(signature):
    """A demangled name without its parameters, templates kept whole: `std::atomic<void (*)()>::store(...)`
    -> `std::atomic<void (*)()>::store` (splitting at the first "(" would make every member of such a
    template one function)."""
    depth, i = 0, 0
    while i < len(signature):
        if signature.startswith("operator", i):
            i += len("operator")
            while i < len(signature) and signature[i] == " ":
                i += 1
            if signature.startswith("()", i):
                i += 2
            else:
                while i < len(signature) and signature[i] in "<>=!+-*/%&|^~[],":
                    i += 1
            continue
        ch = signature[i]
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif ch == "(" and depth <= 0:
            break
        i += 1
    return signature[:i].strip()


class Function:
    """One function of an object: its disassembly, read into instructions when followed."""

    def __init__(self, lib, member, section, addr, signature, text):
        self.lib, self.member, self.section, self.addr, self.signature = lib, member, section, addr, signature
        self.name = signature if signature.startswith("(anonymous namespace)") else func_name(signature)
        self.text, self._raw, self._insns, self._blocks, self.followed = text, None, None, None, False
        self.places, self._targets = None, None  # the variables and symbols its relocations name
        self._through, self._wide = None, None
        self._pointers = None

    @property
    def takes_pointers(self):
        if self._pointers is None:
            self._pointers = takes_pointers(self.signature)
        return self._pointers

    @property
    def ident(self):
        """Global functions by name; a file-local one by where it lies."""
        return self.name if self.name and not self.name.startswith("(anonymous namespace)") else (
            self.lib.path, self.member, self.section, self.addr)

    def read(self):
        """[(address, text)] of the instructions and {index: [relocation]} of those that carry one."""
        if self._raw is None:
            raw, relocs = [], {}
            for row in self.text.splitlines():
                if ": R_X86_64_" in row:
                    offset, _, rest = row.strip().partition(": ")
                    kind, _, target = rest.partition("\t")
                    target, addend = target.strip(), 0
                    a = ADDEND.match(target)
                    if a:
                        target, addend = a.group(1), int(a.group(2), 16)
                    relocs.setdefault(len(raw) - 1, []).append((int(offset, 16), kind.strip(), target, addend))
                else:
                    addr, sep, text = row.partition(":\t")
                    if sep:
                        raw.append((int(addr, 16), text))
            self._raw = raw, relocs
        return self._raw

    @property
    def insns(self):
        if self._insns is None:
            (raw, relocs), out = self.read(), []
            for n, (addr, text) in enumerate(raw):
                rs = relocs.get(n, [])
                size = raw[n + 1][0] - addr if n + 1 < len(raw) else max([r[0] - addr + 4 for r in rs] + [1])
                out.append(Insn(addr, text, rs, size))
            self._insns = out
        return self._insns

    def relocations(self, size):
        """[(type, symbol)] of the relocations within its first size bytes (its symbol's size: the
        disassembly runs on to the next label)."""
        return [(kind, symbol_of(target)) for offset, kind, target in RELOCATION_AT.findall(self.text)
                if int(offset, 16) < self.addr + size]

    def blocks(self):
        """{address: instruction index} and the indexes where a block starts (kept: a function is followed
        again whenever what its callees do grows)."""
        if self._blocks is None:
            insns = self.insns
            index = {i.addr: n for n, i in enumerate(insns)}
            leaders = {0}
            for n, i in enumerate(insns):
                if i.op.startswith(("j", "loop", "ret", "ud2")):
                    leaders.add(n + 1)
                    if i.args and HEX.fullmatch(i.args[0]) and int(i.args[0], 16) in index:
                        leaders.add(index[int(i.args[0], 16)])
            self._blocks = index, leaders
        return self._blocks

    def targets(self):
        """The symbols its relocations name."""
        if self._targets is None:
            self._targets = [symbol_of(t) for t in RELOC_TARGET.findall(self.text)]
        return self._targets

    def calls_through(self):
        if self._through is None:  # the search is slow: most functions call through nothing
            self._through = ("\tcall   *" in self.text or "\tjmp    *" in self.text) and bool(
                CALL_THROUGH.search(self.text))
        return self._through

    def stores_wide(self):
        if self._wide is None:
            self._wide = bool(WIDE_STORE.search(self.text))
        return self._wide

    def direct_targets(self):
        """(symbol or None, address or None) of each direct call or jump."""
        for addr, _, kind, target in DIRECT_CALL.findall(self.text):
            if kind in ("R_X86_64_PLT32", "R_X86_64_PC32"):
                yield symbol_of(target), None
            else:
                yield None, int(addr, 16)


HEX = re.compile(r"[0-9a-f]+")
RELOCATION_AT = re.compile(r"^\t+([0-9a-f]+): (R_X86_64_\w+)\t(.*)$", re.M)
RELOCATION = re.compile(r": (R_X86_64_\w+)\t(.*)$", re.M)
RELOC_TARGET = re.compile(r": R_X86_64_\w+\t(.*)$", re.M)
CALL_THROUGH = re.compile(r"^\s+[0-9a-f]+:\t(?:call|jmp)\s+\*", re.M)
DIRECT_CALL = re.compile(r"^\s+[0-9a-f]+:\t(?:call|jmp)\s+([0-9a-f]+)( <[^\n]*)?\n"
                         r"(?:\t\t\t[0-9a-f]+: (R_X86_64_\w+)\t([^\n]*))?", re.M)
# Only a function that stores a full register outside its stack can keep a pointer it is given.
WIDE_STORE = re.compile(r"^\s+[0-9a-f]+:\t(?:(?:mov[a-z]*|vmov[a-z]*|xchg)\s+%(?:r[a-z0-9]+|[xy]mm\d+),"
                        r"(?![^\n]*%rsp)[^%\n]*\(|rep movs)", re.M)
MARK = re.compile(r"^(?:([0-9a-f]+) <(.*)>:|Disassembly of section (\S+):|(\S+):\s+file format.*)$", re.M)


def objdump(lib):
    """The disassembly of a library with its relocations, and each object's symbol table."""
    return subprocess.run(["objdump", "-drt", "--no-show-raw-insn", "-C", lib.path], capture_output=True, text=True,
                          check=True).stdout


def disassemble(lib, out, code):
    """[Function] of one static library (out: its objdump); its objects' symbol tables go into code.tables,
    their variables into code.variables[(library, object, section)] as [(start, end)], their function
    symbols into code.symbols[(library, object)] as [(section, start, size, name)], the names of read-only
    global data into code.constants."""
    functions, member, section, last, table = [], None, None, None, None
    for m in MARK.finditer(out):
        if last is not None:
            last.text = out[last.text:m.start()]
            last = None
        if table is not None:  # an object's symbol table lies between its name and its first section
            symbol_table(lib, member, out, table, m.start(), code)
            table = None
        if m.group(1):
            last = Function(lib, member, section, int(m.group(1), 16), m.group(2), m.end())
            functions.append(last)
        elif m.group(3):
            section = m.group(3)
        else:
            member, table = m.group(4), m.end()
    if last is not None:
        last.text = out[last.text:]
    if table is not None:  # the last object holds no code
        symbol_table(lib, member, out, table, len(out), code)
    return functions


def symbol_table(lib, member, out, start, end, code):
    """One object's symbol table (out[start:end]) read into code (see disassemble); two objects of one
    name in a library (from two folders) add up."""
    code.tables[(lib.path, member)] = code.tables.get((lib.path, member), "") + out[start:end]
    for at, sec, size in VARIABLE.findall(out, start, end):
        at = int(at, 16)
        code.variables.setdefault((lib.path, member, sec), []).append((at, at + int(size, 16)))
    code.symbols.setdefault((lib.path, member), []).extend(
        (sec, int(at, 16), int(size, 16), name) for at, sec, size, name in FUNCTION.findall(out, start, end))
    code.constants.update(CONSTANT.findall(out, start, end))


VARIABLE = re.compile(r"^([0-9a-f]+) [l ] {5}O (\S+)\t([0-9a-f]+) ", re.M)
VISIBILITY = r"(?:\.hidden |\.protected |\.internal )?"
CONSTANT = re.compile(r"^[0-9a-f]+ [gu][w ] {4}O \.rodata\S*\t[0-9a-f]+ " + VISIBILITY + r"([^(\n]*)", re.M)
FUNCTION = re.compile(r"^([0-9a-f]+) [lgu! ][w ] {4}F (\S+)\t([0-9a-f]+) " + VISIBILITY + r"(.*)$", re.M)


@functools.lru_cache(maxsize=None)
def parameters(signature):
    """The parameter types of a demangled name, None when it shows none (a C function)."""
    depth, start = 0, signature.find("(")
    if signature.startswith("(anonymous namespace)"):
        start = signature.find("(", len("(anonymous namespace)"))
    if start < 0:
        return None
    params, cur = [], ""
    for ch in signature[start + 1:]:
        depth += {"(": 1, "<": 1, ")": -1, ">": -1}.get(ch, 0)
        if depth < 0:
            break
        if ch == "," and depth == 0:
            params.append(cur.strip())
            cur = ""
        else:
            cur += ch
    params.append(cur.strip())
    return tuple(p for p in params if p and p != "void")


def takes_pointers(signature):
    """Whether a parameter could carry a function's address: all but the plain numbers."""
    params = parameters(signature)
    return params is None or any(not SCALAR.fullmatch(p) for p in params)


def argument_registers(signature):
    """The registers a call passes its arguments in (one more for a member function's object)."""
    params = parameters(signature or "")
    if params is None:
        return ARGS
    return ARGS[:len(params) + (1 if "::" in signature.split("(", 1)[0] else 0)]


SCALAR = re.compile(r"(const )?((un)?signed )?(char|short|int|long|long long|bool|float|double|wchar_t|char8_t|"
                    r"char16_t|char32_t|unsigned|void)( const)?")
ADDEND = re.compile(r"^(.*?)([+-]0x[0-9a-f]+)$")


def symbol_of(target):
    """A relocation's symbol without its addend: `g_x-0x4` -> `g_x`."""
    cut = max(target.rfind("+0x"), target.rfind("-0x"))
    return target[:cut] if cut > 0 and HEX.fullmatch(target, cut + 3) else target


class Code:
    """The firmware's variables as its objects' code uses them.

    events[key][(module, member, function)]: the set of "store", "load",
    "escape" (its address passed to a call or stored), "unknown" (a
    reference the reading could not follow); called: the variables some
    function calls through; param_stores[function]: {(parameter, key)};
    slots_of(function): the variables it stores a parameter into that some
    function calls through (a setter when not empty)."""

    def __init__(self, libraries):
        """The libraries' code read; analyse() follows it."""
        self.is_func = None
        self.events, self.called, self.param_stores, self.returns, self.data = {}, set(), {}, {}, {}
        self._handed_out, self.returns_pair = None, {}
        self.param_writes = {}  # function -> {(n, m)}: stores parameter n where parameter m points
        self.returns_param = {}  # function -> {n}: returns parameter n or what it points to
        self.copies, self.passed, self.watched = {}, {}, set()
        self.spans = {}  # a variable at an offset not known -> the variables its addresses were taken as
        self.demanded = None  # while set: the functions followed when a call handed them a variable
        self.depth = 0  # how many such follows are under way, one inside the other
        self.keeping = False  # while looking for setters
        with concurrent.futures.ThreadPoolExecutor(1) as pool:  # one objdump runs while the output before it is read
            self.variables = {}  # (library, object, section) -> [(start, end)] of its file-local variables
            self.symbols = {}  # (library, object) -> [(section, start, size, name)] of its functions
            self.constants = set()  # global data that no code can write: no hook
            self.tables = {}  # (library, object) -> its symbol table as objdump shows it
            self.functions = [f for lib, out in zip(libraries, pool.map(objdump, libraries))
                              for f in disassemble(lib, out, self)]
        for spans in self.variables.values():
            spans.sort()
        self.by_place = {(f.lib.path, f.member, f.section, f.addr): f for f in self.functions}
        callers, callees = {}, {}
        for f in self.functions:
            for name, addr in f.direct_targets():
                g = func_name(name) if name else self.place(f, addr)
                if g is not None:
                    callers.setdefault(g, set()).add(f)
                    callees.setdefault(id(f), set()).add(g)
        self.by_ident = {}
        for f in self.functions:
            self.by_ident.setdefault(f.ident, []).append(f)
        self.callers, self.callees = callers, callees

    def analyse(self, is_func, shared):
        """Follows what can make a setter or a call through one: is_func tells a function's name from a
        variable's, shared names the functions another module calls."""
        self.is_func = is_func
        self.find_setters(shared)
        self.find_calls_through(shared)

    def find_setters(self, shared):
        """What the functions another module calls keep of the pointers they are given."""
        # What may keep a pointer it is given matters where another module
        # calls it, and in what that calls in turn.
        todo, seen, keepers = [f for f in self.functions if f.ident in shared and f.takes_pointers], set(), []
        while todo:  # a setter and the functions it hands its pointers down to, however deep
            f = todo.pop()
            if id(f) not in seen:
                seen.add(id(f))
                keepers.append(f)
                todo += [g for g in self.called_by(f) if g.takes_pointers]
        # Followed from the bottom: first those that store a full register into a variable some function may
        # call through (where a pointer can be kept), after the getters they call; then, a round each, the
        # callers among the others of those that turned out to keep a parameter, up to a fixed point. A chain
        # of wrappers climbs one level a round; a function whose callees keep nothing is never followed.
        callable_places = self.callable_places()
        storing = [f for f in keepers if f.stores_wide() and self.meets(f, callable_places)]
        self.demanded, self.keeping, self.focus, self.focused = set(), True, callable_places, {}
        self.rounds(self.getters_of(storing) + storing, {id(f) for f in keepers}, self.getters_of)
        self.demanded, self.keeping = None, False

    def find_calls_through(self, shared):
        """Whether some function calls through what the functions another module calls keep: those that call
        through a pointer and refer to such a variable, or call a getter that does."""
        kept = self.key_places({k for f, stores in self.param_stores.items() if f in shared for _, k in stores})
        near = {f.ident: f for f in self.functions if self.meets(f, kept)}
        getters = {ident: f for ident, f in near.items() if not f.takes_pointers}
        through = [f for f in self.functions if f.calls_through() and (
            f.ident in near or any(g in getters for g in self.callees.get(id(f), ())))]
        # The getters they call come first; those no object here calls hand their variables out.
        self.near, self.demanded, self.focus, self.focused = near, set(), kept, {}
        self.rounds([getters[g] for f in through for g in self.callees.get(id(f), ()) if g in getters] +
                    [f for g, f in near.items() if g not in self.callers] + through)
        self.demanded = None

    # ---- where a function's relocations point, read without following it ----

    def places_of(self, f):
        """The variables a function's relocations name: a global by name, a file-local one as (library,
        object, section, start) of each variable it may lie in (start None: no symbol covers it)."""
        if f.places is None:
            f.places = set()
            for kind, target in RELOCATION.findall(f.text):
                if kind == "R_X86_64_PLT32" or not self.data_target(symbol_of(target)):
                    continue
                a = ADDEND.match(target)
                name, addend = (a.group(1), int(a.group(2), 16)) if a else (target, 0)
                if name.startswith(".") or name.startswith("(anonymous namespace)"):
                    # A rip-relative reference ends 4 to 8 bytes before the byte it reaches.
                    f.places |= self.variables_at((f.lib.path, f.member, name), addend, addend + 8)
                elif name not in self.constants:
                    f.places.add(name.split("(", 1)[0].strip())
        return f.places

    def variables_at(self, section, lo, hi):
        spans = self.variables.get(section, [])
        at = max(bisect.bisect_right(spans, (lo, float("inf"))) - 1, 0)
        found = {section + (start,) for start, end in spans[at:bisect.bisect_right(spans, (hi, float("inf")))]
                 if start <= hi and end > lo}
        return found or {section + (None,)}

    def callable_places(self):
        """The variables a call through a pointer may read: those the functions that call through a
        pointer refer to, or the getters they call (no pointer in); and those a function no object calls
        refers to (the window may call through what it returns)."""
        places = set()
        for f in self.functions:
            if f.calls_through():
                places |= self.places_of(f)
                for g in self.called_by(f):
                    if not g.takes_pointers:
                        places |= self.places_of(g)
            elif isinstance(f.ident, str) and f.ident not in self.callers:
                places |= {p for p in self.places_of(f) if not isinstance(p, str)}
        return self.place_set(places)

    def key_places(self, keys):
        """The places of variables named as the flow names them (Flow.event)."""
        return self.place_set(set().union(*[self.places_of_key(k) for k in keys]))

    def places_of_key(self, key):
        """A variable's places; one at an offset not known (an array's element) lies in the variables its
        addresses were taken from, else anywhere in its section."""
        if isinstance(key, str):
            return {key}
        if key[3] is not None:
            return self.variables_at(key[:3], key[3], key[3])
        starts = [k[3] for k in self.spans.get(key, ()) if not isinstance(k, str) and k[3] is not None]
        return set().union(*[self.variables_at(key[:3], n, n) for n in starts]) if starts else {key[:3] + (None,)}

    def in_focus(self, key):
        """Whether a variable (as the flow names it) may be one of the place set the search is about."""
        known = self.focused.get(key)
        if known is None:
            known = self.focused[key] = self.meet(self.places_of_key(key), self.focus)
        return known

    @staticmethod
    def place_set(places):
        """Places, the sections they lie in, and the sections where one is not known."""
        local = [p for p in places if not isinstance(p, str)]
        return places, {p[:3] for p in local}, {p[:3] for p in local if p[3] is None}

    def meets(self, f, place_set):
        """Whether a function refers to a place of the set (a place not known meets every variable of its
        section)."""
        return self.meet(self.places_of(f), place_set)

    @staticmethod
    def meet(some, place_set):
        places, sections, unknown = place_set
        return any(p in places or (not isinstance(p, str) and (p[:3] in unknown or p[3] is None and
                                                                p[:3] in sections)) for p in some)

    def called_by(self, f):
        return [g for name in self.callees.get(id(f), ()) for g in self.by_ident.get(name, ())]

    def rounds(self, todo, within=None, first=None):
        """Follows the functions, then, a round each, the callers (among within) of those whose summary grew,
        each round after what first(callers) names (the getters they call), to a fixed point."""
        while todo:
            before = {k: self.kept(v) for k, v in self.param_stores.items()}
            for f in {id(f): f for f in todo}.values():
                self.follow(f)
            changed = [k for k, v in self.param_stores.items() if before.get(k, 0) != self.kept(v)]
            todo = [g for k in changed for g in self.callers.get(k, ()) if within is None or id(g) in within]
            if first and todo:
                todo = [g for g in first(todo) if not g.followed] + todo

    def kept(self, stores):
        """How many of a function's parameter stores go where the search looks (a setter's callers climb
        only when one more does)."""
        return sum(1 for _, key in stores if self.in_focus(key))

    def getters_of(self, functions):
        """The functions they call that take no pointer and refer to data: where a value or address comes from."""
        return [g for f in functions for g in self.called_by(f) if not g.takes_pointers and self.touches_data(g)]

    def touches_data(self, f):
        return any(self.data_target(t) for t in f.targets())

    def follow(self, f, handed=None):
        f.followed = True
        Flow(self, f, handed).run()

    def on_demand(self, ident, handed):
        """Follows the function a call hands a variable's address or value to (in the parameters handed), and
        below it those it hands them on to, once: what it gives back or stores there is then known to its
        caller."""
        if (ident, handed) in self.demanded or self.depth >= DEMAND_DEPTH:
            return
        self.demanded.add((ident, handed))
        self.depth += 1
        for g in self.by_ident.get(ident, ()):
            if g.takes_pointers and (g.stores_wide() or self.callees.get(id(g))):
                self.follow(g, handed)
        self.depth -= 1

    def uses(self, names):
        """The events of the named variables, every function that refers to one followed, and then the
        callers of every function that returns one's address (a getter of a reference or a pointer), to a
        fixed point: what they store through the result is stored into the variable."""
        names = set(names)
        for f in self.functions:
            if not f.followed and any(func_name(t) in names for t in f.targets()):
                self.follow(f)
        getters, done = self.address_getters(names), set()
        while getters - done:
            todo = getters - done
            done |= todo
            for ident in todo:
                for f in self.callers.get(ident, ()):
                    self.follow(f)
            getters = self.address_getters(names)
        return {k: self.events.get(k, {}) for k in names}

    def address_getters(self, names):
        return {ident for ident, tags in self.returns.items() if any(t[0] == "A" and t[1] in names for t in tags)}

    def place(self, f, addr):
        g = self.by_place.get((f.lib.path, f.member, f.section, addr)) if addr is not None else None
        return g.ident if g else None

    def data_target(self, target):
        known = self.data.get(target)
        if known is None:
            if target.startswith("."):
                known = not target.startswith(READ_ONLY)
            else:
                known = not self.is_func(target.split("(", 1)[0].strip()) and target != "_GLOBAL_OFFSET_TABLE_"
            self.data[target] = known
        return known

    def callee(self, f, insn):
        """The function a direct call or jump goes to (its ident), else None."""
        for _, kind, target, _ in insn.relocs:
            if kind in ("R_X86_64_PLT32", "R_X86_64_PC32") and not target.startswith("."):
                return func_name(target) if not target.startswith("(anonymous namespace)") else None
        if insn.args and HEX.fullmatch(insn.args[0]):
            return self.place(f, int(insn.args[0], 16))
        return None

    def signature(self, f, insn):
        """The demangled name with parameters of the function a direct call goes to, else None."""
        for _, kind, target, _ in insn.relocs:
            if kind in ("R_X86_64_PLT32", "R_X86_64_PC32") and not target.startswith("."):
                return target
        if insn.args and HEX.fullmatch(insn.args[0]):
            g = self.by_place.get((f.lib.path, f.member, f.section, int(insn.args[0], 16)))
            return g.signature if g else None
        return None

    def note(self, f, key, kind):
        self.events.setdefault(key, {}).setdefault((f.lib.module, f.member, f.name), set()).add(kind)

    def slots_of(self, ident):
        return {k for _, k in self.param_stores.get(ident, ()) if k in self.called or self.handed_out(k)}

    def handed_out(self, key):
        """Whether a function no object here calls returns the address of the file-local
        structure the variable lies in (up to 64 bytes): the program that calls it (the
        window) may call through it."""
        if self._handed_out is None:
            self._handed_out = set()
            for ident, tags in self.returns.items():
                if isinstance(ident, str) and ident not in self.callers:
                    for t in tags:
                        if t[0] == "A" and not isinstance(t[1], str) and t[2] is not None:
                            self._handed_out |= {t[1] + (t[2] + n,) for n in range(0, 64, 8)}
        return key in self._handed_out

    def restores(self, caller, setter):
        """Whether the caller (module, object, function) only gives the setter back what its variables held
        (a value saved and restored), no function's address."""
        if setter not in self.watched:
            self.watched.add(setter)
            for f in self.callers.get(setter, ()):  # what the callers give, after the getters they call
                for g in self.callees.get(id(f), ()):
                    if g in self.near and not self.near[g].followed:
                        self.follow(self.near[g])
                self.follow(f)
        passed = self.passed.get(caller + (setter,))
        slots = {k for _, k in self.param_stores.get(setter, ())}
        return bool(passed) and not any(t[0] == "F" for t in passed) and any(
            t[0] == "D" and t[1] in slots for t in passed)

    def only_writes(self, key, module):
        """Whether every reference of the module to the variable is a store."""
        uses = [kinds for (m, _, _), kinds in self.events.get(key, {}).items() if m == module]
        return bool(uses) and all(kinds == {"store"} for kinds in uses)


NEXT = (None, True)  # on to the next instruction
DEMAND_DEPTH = 8  # how deep a call hands a variable on (an atomic's members out of line nest 2 or 3)


class Flow:
    """One function followed through its branches; tags of a register or slot:
    ("A", key base, offset, origin) its address, ("D", key) a value read from
    it or from memory reached from it, ("P", n) parameter n or what it points to,
    ("S", offset) an address on the stack (offset from the entry's %rsp)."""

    def __init__(self, code, f, handed=None):
        # handed: when followed on demand, the parameters its caller handed a variable in
        self.code, self.f, self.handed = code, f, handed
        self.origins = {}  # instruction address -> key of the relocation it carries
        self.noted = set()

    def run(self):
        f, insns = self.f, self.f.insns
        if not insns:
            return
        index, leaders = f.blocks()
        entry = {r: frozenset({("P", n)}) for n, r in enumerate(ARGS)}
        entry["rsp"] = frozenset({("S", 0)})
        states, todo, queued = {0: entry}, [0], {0}
        while todo:  # the lowest address first: a block's predecessors mostly come before it
            n = heapq.heappop(todo)
            queued.discard(n)
            state = dict(states[n])
            while True:
                succ = self.step(insns[n], state)
                if succ is None:  # the flow ends here
                    break
                jump, falls = succ
                if jump is None and falls and n + 1 < len(insns) and n + 1 not in leaders:
                    n += 1
                    continue
                targets = [index[jump]] if jump in index else []
                if falls and n + 1 < len(insns):
                    targets.append(n + 1)
                for t in targets:
                    if self.merge(states, t, state) and t not in queued:
                        heapq.heappush(todo, t)
                        queued.add(t)
                break
        for addr, key in self.origins.items():
            if addr not in self.noted:
                self.code.note(f, key, "unknown")

    @staticmethod
    def merge(states, t, state):
        old = states.get(t)
        if old is None:
            states[t] = dict(state)
            return True
        changed = False
        for k, v in state.items():
            was = old.get(k)
            if was is not None and (v is was or v <= was):
                continue
            u = Flow.widen(was | v if was else v)
            if u != old.get(k):
                old[k] = u
                changed = True
        return changed

    @staticmethod
    def widen(tags):
        """At a join, an address reached at two offsets (a loop walking it) stands for any offset."""
        seen = {}
        for t in tags:
            if t[0] in ("A", "S"):
                seen.setdefault((t[0], t[1], t[3]) if t[0] == "A" else "S", set()).add(t[2] if t[0] == "A" else t[1])
        if all(len(v) < 2 for v in seen.values()):
            return tags
        out = {t for t in tags if t[0] not in ("A", "S")}
        for k, v in seen.items():
            if k == "S":
                out.add(("S", None) if len(v) > 1 else ("S", next(iter(v))))
            else:
                out.add(("A", k[1], None if len(v) > 1 else next(iter(v)), k[2]))
        return frozenset(out)

    # ---- operands ----

    def event(self, tag, kind):
        _, base, off, origin = tag
        key = base if isinstance(base, str) else base + (off,)
        if origin is not None:
            self.noted.add(origin)
            if off is None and origin in self.origins:  # where the address it was reached from points
                self.code.spans.setdefault(key, set()).add(self.origins[origin])
        self.code.note(self.f, key, kind)
        return key

    def reloc(self, insn, pc_relative):
        for offset, kind, target, addend in insn.relocs:
            if kind == "R_X86_64_PLT32":
                continue
            if pc_relative == ("PC" in kind or "GOTPC" in kind):
                return offset, kind, target, addend
        return None

    def variable(self, insn, offset, target, addend):
        """A tag for a variable's address from a relocation, ("F", name) for a function's."""
        if not self.code.data_target(target):
            return ("F", target) if target.startswith(".text") or self.code.is_func(
                target.split("(", 1)[0].strip()) else None
        base = (self.f.lib.path, self.f.member, target) if (
            target.startswith(".") or target.startswith("(anonymous namespace)")) else target.split("(", 1)[0].strip()
        self.origins[insn.addr] = base if isinstance(base, str) else base + (addend,)
        return ("A", base, addend if not isinstance(base, str) else 0, insn.addr)

    def location(self, insn, text, state):
        """What a memory operand addresses: [("var", tag) | ("slot", offset) | ("got", tag) | ("reach", tag)]."""
        operand = memory_operand(text)
        if operand is None:
            r = self.reloc(insn, False)  # an absolute address
            if r and re.fullmatch(r"-?(0x[0-9a-f]+|\d+)", text.lstrip("*")):
                tag = self.variable(insn, r[0], r[2], r[3])
                return [("var", tag)] if tag else []
            return []
        disp, base, indexed = operand
        if base == "rip":
            r = self.reloc(insn, True)
            if not r:
                return []
            offset, kind, target, addend = r
            if "GOTPC" in kind:
                tag = self.variable(insn, offset, target, 0)
                return [("got", tag)] if tag else []
            tag = self.variable(insn, offset, target, addend + insn.addr + insn.size - offset)
            return [("var", tag)] if tag else []
        if base is None:
            r = self.reloc(insn, False)
            if r:
                tag = self.variable(insn, r[0], r[2], r[3])
                return [("var", (tag[0], tag[1], None if indexed else tag[2], tag[3]))] if tag else []
            return []
        out = []
        for t in state.get(base, ()):
            if t[0] == "A":
                off = None if indexed or t[2] is None else t[2] + disp
                out.append(("var", (t[0], t[1], off, t[3])))
            elif t[0] == "S" and not indexed and t[1] is not None:
                out.append(("slot", t[1] + disp))
            elif t[0] in ("D", "P"):
                out.append(("reach", t))
        return out

    def load(self, places, state):
        tags = set()
        for kind, t in places:
            if kind == "got":
                tags.add(t)
            elif kind == "var":
                tags.add(("D", self.event(t, "load")))
            elif kind == "slot":
                got = state.get(("slot", t))
                tags |= got if got is not None else ({("P", STACK_PARAM)} if t >= 8 else set())
            elif kind == "reach":
                tags.add(t)
        return frozenset(tags)

    def store(self, places, value, state):
        for kind, t in places:
            key = None
            if kind == "var":
                key = self.event(t, "store")
            elif kind == "reach" and t[0] == "D":
                key = t[1]
            elif kind == "reach" and t[0] == "P":  # through a pointer it was given: its caller knows where
                for v in value:
                    if v[0] == "P":
                        self.code.param_writes.setdefault(self.f.ident, set()).add((v[1], t[1]))
            elif kind == "slot":
                state[("slot", t)] = value if len(places) == 1 else state.get(("slot", t), frozenset()) | value
            if key is not None:
                for v in value:
                    if v[0] == "P":
                        self.code.param_stores.setdefault(self.f.ident, set()).add((v[1], key))
                    elif v[0] == "D" and kind == "var":
                        self.code.copies.setdefault(key, set()).add(v[1])
        if any(kind != "slot" for kind, _ in places) or not places:
            self.escape(value)

    def escape(self, tags):
        for t in tags:
            if t[0] == "A":
                self.event(t, "escape")

    def value(self, insn, text, state):
        """What an operand holds: a register's tags, a memory operand's load, an immediate's none."""
        if text.startswith("$"):
            r = self.reloc(insn, False)
            tag = self.variable(insn, r[0], r[2], r[3]) if r else None
            return frozenset({tag}) if tag else frozenset()
        reg = reg_family(text.lstrip("*")) if text.lstrip("*").startswith("%") else None
        if reg:
            return state.get(reg, frozenset())
        return self.load(self.location(insn, text, state), state)

    def write(self, insn, text, value, state):
        reg = reg_family(text) if text.startswith("%") else None
        if reg:
            state[reg] = frozenset(value)
        else:
            self.store(self.location(insn, text, state), frozenset(value), state)

    def call_through(self, tags):
        for t in tags:
            if t[0] == "D":
                self.code.called.add(t[1])

    def direct_call(self, insn, state):
        ident = self.code.callee(self.f, insn)
        if self.code.demanded is not None and ident is not None:
            regs = argument_registers(self.code.signature(self.f, insn))
            handed = frozenset(n for n, r in enumerate(regs) if any(self.carries(t) for t in state.get(r, ())))
            # Looking for setters, a call matters where it hands a parameter too: the pointer to keep.
            if handed and (not self.code.keeping or any(t[0] == "P" for r in regs for t in state.get(r, ()))):
                self.code.on_demand(ident, handed)
        if ident in self.code.watched:
            passed = set()
            for r in ARGS:
                for t in state.get(r, ()):
                    passed.add(t)
                    if t[0] == "S" and t[1] is not None:
                        passed |= {v for n in range(0, 64, 8) for v in state.get(("slot", t[1] + n), ())}
                    elif t[0] == "A":
                        key = t[1] if isinstance(t[1], str) else t[1] + (t[2],)
                        passed |= {("D", k) for k in self.code.copies.get(key, ())}
            self.code.passed.setdefault((self.f.lib.module, self.f.member, self.f.name, ident), set()).update(passed)
        for r in argument_registers(self.code.signature(self.f, insn)):
            self.escape(state.get(r, ()))
        for n, key in self.code.param_stores.get(ident, ()):
            for v in state.get(ARGS[n], ()) if n < len(ARGS) else ():
                if v[0] == "P":
                    self.code.param_stores.setdefault(self.f.ident, set()).add((v[1], key))
        passed_args = {n: state.get(r, frozenset()) for n, r in enumerate(ARGS)}
        for n, m in list(self.code.param_writes.get(ident, ())):
            if max(n, m) >= len(ARGS):
                continue
            values = [v for v in state.get(ARGS[n], ()) if v[0] == "P"]
            for a in state.get(ARGS[m], ()):
                if a[0] == "A":  # the callee stores into this variable
                    key = self.event(a, "store")
                    for v in values:
                        self.code.param_stores.setdefault(self.f.ident, set()).add((v[1], key))
                elif a[0] == "P":
                    for v in values:
                        self.code.param_writes.setdefault(self.f.ident, set()).add((v[1], a[1]))
        for r in CLOBBERED:
            state.pop(r, None)
        result = set(self.code.returns.get(ident, ()))
        for n in self.code.returns_param.get(ident, ()):
            for t in passed_args.get(n, ()):
                if t[0] == "A":  # the variable whose address went in, or its value
                    result |= {t, ("D", t[1] if isinstance(t[1], str) else t[1] + (t[2],))}
                elif t[0] in ("P", "D"):
                    result.add(t)
        state["rax"] = frozenset(result)
        state["rdx"] = frozenset(self.code.returns_pair.get(ident, ()))  # the second half of a pair returned

    def carries(self, tag):
        """Whether a tag is the address or value of a variable the search is about, or a parameter its caller
        handed one in."""
        if tag[0] == "A":
            return self.code.in_focus(tag[1] if isinstance(tag[1], str) else tag[1] + (tag[2],))
        if tag[0] == "D":
            return self.code.in_focus(tag[1])
        return tag[0] == "P" and self.handed is not None and tag[1] in self.handed

    def ret(self, state):
        tags = state.get("rax", frozenset())  # a getter's callers use what it returns as their own
        given = {t[1] for t in tags if t[0] == "P"}
        if given:  # a parameter, or what it points to (an atomic's load out of line)
            self.code.returns_param.setdefault(self.f.ident, set()).update(given)
        for summary, tags in ((self.code.returns, tags), (self.code.returns_pair, state.get("rdx", ()))):
            keep = {(t[0], t[1], t[2], None) if t[0] == "A" else t for t in tags if t[0] in ("A", "D")}
            if keep:
                summary.setdefault(self.f.ident, set()).update(keep)

    # ---- one instruction: its effect on the state and where the flow goes ----

    def step(self, insn, state):
        kind, args = insn.kind, insn.args
        if insn.quiet is not None and not any(map(state.get, insn.quiet)):
            if insn.dest:  # nothing followed goes in: the register holds nothing followed
                state.pop(insn.dest, None)
            return NEXT
        if kind == "mov" and len(args) == 2:
            value = self.value(insn, args[0], state)
            if args[0] in NARROW and not args[1].startswith("%"):  # no address fits in fewer than 8 bytes
                value = frozenset(t for t in value if t[0] != "P")
            self.write(insn, args[1], value, state)
            return NEXT
        if kind == "ret":
            self.ret(state)
            return None
        if kind == "call":
            if args[0].startswith("*"):
                self.call_through(self.value(insn, args[0], state))
                for r in CLOBBERED:
                    state.pop(r, None)
            else:
                self.direct_call(insn, state)
            return NEXT
        if kind == "jmp":
            if args[0].startswith("*"):  # a tail call through a pointer
                self.call_through(self.value(insn, args[0], state))
                return None
            target = int(args[0], 16) if HEX.fullmatch(args[0]) else None
            if insn.relocs or target is None or not self.f.insns[0].addr <= target <= self.f.insns[-1].addr:
                self.direct_call(insn, state)  # a tail call
                self.ret(state)
                return None
            return (target, False)
        if kind == "jcc":
            return (int(args[0], 16) if HEX.fullmatch(args[0]) else None, True)
        if kind == "stop":
            return None
        if kind == "push":
            value = self.value(insn, args[0], state)
            self.move_stack(state, -8)
            for t in state.get("rsp", ()):
                if t[1] is not None:
                    state[("slot", t[1])] = value
            return NEXT
        if kind == "pop":
            value = self.top(state)
            self.move_stack(state, 8)
            self.write(insn, args[0], value, state)
            return NEXT
        if kind == "leave":
            state["rsp"] = frozenset(("S", t[1]) for t in state.get("rbp", ()) if t[0] == "S")
            value = self.top(state)
            self.move_stack(state, 8)
            state["rbp"] = value
            return NEXT
        if kind == "block":  # rep movs: a block copy from (%rsi) to (%rdi)
            value = self.load(self.location(insn, "(%rsi)", state), state)
            self.store(self.location(insn, "(%rdi)", state), value, state)
            return NEXT
        if kind == "fill":
            self.store(self.location(insn, "(%rdi)", state), frozenset(), state)
            return NEXT
        if kind == "bare":
            if insn.op in ("cltq", "cqto", "cltd", "cwtl"):
                state.pop("rax", None)
                state.pop("rdx", None)
            return NEXT
        if kind == "nodest":
            for a in args:
                if not a.startswith(("%", "$")):
                    self.load(self.location(insn, a, state), state)
            return NEXT
        if kind == "xchg" and len(args) == 2:
            a, b = self.value(insn, args[0], state), self.value(insn, args[1], state)
            self.write(insn, args[1], a, state)
            self.write(insn, args[0], b, state)
            return NEXT
        dest = args[-1]
        if kind == "lea":
            tags = {("S", t) if where == "slot" else t for where, t in self.location(insn, args[0], state)}
            self.write(insn, dest, tags, state)
            return NEXT
        if kind == "merge":
            self.write(insn, dest, frozenset().union(*[self.value(insn, a, state) for a in args]), state)
            return NEXT
        if kind == "arith":
            self.arith(insn, args, dest, state)
            return NEXT
        # Anything else writes its last operand with a value of its own.
        for a in args[:-1]:
            if not a.startswith(("%", "$")):
                self.load(self.location(insn, a, state), state)
        self.write(insn, dest, frozenset(), state)
        return NEXT

    def top(self, state):
        """What the slot at the top of the stack holds."""
        return frozenset().union(*[state.get(("slot", t[1]), frozenset()) for t in state.get("rsp", ())
                                   if t[1] is not None])

    def arith(self, insn, args, dest, state):
        stem = re.sub(r"[bwlq]$", "", insn.op)
        if dest.startswith("%") and reg_family(dest) == "rsp" and args[0].startswith("$"):
            self.move_stack(state, int(args[0][1:], 0) * (1 if stem == "add" else -1 if stem == "sub" else 0))
            return
        if stem == "xor" and len(args) == 2 and args[0] == args[1]:
            self.write(insn, dest, frozenset(), state)
            return
        shift = int(args[0][1:], 0) * (1 if stem == "add" else -1) if stem in ("add", "sub") and args[0].startswith(
            "$") else None
        tags = set()
        for a in args:
            for t in self.value(insn, a, state):
                if t[0] == "A":
                    tags.add((t[0], t[1], t[2] + shift if shift is not None and t[2] is not None else None, t[3]))
                elif t[0] in ("D", "P"):
                    tags.add(t)
        self.write(insn, dest, tags, state)

    @staticmethod
    def move_stack(state, delta):
        state["rsp"] = frozenset(("S", None if t[1] is None else t[1] + delta) for t in state.get("rsp", ())
                                 if t[0] == "S")
