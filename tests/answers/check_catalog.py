#!/usr/bin/env python3
"""Every answer-giving token is answered by a line of the answer ledger, or
has a row saying why it gives no answer to record.

The tokens (catalog_tokens.py) are the CATALOG's records as the build
generates them (tools/catalog-data/catalog_gen.py), every unit of the unit
table, the conversion menu's tokens and every other named token the
expression tables give a computing role. A token is covered by a ledger line
that calls it and answers (catalog_calls.py): a line whose reader takes
program text and holds its token, or a line whose op runs it (`statcalc`,
`fina`) where the file's `# covers: NAME, ...` header names it, or a file
whose probe words give the setting a header names. A line that records an
error covers nothing, except for a token whose row says that every use of it
is an error. A header naming a token no line of its file calls with an
answer is a fault.

Every other token has a row `NAME<TAB>KIND: why` in catalog_rows.txt, KIND
one of a fixed set (catalog_kinds.py) that the token's table entry must fit.
A NAME is the token's program-text name (tools/expr/token_names.tsv)
without the blanks around it, or `0x` and its code where two tokens share
that name. The check prints

    CATALOG <name> (0x<code>): no answering ledger line and no row ...

(`unit`, `conversion menu` or `token` in place of CATALOG for the others)
for a token with neither, and names rows that cover nothing, name no token
or give a kind its table entry does not fit; it exits 1 on any of them.

usage: check_catalog.py [--table CATALOG.cpp] [--ledger DIR] [--rows FILE]
  --table  the generated tables (default: generated afresh into a scratch folder)
  --ledger the folder of the ledger files (default: this script's folder)
  --rows   the reasons (default: catalog_rows.txt beside this script)
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
from catalog_calls import Reader, answers, named_calls, program_calls, program_names, settings_called  # noqa: E402
from catalog_kinds import ERROR_ONLY, fits, kind_of  # noqa: E402
from catalog_tokens import read_entries, reached  # noqa: E402
from ledger_file import read_ledger  # noqa: E402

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


def trimmed(name):
    return name.decode("latin-1").strip()


class Names:
    """NAME -> code for the tokens the check reaches (a shared name only by
    its code), each with where it comes from."""

    def __init__(self, origin, names):
        self.origin = origin
        self.by_name = {}
        for code in origin:
            self.by_name.setdefault(trimmed(names.get(code, b"")), []).append(code)
        self.text = {code: trimmed(names.get(code, b"")) for code in origin}

    def lookup(self, name):
        """(code or None, fault or None)."""
        if re.fullmatch(r"0x[0-9A-Fa-f]{4}", name):
            code = int(name, 16)
            return (code, None) if code in self.text else (None, f"{name} is no token the check reaches")
        codes = self.by_name.get(name, [])
        if len(codes) > 1:
            return None, f"'{name}' names " + ", ".join(f"0x{c:04X}" for c in sorted(codes)) + ": write its code"
        return (codes[0], None) if codes else (None, None)

    def label(self, code):
        return f"{self.text[code]} (0x{code:04X})"


class Coverage:
    """Where the ledger answers each token, and where it records only errors."""

    def __init__(self):
        self.answered, self.refused, self.faults = {}, {}, []

    def add(self, code, where, answered):
        (self.answered if answered else self.refused).setdefault(code, where)


def _covers_headers(entry, ledger, names):
    """[(code, where)] of a file's `# covers:` names, and faults."""
    found, faults = [], []
    for number, line in enumerate(ledger.lines, 1):
        if not line.startswith("# covers:"):
            continue
        for name in filter(None, (n.strip() for n in line[len("# covers:"):].split(","))):
            code, fault = names.lookup(name)
            if fault or code is None:
                faults.append(f"{entry}:{number}: {fault or f'{name} is no token the check reaches'}")
            else:
                found.append((code, f"{entry}:{number}"))
    return found, faults


