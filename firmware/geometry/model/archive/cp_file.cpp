/*
 * Moves numbers, texts and linked objects between a document and its stored item. Writing sends
 * the same calls through emit twice, first to count bytes and then to store them; reading goes
 * through take, which opens the item on first use. Objects are numbered from 1 in order of first
 * use on both sides, so writer and reader must register each object at the same point.
 */
#include "firmware/geometry/model/archive/cp_file.h"

#include <cstring>

#include "firmware/screen/calcstring/calc_string.h"

const char kGeoDocumentFolder[] = "@GEOM";

namespace {
CPMainMemFileSystem* document_item(const char* item_name) {
  CPMainMemFileSystem* fs = new (std::nothrow) CPMainMemFileSystem;
  if (fs) {
    fs->set_item_name(item_name);
    fs->set_folder_name(kGeoDocumentFolder);
  }
  return fs;
}
}  // namespace

// ---- writing ----------------------------------------------------------------------

void CPWriteFile::emit(const uint8_t* bytes, uint32_t n) {
  if (!writing_) {
    byte_counter_ += n;
    return;
  }
  write_bytes(bytes, n);
  position_ += n;
}

void CPWriteFile::write_byte(uint8_t value) { emit(&value, 1); }

void CPWriteFile::write_u16(uint16_t value) {
  const uint8_t b[2] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  emit(b, 2);
}

void CPWriteFile::write_u32(uint32_t value) {
  const uint8_t b[4] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                        static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  emit(b, 4);
}

void CPWriteFile::write_number(const BcdWork& x) {
  uint8_t b[12];
  std::memcpy(b, x.bytes, 10);
  b[10] = x.bytes[11];  // the exponent word, high byte first
  b[11] = x.bytes[10];
  emit(b, 12);
}

void CPWriteFile::write_string(const char* text) {
  const int length = text ? str_length(text) : 0;
  const uint16_t n = static_cast<uint16_t>(length > 0xFFFF ? 0xFFFF : length);
  write_u16(n);
  if (n) emit(reinterpret_cast<const uint8_t*>(text), n);
}

void CPWriteFile::write_object(CPSequenceableObject* object) {
  if (!object) {
    write_u16(0);
    return;
  }
  // Entry 0 stays unused because reference 0 means null.
  for (int32_t i = 1; i < table_.size(); ++i) {
    if (table_.at(i) == object) {
      write_u16(static_cast<uint16_t>(i));
      return;
    }
  }
  const int32_t index = object_counter_ + 1;
  if (index > 0xFFFF || (index >= table_.size() && !table_.set_size(index + 1))) {
    // No reference can stand for it: the save cannot be complete.
    set_error(kCPErrorNoRoomToWrite);
    write_u16(0);
    return;
  }
  // The object is registered before its record is written, so a reference back to it from inside
  // the record writes just its index instead of recursing without end.
  object_counter_ = index;
  table_.set_at(index, object);
  write_u16(static_cast<uint16_t>(index));
  object->write(*this);
}

void geo_file_flush_bits(CPWriteFile& file) { file.bits().align(); }

CPWriteMainMemFile::CPWriteMainMemFile(const char* item_name) : CPWriteFile(document_item(item_name)) {}

uint32_t CPWriteMainMemFile::size() {
  if (writing_ && file_system() && file_system()->is_open()) return byte_counter_;
  return CPFile::size();
}

void CPWriteMainMemFile::open_for_size() {
  if (byte_counter_ != 0 && file_system()) {
    file_system()->open(1, byte_counter_);
    writing_ = 1;
  } else {
    byte_counter_ = 0;
    writing_ = 0;
  }
}

void CPWriteMainMemFile::begin_write_pass() {
  if (!writing_ && file_system()) {
    file_system()->open(1, byte_counter_);
    // If the open fails, writing_ stays 0 and emit goes on counting without storing anything.
    if (!file_system()->error) writing_ = 1;
  }
  position_ = 0;
  // Numbering must start over, or objects met in the counting pass would be written as known
  // references without their records.
  object_counter_ = 0;
  table_.set_size(0);
  bits_.reset();
}

// ---- reading ----------------------------------------------------------------------

