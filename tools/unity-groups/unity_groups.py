#!/usr/bin/env python3
"""Deals a target's sources into unity groups that compile as one file each.

Most of a source's compile time goes to parsing the headers it includes, the
same headers in most files of a folder; a group of files compiled as one
parses them once. Files of one group share one scope, so two files that
define the same file-local name (a static function, a constant, a type in an
anonymous namespace, a macro) never go into one group: each file's
namespace-scope names are read from its text and a file joins the first
group that names none of them.

Usage: unity_groups.py OUT.cmake ROOT SIZE SOURCE... [--overridden LIST]
       unity_groups.py --list-defined LIST DIR...
ROOT: where `#include "a/b.h"` paths start. A source that defines a function
named in LIST (the functions the tests and tools define: a test's own
version of a library function) stays alone, so that a program with the
other definition need not link it.
Writes set_source_files_properties() lines giving each grouped source its
UNITY_GROUP; a source left alone (a group of one) gets none and compiles by
itself.
"""
import os
import re
import sys

# Text that cannot hold a declaration: comments, strings, characters.
_NOISE = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
_DEFINE = re.compile(r'^[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)', re.M)
_DIRECTIVE = re.compile(r'^[ \t]*#.*?(?<!\\)$', re.M | re.S)
_IDENT = re.compile(r'[A-Za-z_]\w*')
_UNQUALIFIED = re.compile(r'(?<![\w.])(?<!->)(?<!::)(?<!\. )(?<!-> )[A-Za-z_]\w*')
_TYPE_HEAD = re.compile(r'\b(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+([A-Za-z_]\w*)')
_USING = re.compile(r'\busing\s+([A-Za-z_]\w*)\s*=')
_TEMPLATE = re.compile(r'\btemplate\s*<')
_KEYWORDS = {
    'const', 'constexpr', 'static', 'inline', 'extern', 'thread_local', 'volatile', 'unsigned', 'signed', 'struct',
    'class', 'union', 'enum', 'typename', 'auto', 'noexcept', 'override', 'final', 'operator', 'constinit', 'consteval',
    'alignas', 'decltype', 'sizeof', 'return', 'namespace', 'using', 'typedef', 'template', 'friend', 'virtual',
}


def _strip_templates(text):
    """Removes `template <...>` heads, angle brackets balanced."""
    out = []
    i = 0
    while True:
        m = _TEMPLATE.search(text, i)
        if not m:
            out.append(text[i:])
            return ''.join(out)
        out.append(text[i:m.start()])
        depth = 1
        j = m.end()
        while j < len(text) and depth:
            depth += {'<': 1, '>': -1}.get(text[j], 0)
            j += 1
        i = j


def _statement_name(stmt):
    """The name a namespace-scope statement declares, or None."""
    stmt = _strip_templates(stmt).strip()
    if re.match(r'[A-Z][A-Z0-9_]*\s*\(', stmt):
        return None  # a macro's use, such as a test's head
    if not stmt or stmt.startswith(('using namespace', 'namespace', 'static_assert', 'extern "C"')):
        return None
    names = set(_TYPE_HEAD.findall(stmt.split('(')[0].split('=')[0]))
    m = _USING.search(stmt)
    if m:
        names.add(m.group(1))
    head = re.split(r'[=({\[;:]', stmt.replace('::', '#'), maxsplit=1)
    if stmt.startswith('typedef'):
        head = [stmt.rstrip(';')]
    words = [w for w in _IDENT.findall(head[0].split('#')[-1]) if w not in _KEYWORDS]
    if words:
        names.add(words[-1])
    # Further declarators of one statement: `int a = 1, b = 2;`.
    flat = re.sub(r'\([^()]*\)|\{[^{}]*\}|<[^<>]*>', ' ', stmt)
    names.update(re.findall(r',\s*\**\s*([A-Za-z_]\w*)\s*(?:=|\[|,|$)', flat))
    return names


