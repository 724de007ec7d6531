#!/usr/bin/env python3
"""Files that could not share one scope never share a unity group; files
that can, do."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, sys.argv.pop(1))
import unity_groups  # noqa: E402

# name -> text of a small source tree under a/.
FILES = {
    'a/lib/one.cpp': 'namespace {\nint helper(int x) { return x; }\n}  // namespace\nint one() { return helper(1); }\n',
    'a/lib/two.cpp': 'static int helper(long x) { return 2 * x; }\nint two() { return helper(2); }\n',
    'a/lib/three.cpp': 'int three() { return 3; }\n',
    'a/lib/four.cpp': 'constexpr int kA = 1, kB = 2;\nint four() { return kA + kB; }\n',
    'a/lib/five.cpp': 'int kB_user();\nint five() { return kB_user(); }\n',
    'a/lib/six.cpp': 'int six() { return kB; }  // the kB of a header it includes\n#include "a/lib/b.h"\n',
    'a/lib/b.h': '#pragma once\nconstexpr int kB = 9;\n',
    'a/lib/seven.cpp': '#include "a/lib/c.h"\nint seven() { return kOnly; }\n',
    'a/lib/eight.cpp': '#include "a/lib/d.h"\nint eight() { return kOnly; }\n',
    'a/lib/c.h': '#pragma once\nconstexpr int kOnly = 1;\n',
    'a/lib/d.h': '#pragma once\nconstexpr int kOnly = 2;\n',
    'a/lib/nine.cpp': 'namespace n {}\nusing namespace n;\nint nine() { return 9; }\n',
    'a/lib/ten.cpp': '#define LIMIT 3\nint ten() { return LIMIT; }\n',
    'a/lib/eleven.cpp': '#define LIMIT 4\nenum { kRed, kGreen };\nint eleven() { return LIMIT + kGreen; }\n',
    'a/lib/twelve.cpp': 'int twelve() { return kGreen; }\nint kGreen = 1;\n',
    'a/lib/fourteen.cpp': 'namespace {\nstruct Token {\n  int k;\n};\n}  // namespace\nint fourteen() { return Token{4}.k; }\n',
    'a/lib/fifteen.cpp': '#include "a/lib/e.h"\nint fifteen(Token* t) { return t ? 15 : 0; }\n',
    'a/lib/e.h': '#pragma once\nstruct Token {\n  int k;\n};\nstruct Later;\n',
    'a/lib/sixteen.cpp': 'struct Later;\nint sixteen() { return 16; }\n',
    'a/lib/seventeen.cpp': 'int area(const int* side) { return side[0] * side[0]; }\n',
    'a/lib/eighteen.cpp': 'int area(const int* side);\nint eighteen() { int s = 18; return area(&s); }\n',
    'a/lib/nineteen.cpp': 'inline int twice(int x) { return 2 * x; }\nint nineteen() { return twice(19); }\n',
    'a/lib/twenty.cpp': 'template <typename T>\nT twice(T x) {\n  return x + x;\n}\nint twenty() { return twice(10); }\n',
    'a/lib/thirteen.cpp': 'int hooked(int) { return 13; }\nint thirteen() { return 13; }\n',
}


class UnityGroups(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        for name, text in FILES.items():
            path = os.path.join(self.dir.name, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'w') as f:
                f.write(text)
        sources = sorted(n for n in FILES if n.endswith('.cpp'))
        self.paths = [os.path.join(self.dir.name, n) for n in sources]
        groups = unity_groups.deal(self.paths, 24, self.dir.name)
        self.group_of = {os.path.basename(p)[:-4]: i for i, g in enumerate(groups) for p in g}

    def tearDown(self):
        self.dir.cleanup()

    def test_clashes_apart(self):
        cases = [
            ('one', 'two', 'the same file-local function'),
            ('four', 'six', 'a local constant against a header constant the other sees'),
            ('seven', 'eight', 'two headers defining one constant'),
            ('ten', 'eleven', 'one macro defined twice'),
            ('eleven', 'twelve', 'an enumerator against a variable'),
            ('nine', 'three', 'a using-directive at file scope'),
            ('fourteen', 'fifteen', "an anonymous namespace's type against a header's"),
            ('nineteen', 'twenty', 'an inline function against a template of the same name'),
        ]
        for a, b, why in cases:
            with self.subTest(why):
                self.assertNotEqual(self.group_of[a], self.group_of[b])

    def test_others_together(self):
        self.assertEqual(self.group_of['one'], self.group_of['three'])
        self.assertEqual(self.group_of['three'], self.group_of['five'])
        # A type declared only, in a file and in a header, clashes with nothing.
        self.assertEqual(self.group_of['fifteen'], self.group_of['sixteen'])
        # A function taking a const parameter has external linkage all the same.
        self.assertEqual(self.group_of['seventeen'], self.group_of['eighteen'])

    def test_overridden_alone(self):
        # A test defines hooked() itself: thirteen.cpp must stay an object
        # of its own, left out of that test's link.
        groups = unity_groups.deal(self.paths, 24, self.dir.name, {'hooked'})
        self.assertIn([p for p in self.paths if p.endswith('thirteen.cpp')], groups)
        self.assertNotIn([p for p in self.paths if p.endswith('thirteen.cpp')],
                         unity_groups.deal(self.paths, 24, self.dir.name))

    def test_group_size(self):
        groups = unity_groups.deal(self.paths, 2, self.dir.name)
        self.assertTrue(all(len(g) <= 2 for g in groups))
        self.assertEqual(sorted(p for g in groups for p in g), sorted(self.paths))


if __name__ == '__main__':
    unittest.main()
