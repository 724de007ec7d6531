#!/usr/bin/env python3
"""The answer ledger: what the calculator answers today, line by line, so
that a change shows every answer it moves.

Each <family>.tsv holds `input<TAB>answer` lines; its first comment line
names the probe subcommand and options the family runs with, e.g.
`# probe: calc --set 98=0`. The inputs of a file go to the probe in one
call (seconds, not minutes) through the family's reader in ledger_probe.py,
and each answer is compared with the recorded one as text: a moved answer
prints

    MOVED <file>:<line> <input>: <old> -> <new>

and the check exits 1. A change that moves answers on purpose records them
again in the same commit (`--record`) and says why in its message.

usage: check_answers.py PROBE [--record] [--sample N] [--documents DIR] [FILE...]
  FILE...      ledger files (default: every *.tsv beside this script)
  --record     write the new answers into the files instead of failing
  --sample N   every Nth line of each file only (the sanitized tree); a file
               marked `# whole:` runs whole, its lines building on each other
  --documents  the scratch Documents folder of the probe's scenes
"""
import argparse
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from ledger_file import read_ledger, write_ledger  # noqa: E402
from ledger_probe import run_family  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def check_file(probe, path, record, sample, documents):
    ledger = read_ledger(path)
    rows = ledger.rows if sample <= 1 or ledger.whole else ledger.rows[::sample]
    answers = run_family(probe, ledger.command, [row.input for row in rows], documents)
    name = os.path.relpath(path, os.path.dirname(os.path.dirname(HERE)))
    moved = 0
    for row, answer in zip(rows, answers):
        if answer == row.answer:
            continue
        moved += 1
        print(f"MOVED {name}:{row.line} {row.input}: {row.answer} -> {answer}")
        row.answer = answer
    if record and moved:
        write_ledger(path, ledger)
    print(f"answers {name}: {len(rows)} lines, {moved} moved")
    return moved


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("probe")
    parser.add_argument("files", nargs="*")
    parser.add_argument("--record", action="store_true")
    parser.add_argument("--sample", type=int, default=1)
    parser.add_argument("--documents")
    args = parser.parse_args()
    files = args.files or sorted(os.path.join(HERE, f) for f in os.listdir(HERE) if f.endswith(".tsv"))
    if not files:
        print("answers: no ledger files", file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory(prefix="answers-") as scratch:
        documents = args.documents or scratch
        moved = sum(check_file(args.probe, f, args.record, args.sample, documents) for f in files)
    if moved and not args.record:
        print(f"answers: {moved} moved; record them with --record in the change that moves them, saying why")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
