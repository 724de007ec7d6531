// A Noterra document file (pack mode 0x4000): the storage-file header, the
// pack block turned big-endian, then the data of the document's file strips.
// The new file replaces the old one only when it is complete: until then
// the old file stays as it was, and it is also where the strips saved
// before take their data from.
#include <algorithm>
#include <cstring>
#include <vector>

#include "firmware/kernel/boot/kernel.h"
#include "firmware/kernel/kern_screen_services.h"
#include "firmware/noterra/docitem/notr_doc.h"
#include "firmware/noterra/pack/notr_pack.h"
#include "firmware/noterra/pack/pack_internal.h"
#include "firmware/storage/dialog_hooks/storage_dialog_hooks.h"
#include "firmware/storage/docconvert/docconvert.h"
#include "firmware/storage/fls/fls_replace.h"
#include "firmware/storage/sfile/sfile_picture.h"
#include "host/core/heap.h"

namespace {
constexpr uint32_t kPackFileLimit = 29248;
constexpr uint32_t kOwnDataAt = 208;  // a strip's own file: its data from here
// A strip's data length counts the own file's length word in front of its
// data: a first save writes the data and this many zero bytes in its place.
constexpr uint32_t kLengthWord = 4;
constexpr uint32_t kHeapPiece = 102400;    // the copy buffer with the heap flag
constexpr uint32_t kScreenPiece = 165888;  // the copy buffer without it

struct FileStrip {
  uint32_t index;
  uint8_t record[kNotrFileStripSize];
  StoragePath path() const { return reinterpret_cast<const StorageUnit*>(record + kFileStripPath); }
  uint32_t length() const { return pack_get32(record + kFileStripLength); }
  uint16_t state() const { return pack_get16(record + kFileStripState); }
};

// The file strips: strips 1 .. count - 1 whose kind has bit 0x08.
std::vector<FileStrip> file_strips() {
  std::vector<FileStrip> out;
  for (int32_t n = 1;; ++n) {
    const uint8_t* data = notr_strip_address(n);
    if (!data) break;
    NotrStripDesc extent = {};
    if (!notr_get_strip_extent(0, &extent, n)) extent.kind_word = 0;
    if (!(notr_desc_kind(extent) & kNotrStripKindFile)) continue;
    FileStrip s{static_cast<uint32_t>(n), {}};
    std::memcpy(s.record, data, kNotrFileStripSize);
    out.push_back(s);
  }
  return out;
}

uint8_t document_flag(const std::vector<FileStrip>& strips) {
  for (const FileStrip& s : strips) {
    if (s.state() == 0 && pict_probe_path(s.path()) == 2) return 0;
    if (s.state() != 0 && s.record[kFileStripPicture] == 0) return 0;
  }
  return 1;
}

// The new records, in strip order: where each strip's data go in the new
// file (532) and, for a strip saved before, where they lie in the old (536).
void update_records(std::vector<FileStrip>& strips) {
  uint32_t position = 0;
  for (FileStrip& s : strips) {
    uint8_t* r = s.record;
    uint16_t state = s.state();
    if (state == 0) {
      pack_put16(r + kFileStripState, 1);
      pack_put32(r + kFileStripOldAt, position);
      r[kFileStripPicture] = pict_probe_path(s.path()) == 1 ? 1 : 0;
    } else if (state == 1) {
      pack_put16(r + kFileStripState, 2);
    } else {
      pack_put32(r + kFileStripOldAt, pack_get32(r + kFileStripNewAt));
    }
    pack_put32(r + kFileStripNewAt, position);
    position += s.length();
  }
}

// Room on the device: 0 or the refusal.
uint32_t check_room(StoragePath target, uint32_t file_length) {
  StorageFileInfo old{};
  // The old file stays until the new one is complete: it counts as occupied.
  uint32_t kept = fls_get_file_info(target, &old) == 0 ? old.file_size : 0;
  if (!pict_check_space(target, file_length + kept)) return 42;
  if (!fls_wrfind(target, '.')) return 23;
  int r = fls_check_disk_room(target, file_length + kPackSlack);
  if (r == FLS_WRITE_FAILED || r == -12) {
    fls_optimize(target);
    r = fls_check_disk_room(target, file_length + kPackSlack);
  }
  if (r == FLS_WRITE_FAILED) {
    int device = fls_device_of_path(target);
    return device == FLS_DEVICE_FLASH ? 42 : device == FLS_DEVICE_CARD ? 41 : 4;
  }
  if (r == -12) return 46;
  return r ? 23 : 0;
}

// A source of saved strip data: the previous document, its headers checked.
struct PreviousFile {
  StorageHandle handle = -1;
  uint32_t length = 0;
  uint32_t data_at = 0;  // its T
  ~PreviousFile() {
    if (handle >= 0) fls_close(handle);
  }
  bool open(StoragePath path) {
    int n = fls_open_and_length(path, &handle);
    if (n < 0) return false;
    length = static_cast<uint32_t>(n);
    uint8_t header[kDocumentHeaderSize], pack[kPackHeaderSize];
    if (fls_read(handle, 0, header, sizeof header) != static_cast<int>(sizeof header) ||
        fls_read(handle, kDocumentHeaderSize, pack, sizeof pack) != static_cast<int>(sizeof pack))
      return false;
    sfile_convert_image_header({pack, kPackHeaderSize});
    if (sfile_notr_header_check(header, pack, length) != 0) return false;
    data_at = pack_block_read(pack).total;
    return true;
  }
};

// The buffer the strips' data pass through: with the heap flag a block of
// the firmware heap, emptied first; else a buffer of one screen's size (the
// kernel's saved screen stays intact for the error box).
class CopyBuffer {
 public:
  bool take(bool heap) {
    if (!heap) {
      own_.resize(kScreenPiece);
      data_ = own_.data();
      size_ = kScreenPiece;
      return true;
    }
    kern_clear_work_state();
    data_ = static_cast<uint8_t*>(host_heap_alloc(kHeapPiece));
    heap_ = data_ != nullptr;
    size_ = heap_ ? kHeapPiece : 0;
    return heap_;
  }
  ~CopyBuffer() {
    if (heap_) host_heap_free(data_);
  }
  uint8_t* data() { return data_; }
  uint32_t size() const { return size_; }