def file_names(path, every=False):
    """(local, used): the names a source gives file scope (what a second
    file in its group could clash with or pick up instead of its own) and
    every identifier it uses."""
    with open(path, encoding='utf-8', errors='replace') as f:
        text = _NOISE.sub(' ', f.read())
    local = set(_DEFINE.findall(text))
    text = _DIRECTIVE.sub(' ', text)
    # Members and qualified names are looked up in their class or namespace,
    # never in the group's file scope.
    used = set(_UNQUALIFIED.findall(text))
    # Walk the braces: namespace and extern "C" bodies stay namespace scope;
    # any other brace body (function, class, initialiser) is skipped but an
    # enumeration's, whose names land in the scope around it.
    scope = []  # per open brace: 'ns', 'anon' or 'body'
    stmt = []

    def at_namespace_scope():
        return not scope or scope[-1] != 'body'

    defined = set()  # functions given a body with external linkage

    def take(head):
        m = re.match(r'\s*using\s+namespace\s+([\w:]+)', head)
        if m:
            local.add('using namespace ' + m.group(1))
        names = _statement_name(head) or set()
        flat = ' ' + head + ' '
        # A function's parameters may say `const`: only the words before
        # its parameter list tell its linkage.
        # An inline function or a template may be defined once a group.
        lead = ' ' + re.split(r'[(=]', head, maxsplit=1)[0] + ' '
        if re.search(r'\btemplate\b', head):
            lead += ' inline '
        if every or ('anon' in scope or re.search(r'\b(static|constexpr|const|inline|typedef|using)\b', lead) or
                _TYPE_HEAD.search(flat)) and not re.search(r'\bextern\b', flat):
            local.update(names)

    i = 0
    while i < len(text):
        c = text[i]
        if c == '{':
            head = ''.join(stmt).strip()
            kind = 'body'
            if at_namespace_scope():
                m = re.search(r'\bnamespace\b\s*([\w:]*)\s*$', head)
                if m:
                    kind = 'ns' if m.group(1) else 'anon'
                elif re.search(r'\bextern\s*$', head):
                    kind = 'ns'
                else:
                    take(head)
                    if ('(' in head.split('=')[0] and 'anon' not in scope and
                            not re.search(r'\bstatic\b', head)):
                        defined.update(_statement_name(head) or set())
                    if re.search(r'\benum\b', head):
                        j = text.index('}', i)
                        for item in text[i + 1:j].split(','):
                            m = _IDENT.match(item.strip())
                            if m:
                                local.add(m.group(0))
            scope.append(kind)
            if kind != 'body':
                stmt = []
            i += 1
            continue
        if c == '}':
            if scope:
                kind = scope.pop()
                if kind == 'body' and at_namespace_scope():
                    # A function body ends its statement; a class or an
                    # initialiser goes on to its semicolon.
                    head = ''.join(stmt)
                    if '(' in head.split('=')[0] and '=' not in head.split('(')[0]:
                        stmt = []
            i += 1
            continue
        if not at_namespace_scope():
            i += 1
            continue
        if c == ';':
            # A type only declared (`struct X;`) may stand in any number of
            # files and headers.
            if not re.fullmatch(r'\s*(?:struct|class|union|enum(?:\s+class)?)\s+\w+\s*', ''.join(stmt)):
                take(''.join(stmt))
            stmt = []
        else:
            stmt.append(c)
        i += 1
    return local, used, defined


_INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)
_header_cache = {}


def header_names(path, root, seen, own):
    """Every namespace-scope name the project headers `path` includes
    declare, followed through their own includes; `own` gets the file-local
    ones (constants, types, macros) mapped to the header that defines them."""
    names = set()
    with open(path, encoding='utf-8', errors='replace') as f:
        includes = _INCLUDE.findall(f.read())
    for inc in includes:
        for base in (os.path.dirname(path), root):
            header = os.path.normpath(os.path.join(base, inc))
            if os.path.isfile(header):
                break
        else:
            continue
        if header in seen:
            continue
        seen.add(header)
        if header not in _header_cache:
            _header_cache[header] = (file_names(header, every=True)[0], file_names(header)[0])
        every, local = _header_cache[header]
        names |= every
        own.update((name, header) for name in local)
        names |= header_names(header, root, seen, own)
    return names


def deal(paths, size, root, overridden=frozenset()):
    """Groups as lists of paths, each file in the first group it fits."""
    groups = []
    # One pass in path order: neighbours, which share most headers, come
    # first to the same group.
    open_groups = []  # [paths, their local names, the names they see]
    for path in sorted(paths):
        local, used, defined = file_names(path)
        if defined & overridden:
            # A program that brings its own definition of one of these
            # links without this file, which a group would pull in.
            groups.append([path])
            continue
        # A using-directive at file scope reaches the files after it:
        # only files with the same directives share a group.
        usings = frozenset(name for name in local if name.startswith('using namespace'))
        own = {}
        used |= header_names(path, root, set(), own)
        for g in open_groups:
            # Two headers that each define a name of their own (the
            # same constant with other values) clash too.
            if (len(g[0]) < size and g[4] == usings and not (g[1] & (local | used)) and not (local & g[2]) and
                    all(g[3].get(name, header) == header for name, header in own.items())):
                g[0].append(path)
                g[1].update(local)
                g[2].update(used)
                g[3].update(own)
                break
        else:
            open_groups.append(([path], set(local), set(used), dict(own), usings))
    return groups + [g[0] for g in open_groups]


def list_defined(out, folders):
    """Writes the functions the sources below `folders` define, a name a line."""
    defined = set()
    for folder in folders:
        for top, _, names in os.walk(folder):
            for name in names:
                if name.endswith(('.cpp', '.c')):
                    defined |= file_names(os.path.join(top, name))[2]
    with open(out, 'w') as f:
        f.write(''.join(name + '\n' for name in sorted(defined)))


def main():
    if sys.argv[1] == '--list-defined':
        list_defined(sys.argv[2], sys.argv[3:])
        return
    out, root, size, paths = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4:]
    overridden = set()
    if '--overridden' in paths:
        at = paths.index('--overridden')
        with open(paths[at + 1]) as f:
            overridden = set(f.read().split())
        paths = paths[:at]
    lines = []
    for n, group in enumerate(deal(paths, size, root, overridden)):
        if len(group) < 2:
            continue
        files = ' '.join('"%s"' % p for p in group)
        lines.append('set_source_files_properties(%s PROPERTIES UNITY_GROUP u%d)\n' % (files, n))
    text = ''.join(lines)
    if not os.path.exists(out) or open(out).read() != text:
        with open(out, 'w') as f:
            f.write(text)


if __name__ == '__main__':
    main()
