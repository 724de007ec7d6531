#pragma once
// Blind mutations for the budget runs of the harnesses in a tree without
// libFuzzer: each step changes a copy of a seed in one to four small ways
// (bits, bytes, interesting values, runs cut, copied or spliced from another
// seed), so inputs stay close to the formats the seeds show.
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

using FuzzBytes = std::vector<uint8_t>;

class Mutator {
 public:
  Mutator(uint64_t seed, size_t max_len) : rng_(seed), max_len_(max_len) {}
  // A new input from `base`, `other` giving bytes to splice in.
  FuzzBytes mutate(const FuzzBytes& base, const FuzzBytes& other);

 private:
  size_t below(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng_() % n); }
  void one_change(FuzzBytes& b, const FuzzBytes& other);
  std::mt19937_64 rng_;
  size_t max_len_;
};