def _file_coverage(entry, ledger, names, reader, coverage):
    kind = ledger.command[0]
    called, any_answer = {}, False
    for row in ledger.rows:
        any_answer |= answers(kind, row.answer)
        where = f"{entry}:{row.line}"
        for text, answered in program_calls(kind, row.input, row.answer):
            for code in reader.codes(text):
                if code in names.text:
                    coverage.add(code, where, answered)
        good, bad = named_calls(kind, row.input, row.answer)
        for name in good:
            called.setdefault(name, (where, True))
        for name in bad - set(called):
            called[name] = (where, False)
    if any_answer:
        for name in settings_called(ledger.command):
            called.setdefault(name, (f"{entry}:1", True))
    by_code = {names.lookup(name)[0]: call for name, call in called.items()}
    headers, faults = _covers_headers(entry, ledger, names)
    coverage.faults += faults
    for code, where in headers:
        line_at, answered = by_code.get(code, (None, False))
        if line_at is None and coverage.answered.get(code, "").startswith(f"{entry}:"):
            continue
        if line_at is None:
            coverage.faults.append(f"{where}: covers {names.label(code)}, which no line of {entry} calls")
        else:
            coverage.add(code, line_at, answered)


def ledger_coverage(folder, names, reader):
    """The Coverage of the ledger files in `folder`."""
    coverage = Coverage()
    for entry in sorted(os.listdir(folder)):
        if entry.endswith(".tsv"):
            _file_coverage(entry, read_ledger(os.path.join(folder, entry)), names, reader, coverage)
    return coverage


def read_rows(path, names, entry_of):
    """{code: (kind, where)} of the rows, and faults."""
    rows, faults = {}, []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            name, tab, reason = line.partition("\t")
            where = f"{os.path.basename(path)}:{number}"
            if not tab or not reason.strip():
                faults.append(f"{where}: '{name}' has no reason (NAME<TAB>KIND: why)")
                continue
            code, fault = names.lookup(name.strip())
            kind, kind_fault = kind_of(reason)
            if fault or code is None:
                faults.append(f"{where}: {fault or f'{name.strip()} is no token the check reaches'}")
            elif code in rows:
                faults.append(f"{where}: {names.label(code)} has a row already")
            elif kind_fault:
                faults.append(f"{where}: {names.label(code)}: {kind_fault}")
            elif fits(kind, entry_of(code)):
                faults.append(f"{where}: {names.label(code)} is no '{kind}': {fits(kind, entry_of(code))}")
            else:
                rows[code] = (kind, where)
    return rows, faults


def check(table, ledger, rows_path, sources=None):
    """`sources` replaces the tables the tokens are read from (a fixture's):
    `names` {code: name} of the named tokens, `units`, `menus`, `tabs`."""
    sources = dict(sources or {})
    entry_of = read_entries()
    named = sources.pop("names", program_names())
    names = Names(reached(catalog_codes(table), named, entry_of, **sources), program_names())
    coverage = ledger_coverage(ledger, names, Reader())
    rows, faults = read_rows(rows_path, names, entry_of)
    faults = coverage.faults + faults
    answered, refused = coverage.answered, coverage.refused
    for code, (kind, where) in sorted(rows.items()):
        if code in answered:
            faults.append(f"{where}: {names.label(code)} is answered at {answered[code]}: drop its row")
        elif kind == ERROR_ONLY and code not in refused:
            faults.append(f"{where}: {names.label(code)}: no ledger line records its error")
    rows_file = os.path.basename(rows_path)
    for code in sorted(names.text):
        if code in answered or code in rows:
            continue
        only = f" (only the error at {refused[code]}, which counts for a row '{ERROR_ONLY}')" if code in refused else ""
        faults.append(f"{names.origin[code]} {names.label(code)}: no answering ledger line{only} and no row in "
                      f"{rows_file}: record its answers in a family, or give the kind of reason it has none")
    for fault in faults:
        print(fault)
    print(f"catalog: {len(names.text)} tokens ({sum(o == 'CATALOG' for o in names.origin.values())} in the CATALOG), "
          f"{len(answered)} answered in the ledger, {len(rows)} with a reason, {len(faults)} faults")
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
