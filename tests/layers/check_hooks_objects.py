#!/usr/bin/env python3
"""check_hooks.py reads writes, calls and setters off the code, not off a
line or a name: small modules compiled here (as -O1 with PIC like the
tested tree, -O2 with PIC, and -O2 without PIC, where an address is stored
as an immediate) into libraries, with a table and a start-up list of their
own. Each case swaps one module or the table, and the check must fail with
the failure the case names, or pass.

usage: check_hooks_objects.py CXX
"""
import concurrent.futures
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_hooks  # noqa: E402

SOURCES = {
    "kernel": """
using KernCallback = int (*)(int);
KernCallback g_slot = nullptr;
void kern_use_callback(KernCallback f) { g_slot = f; }
int kern_run_slot(int x) { return g_slot ? g_slot(x) : 0; }
KernCallback g_kept = nullptr;
__attribute__((noinline)) void keep_b(KernCallback f) { g_kept = f; }
__attribute__((noinline)) void keep_a(KernCallback f) { keep_b(f); }
__attribute__((noinline)) void kern_take(KernCallback f) { keep_a(f); }
int kern_run_kept(int x) { return g_kept ? g_kept(x) : 0; }
""",
    "calc": """
using CalcEval = int (*)(int);
CalcEval g_calc_expr_eval = nullptr;
int calc_evaluate(int x) { return g_calc_expr_eval ? g_calc_expr_eval(x) : -1; }
CalcEval& calc_eval_slot() { return g_calc_expr_eval; }
CalcEval* calc_eval_place() { return &g_calc_expr_eval; }
""",
    "expr": """
int expr_eval(int x) { return x * 3 + 1; }
""",
    "python": """
int calc_evaluate(int x);
int py_run(int x) { return calc_evaluate(x) + 2; }
""",
    "boot": """
using CalcEval = int (*)(int);
extern CalcEval g_calc_expr_eval;
int expr_eval(int x);
void kern_install_modules() {
  g_calc_expr_eval = expr_eval;
}
""",
}
# Python fills calc's hook itself, with a function it is given and with one it names.
PYTHON_WRITES = """
using CalcEval = int (*)(int);
extern CalcEval g_calc_expr_eval;
int expr_eval(int x);
int calc_evaluate(int x);
void py_use_evaluator(CalcEval e) { g_calc_expr_eval = e; }
int py_run(int x) {
  g_calc_expr_eval = expr_eval;
  return calc_evaluate(x) + 2;
}
"""
# Python hands the kernel a function through a setter no name gives away.
PYTHON_SETS = """
using KernCallback = int (*)(int);
void kern_use_callback(KernCallback f);
int calc_evaluate(int x);
static int py_callback(int x) { return calc_evaluate(x); }
int py_run(int x) {
  kern_use_callback(py_callback);
  return x;
}
"""
# Python fills calc's hook through what calc's getters hand back: a reference, a pointer.
PYTHON_WRITES_SLOT = """
using CalcEval = int (*)(int);
CalcEval& calc_eval_slot();
int expr_eval(int x);
int calc_evaluate(int x);
int py_run(int x) {
  calc_eval_slot() = expr_eval;
  return calc_evaluate(x) + 2;
}
"""
PYTHON_WRITES_PLACE = """
using CalcEval = int (*)(int);
CalcEval* calc_eval_place();
int expr_eval(int x);
int calc_evaluate(int x);
int py_run(int x) {
  *calc_eval_place() = expr_eval;
  return calc_evaluate(x) + 2;
}
"""
# Python hands the kernel a function that a chain of three calls keeps.
PYTHON_SETS_DEEP = """
using KernCallback = int (*)(int);
void kern_take(KernCallback f);
int calc_evaluate(int x);
static int py_callback(int x) { return calc_evaluate(x); }
int py_run(int x) {
  kern_take(py_callback);
  return x;
}
"""
VARIANTS = {"plain": SOURCES["python"], "writes": PYTHON_WRITES, "sets": PYTHON_SETS, "slot": PYTHON_WRITES_SLOT,
            "place": PYTHON_WRITES_PLACE, "deep": PYTHON_SETS_DEEP}
LAYERS = """kernel  k
calc    c
expr    e
python  p
boot    b
hooks:
calc <- expr g_calc_expr_eval: the workers evaluate their expressions; empty: every evaluation fails with error 2
"""
SETTER_LINE = "kernel <- python kern_use_callback: python's callback for the kernel; empty: nothing runs\n"
LISTING = "void kern_install_modules() {\n  g_calc_expr_eval = expr_eval;\n}\n"
FLAVOURS = {"O1": ["-O1", "-g1", "-fPIC"], "O2": ["-O2", "-fPIC"], "O2-nopic": ["-O2", "-fno-pic"]}

