"""Runs a ledger family's inputs through the probe in one call and returns
one answer a line. A reader a subcommand:

- `calc`, `fina`, `statcalc`: each input is one argument and prints one
  line (a `calc` op's trailing ` slots=K` is the probe's bookkeeping and
  is dropped); a `calc` input `op NAME WORD... [VALUE]` calls a worker
  directly (`op eq_simul_solve 2 M 2x3 1 1 2 1 -1 0`): its words are the
  op's arguments, except that a value (`M 2x3 ...`, `R 5`) takes the rest
  of the input as one; a `statcalc` input may be several op lines joined by ` ; `
  (the lists a test or regression reads stored first, so that the line
  stands alone), its answer their lines joined the same way;
- `expr`: each input is one argument; its answer is the line that starts
  with the evaluation's status (`1 R ... conv=N disp="..."` under
  `--entry line`), any other line printed before it (a notice) written
  first in brackets;
- `python`: each input is one shell line; its answer is every record it
  prints, joined by ` | ` (tracebacks with their leading `!`), or `-` for
  none;
- `graph`: an input is `OP F [& G] [XMIN,XMAX] [ARG...]` (OP one of
  G-Solv's ROOT, MAX, MIN, Y-ICEPT, INTSECT, X-CAL, Y-CAL, INTEGRAL; G the
  second graph of INTSECT, or the graph an INTEGRAL's area lies between;
  ARG X-CAL's Y, Y-CAL's X, the INTEGRAL's two limits); the answer is
  `gsolv_find_answers`' list of X values, Y-CAL's Y, the area;
- `scene geodoc`: an input is Geometry document operations joined by
  ` ; `, run in a fresh document of its own; the answer is their results
  joined by ` ; `, each box shown meanwhile as `[error-box N]` before the
  result it came with (an EXIT closes each box).

A probe that stops early answers `(no answer: <its last words>)` for the
lines it left."""
import re
import subprocess

GSOLV_CODES = {"ROOT": 30240, "MAX": 30241, "MIN": 30242, "Y-ICEPT": 30243, "INTSECT": 30244, "X-CAL": 30246}
# The G-Solv results that are a value, not a list of X: Y-CAL's Y at a typed
# X, and the area the integral shades between two limits.
GSOLV_VALUES = {"Y-CAL": "gsolv_y_cal 0 {args}", "INTEGRAL": "gsolv_area 0 {other} {args}"}
_GRAPH_INPUT = re.compile(r"^(\S+) (.+?) \[([^,\]]+),([^\]]+)\]( .+)?$")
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


# The words that begin a value in the `calc` probe's syntax.
_VALUE_TAGS = ("R", "C", "M", "Mc", "L", "Lc", "E")


def _op_words(text):
    words = text.split()
    for k in range(2, len(words)):
        if words[k] in _VALUE_TAGS:
            return words[:k] + [" ".join(words[k:])]
    return words


def _calc(probe, command, inputs, documents):
    # The probe answers every program line before the first op: the answers
    # are put back in the order of the inputs.
    ops = [i for i, text in enumerate(inputs) if text.startswith("op ")]
    lines = [i for i, text in enumerate(inputs) if not text.startswith("op ")]
    words = [inputs[i] for i in lines] + [w for i in ops for w in _op_words(inputs[i])]
    answers = _one_line_each(probe, command, words, documents)[:len(inputs)]
    ordered = [""] * len(inputs)
    for i, answer in zip(lines + ops, answers):
        ordered[i] = answer
    return ordered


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


def _statcalc(probe, command, inputs, documents):
    ops = [[op.strip() for op in text.split(" ; ")] for text in inputs]
    lines, _code, tail = _run(probe, command + [op for group in ops for op in group], documents)
    answers, at = [], 0
    for group in ops:
        if at + len(group) > len(lines):
            break
        answers.append(" ; ".join(lines[at:at + len(group)]))
        at += len(group)
    return _pad(answers, len(inputs), tail)


# A line no input prints: it closes the records of the input before it.
_PYTHON_MARK = "--ledger-line-end--"


def _python(probe, command, inputs, documents):
    words = []
    for text in inputs:
        words += [text, f'print("{_PYTHON_MARK}")']
    lines, _code, tail = _run(probe, command + words, documents)
    answers, block = [], []
    for line in lines:
        if line == _PYTHON_MARK:
            answers.append(" | ".join(block) or "-")
            block = []
        else:
            block.append(line)
    return _pad(answers, len(inputs), tail)


def _graph_words(text):
    match = _GRAPH_INPUT.match(text)
    if not match or match.group(1) not in GSOLV_CODES and match.group(1) not in GSOLV_VALUES:
        raise SystemExit(f"ledger: graph input '{text}' is not 'OP F [& G] [XMIN,XMAX] [ARG...]'")
    op, graphs, xmin, xmax, rest = match.groups()
    # The window's ends as program text: a leading minus is the sign (-).
    xmin, xmax = (re.sub(r"^-", "(-)", end.strip()) for end in (xmin, xmax))
    funcs = graphs.split(" & ")
    other = 1 if len(funcs) > 1 else -1
    args = " ".join(f"R {arg}" for arg in (rest or "").split())
    if op in GSOLV_CODES:
        call = f"gsolv_find_answers {GSOLV_CODES[op]} 0 {other}" + (f" {args}" if args else "")
    else:
        call = GSOLV_VALUES[op].format(other=other, args=args)
    return [f'func 1 "{funcs[0]}"', f'func 2 "{funcs[1] if len(funcs) > 1 else ""}"',
            f'eval "{xmin}->Xmin"', f'eval "{xmax}->Xmax"', "screen-open", call]


_GSOLV_ANSWERS = ("gsolv_find_answers -> ", "gsolv_y_cal -> ", "gsolv_area -> ")


def _graph(probe, command, inputs, documents):
    words = []
    for text in inputs:
        words += _graph_words(text)
    lines, _code, tail = _run(probe, command + words, documents)
    answers = [line.split(" -> ", 1)[1] for line in lines if line.startswith(_GSOLV_ANSWERS)]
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


READERS = {"calc": _calc, "fina": _one_line_each, "statcalc": _statcalc, "python": _python,
           "expr": _status_lines, "graph": _graph, "scene": _scene}


def run_family(probe, command, inputs, documents):
    reader = READERS.get(command[0])
    if reader is None:
        raise SystemExit(f"ledger: no reader for probe subcommand '{command[0]}'")
    return reader(probe, command, inputs, documents)
