#!/usr/bin/env python3
"""check_hooks.py refuses what it is there to refuse: each case changes a
copy of firmware/layers.txt (or of the start-up list) in one place, and the
check must fail on it with the failure the case names, while the files as
they are pass. The libraries are read once for all cases.

usage: check_hooks_copies.py SOURCE_DIR fw_<module>=LIB.a ... host=LIB.a ...
"""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_hooks  # noqa: E402


def with_line(text, name, new_line):
    """The text with the hook line of `name` replaced (new_line None: taken away)."""
    pattern = re.compile(r"^[\w,]+ <- [\w,]+ %s:.*\n" % re.escape(name), re.M)
    if not pattern.search(text):
        sys.exit("no hook line for %s in the layers file" % name)
    return pattern.sub("" if new_line is None else new_line.replace("\\", "\\\\") + "\n", text, count=1)


def with_empty_text(text, name, empty):
    pattern = re.compile(r"^([\w,]+ <- [\w,]+ %s:[^;\n]*;) empty:[^\n]*$" % re.escape(name), re.M)
    if not pattern.search(text):
        sys.exit("no hook line for %s in the layers file" % name)
    return pattern.sub(lambda m: m.group(1) + " empty: " + empty, text, count=1)


def with_statement(text, statement):
    """The start-up list with one statement more at its end."""
    at = text.index("void kern_install_modules()")
    end = text.index("\n}\n", at)
    return text[:end] + "\n  " + statement + text[end:]


# (what the copy shows, which file, how it is changed, a text the failure holds)
CASES = [
    ("a lower module's entry filled from a module that is not the one whose functions go in",
     "layers", lambda t: with_line(t, "calc_install_number_services",
                                   "number <- python calc_install_number_services: the numbers' services; "
                                   "empty: a calculation entry answers a math error"),
     "calc_install_number_services: the libraries give kernel,storage,statcalc,calc as the modules"),
    ("an empty entry judged instead of described",
     "layers", lambda t: with_empty_text(t, "calc_install_number_services", "fine"),
     "'empty: fine' is no behaviour"),
    ("an empty entry judged in two words",
     "layers", lambda t: with_empty_text(t, "calc_install_number_services", "no problem"),
     "'empty: no problem' is no behaviour"),
    ("an empty entry said to work as before",
     "layers", lambda t: with_empty_text(t, "g_calc_expr_eval", "works as before"),
     "'empty: works as before' is no behaviour"),
    ("an empty entry told elsewhere",
     "layers", lambda t: with_empty_text(t, "dialogs_install", "see above"),
     "'empty: see above' is no behaviour"),
    ("an installed function's module left out",
     "layers", lambda t: with_line(t, "reg_install_services",
                                   "statcalc <- calc reg_install_services: sorting and solving; "
                                   "empty: every call answers 4"),
     "reg_install_services: the libraries give calc,sheet as the modules"),
    ("a module that calls through the entries left out",
     "layers", lambda t: with_line(t, "dialogs_install",
                                   "kernel <- dialogs dialogs_install: boxes; empty: nothing is shown"),
     "dialogs_install: the libraries give kernel,storage on the left"),
    ("a run-time setter without its line",
     "layers", lambda t: with_line(t, "kern_set_exit_hook", None),
     "call the run-time setter kern_set_exit_hook, which has no line"),
    ("a line whose name nothing fills",
     "layers", lambda t: t.rstrip("\n") + "\nkernel <- exam g_kern_upper.nothing_here: a made-up entry; "
                                          "empty: nothing happens at all\n",
     "names g_kern_upper.nothing_here, which neither"),
    ("a function from below the lower module put into its entry",
     "list", lambda t: with_statement(t, "stat_dist_result_popup = msg_print_popup;"),
     "screen's functions go into expr's entry, but screen is not above expr"),
    ("a fill of the list without its line",
     "list", lambda t: with_statement(t, "g_kern_upper.exam_begin = exam_start;"),
     "the start-up list fills g_kern_upper.exam_begin, which has no line"),
]


# Empty-entry texts that state an outcome, in the forms the table uses.
OUTCOMES = ["nothing happens", "the key does nothing", "every call answers 4", "none shown",
            "each assignment is refused", "answers error 2", "no menu opens", "only the shell runs",
            "only the built-in tables are read", "the rows show without samples", "Python shows as unavailable",
            "no check runs and the popup opens", "the window closes without asking"]
# Texts that name no outcome, however they are worded.
EMPTY = ["no problem", "works as before", "see above", "no comment", "no idea", "not sure", "nothing to add",
         "only a guess", "without doubt", "unavailable for comment", "none of our business", "whatever happens"]


def main(argv):
    layers, listing, libs = check_hooks.parse_args(argv[1:])
    libraries, sym = check_hooks.load(libs)
    failures, summary = check_hooks.check(layers, listing, libraries, sym)
    problems = ["the files as they are fail: " + f for f in failures]
    problems += ["'empty: %s' is refused: %s" % (t, check_hooks.outcome_failure(t)) for t in OUTCOMES
                 if check_hooks.outcome_failure(t)]
    problems += ["'empty: %s' passes" % t for t in EMPTY if not check_hooks.outcome_failure(t)]
    originals = {"layers": open(layers, encoding="utf-8").read(), "list": open(listing, encoding="utf-8").read()}
    with tempfile.TemporaryDirectory() as tmp:
        for what, which, change, expected in CASES:
            paths = {"layers": layers, "list": listing}
            paths[which] = os.path.join(tmp, which)
            with open(paths[which], "w", encoding="utf-8") as f:
                f.write(change(originals[which]))
            found, _ = check_hooks.check(paths["layers"], paths["list"], libraries, sym)
            if not any(expected in f for f in found):
                problems.append("%s: the check does not fail with %r (it says: %s)" % (
                    what, expected, "; ".join(found) or "nothing"))
    for p in problems:
        print("FAIL:", p)
    print("%d copies refused as they should be, %d problems" % (len(CASES) - len(
        [p for p in problems if not p.startswith("the files")]), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
