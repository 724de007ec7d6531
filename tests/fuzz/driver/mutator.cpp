#include "tests/fuzz/driver/mutator.h"

#include <algorithm>

namespace {
// Values at the edges of the sizes and counts readers check.
constexpr uint32_t kInteresting[] = {0,      1,      2,      0x7F,    0x80,       0xFF,       0x100,
                                     0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
}  // namespace

void Mutator::one_change(FuzzBytes& b, const FuzzBytes& other) {
  switch (below(b.empty() ? 2 : 9)) {
    case 0: {  // insert a few random bytes
      size_t at = below(b.size() + 1), n = 1 + below(8);
      FuzzBytes add(n);
      for (auto& x : add) x = static_cast<uint8_t>(rng_());
      b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), add.begin(), add.end());
      break;
    }
    case 1: {  // splice in a run of the other seed
      if (other.empty()) break;
      size_t from = below(other.size()), n = 1 + below(std::min<size_t>(other.size() - from, 64));
      size_t at = below(b.size() + 1);
      b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
               other.begin() + static_cast<std::ptrdiff_t>(from + n));
      break;
    }
    case 2:  // flip a bit
      b[below(b.size())] ^= static_cast<uint8_t>(1u << below(8));
      break;
    case 3:  // a random byte
      b[below(b.size())] = static_cast<uint8_t>(rng_());
      break;
    case 4: {  // an interesting value, 1, 2 or 4 bytes, either byte order
      uint32_t v = kInteresting[below(std::size(kInteresting))];
      size_t width = size_t{1} << below(3), at = below(b.size());
      bool big = below(2) != 0;
      for (size_t i = 0; i < width && at + i < b.size(); ++i) {
        size_t shift = 8 * (big ? width - 1 - i : i);
        b[at + i] = static_cast<uint8_t>(v >> shift);
      }
      break;
    }
    case 5: {  // cut a run
      size_t at = below(b.size()), n = 1 + below(std::min<size_t>(b.size() - at, 32));
      b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
      break;
    }
    case 6: {  // repeat a run of the input itself
      size_t from = below(b.size()), n = 1 + below(std::min<size_t>(b.size() - from, 32));
      FuzzBytes run(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + n));
      size_t at = below(b.size() + 1);
      b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
      break;
    }
    case 7:  // add or take a little from a byte (counts, lengths)
      b[below(b.size())] += static_cast<uint8_t>(below(2) != 0 ? 1 + below(4) : -1 - static_cast<int>(below(4)));
      break;
    default:  // cut the tail
      b.resize(below(b.size() + 1));
      break;
  }
}

FuzzBytes Mutator::mutate(const FuzzBytes& base, const FuzzBytes& other) {
  FuzzBytes b = base;
  for (size_t n = 1 + below(4); n > 0; --n) one_change(b, other);
  if (b.size() > max_len_) b.resize(max_len_);
  return b;
}
