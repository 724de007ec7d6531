// Any bytes through every kernel operation: each call returns, nothing is
// read or written outside the records (run under ASan and UBSan too).
#include <cstring>
#include <random>

#include "tests/bcd/bcd_fuzz_ops.h"
#include "tests/bcd/bcd_test_util.h"

static void random_record(std::mt19937& rng, uint8_t* out, int n) {
  unsigned kind = rng() % 4;
  for (int i = 0; i < n; ++i) out[i] = static_cast<uint8_t>(rng());
  if (kind == 0) return;  // any bytes at all
  // A plausible number: digits 0-9, a tag of 0 most of the time, exponent
  // words near the ends of the range or anywhere.
  for (int i = 0; i < 12 && i < n; ++i) {
    unsigned b = rng() % 100;
    out[i] = static_cast<uint8_t>(((b / 10) << 4) | (b % 10));
  }
  if (kind != 3) out[0] &= 0x0F;
  if (kind == 1 && (out[0] & 0x0F) == 0) out[0] |= 1;
  static const uint16_t words[] = {0x0000, 0x0001, 0x0002, 0x0999, 0x1000, 0x1999, 0x1998, 0x5000,
                                   0x5001, 0x5999, 0x6000, 0x6999, 0x0993, 0x1025, 0x1009, 0x1500};
  uint16_t w = (rng() % 2) ? words[rng() % 16] : static_cast<uint16_t>(rng());
  int at = n == 12 ? 10 : 12;
  bcd_store_u16le(out + at, w);
}

// Every record classifies; a result computed from numbers (tag 0, whatever
// their digits and exponent words) is a number, an infinity, the undefined
// tag or an error, never a truth value.
static bool classifiable(int c, bool from_numbers) {
  switch (c) {
    case kBcdClassFinite:
    case kBcdClassPlusInf:
    case kBcdClassMinusInf:
    case kBcdClassUndefined:
    case kBcdClassError:
      return true;
    case kBcdClassTrue:
    case kBcdClassFalse:
      return !from_numbers;
    default:
      return false;
  }
}

// 100,000 rounds of random records through every operation, run as four
// cases of their own seed, each well within a test's time under the
// sanitizers.
static void any_bytes_rounds(uint32_t seed, int iterations) {
  std::mt19937 rng(seed);
  int iter = 0;
  for (; iter < iterations; ++iter) {
    BcdExt a, b;
    BcdWork w, v;
    random_record(rng, a.bytes, 16);
    random_record(rng, b.bytes, 16);
    random_record(rng, w.bytes, 12);
    random_record(rng, v.bytes, 12);
    int n = static_cast<int>(rng() % 40) - 8;
    bool ext_numbers = bcd_tag(&a) == kBcdTagNumber && bcd_tag(&b) == kBcdTagNumber;
    bool work_numbers = bcd_tag(&w) == kBcdTagNumber && bcd_tag(&v) == kBcdTagNumber;
    for (const FuzzExtOp* op = bcd_fuzz_ext_ops; op->name; ++op) {
      BcdExt x = a, y = b;
      op->run(&x, &y, n);
      ASSERT_TRUE(classifiable(bcd_classify_ext(&x), ext_numbers)) << op->name << " at " << iter;
    }
    for (const FuzzWorkOp* op = bcd_fuzz_work_ops; op->name; ++op) {
      BcdWork x = w, y = v;
      op->run(&x, &y, n);
      ASSERT_TRUE(classifiable(bcd_classify(&x), work_numbers)) << op->name << " at " << iter;
    }
  }
  EXPECT_EQ(iter, iterations);
}

TEST(bcd_fuzz, AnyBytesThroughEveryOperationFirstQuarter) { any_bytes_rounds(20261212, 25000); }
TEST(bcd_fuzz, AnyBytesThroughEveryOperationSecondQuarter) { any_bytes_rounds(20261213, 25000); }
TEST(bcd_fuzz, AnyBytesThroughEveryOperationThirdQuarter) { any_bytes_rounds(20261214, 25000); }
TEST(bcd_fuzz, AnyBytesThroughEveryOperationFourthQuarter) { any_bytes_rounds(20261215, 25000); }
