#!/usr/bin/env python3
"""Every CATALOG command is in the answer ledger, or has a row saying why it
gives no answer to record.

The commands are the CATALOG's own tables as the build generates them
(tools/catalog-data/catalog_gen.py): its category records and its
alphabetical records. A command is covered when

- a ledger input whose reader takes program text (`calc`, `expr`, the
  graphs of a `graph` line) holds its token, read by longest match as the probe reads
  it; or
- a comment line of a ledger file, `# covers: NAME, NAME, ...`, names it
  (families whose inputs are no program text: `statcalc`, `fina`, scenes).

Every other command has a row `NAME<TAB>reason` in catalog_rows.txt
(program commands, settings, graph variables, ...). A NAME is the token's
program-text name (tools/expr/token_names.tsv) without the blanks around it,
or `0x` and its code where two tokens share that name. The check prints

    CATALOG <name> (0x<code>): no ledger line and no row ...

for a command with neither, and names rows that cover nothing or name no
command; it exits 1 on any of them.

usage: check_catalog.py [--table CATALOG.cpp] [--ledger DIR] [--rows FILE]
  --table  the generated tables (default: generated afresh into a scratch folder)
  --ledger the folder of the ledger files (default: this script's folder)
  --rows   the reasons (default: catalog_rows.txt beside this script)
"""
import argparse
import functools
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
from ledger_file import read_ledger  # noqa: E402

# Ledger readers whose inputs are program text, and the part of an input
# that is: a `graph` line's graphs between its operation and its window.
_GRAPH_INPUT = re.compile(r"^\S+ (.+?) \[[^\]]*\]$")
PROGRAM_TEXT = {"calc": lambda text: text, "expr": lambda text: text,
                "graph": lambda text: _GRAPH_INPUT.sub(r"\1", text)}


def generate_table(scratch):
    out = os.path.join(scratch, "catalog_tables.cpp")
    subprocess.run([sys.executable, os.path.join(ROOT, "tools", "catalog-data", "catalog_gen.py"), out], check=True)
    return out


def catalog_codes(path):
    """The token codes of the CATALOG's category and alphabetical records."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    codes = {int(c, 16) for c in re.findall(r"\{0x[0-9A-F]+u, 0, 0x([0-9A-F]{4}), ", text)}
    codes |= {int(c, 16) for c in re.findall(r"^\s*\{0x([0-9A-F]{4}), 0, \"", text, re.M)}
    codes.discard(0xFFFF)
    if not codes:
        raise SystemExit(f"catalog: no records in {path}")
    return codes


@functools.lru_cache(maxsize=None)
def program_names(wrapped=False):
    """{code: name bytes} as the program-text reader knows them."""
    args = [sys.executable, os.path.join(ROOT, "tools", "expr", "progtext_gen.py"),
            os.path.join(ROOT, "tools", "expr", "token_names.tsv"), "--list"] + (["--wrapped"] if wrapped else [])
    names = {}
    for line in subprocess.run(args, check=True, capture_output=True, text=True).stdout.split("\n"):
        code, _, name = line.partition(" ")
        if name and name != "-":
            names[int(code, 16)] = bytes.fromhex(name)
    return names


class Reader:
    """Program text into token codes by longest match; inside strings and
    comments the names are the wrapped ones, as the probe's reader has them."""

    def __init__(self):
        self.plain = {n: c for c, n in program_names().items()}
        self.wrapped = {n: c for c, n in program_names(True).items()}
        self.longest = max(len(n) for n in list(self.plain) + list(self.wrapped))

    def codes(self, text):
        data, at, state, found = text.encode("utf-8", "replace"), 0, 0, set()
        while at < len(data):
            names = self.wrapped if state else self.plain
            for n in range(min(self.longest, len(data) - at), 0, -1):
                code = names.get(data[at:at + n])
                if code is not None:
                    break
            else:
                at += 1
                continue
            at += n
            found.add(code)
            if code == 0x0D:
                state = 0
            elif code == 0x22:
                state = 0 if state == 2 else 2 if state == 0 else state
            elif code == 0x27 and state == 0:
                state = 1
        return found