 private:
  std::vector<uint8_t> own_;
  uint8_t* data_ = nullptr;
  uint32_t size_ = 0;
  bool heap_ = false;
};

class DocumentWriter {
 public:
  DocumentWriter(StoragePath target, uint32_t file_length, bool progress, CopyBuffer& buffer)
      : target_(target), total_(file_length), progress_(progress), buffer_(buffer) {}

  int write(const uint8_t* bytes, uint32_t n) {
    int r = fls_write(file_.handle, bytes, static_cast<int32_t>(n));
    if (r != static_cast<int>(n)) return r < 0 ? r : FLS_WRITE_FAILED;
    written_ += n;
    if (progress_) storage_progress_file(static_cast<int32_t>(written_), static_cast<int32_t>(total_), target_);
    return 0;
  }

  // Copies `n` bytes of `source` from `at`: whole when they fit the buffer
  // (in three writes when `thirds`), else piece by piece.
  int copy(StorageHandle source, uint32_t at, uint32_t n, bool thirds) {
    uint32_t piece = buffer_.size();
    if (n <= piece) {
      if (fls_read(source, static_cast<int32_t>(at), buffer_.data(), static_cast<int32_t>(n)) != static_cast<int>(n))
        return FLS_OTHER;
      if (!thirds) return write(buffer_.data(), n);
      uint32_t third = n / 3;
      int r = write(buffer_.data(), third);
      if (!r) r = write(buffer_.data() + third, third);
      if (!r) r = write(buffer_.data() + 2 * third, n - 2 * third);
      return r;
    }
    for (uint32_t done = 0; done < n; done += piece) {
      uint32_t k = std::min(piece, n - done);
      if (fls_read(source, static_cast<int32_t>(at + done), buffer_.data(), static_cast<int32_t>(k)) !=
          static_cast<int>(k))
        return FLS_OTHER;
      if (int r = write(buffer_.data(), k)) return r;
    }
    return 0;
  }

  StorageReplace file_;

