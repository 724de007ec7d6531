#!/usr/bin/env python3
"""How far the start-up hooks of firmware/layers.txt tie the firmware's
modules together at run time. The module graph is the one the layers check
reads (CMake dependencies, includes and, with a build, the libraries'
symbols); each hook line `LOWER <- UPPER name` adds the run-time calls
LOWER -> UPPER. Printed: the hook lines by class, and the largest strongly
connected component of modules with every hook line, with the disguised ones
only, and with none.

Classes (a line's name; for a disguised hook, also its variable before the
first "."):
  disguised  the lower module needs the upper one for its own result: an
             empty entry answers an error or a wrong result;
  misplaced  as disguised, but only because its code sits in the wrong
             module (moving the code takes the hook away);
  sound      an empty entry gives a reduced feature.
The class of each line is a judgement, kept in DISGUISED and MISPLACED below;
every other line counts as sound.

usage: hook_cycles.py SOURCE_DIR [BUILD_DIR]
"""
import os
import re
import sys

DISGUISED = {
    "storage_install_kernel_services", "calc_install_number_services", "g_calc_expr_eval",
    "graph_install_expr_services", "graph_install_assign_services", "graph_install_storage_services",
    "expr_install_finance_command", "sheet_gcnd_write", "notr_install_services", "g_kern_noterra",
    "reg_install_services", "test_install_stddev", "expr_install_sheet_services", "graph_install_statgraph_services",
}
MISPLACED = {
    "input_install_dialog_reader", "expr_install_finance_real", "csv_set_real_writer", "g_mat_rows",
    "sgraph_install_format_services", "stat_record_services",
}


def hook_lines(path):
    lines, section = [], None
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if line.lower().rstrip(":") in ("to cut", "hooks"):
            section = line.lower().rstrip(":")
            continue
        m = re.match(r"^([\w,]+)\s+<-\s+([\w,]+)\s+([\w.]+):", line) if section == "hooks" else None
        if m:
            lines.append((m.group(1).split(","), m.group(2).split(","), m.group(3)))
    return lines


def kind(name):
    base = name.split(".", 1)[0]
    if name in DISGUISED or base in DISGUISED:
        return "disguised"
    if name in MISPLACED:
        return "misplaced"
    return "sound"


def largest_scc(nodes, edges):
    graph = {n: set() for n in nodes}
    for a, b in edges:
        if a in graph and b in graph:
            graph[a].add(b)
    index, low, on, stack, best, counter = {}, {}, set(), [], [], [0]

    def visit(v):  # Tarjan, recursive: 34 modules
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in graph[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > len(best):
                best[:] = comp

    for n in nodes:
        if n not in index:
            visit(n)
    return sorted(best)


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    src = argv[1]
    sys.path.insert(0, os.path.join(src, "tests", "layers"))
    import check_module_layers as layers  # the layers check's own readers

    order, _ = layers.read_layers(os.path.join(src, "firmware", "layers.txt"))
    modules = set(order)
    static = set(layers.cmake_edges(src, modules)) | set(layers.include_edges(src, modules))
    if len(argv) > 2:
        libs = {}
        for m in modules:
            lib = os.path.join(argv[2], "firmware", m, "libfw_%s.a" % m)
            if os.path.exists(lib):
                libs[m] = lib
        static |= set(layers.symbol_edges(libs))
    hooks = hook_lines(os.path.join(src, "firmware", "layers.txt"))
    counts = {"disguised": 0, "misplaced": 0, "sound": 0}
    for _, _, name in hooks:
        counts[kind(name)] += 1
    print("hook lines: %d (disguised %d, misplaced %d, sound %d)" % (
        len(hooks), counts["disguised"], counts["misplaced"], counts["sound"]))
    for label, chosen in (("all hooks", hooks), ("disguised only", [h for h in hooks if kind(h[2]) == "disguised"]),
                          ("no hooks", [])):
        edges = set(static)
        for lowers, uppers, _ in chosen:
            edges |= {(lo, up) for lo in lowers for up in uppers if lo != "host"}
        scc = largest_scc(order, edges)
        size = len(scc) if len(scc) > 1 else 0
        print("largest cycle with %s: %d modules%s" % (label, size, (": " + " ".join(scc)) if size else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
