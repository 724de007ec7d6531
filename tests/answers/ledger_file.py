"""Reads and writes one ledger file: comment lines (`#`), the first of
which is `# probe: SUBCOMMAND OPTION...`, then `input<TAB>answer` lines.
A comment line `# whole: <why>` marks a file whose lines build on each
other (a list stored by one line and sorted by the next): it is never
sampled. Writing keeps every comment and the order of the lines.

An input outside ASCII is refused, except in the Python shell's families:
the probe reads every other input as program text, whose reader drops text
that begins no token name, so `ROOT √X` would record what `ROOT X` answers.
A token is written by its name (`Sqrt`, `pi`, `>DMS`)."""

# Families whose inputs the probe does not read as program text.
_FREE_TEXT = ("python",)


class Row:
    def __init__(self, line, text, answer):
        self.line = line          # 1-based line number in the file
        self.input = text
        self.answer = answer


class Ledger:
    def __init__(self, command, lines, rows):
        self.command = command    # the probe's words, e.g. ["calc", "--set", "98=0"]
        self.lines = lines        # every line of the file, rows included
        self.rows = rows
        self.whole = any(line.startswith("# whole:") for line in lines)


def read_ledger(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    command = None
    rows = []
    for number, line in enumerate(lines, 1):
        if line.startswith("#"):
            if command is None and line.startswith("# probe:"):
                command = line[len("# probe:"):].split()
            continue
        if not line.strip():
            continue
        text, tab, answer = line.partition("\t")
        if not tab:
            raise SystemExit(f"{path}:{number}: no tab between input and answer")
        rows.append(Row(number, text, answer))
    if not command:
        raise SystemExit(f"{path}: no '# probe: ...' line")
    if command[0] not in _FREE_TEXT:
        for row in rows:
            if not row.input.isascii():
                raise SystemExit(f"{path}:{row.line}: '{row.input}' is not ASCII: the probe's program-text reader "
                                 "drops what begins no token name; write the token's name (Sqrt, pi, >DMS)")
    return Ledger(command, lines, rows)


def write_ledger(path, ledger):
    lines = list(ledger.lines)
    for row in ledger.rows:
        lines[row.line - 1] = f"{row.input}\t{row.answer}"
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