 private:
  StoragePath target_;
  uint32_t total_;
  bool progress_;
  CopyBuffer& buffer_;
  uint32_t written_ = 0;
};

// The pack block in the work buffer, turned into file order: its length.
uint32_t build_block(StoragePath target, const PackPlan& plan, uint32_t* length) {
  uint8_t* buffer = pack_work_buffer();
  uint32_t front = pack_header_and_state(kPackModeFile, plan, pack_version_for(target));
  uint32_t folders = 0;
  if (sfile_pack_folders(plan.list, front, &folders) != 0) return 23;
  if (kDocumentHeaderSize + front + folders != plan.total) return 23;
  if (sfile_image_convert({buffer + front, folders}, {buffer, kPackHeaderSize}, 1) != kConvertComplete) return 23;
  sfile_convert_image_header({buffer, kPackHeaderSize});
  *length = front + folders;
  return 0;
}

uint32_t write_strips(DocumentWriter& writer, const std::vector<FileStrip>& strips, StoragePath target,
                      StoragePath previous) {
  bool thirds = strips.size() < 3;
  PreviousFile old;
  bool old_open = false;
  for (const FileStrip& s : strips) {
    if (s.state() == 1) {
      if (s.length() < kLengthWord) return 4;
      const uint32_t data = s.length() - kLengthWord;
      StorageHandle own = -1;
      int n = fls_open_and_length(s.path(), &own);
      if (n < 0) return 4;
      uint32_t length = static_cast<uint32_t>(n);
      bool short_file = length < kOwnDataAt || length - kOwnDataAt < data;
      int r = short_file ? 0 : writer.copy(own, kOwnDataAt, data, thirds);
      fls_close(own);
      if (short_file) return 4;
      static const uint8_t kZero[kLengthWord] = {};
      if (!r) r = writer.write(kZero, kLengthWord);
      if (r) return sfile_notr_error(r);
      continue;
    }
    if (!old_open) {
      StoragePath from = previous && previous[0] && previous[0] != 0xFFFF ? previous : target;
      if (!old.open(from)) return 4;
      old_open = true;
    }
    uint64_t at = uint64_t{old.data_at} + pack_get32(s.record + kFileStripOldAt);
    if (at + s.length() > old.length) return 4;
    if (int r = writer.copy(old.handle, static_cast<uint32_t>(at), s.length(), thirds)) return sfile_notr_error(r);
  }
  return 0;
}

// The updated records replace their strips in the document.
uint32_t replace_records(const std::vector<FileStrip>& strips) {
  uint32_t result = 0;
  for (const FileStrip& s : strips) {
    const int32_t n = static_cast<int32_t>(s.index);
    notr_dir_clear_end();
    notr_delete_strip(n);
    if (!notr_insert_strip(notr_desc(kNotrKindPicture, 0, 0), nullptr, nullptr, n, s.record, 0)) result = 4;
    notr_dir_set_end();
  }
  return result;
}

uint32_t save(StoragePath target, StoragePath previous, uint32_t heap, const PackPlan& plan,
              const std::vector<FileStrip>& strips, uint32_t file_length, uint8_t flag) {
  if (uint32_t refused = check_room(target, file_length)) return refused;
  if (plan.total > kPackFileLimit) return 4;
  uint32_t block = 0;
  if (uint32_t failed = build_block(target, plan, &block)) return failed;
  uint8_t header[kDocumentHeaderSize];
  sfile_notr_header_make(header, file_length, flag);

  CopyBuffer buffer;
  if (!strips.empty() && !buffer.take(heap != 0)) return 4;
  DocumentWriter writer(target, file_length, !strips.empty(), buffer);
  int r = fls_replace_open(target, &writer.file_);
  if (r == FLS_NOT_FOUND || r == FLS_BAD_PATH) return 44;
  if (r) return r == FLS_ACCESS_DENIED ? 45 : fls_save_error(static_cast<int>(sfile_notr_error(r)));
  r = writer.write(header, kDocumentHeaderSize);
  if (!r) r = writer.write(pack_work_buffer(), block);
  uint32_t failed = r ? sfile_notr_error(r) : write_strips(writer, strips, target, previous);
  return static_cast<uint32_t>(fls_replace_finish(&writer.file_, static_cast<int>(failed), 4));
}

// The file strips' records as the save leaves them are the ones the file
// keeps, so that a reloaded document reads its pictures from itself; a
// failed save puts the old records back.
uint32_t save_with_records(StoragePath target, StoragePath previous, uint32_t heap, const PackPlan& plan,
                           std::vector<FileStrip>& strips, uint32_t file_length) {
  const uint8_t flag = document_flag(strips);  // from the records as they were
  if (strips.empty()) return save(target, previous, heap, plan, strips, file_length, flag);
  const std::vector<FileStrip> old = strips;
  update_records(strips);
  uint32_t result = replace_records(strips);
  if (!result) result = save(target, previous, heap, plan, strips, file_length, flag);
  // A file in place whose folder was not synced is saved: its records stay.
  if (!fls_save_in_place(static_cast<int>(result))) replace_records(old);
  return result;
}
}  // namespace

uint32_t pack_document_save(StoragePath target, StoragePath previous, uint32_t heap, const PackPlan& plan) {
  std::vector<FileStrip> strips = file_strips();
  uint32_t file_length = plan.total;
  for (const FileStrip& s : strips) file_length += s.length();
  if (!strips.empty()) storage_progress_file(0, static_cast<int32_t>(file_length), target);
  uint32_t result = save_with_records(target, previous, heap, plan, strips, file_length);
  if (!strips.empty()) kglue_popup_close();
  return result;
}
