#!/usr/bin/env python3
"""The firmware modules in layers: every dependency of a module names a
module of a lower layer in firmware/layers.txt, so the module graph has no
cycle and a link line needs each module once; and each module's CMake
dependencies are exactly the modules it uses.

A module's dependencies are read three ways: its CMake dependencies
(orv_firmware_module DEPS and target_link_libraries of fw_<module>), the
firmware headers its sources include, and, with the libraries given, the
symbols its library needs that another module's library defines. An upward
dependency fails unless firmware/layers.txt lists it under "to cut"; a listed
edge that no longer exists fails too, so the list only shrinks.

usage: check_module_layers.py SOURCE_DIR [--layers FILE] [fw_<module>=LIB.a ...]
"""
import os
import re
import subprocess
import sys


def read_layers(path):
    """The modules bottom to top, and the upward edges still to cut."""
    order, to_cut, section = [], set(), "layers"
    for raw in open(path, encoding="utf-8"):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if line.lower().rstrip(":") == "to cut":
            section = "cut"
            continue
        if line.lower().rstrip(":") == "hooks":
            section = "hooks"  # read by check_hooks.py
            continue
        if section == "hooks":
            continue
        words = line.split()
        if section == "layers":
            order.append(words[0])
        else:
            if len(words) < 3 or words[1] != "->":
                sys.exit("%s: bad edge line %r (want: LOWER -> UPPER why)" % (path, raw.rstrip()))
            to_cut.add((words[0], words[2]))
    return order, to_cut


def cmake_edges(src, modules):
    edges = {}
    for m in modules:
        path = os.path.join(src, "firmware", m, "CMakeLists.txt")
        text = re.sub(r"#[^\n]*", "", open(path, encoding="utf-8").read())
        calls = re.findall(r"orv_firmware_module\(\s*%s\b([^)]*)\)" % re.escape(m), text)
        calls += re.findall(r"target_link_libraries\(\s*fw_%s\b([^)]*)\)" % re.escape(m), text)
        for body in calls:
            for dep in re.findall(r"\bfw_(\w+)", body):
                if dep != m:
                    edges.setdefault((m, dep), []).append("firmware/%s/CMakeLists.txt" % m)
    return edges


INCLUDE = re.compile(r'^\s*#\s*include\s+"firmware/([^/"]+)/')


def include_edges(src, modules):
    edges = {}
    for m in modules:
        top = os.path.join(src, "firmware", m)
        for root, _, files in os.walk(top):
            for name in files:
                if not name.endswith((".c", ".cpp", ".h")):
                    continue
                path = os.path.join(root, name)
                rel = os.path.relpath(path, src)
                for line in open(path, encoding="utf-8", errors="replace"):
                    hit = INCLUDE.match(line)
                    if hit and hit.group(1) != m and hit.group(1) in modules:
                        edges.setdefault((m, hit.group(1)), []).append(rel)
    return edges


def elf_symbols(lib):
    """Strong global definitions and needed symbols of a static library."""
    out = subprocess.run(["readelf", "-sW", lib], capture_output=True, text=True, check=True).stdout
    defined, needed = set(), set()
    for line in out.splitlines():
        w = line.split()
        if len(w) >= 8 and w[0].endswith(":") and w[4] != "LOCAL":
            if w[6] == "UND":
                needed.add(w[7])
            elif w[4] == "GLOBAL":
                defined.add(w[7])
    return defined, needed


def symbol_edges(libs):
    tables = {m: elf_symbols(lib) for m, lib in libs.items()}
    owner = {}
    for m, (defined, _) in tables.items():
        for sym in defined:
            owner.setdefault(sym, m)
    edges = {}
    for m, (_, needed) in tables.items():
        for sym in needed:
            o = owner.get(sym)
            if o and o != m:
                edges.setdefault((m, o), []).append(sym)
    return edges


def find_cycle(nodes, edges):
    graph = {n: sorted(b for a, b in edges if a == n) for n in nodes}
    state, stack = {}, []

    def visit(n):
        state[n] = 1
        stack.append(n)
        for b in graph.get(n, []):
            if state.get(b) == 1:
                return stack[stack.index(b):] + [b]
            if not state.get(b):
                found = visit(b)
                if found:
                    return found
        stack.pop()
        state[n] = 2
        return None

    for n in nodes:
        if not state.get(n):
            found = visit(n)
            if found:
                return found
    return None


def main(argv):
    src = argv[1]
    layers_path = os.path.join(src, "firmware", "layers.txt")
    libs = {}
    rest = argv[2:]
    while rest:
        arg = rest.pop(0)
        if arg == "--layers":
            layers_path = rest.pop(0)
        else:
            name, _, lib = arg.partition("=")
            libs[name[3:] if name.startswith("fw_") else name] = lib
    order, to_cut = read_layers(layers_path)
    rank = {m: i for i, m in enumerate(order)}
    folders = sorted(d for d in os.listdir(os.path.join(src, "firmware"))
                     if os.path.isfile(os.path.join(src, "firmware", d, "CMakeLists.txt")))
    failures = []
    if sorted(order) != folders or len(set(order)) != len(order):
        failures.append("layers.txt names %s; the firmware modules are %s" % (" ".join(order), " ".join(folders)))
    modules = set(order) & set(folders)
    found = {}
    declared, used = cmake_edges(src, modules), include_edges(src, modules)
    symbols = symbol_edges({m: l for m, l in libs.items() if m in modules})
    for kind, edges in (("CMake", declared), ("include", used), ("symbol", symbols)):
        for (a, b), where in edges.items():
            if b in rank:
                found.setdefault((a, b), []).append("%s: %s" % (kind, ", ".join(sorted(set(where))[:3])))
    # A module declares exactly the modules it uses: every include or symbol
    # edge is a CMake dependency, and, once the symbols are read, every
    # CMake dependency is used by an include or a symbol.
    for a, b in sorted(set(used) | set(symbols)):
        if (a, b) not in declared and b in rank:
            failures.append("%s uses %s but firmware/%s/CMakeLists.txt does not name fw_%s (%s)" % (
                a, b, a, b, "; ".join(found[(a, b)])))
    if libs:
        for a, b in sorted(declared):
            if (a, b) not in used and (a, b) not in symbols and b in rank:
                failures.append("firmware/%s/CMakeLists.txt names fw_%s, which %s does not use" % (a, b, a))
    upward = sorted(e for e in found if rank[e[1]] > rank[e[0]])
    for a, b in upward:
        if (a, b) not in to_cut:
            failures.append("%s -> %s goes up a layer (%s)" % (a, b, "; ".join(found[(a, b)])))
    for a, b in sorted(to_cut):
        if (a, b) not in found:
            failures.append("%s -> %s is listed to cut but no longer exists: take it off the list" % (a, b))
        elif rank.get(b, -1) < rank.get(a, -1):
            failures.append("%s -> %s is listed to cut but goes down a layer" % (a, b))
    cycle = find_cycle(order, [e for e in found if e not in to_cut])
    if cycle:
        failures.append("cycle: " + " -> ".join(cycle))
    for f in failures:
        print("FAIL:", f)
    print("%d modules in %d layers, %d dependencies, %d upward still to cut, %d failures" % (
        len(modules), len(order), len(found), len(to_cut), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
