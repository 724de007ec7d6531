// Any bytes through every routine of the number library: each call returns
// and nothing is read or written outside the records (run under ASan and
// UBSan too). Stored reals may come from imported files, so the loaders and
// the store see the odd nibbles and words here as well.
#include <random>

#include "firmware/number/complex/complex.h"
#include "firmware/number/stored/num_stored.h"
#include "tests/number/num_test_util.h"
#include "tools/bcdtool/bcdtool_num_ops.h"

static void random_record(std::mt19937& rng, uint8_t* out) {
  unsigned kind = rng() % 3;
  for (int i = 0; i < 12; ++i) out[i] = static_cast<uint8_t>(rng());
  if (kind == 0) return;  // any bytes at all
  for (int i = 0; i < 10; ++i) {
    unsigned b = rng() % 100;
    out[i] = static_cast<uint8_t>(((b / 10) << 4) | (b % 10));
  }
  if (kind == 1) out[0] &= 0x0F;
  static const uint16_t words[] = {0x0000, 0x0001, 0x0999, 0x1000, 0x1999, 0x5000, 0x5999,
                                   0x6000, 0x6999, 0x0993, 0x1009, 0x10A2, 0x60B1, 0x09B1,
                                   // exact forms with every length nibble, pi forms
                                   0x60A9, 0x10AF, 0x10C0, 0x60C5, 0x10CF, 0x00B6};
  constexpr unsigned kWords = sizeof words / sizeof words[0];
  uint16_t w = (rng() % 2) ? words[rng() % kWords] : static_cast<uint16_t>(rng());
  bcd_store_u16le(out + 10, w);
}

// The complex entries on stored parts and the working routines on any
// working records (the tables above reach them only through text).
static void complex_round(std::mt19937& rng, NumToolOperand* base) {
  CplxSplit l{base[0].real, base[1].real}, r{base[2].real, base[3].real}, out;
  cplx_binop(&l, &r, static_cast<uint16_t>(rng() % 64), &out);
  cplx_func(&l, static_cast<uint16_t>(rng() % 64), &out);
  using Binary = uint16_t (*)(CplxWork*, const CplxWork*);
  using Unary = uint16_t (*)(CplxWork*);
  static const Binary binary[] = {cplx_work_add, cplx_work_sub, cplx_work_mul, cplx_work_div,
                                  cplx_work_div_frac, cplx_work_div_ext, cplx_work_eq,
                                  cplx_work_ne, cplx_work_pow, cplx_work_pow_surd};
  static const Unary unary[] = {cplx_work_sqrt, cplx_work_exp, cplx_work_pow10, cplx_work_ln,
                                cplx_work_log, cplx_work_abs, cplx_work_int, cplx_work_frac,
                                cplx_work_intg, cplx_work_negate, cplx_work_to_plain,
                                cplx_work_to_fraction};
  const CplxWork w{base[6].work, base[7].work};
  CplxWork z{base[4].work, base[5].work};
  binary[rng() % std::size(binary)](&z, &w);
  z = CplxWork{base[4].work, base[5].work};
  unary[rng() % std::size(unary)](&z);
  cplx_work_im_is_zero(&z);
}

// The code-selected entries on stored reals with every code up to 80 and a
// few beyond (the tables above pass codes below 32 only).
static void stored_round(std::mt19937& rng, NumToolOperand* base) {
  auto code = static_cast<uint16_t>(rng() % 4 ? rng() % 81 : rng());
  BcdReal r;
  num_binop(&base[0].real, &base[1].real, code, &r);
  num_binop_plain(&base[0].real, &base[1].real, code, &r);
  num_func(code, &base[2].real, &r);
  num_func_exact(code, &base[2].real, &r);
  num_func_angle(code, &base[2].real, static_cast<uint16_t>(rng() % 4), &r);
  num_compare(&base[0].real, &base[1].real, code);
  int32_t bits[32];
  num_to_bits(&base[3].real, bits, static_cast<uint8_t>(rng() % 3));
}

// Rounds of random operands through every routine of the tables; the
// 30,000 rounds run as four cases of their own seed, each well within a
// test's time under the sanitizers.
static void any_bytes_rounds(uint32_t seed, int rounds) {
  std::mt19937 rng(seed);
  for (int iter = 0; iter < rounds; ++iter) {
    NumToolOperand base[12];  // the most operands any routine takes
    for (NumToolOperand& o : base) {
      random_record(rng, o.work.bytes);
      random_record(rng, o.real.bytes);
      o.i = static_cast<int>(rng() % 40) - 8;
      o.text.clear();
      for (unsigned k = rng() % 30; k > 0; --k) {
        static const char pool[] = "0123456789.-+eE \n\xEC\xEA\xEB\xE4\x04x";
        o.text += pool[rng() % (sizeof pool - 1)];
      }
    }
    // One set of copies a round, assigned afresh before each routine: its
    // texts keep their storage, where twelve operands made and dropped for
    // every routine cost more than the routines themselves.
    NumToolOperand ops[12];
    for (const NumToolOp* const* t = num_tool_tables; *t; ++t) {
      for (const NumToolOp* op = *t; op->name; ++op) {
        for (int k = 0; k < 12; ++k) ops[k] = base[k];
        std::string out;
        op->run(ops, &out);
      }
    }
    complex_round(rng, base);
    stored_round(rng, base);
  }
}

// The rounds run every entry of the tables, "setup B V" and "simp_factor X"
// among them with any operands, and leave list and matrix operands in work
// blocks: all go back to a fresh process's before the next case.
class number_fuzz : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    num_clear_setup_bytes();
    simp_factor = {};
    var_free_all();
  }
};

TEST_F(number_fuzz, AnyBytesThroughEveryRoutineFirstQuarter) { any_bytes_rounds(20261212, 7500); }
TEST_F(number_fuzz, AnyBytesThroughEveryRoutineSecondQuarter) { any_bytes_rounds(20261213, 7500); }
TEST_F(number_fuzz, AnyBytesThroughEveryRoutineThirdQuarter) { any_bytes_rounds(20261214, 7500); }
TEST_F(number_fuzz, AnyBytesThroughEveryRoutineFourthQuarter) { any_bytes_rounds(20261215, 7500); }
