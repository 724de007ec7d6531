// Random and mutated sources: every one ends in a normal run or a Python
// error, never a crash (run this under ASan and UBSan too).
#include "pycore/pycore.h"
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Feeds 10000 generated sources to the interpreter core and accepts only the return codes 0 and 1.
// One source in ten is random bytes; the others are seed programs damaged by mutate, so that many
// still get past the parser. The sources share one heap block that is set up anew for each, and a
// poll hook ends those that run too long. The generator starts from a fixed value, so the sequence
// repeats and a failing source can be found again.
const char* const seeds[] = {
  "x = [1, 2, 3]\nfor i in x:\n    print(i * 2, end=' ')\nprint()\n",
  "def f(a, b=2, *args, k=1, **kw):\n    return a + b + k + len(args) + len(kw)\nprint(f(1, 2, 3, k=4, z=5))\n",
  "d = {'a': 1, 'b': [2, 3]}\nd['c'] = d\nprint(d, list(d.items()), sorted(d))\n",
  "n = 2 ** 100\nprint(n // 7, n % 7, -n >> 3, n & 0xFFFF, float(n), n / 3)\n",
  "s = 'héllo'\nprint(s[::-1], s[1:3], repr(s), s * 3, len(s), 'l' in s)\n",
  "while True:\n    break\nelse:\n    pass\ni = 0\nwhile i < 10:\n    i += 1\n    if i % 2: continue\n",
  "a, *b, c = range(10)\nprint(a, b, c)\n(x, y), z = (1, 2), 3\n",
  "l = [3, 1, 2]\nl.sort(key=lambda v: -v, reverse=True)\nl.insert(0, 9)\nl.pop()\nprint(l[::2], l.index(3))\n",
  "print([x * y for x in range(4) for y in range(x) if x != y], {k: k * k for k in range(5)})\n",
  "print(1e300 * 1e10, -0.0, 1 // 0.1, 2.5 % -1, 0.1 + 0.2, float('nan') == float('nan'))\n",
  "def g(n):\n    if n <= 0:\n        return 0\n    return 1 + g(n - 1)\nprint(g(50))\n",
  "t = (1, 'a', None, True, 2.5)\nprint(t, t[1:], t.count(None), tuple(t), list(enumerate(t)), list(zip(t, t)))\n",
  "x = 1 if 2 > 3 else 4\nassert x == 4, 'no'\nprint(not x, x and 0, x or 0, x is None, -x, ~x, +x)\n",
  "class A:\n    def m(self):\n        return 1\ntry:\n    1 / 0\nexcept ZeroDivisionError as e:\n    print(e)\nfinally:\n    pass\n",
  "def gen():\n    yield 1\n    yield from [2, 3]\nprint(list(gen()), [i for i in gen()])\n",
  "import math\nfrom os import path\nglobal q\nq = lambda *a, **k: (a, k)\nprint(q(1, b=2))\n",
  "print(int('  12 '), int('ff', 16), float(' 1.5e3 '), str(12), bool([]), abs(-3), min(3, 1, 2), max('ab'), sum([1.5, 2]))\n",
  "x = '''multi\nline''' + \"\\t\\x41\\u00e9\" + r'\\n' + 'a' 'b'\nprint(x)\n",
  "del_me = [1, 2, 3, 4]\ndel del_me[1:3]\ndel_me[0:1] = [7, 8]\ndel_me[::2] = [0, 0]\nprint(del_me)\n",
  "print(10 ** 30 * 10 ** 30, (10 ** 40) // (10 ** 20 + 1), -7 // 2, 7 % -3, 1 << 64, divmod)\n",
};

// A xorshift generator: the state must not start at 0, since shifts and exclusive-ors of 0 stay 0
// forever. next leaves out the lowest 11 bits of the state.
struct Rng {
  uint64_t s;
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return (uint32_t)(s >> 11);
  }
  // Gives 0 for an empty range instead of dividing by zero; otherwise the result is 0 to n - 1.
  uint32_t below(uint32_t n) { return n ? next() % n : 0; }
};

const char* const pieces[] = {"(", ")", "[", "]", "{", "}", ":", "\n", "    ", "\t", "*", "**", "=", ",", ".", "'",
                              "\"", "\"\"\"", "\\", "#", "lambda", "yield", "def ", "class ", "for ", "in ", "if ",
                              "else", "return", "-", "~", "not ", "1e309", "0x", "99999999999999999999", "[0] * 9999",
                              "while 1:", "\r", "\r\n", "\xef\xbb\xbf", "\xff", "\xc3", "\0", "\xe2\x82\xac", "_", "@",
                              ":=", "f'", "b'", "<<", ">>", "//", "%", "del ", "global x", "import ", "*a", "**k"};

