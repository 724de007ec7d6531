"""Runs a ledger family's inputs through the probe in one call and returns
one answer a line. A reader a subcommand:

- `calc`, `fina`, `statcalc`: each input is one argument and prints one
  line (a `calc` op's trailing ` slots=K` is the probe's bookkeeping and
  is dropped);
- `expr`: each input is one argument; its answer is the line that starts
  with the evaluation's status (`1 R ... conv=N disp="..."` under
  `--entry line`), any other line printed before it (a notice) written
  first in brackets;
- `graph`: an input is `OP F [& G] [XMIN,XMAX]` (OP one of G-Solv's ROOT,
  MAX, MIN, Y-ICEPT, INTSECT; G the second graph of INTSECT); the answer is
  `gsolv_find_answers`' list of X values;
- `scene geodoc`: an input is Geometry document operations joined by
  ` ; `, run in a fresh document of its own; the answer is their results
  joined by ` ; `, each box shown meanwhile as `[error-box N]` before the
  result it came with (an EXIT closes each box).

A probe that stops early answers `(no answer: <its last words>)` for the
lines it left."""
import re
import subprocess

GSOLV_CODES = {"ROOT": 30240, "MAX": 30241, "MIN": 30242, "Y-ICEPT": 30243, "INTSECT": 30244}
_GRAPH_INPUT = re.compile(r"^(\S+) (.+?) \[([^,\]]+),([^\]]+)\]$")
TIMEOUT = 120


def _run(probe, words, documents):
    # Scenes and graph screens keep their files in the scratch folder, never
    # in the user's own Documents.
    args = [probe] + words
    if words and words[0] in ("graph", "scene"):
        args += ["--documents", documents, "--clock", "virtual"]
    done = subprocess.run(args, capture_output=True, text=True, timeout=TIMEOUT, errors="replace")
    lines = done.stdout.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    tail = (done.stderr.strip().split("\n") or [""])[-1] or f"exit {done.returncode}"
    return lines, done.returncode, tail


def _pad(answers, count, tail):
    missing = f"(no answer: {tail})"
    return answers[:count] + [missing] * (count - len(answers))


def _one_line_each(probe, command, inputs, documents):
    lines, _code, tail = _run(probe, command + inputs, documents)
    answers = [re.sub(r" slots=\d+$", "", line) for line in lines]
    return _pad(answers, len(inputs), tail)


def _status_lines(probe, command, inputs, documents):
    lines, _code, tail = _run(probe, command + inputs, documents)
    answers, before = [], []
    for line in lines:
        if re.match(r"^[01] ", line):
            answers.append("".join(f"[{b}] " for b in before) + line)
            before = []
        else:
            before.append(line)
    return _pad(answers, len(inputs), tail)


def _graph_words(text):
    match = _GRAPH_INPUT.match(text)
    if not match or match.group(1) not in GSOLV_CODES:
        raise SystemExit(f"ledger: graph input '{text}' is not 'OP F [& G] [XMIN,XMAX]'")
    op, graphs, xmin, xmax = match.groups()
    # The window's ends as program text: a leading minus is the sign (-).
    xmin, xmax = (re.sub(r"^-", "(-)", end.strip()) for end in (xmin, xmax))
    funcs = graphs.split(" & ")
    words = [f'func 1 "{funcs[0]}"', f'func 2 "{funcs[1] if len(funcs) > 1 else ""}"',
             f'eval "{xmin}->Xmin"', f'eval "{xmax}->Xmax"', "screen-open",
             f"gsolv_find_answers {GSOLV_CODES[op]} 0 {1 if len(funcs) > 1 else -1}"]
    return words


def _graph(probe, command, inputs, documents):
    words = []
    for text in inputs:
        words += _graph_words(text)
    lines, _code, tail = _run(probe, command + words, documents)
    answers = [line.split(" -> ", 1)[1] for line in lines if line.startswith("gsolv_find_answers -> ")]
    return _pad(answers, len(inputs), tail)


def _geodoc(probe, command, inputs, documents):
    words, counts = [], []
    for i, text in enumerate(inputs):
        ops = [op.strip() for op in text.split(" ; ")]
        words += [f"open L{i}"] + ops
        counts.append(len(ops))
    keys = ["--keys", " ".join(["EXIT"] * len(inputs))]
    lines, _code, tail = _run(probe, command + words + keys, documents)
    results, boxes = [], []
    for line in lines:
        if " -> " in line:
            results.append("".join(f"[{b}] " for b in boxes) + line.split(" -> ", 1)[1])
            boxes = []
        else:
            boxes.append(line)
    answers, at = [], 0
    for count in counts:
        block = results[at + 1:at + 1 + count]
        at += 1 + count
        if len(block) == count:
            answers.append(" ; ".join(block))
    return _pad(answers, len(inputs), tail)


def _scene(probe, command, inputs, documents):
    if command[1:2] != ["geodoc"]:
        raise SystemExit(f"ledger: no reader for probe scene '{' '.join(command[1:2])}'")
    return _geodoc(probe, command, inputs, documents)


READERS = {"calc": _one_line_each, "fina": _one_line_each, "statcalc": _one_line_each, "expr": _status_lines,
           "graph": _graph, "scene": _scene}


def run_family(probe, command, inputs, documents):
    reader = READERS.get(command[0])
    if reader is None:
        raise SystemExit(f"ledger: no reader for probe subcommand '{command[0]}'")
    return reader(probe, command, inputs, documents)
