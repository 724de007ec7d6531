// The two document-file probes over one scan of the strip directory.
#include "firmware/noterra/probe/notr_probe.h"

#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/storage/docconvert/docconvert.h"
#include "firmware/storage/notrpack/pack_block.h"

// Answers both questions in one pass over the strip directory, without loading the document. The
// shared scan opens the file, checks its two headers, finds the strip count behind the state and
// hands the first byte of each directory word to a callback, which can stop it early. Each probe
// brings its own callback and turns the scan's result into its own return codes. This hook, when
// set, is told of the reads of the count and the directory, not of the header reads.
void (*notr_probe_read_hook)(int32_t at, int32_t count) = nullptr;

namespace {
constexpr int kOpenRead = 1;
constexpr uint32_t kCountAt = 84;  // behind the state: the first folder and item records
constexpr uint32_t kWordsAt = 88;

enum ScanResult : int32_t { SCAN_DONE = 0, SCAN_CANNOT_READ = 23, SCAN_BAD_HANDLE = 43, SCAN_INVALID = -1 };

uint32_t be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// Owns the handle for one scan, so every early return there still closes the file. Copying is
// deleted because two owners would close the same handle twice.
class ProbeFile {
 public:
  explicit ProbeFile(const StorageUnit* path) : handle_(path ? fls_open(path, kOpenRead) : FLS_BAD_PATH) {}
  ~ProbeFile() {
    if (handle_ >= 0) fls_close(handle_);
  }
  ProbeFile(const ProbeFile&) = delete;
  ProbeFile& operator=(const ProbeFile&) = delete;
  StorageHandle handle() const { return handle_; }

 private:
  StorageHandle handle_;
};

int read_at(StorageHandle handle, uint32_t at, uint8_t* out, uint32_t count) {
  if (notr_probe_read_hook) notr_probe_read_hook(static_cast<int32_t>(at), static_cast<int32_t>(count));
  return fls_read(handle, static_cast<int32_t>(at), out, static_cast<int32_t>(count));
}

// Calls `visit` with the kind byte of every strip until it returns false.
template <typename Visit>
int32_t scan(const StorageUnit* path, Visit visit) {
  ProbeFile file(path);
  const StorageHandle h = file.handle();
  if (h < 0) return SCAN_CANNOT_READ;
  const int size = fls_file_size(h);
  if (size < 0) return SCAN_CANNOT_READ;
  const uint32_t length = static_cast<uint32_t>(size);
  uint8_t header[kDocumentHeaderSize], pack[kPackHeaderSize];
  const int got = fls_read(h, 0, header, sizeof header);
  if (got == FLS_BAD_HANDLE) return SCAN_BAD_HANDLE;
  if (got != static_cast<int>(sizeof header)) return SCAN_CANNOT_READ;
  if (fls_read(h, kDocumentHeaderSize, pack, sizeof pack) != static_cast<int>(sizeof pack)) return SCAN_CANNOT_READ;
  sfile_convert_image_header({pack, kPackHeaderSize});
  if (sfile_notr_header_check(header, pack, length) != 0) return SCAN_INVALID;

  // The state's length X places the count; X and the count must leave the
  // directory inside the file.
  const uint64_t state = pack_block_read(pack).state_length;
  // This must come before the subtraction below, which would wrap if the state reached past the
  // end. With a length of 1000 and a state of 500 the directory starts at 588, so a count up to
  // (1000 - 500 - 88) / 4 = 103 is accepted.
  if (state + kWordsAt > length) return SCAN_INVALID;
  uint8_t word[4];
  if (read_at(h, static_cast<uint32_t>(state + kCountAt), word, 4) != 4) return SCAN_CANNOT_READ;
  const int32_t count = static_cast<int32_t>(be32(word));
  if (count < 0 || static_cast<uint64_t>(count) > (length - state - kWordsAt) / 4) return SCAN_INVALID;

  uint8_t block[4 * kNotrProbeBlockWords];
  uint32_t at = static_cast<uint32_t>(state + kWordsAt);
  // A count of 600 is read as 256, 256 and 88 words; a count of 0 reads nothing and still ends as
  // SCAN_DONE.
  for (uint32_t left = static_cast<uint32_t>(count); left > 0;) {
    const uint32_t words = left < kNotrProbeBlockWords ? left : kNotrProbeBlockWords;
    if (read_at(h, at, block, 4 * words) != static_cast<int>(4 * words)) return SCAN_CANNOT_READ;
    for (uint32_t i = 0; i < words; ++i)
      if (!visit(block[4 * i])) return SCAN_DONE;
    at += 4 * words;
    left -= words;
  }
  return SCAN_DONE;
}
}  // namespace

// An early stop and a full pass both come back as SCAN_DONE, so the captured flag tells them
// apart. An empty directory leaves it false and gives -1, the same value as an invalid header or
// count.
int32_t notr_file_has_memo(const StorageUnit* path) {
  bool memo = false;
  const int32_t r = scan(path, [&](uint8_t kind) {
    memo = (kind & kNotrMemoBit) != 0;
    return !memo;
  });
  if (r != SCAN_DONE) return r;
  return memo ? 0 : -1;
}

int32_t notr_file_strip_flags(const StorageUnit* path) {
  int32_t flags = 0;
  const int32_t r = scan(path, [&](uint8_t kind) {
    if (kind & kNotrMemoBit)
      flags |= kNotrProbeHasMemo;
    else if (kind & kNotrKindPicture)
      flags |= kNotrProbeHasPicture;
    // Once both flags are set no later strip can change the answer, so the rest of the directory
    // is not read.
    return flags != (kNotrProbeHasMemo | kNotrProbeHasPicture);
  });
  return r == SCAN_DONE ? flags : -1;
}