// Makes one or two edits on its own copy of the text, so the seeds stay as they are.
std::string mutate(Rng& r, std::string s) {
  int edits = 1 + (int)r.below(2);
  for (int e = 0; e < edits; e++) {
    // The position may equal the length, which lets insertions append at the end. The edits that
    // touch an existing character therefore check for at < s.size() first.
    uint32_t at = r.below((uint32_t)s.size() + 1);
    switch (r.below(6)) {
      case 0: if (!s.empty() && at < s.size()) s.erase(at, 1 + r.below(8)); break;
      case 1: s.insert(at, pieces[r.below(sizeof pieces / sizeof pieces[0])]); break;
      case 2: if (at < s.size()) s[at] = (char)r.below(256); break;
      case 3: {
        const char* other = seeds[r.below(sizeof seeds / sizeof seeds[0])];
        size_t n = strlen(other);
        // from is below n, and the length is at most n - from, so the piece copied stays within
        // the other seed.
        size_t from = r.below((uint32_t)n);
        s.insert(at, other + from, r.below((uint32_t)(n - from) + 1));
        break;
      }
      // Repeats up to 19 characters in place; substr stops at the end of the text by itself.
      case 4: if (at < s.size()) s.insert(at, s.substr(at, r.below(20))); break;
      // The string has 16 characters, so the index 0 to 15 never reaches its terminating null.
      default: if (at < s.size()) s[at] = "()[]{}:,.=+-*/ \n"[r.below(16)]; break;
    }
  }
  return s;
}

struct FuzzHooks {
  uint32_t polls = 0;
  static int write(void*, int, const char*, uint32_t) { return PYCORE_OK; }
  [[noreturn]] static void fatal(void*, const char* reason) {
    fprintf(stderr, "fatal: %s\n", reason);
    abort();
  }
  // Asks for a stop from the 3001st poll on; without it a source such as "while 1:" with a body
  // would never return.
  static int poll(void* ctx, const char*) { return ++((FuzzHooks*)ctx)->polls > 3000; }
};

}  // namespace

TEST(PycoreFuzz, RandomAndMutatedSourcesEndCleanly) {
  std::vector<char> block(2u << 20);
  FuzzHooks fh;
  PycoreHooks hooks{};
  hooks.write = &FuzzHooks::write;
  hooks.fatal = &FuzzHooks::fatal;
  hooks.ctx = &fh;
  hooks.poll = &FuzzHooks::poll;
  Rng r{0x9E3779B97F4A7C15ull};
  const int total = 10000;
  int ran = 0, clean = 0;
  for (int i = 0; i < total; i++) {
    std::string src;
    if (i % 10 == 0) {
      // plain random bytes, biased towards printable text
      uint32_t n = r.below(200);
      // Three bytes in four are printable, 32 to 126; the fourth may be any value.
      for (uint32_t k = 0; k < n; k++) src += r.below(4) ? (char)(32 + r.below(95)) : (char)r.below(256);
    } else {
      src = mutate(r, seeds[r.below(sizeof seeds / sizeof seeds[0])]);
      // One mutated source in six goes through a second round and so gets up to four edits.
      if (r.below(6) == 0) src = mutate(r, src);
    }
    // The poll count is per source; left standing, it would stop later sources at once.
    fh.polls = 0;
    // A fresh start for each source keeps one program's names and heap from affecting the next.
    ASSERT_TRUE(pycore_init(block.data(), (uint32_t)block.size(), &hooks));
    // Every third source runs in single mode, the others as files.
    int rc = pycore_run(src.data(), (uint32_t)src.size(), "fuzz.py", i % 3 ? PYCORE_FILE : PYCORE_SINGLE);
    ASSERT_TRUE(rc == 0 || rc == 1) << src;
    clean += rc == 0;
    // The answer does not matter here, only that odd bytes are handled without a crash.
    pycore_needs_more(src.data(), (uint32_t)src.size());
    ran++;
  }
  EXPECT_EQ(ran, total);
  // enough of them must get past the compiler to exercise the loop
  EXPECT_GT(clean, total / 50);
  printf("%d of %d sources ran to the end\n", clean, total);
}