bool CPReadFile::take(void* buffer, uint32_t n) {
  // Clearing first gives zeros for missing bytes; read_number relies on this, as it ignores the
  // result.
  std::memset(buffer, 0, n);
  CPFileSystem* fs = file_system();
  if (fs && !fs->is_open()) {
    fs->open(0, 0);
    position_ = 0;
  }
  read_bytes(buffer, n);
  position_ += n;
  return error() == 0;
}

uint8_t CPReadFile::read_byte() {
  uint8_t b = 0;
  return take(&b, 1) ? b : 0;
}

uint16_t CPReadFile::read_u16() {
  uint8_t b[2];
  return take(b, 2) ? static_cast<uint16_t>(b[0] << 8 | b[1]) : 0;
}

uint32_t CPReadFile::read_u32() {
  uint8_t b[4];
  return take(b, 4) ? static_cast<uint32_t>(b[0]) << 24 | static_cast<uint32_t>(b[1]) << 16 |
                          static_cast<uint32_t>(b[2]) << 8 | b[3]
                    : 0;
}

BcdWork CPReadFile::read_number() {
  BcdWork x;
  take(x.bytes, sizeof x.bytes);
  // Undoes the swap of the exponent bytes made by write_number.
  const uint8_t high = x.bytes[10];
  x.bytes[10] = x.bytes[11];
  x.bytes[11] = high;
  return x;
}

void CPReadFile::read_string(char* buffer, size_t capacity) {
  if (capacity == 0) return;
  buffer[0] = 0;
  const uint16_t length = read_u16();
  if (length == 0 || error()) return;
  // Consume the whole text; keep what fits.
  size_t kept = 0;
  for (uint32_t done = 0; done < length && !error();) {
    uint8_t chunk[64];
    // A length of 150 is read as chunks of 64, 64 and 22 bytes.
    const uint32_t n = length - done < sizeof chunk ? length - done : sizeof chunk;
    if (!take(chunk, n)) break;
    for (uint32_t i = 0; i < n && kept + 1 < capacity; ++i) buffer[kept++] = static_cast<char>(chunk[i]);
    done += n;
  }
  if (error()) kept = 0;
  // Never end on the first byte of a two-byte character.
  size_t end = 0;
  // Whether a byte leads a character is known only by walking from the start. With 5 bytes kept
  // and a lead byte at index 4, 4 + 2 exceeds 5, so the text ends at 4.
  while (end < kept) {
    const size_t step = str_is_lead_byte(static_cast<uint8_t>(buffer[end])) ? 2 : 1;
    if (end + step > kept) break;
    end += step;
  }
  buffer[end] = 0;
}

void CPReadFile::begin_fields(int32_t block_size) {
  // The size must be set first, since align skips to a block start only when it knows the block
  // size.
  bits_.set_block_size(block_size);
  bits_.align();
}

CPSequenceableObject* CPReadFile::read_object(CPAcceptFn accept) {
  const uint16_t index = read_u16();
  if (index == 0 || error()) return nullptr;
  if (CPSequenceableObject* known = object_at(index)) {
    // A known object may have been read for a field of another kind, so its tag is checked again.
    // It stays alive on refusal because the table still refers to it.
    if (accept && !accept(known->archive_tag())) {
      set_error(kCPErrorReadPastEnd);
      return nullptr;
    }
    return known;
  }
  // The writer hands out 1, 2, 3 ... in order of first use.
  if (index != next_index_ || depth_ >= kCPMaxReadDepth) {
    set_error(kCPErrorReadPastEnd);
    return nullptr;
  }
  CPSequenceableObject* object = factory_.read_object(*this);
  if (error()) {
    delete object;
    return nullptr;
  }
  // A class without a maker, or one the field does not take: its record
  // cannot be skipped, so the rest of the data is refused.
  if (!object || (accept && !accept(object->archive_tag()))) {
    delete object;
    set_error(kCPErrorReadPastEnd);
    return nullptr;
  }
  if (index >= table_.size() && !table_.set_size(index + 1)) {
    delete object;
    set_error(kCPErrorReadPastEnd);
    return nullptr;
  }
  // Registering and counting come before the record is read, as in write_object: nested objects
  // take the following indexes and may refer back to this one.
  table_.set_at(index, object);
  ++next_index_;
  ++depth_;
  object->read(*this);
  --depth_;
  // The object is returned even if reading its record set an error, since the table already holds
  // it; callers have to check error() themselves.
  return object;
}

CPReadMainMemFile::CPReadMainMemFile(const char* item_name) : CPReadFile(document_item(item_name)) {}