# (what the case shows, python's source, the table, texts the failures hold or None: passes)
CASES = [
    ("the modules as they are", SOURCES["python"], LAYERS, None),
    ("python writes calc's hook though the line names python beside calc", PYTHON_WRITES,
     LAYERS.replace("calc <- expr", "calc,python <- expr"),
     ("py_run (python, python.o) writes g_calc_expr_eval", "the libraries give calc on the left")),
    ("python writes calc's hook with the line as it is", PYTHON_WRITES, LAYERS,
     "py_use_evaluator (python, python.o) writes g_calc_expr_eval"),
    ("a setter without a telling name, called from python, not listed", PYTHON_SETS, LAYERS,
     "python call the run-time setter kern_use_callback, which has no line"),
    ("the same setter listed", PYTHON_SETS, LAYERS + SETTER_LINE, None),
    ("python writes calc's hook through the reference a getter returns", PYTHON_WRITES_SLOT, LAYERS,
     "py_run (python, python.o) writes g_calc_expr_eval"),
    ("python writes calc's hook through the pointer a getter returns", PYTHON_WRITES_PLACE, LAYERS,
     "py_run (python, python.o) writes g_calc_expr_eval"),
    ("a setter that keeps its function three calls down, not listed", PYTHON_SETS_DEEP, LAYERS,
     "python call the run-time setter kern_take, which has no line"),
]


def compile_module(cxx, flags, src, obj):
    with open(obj[:-2] + ".cpp", "w", encoding="utf-8") as f:
        f.write(src)
    subprocess.run([cxx, "-std=c++20", "-c", *flags, obj[:-2] + ".cpp", "-o", obj], check=True)
    lib = os.path.join(os.path.dirname(obj), "lib" + os.path.basename(obj)[:-2] + ".a")
    subprocess.run(["ar", "rcs", lib, obj], check=True)
    return lib


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    cxx, problems, runs = argv[1], [], 0
    with tempfile.TemporaryDirectory() as tmp:
        jobs = []  # the modules every case shares once a build, python once a variant
        for flavour, flags in FLAVOURS.items():
            folder = os.path.join(tmp, flavour)
            os.makedirs(folder)
            for module, src in SOURCES.items():
                if module != "python":
                    jobs.append((flavour, None, module, flags, src, os.path.join(folder, module + ".o")))
            for variant, python in VARIANTS.items():
                jobs.append((flavour, variant, "python", flags, python,
                             os.path.join(folder, variant + "_python", "python.o")))
                os.makedirs(os.path.join(folder, variant + "_python"))
        with concurrent.futures.ThreadPoolExecutor(3) as pool:
            built = list(pool.map(lambda j: (j[:3], compile_module(cxx, j[3], j[4], j[5])), jobs))
        libs = {}
        for (flavour, variant, module), lib in built:
            for v in [variant] if variant else VARIANTS:
                libs.setdefault((flavour, v), {})[module] = [lib]
        layers, listing = os.path.join(tmp, "layers.txt"), os.path.join(tmp, "install_list.cpp")
        with open(listing, "w", encoding="utf-8") as f:
            f.write(LISTING)
        for flavour in FLAVOURS:
            for what, python, table, expected in CASES:
                variant = [v for v, src in VARIANTS.items() if src == python][0]
                if not isinstance(libs[(flavour, variant)], tuple):  # read once for the cases that share it
                    libs[(flavour, variant)] = check_hooks.load(libs[(flavour, variant)])
                libraries, sym = libs[(flavour, variant)]
                with open(layers, "w", encoding="utf-8") as f:
                    f.write(table)
                found, _ = check_hooks.check(layers, listing, libraries, sym)
                runs += 1
                if expected is None and found:
                    problems.append("%s (%s): the check fails: %s" % (what, flavour, "; ".join(found)))
                for text in () if expected is None else (expected,) if isinstance(expected, str) else expected:
                    if not any(text in f for f in found):
                        problems.append("%s (%s): the check does not fail with %r (it says: %s)" % (
                            what, flavour, text, "; ".join(found) or "nothing"))
    for p in problems:
        print("FAIL:", p)
    print("%d cases over %d builds, %d problems" % (runs, len(FLAVOURS), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