def trimmed(name):
    return name.decode("latin-1").strip()


class Names:
    """NAME -> code for the CATALOG's tokens (a shared name only by its code)."""

    def __init__(self, codes, names):
        self.by_name = {}
        for code in codes:
            self.by_name.setdefault(trimmed(names.get(code, b"")), []).append(code)
        self.text = {code: trimmed(names.get(code, b"")) for code in codes}

    def lookup(self, name):
        """(code or None, fault or None)."""
        if re.fullmatch(r"0x[0-9A-Fa-f]{4}", name):
            code = int(name, 16)
            return (code, None) if code in self.text else (None, f"{name} is no CATALOG token")
        codes = self.by_name.get(name, [])
        if len(codes) > 1:
            return None, f"'{name}' names " + ", ".join(f"0x{c:04X}" for c in sorted(codes)) + ": write its code"
        return (codes[0], None) if codes else (None, None)

    def label(self, code):
        return f"{self.text[code]} (0x{code:04X})"


def ledger_coverage(folder, names, reader):
    """{code: where} of the commands the ledger files in `folder` answer, and faults."""
    covered, faults = {}, []
    for entry in sorted(os.listdir(folder)):
        if not entry.endswith(".tsv"):
            continue
        path = os.path.join(folder, entry)
        ledger = read_ledger(path)
        for number, line in enumerate(ledger.lines, 1):
            if not line.startswith("# covers:"):
                continue
            for name in filter(None, (n.strip() for n in line[len("# covers:"):].split(","))):
                code, fault = names.lookup(name)
                if fault:
                    faults.append(f"{entry}:{number}: {fault}")
                elif code is not None:
                    covered.setdefault(code, f"{entry}:{number}")
        program_text = PROGRAM_TEXT.get(ledger.command[0])
        if program_text is None:
            continue
        for row in ledger.rows:
            for code in reader.codes(program_text(row.input)):
                if code in names.text:
                    covered.setdefault(code, f"{entry}:{row.line}")
    return covered, faults


def read_rows(path, names):
    """{code: reason} of the rows, and faults."""
    rows, faults = {}, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            name, tab, reason = line.partition("\t")
            where = f"{os.path.basename(path)}:{number}"
            if not tab or not reason.strip():
                faults.append(f"{where}: '{name}' has no reason (NAME<TAB>reason)")
                continue
            code, fault = names.lookup(name.strip())
            if fault or code is None:
                faults.append(f"{where}: {fault or f'{name.strip()} is no CATALOG token'}")
            elif code in rows:
                faults.append(f"{where}: {names.label(code)} has a row already")
            else:
                rows[code] = (reason, where)
    return rows, faults


def check(table, ledger, rows_path):
    names = Names(catalog_codes(table), program_names())
    covered, faults = ledger_coverage(ledger, names, Reader())
    rows, row_faults = read_rows(rows_path, names)
    faults += row_faults
    for code, (_reason, where) in sorted(rows.items()):
        if code in covered:
            faults.append(f"{where}: {names.label(code)} is answered at {covered[code]}: drop its row")
    for code in sorted(names.text):
        if code not in covered and code not in rows:
            faults.append(f"CATALOG {names.label(code)}: no ledger line and no row in {os.path.basename(rows_path)}: "
                          "record its answers in a family, or give the reason it has none")
    for fault in faults:
        print(fault)
    print(f"catalog: {len(names.text)} commands, {len(covered)} in the ledger, {len(rows)} with a reason, "
          f"{len(faults)} faults")
    return 1 if faults else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table")
    parser.add_argument("--ledger", default=HERE)
    parser.add_argument("--rows", default=os.path.join(HERE, "catalog_rows.txt"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="catalog-") as scratch:
        return check(args.table or generate_table(scratch), args.ledger, args.rows)


if __name__ == "__main__":
    sys.exit(main())
