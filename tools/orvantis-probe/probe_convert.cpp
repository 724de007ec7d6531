// orvantis-probe convert ...: byte-order conversion of items, memory images
// and Noterra documents read from host files. The data sit in a buffer of
// exactly their size that ends at an inaccessible page, so a conversion that
// runs past its span ends the probe with a signal.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "firmware/storage/byteorder/byteorder.h"
#include "firmware/storage/docconvert/docconvert.h"
#include "tools/orvantis-probe/probe.h"

namespace {

// Base 0 lets the prefix choose the radix: "0x10" gives 16 and "010" gives 8. The whole string
// must be consumed, and a leading minus is refused because strtoul would wrap it to a huge value.
// out is overwritten even when the result is false.
bool number(const std::string& s, unsigned long& out) {
  char* end = nullptr;
  out = std::strtoul(s.c_str(), &end, 0);
  return !s.empty() && !*end && s[0] != '-';
}

// Host file contents in memory that ends where a guard page begins.
class GuardedBuffer {
 public:
  bool load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounds the size up to whole pages and adds one for the guard. With 4096-byte pages, a
    // 5000-byte file needs 2 + 1 pages: the guard starts at offset 8192 and the data at 3192. An
    // empty file maps the guard page alone.
    size_t pages = (bytes.size() + page - 1) / page + 1;
    mapped_ = pages * page;
    base_ = static_cast<uint8_t*>(mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    // MAP_FAILED is not null, so base_ is reset to keep the destructor from unmapping it.
    if (base_ == MAP_FAILED) return (base_ = nullptr), false;
    uint8_t* guard = base_ + mapped_ - page;
    if (mprotect(guard, page, PROT_NONE) != 0) return false;
    // Placing the data against the guard means its start is usually not page-aligned; bytes before
    // it in the first page stay accessible, so only overruns past the end fault.
    data_ = guard - bytes.size();
    std::memcpy(data_, bytes.data(), bytes.size());
    size_ = static_cast<uint32_t>(bytes.size());
    return true;
  }
  // Also releases the mapping when load failed at mprotect. The buffer is the sole owner, so hand
  // it on by reference: a copy would unmap the same pages twice.
  ~GuardedBuffer() {
    if (base_) munmap(base_, mapped_);
  }
  bool save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data_), size_);
    return out.good();
  }
  // The span aliases the mapping, so conversion happens in place, save writes the converted bytes,
  // and the span must not outlive the buffer.
  ConvertSpan span() const { return ConvertSpan{data_, size_}; }

 private:
  uint8_t* base_ = nullptr;
  size_t mapped_ = 0;
  uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
};

// The buffer is written out even when the conversion stopped, and that still returns 0; only a
// failed write gives status 1.
int finish(ConvertResult r, const GuardedBuffer& buffer, const std::string& out) {
  if (!buffer.save(out)) {
    std::fprintf(stderr, "convert: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s\n", r == kConvertComplete ? "complete" : "stopped");
  return 0;
}

bool direction_of(const std::string& s, int* direction) {
  if (s != "0" && s != "1") return false;
  *direction = s[0] - '0';
  return true;
}

int convert(const ProbeArgs& in) {
  ProbeArgs args = in;
  unsigned long type = 0, size = 0;
  bool size_given = false;
  for (size_t i = 0; i + 1 < args.size(); ++i)
    if (args[i] == "--size") {
      if (!number(args[i + 1], size) || size > 0xFFFFFFFFul) return probe_usage("convert");
      size_given = true;
      // Option and value both go, so the argument counts tested below see only positional words:
      // an item call with --size 16 shrinks from 9 words to 7.
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  if (args.empty()) return probe_usage("convert");
  const std::string& op = args[0];
  int direction = 0;
  if (op == "classify" && args.size() == 4 && number(args[3], type) && type <= 0xFF) {
    std::printf("id 0x%04x\n", sfile_classify_item(args[1].c_str(), args[2].c_str(), static_cast<uint8_t>(type)));
    return 0;
  }
  GuardedBuffer buffer;
  if (op == "item" && args.size() == 7 && number(args[3], type) && type <= 0xFF &&
      direction_of(args[4], &direction)) {
    if (!buffer.load(args[5])) return probe_usage("convert");
    ConvertContext context;
    // Without --size the context carries size 0 with size_known false, which keeps "not given"
    // distinct from a given 0.
    context.size_known = size_given;
    context.item_size = static_cast<uint32_t>(size);
    ItemTypeId id = sfile_classify_item(args[1].c_str(), args[2].c_str(), static_cast<uint8_t>(type));
    return finish(sfile_convert_item(buffer.span(), id, direction, &context), buffer, args[6]);
  }
  // image|doc DIR IN OUT [IN OUT]...: one answer line per pair, each file in
  // a guarded buffer of its own.
  if ((op == "image" || op == "doc") && args.size() >= 4 && args.size() % 2 == 0 && !size_given &&
      direction_of(args[1], &direction)) {
    for (size_t i = 2; i < args.size(); i += 2) {
      // Scoped to the loop body, so each pair's mapping is released before the next file is
      // loaded.
      GuardedBuffer one;
      if (!one.load(args[i])) return probe_usage("convert");
      ConvertSpan all = one.span();
      // An image shorter than its header keeps this value: its bytes are written out unchanged and
      // the answer is "stopped".
      ConvertResult r = kConvertStopped;
      if (op == "doc") {
        ConvertContext context;
        r = sfile_convert_notr_document(all, direction, &context);
      } else if (all.length >= kImageHeaderSize) {
        // The header first in direction 0, last in direction 1.
        ConvertSpan header{all.start, kImageHeaderSize};
        ConvertSpan blocks{all.start + kImageHeaderSize, all.length - kImageHeaderSize};
        // The header conversion takes no direction. This order hands sfile_image_convert a header
        // already converted in direction 0 and one not yet converted in direction 1.
        if (direction == 0) sfile_convert_image_header(header);
        r = sfile_image_convert(blocks, header, direction);
        if (direction == 1) sfile_convert_image_header(header);
      }
      int status = finish(r, one, args[i + 1]);
      // A write failure ends the run, leaving later pairs untouched and earlier outputs in place;
      // a "stopped" answer does not end it.
      if (status) return status;
    }
    return 0;
  }
  return probe_usage("convert");
}

ProbeCommand reg("convert", convert,
                 "classify FOLDER NAME TYPE | item FOLDER NAME TYPE DIR IN OUT [--size N] | "
                 "image DIR IN OUT [IN OUT]... | doc DIR IN OUT [IN OUT]...");

}  // namespace
