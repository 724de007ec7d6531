// Shared operands of the decimal-kernel bench: 4,096 pairs of 15-digit
// values, as working records and as decNumbers converted once beforehand.
#pragma once
#define DECNUMDIGITS 34
extern "C" {
#include <decContext.h>
#include <decNumber.h>
}
#include <benchmark/benchmark.h>

#include <string>

#include "firmware/number/kernel/bcd_kernel.h"

constexpr int kBenchPairs = 4096;

struct BenchOperands {
  BcdWork a[kBenchPairs], b[kBenchPairs];
  decNumber da[kBenchPairs], db[kBenchPairs];
};

enum class BenchDomain { General, Positive, ExpRange, SinRange };

// Operands for one domain (made once, cached).
const BenchOperands& bench_operands(BenchDomain d);
decContext* bench_context();  // 15 digits, half up, emax 999, emin -999, no traps

// Registers "<op>/ours" and "<op>/decnumber"; the summary pairs them by op.
void bench_register(const std::string& op, void (*ours)(benchmark::State&), void (*theirs)(benchmark::State&));
