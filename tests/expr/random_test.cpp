// Random token strings: whatever the bytes, the core reads nothing outside
// the string, ends with 0, 1 or 2, and a failure leaves the stacks as found.
#include <random>

#include "tests/expr/expr_fixture.h"

TEST_F(ExprTest, RandomTokenStrings) {
  std::mt19937 rng(20251213);
  // Mostly tokens the core knows, so that evaluations get deep.
  const uint8_t common[] = {'0',  '1',  '2',  '9',  '.',  0x0F, 0x89, 0x99, 0xA9, 0xB9, 0xA8, '(',  ')',  0x87,
                            0xBB, 0x81, 0x86, 0x8C, 0x8B, 0xAB, 0x05, 0x06, 'X',  0xD0, 0x1A, 0x1B, 0x1D, 0x1E,
                            0x1F, 0xB8, 0x7F, 0xF9, 0xE7, 0xF7, 0x2C, '[',  ']',  '{',  '}',  0x94, 0xB4};
  for (int n = 0; n < 20000; ++n) {
    std::vector<uint8_t> s(rng() % 24);
    for (uint8_t& b : s) b = rng() % 3 ? common[rng() % sizeof common] : static_cast<uint8_t>(rng());
    for (uint8_t& b : s)
      if (b == 0) b = '1';
    g_setup_record[23] = n % 7 == 0 ? 15 : 0;
    // An exact string on the heap: ASan sees any read past its terminator.
    // A last byte 0x7F or 0xF7 with the 0 after it is Xmin or If, a token
    // whose second byte is 0: such a string ends at the 0 after the pair.
    const bool pair_at_end = !s.empty() && (s.back() == 0x7F || s.back() == 0xF7);
    auto* heap = new uint8_t[s.size() + 2];
    std::copy(s.begin(), s.end(), heap);
    heap[s.size()] = 0;
    heap[s.size() + 1] = 0;
    expr_state_init(&state);
    TokCursor cursor = tok_cursor_own(heap);
    Token token = {1, 0, 0};
    tok_next(&cursor, &token);
    TupleValue v = {};
    v.b[kTupleCountByte] = static_cast<uint8_t>(n % 5 == 0 ? 1 : 0);
    const int r = expr_eval_core(&cursor, &token, &v, &state, n % 3 ? kExprAnyKind : 0x00BF0001);
    ASSERT_TRUE(r == 0 || r == 1 || r == 2) << n;
    ASSERT_LE(cursor.at, heap + s.size() + (pair_at_end ? 1 : 0)) << n;
    if (r == 0) {
      ASSERT_EQ(state.value_count, 0) << n;
      ASSERT_EQ(state.op_count, 0) << n;
      ASSERT_TRUE(val_is_error(v.b)) << n;
    }
    delete[] heap;
  }
  g_setup_record[23] = 0;
}
