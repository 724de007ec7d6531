"""What a ledger line calls, and whether it answers: the catalog check counts
a token only where a line calls it and gives an answer, not an error.

- Readers that take program text (`calc`, `expr`, the graphs of a `graph`
  line) call the tokens of their input, read by longest match as the probe
  reads it (inside strings and comments the wrapped names); a `calc` input
  `op NAME ...` calls a worker directly and holds no program text.
- A `statcalc` line calls the statistics command its ops name (a test, a
  regression kind, the 1- and 2-variable calculations) and the tokens of
  the program text its `eval "TEXT"` ops run; a `fina` line the Finance
  command of its op.
- A file's probe words call the settings they give (`--set B=V`).
These last are what a `# covers:` header may name."""
import functools
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

# The part of an input that is program text: a `graph` line's graphs
# between its operation and its window.
_GRAPH_INPUT = re.compile(r"^\S+ (.+?) \[[^\]]*\]$")
PROGRAM_TEXT = {"calc": lambda text: "" if text.startswith("op ") else text, "expr": lambda text: text,
                "graph": lambda text: _GRAPH_INPUT.sub(r"\1", text)}

# statcalc ops (tools/orvantis-probe/README.md) and the commands they run;
# a regression by its kind (firmware/statcalc/regress/regress.h), from
# `reg KIND` or the condition record's first byte before
# sgraph_calc_regression_lists.
STAT_TESTS = {"onez": "OneSampleZTest", "twoz": "TwoSampleZTest", "oneprop": "OnePropZTest",
              "twoprop": "TwoPropZTest", "onet": "OneSampleTTest", "twot": "TwoSampleTTest",
              "twof": "TwoSampleFTest", "linregt": "LinRegTTest", "chi2": "ChiTest", "gof": "ChiGOFTest",
              "anova1": "OneWayANOVA", "anova2": "TwoWayANOVA"}
REGRESSIONS = {9: "LinearReg(ax+b)", 10: "Med-MedLine", 11: "QuadReg", 12: "CubicReg", 13: "QuartReg", 14: "LogReg",
               15: "ExpReg(ae^bx)", 16: "PowerReg", 17: "SinReg", 18: "LogisticReg", 25: "LinearReg(a+bx)",
               26: "ExpReg(ab^x)"}
STAT_CALLS = {"sgraph_calc_one_var_lists": "1-Variable", "sgraph_calc_two_var_lists": "2-Variable"}
FINA_OPS = {"days": "Days_Prd("}
# Settings by the SETUP byte and value they write (tools/registry/setup_bytes.tsv).
SETTINGS = {"Deg": (19, 0), "Rad": (19, 1), "Gra": (19, 2), "PmtBgn": (39, 0), "PmtEnd": (39, 1),
            "DateMode365": (40, 0), "DateMode360": (40, 1), "Real": (42, 0), "a+bi": (42, 1),
            "re^Theta": (42, 2), "PeriodsAnnual": (94, 0), "PeriodsSemi": (94, 1)}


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


def _status_answers(answer):
    """A `statcalc` answer segment: `[CALL -> ]CODE ...`, 0 a result."""
    words = answer.split(" -> ", 1)[-1].split()
    return bool(words) and words[0] == "0"


def answers(reader, answer):
    """Whether a line's answer is one (an error, a failed status or no
    answer at all is not)."""
    if answer.startswith("(no answer"):
        return False
    if reader in ("calc", "fina"):
        return not answer.startswith("E ")
    if reader == "expr":
        return re.sub(r"^(\[[^\]]*\] )*", "", answer).startswith("1 ")
    if reader == "graph":
        # The list of X values after its count, or a value after its status.
        return len(answer.split()) >= 2
    return not answer.startswith("!")


_EVAL = re.compile(r'^eval "(.*)"$')


def program_calls(reader, text, answer):
    """[(program text, whether it answers)] of a line."""
    if reader in PROGRAM_TEXT:
        return [(PROGRAM_TEXT[reader](text), answers(reader, answer))]
    if reader != "statcalc":
        return []
    parts, found = answer.split(" ; "), []
    for at, op in enumerate(part.strip() for part in text.split(" ; ")):
        match = _EVAL.match(op)
        if match:
            result = parts[at].split(" -> ", 1)[-1] if at < len(parts) else "(no answer"
            found.append((match.group(1), answers("calc", result)))
    return found


def named_calls(reader, text, answer):
    """The command names a line of a reader without program text calls:
    (those it answers, those it refuses)."""
    answered, refused = set(), set()
    if reader == "statcalc":
        kind, parts = None, answer.split(" ; ")
        for at, op in enumerate(part.strip() for part in text.split(" ; ")):
            words, name = op.split(), ""
            if len(words) >= 2 and words[0] == "test" and words[1] in STAT_TESTS:
                name = STAT_TESTS[words[1]]
            elif len(words) >= 2 and words[0] == "reg" and words[1].isdigit():
                name = REGRESSIONS.get(int(words[1]), "")
            elif len(words) >= 2 and words[0] == "var_ccnd_write":
                kind = int(words[1][:2], 16)
            elif words and words[0] == "sgraph_calc_regression_lists" and kind is not None:
                name = REGRESSIONS.get(kind, "")
            elif words and words[0] in STAT_CALLS:
                name = STAT_CALLS[words[0]]
            if name:
                (answered if at < len(parts) and _status_answers(parts[at]) else refused).add(name)
    elif reader == "fina":
        words = text.split()
        if words and words[0] in FINA_OPS:
            (answered if answers(reader, answer) else refused).add(FINA_OPS[words[0]])
    return answered, refused


def settings_called(command):
    """The settings a file's probe words give, by name."""
    given = {(int(b), int(v)) for b, v in re.findall(r"(\d+)=(\d+)", " ".join(
        w for i, w in enumerate(command) if i and command[i - 1] == "--set"))}
    return {name for name, setting in SETTINGS.items() if setting in given}
