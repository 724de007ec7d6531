#pragma once
// The two archives of Geometry documents. A writing archive runs twice: a
// counting pass that only adds up the bytes, then (begin_write_pass made
// the item that size) the writing pass with the same calls. A reading
// archive makes objects through its factory chain. Integers are big-endian;
// a number is its bytes 0-9 then its exponent word high byte first; a text
// is a u16 length and its bytes; an object is a u16 reference, followed on
// first use by the object's record. Errors live in the file system: once
// one is set, reads give 0 and writes store nothing.
#include <cstddef>
#include <cstdint>

#include "firmware/geometry/model/archive/cp_array.h"
#include "firmware/geometry/model/archive/cp_bitfield.h"
#include "firmware/geometry/model/archive/cp_file_system.h"
#include "firmware/geometry/model/archive/cp_object_factory.h"
#include "firmware/geometry/model/archive/cp_sequenceable.h"
#include "firmware/number/kernel/bcd_records.h"

// Deepest nesting of object records that a reader follows (first uses
// inside first uses); beyond it the data are refused (error 25).
constexpr int32_t kCPMaxReadDepth = 256;

class CPFile {
 public:
  // Takes the file system (deleted with the file; null is allowed).
  explicit CPFile(CPFileSystem* file_system) : file_system_(file_system) {}
  CPFile(const CPFile&) = delete;
  CPFile& operator=(const CPFile&) = delete;
  virtual ~CPFile() { delete file_system_; }
  virtual uint32_t size() { return file_system_ ? file_system_->size() : 0; }
  virtual bool read_bytes(void* buffer, uint32_t n) { return file_system_ && file_system_->read_bytes(buffer, n); }
  virtual bool write_bytes(const void* buffer, uint32_t n) {
    return file_system_ && file_system_->write_bytes(buffer, n);
  }
  CPFileSystem* file_system() const { return file_system_; }
  // The file system's error, 0 without one.
  int32_t error() const { return file_system_ ? file_system_->error : 0; }
  void set_error(int32_t code) {
    if (file_system_) file_system_->error = code;
  }

  // The archive's integer setting: 0 narrow (counts as u16), 1 wide (u32).
  uint8_t wide_integers = 0;

 private:
  CPFileSystem* file_system_;
};

class CPWriteFile : public CPFile, public CPFlagWriter {
 public:
  explicit CPWriteFile(CPFileSystem* file_system) : CPFile(file_system), bits_(this) {}
  void put_byte(uint8_t byte) override { write_byte(byte); }

  void write_byte(uint8_t value);
  void write_u16(uint16_t value);
  void write_u32(uint32_t value);
  void write_number(const BcdWork& x);
  // Its byte length as u16 and its bytes; null or empty: the u16 0 alone.
  void write_string(const char* text);
  // Reference 0 for null; the known index of an object written before;
  // else the next index followed by the object's record.
  void write_object(CPSequenceableObject* object);

  CPBitFieldWriteBuffer& bits() { return bits_; }
  bool writing() const { return writing_ != 0; }
  uint32_t byte_counter() const { return byte_counter_; }
  uint32_t position() const { return position_; }

 protected:
  // Counting pass: adds n; writing pass: stores the bytes.
  void emit(const uint8_t* bytes, uint32_t n);
  CPArray table_;
  int32_t object_counter_ = 0;
  uint32_t byte_counter_ = 0;
  uint32_t position_ = 0;
  uint8_t writing_ = 0;
  CPBitFieldWriteBuffer bits_;
};

// Writes an item of folder "@GEOM" in main memory.
class CPWriteMainMemFile : public CPWriteFile {
 public:
  explicit CPWriteMainMemFile(const char* item_name);
  // While writing and open: the counted size; else the item's size.
  uint32_t size() override;
  // Opens (creating or resizing) the item at the counted size when there is
  // one; else starts counting afresh.
  virtual void open_for_size();
  // Makes the item the counted size and starts the writing pass (unless the
  // file system reports an error); the object table starts empty again.
  virtual void begin_write_pass();
};

// Whether a reference field takes an object of this class tag.
using CPAcceptFn = bool (*)(int32_t tag);

class CPReadFile : public CPFile, public CPFlagReader {
 public:
  explicit CPReadFile(CPFileSystem* file_system) : CPFile(file_system), bits_(this) {}
  ~CPReadFile() override = default;
  uint8_t get_byte() override { return read_byte(); }

  uint8_t read_byte();
  uint16_t read_u16();
  uint32_t read_u32();
  // Bytes that are missing read as zeros (the error is then set).
  BcdWork read_number();
  // A counted text into buffer (capacity bytes with the terminator): the
  // whole text is consumed, what does not fit is cut, never inside a
  // two-byte character. Empty when the length is 0 or an error is set.
  void read_string(char* buffer, size_t capacity);
  // Null for reference 0 or once an error is set. A repeated reference is
  // the object read before; a first use must take the next index and makes
  // the object from its class tag and reads its record. An index out of
  // order, a class without a maker, a class that `accept` refuses or
  // nesting deeper than kCPMaxReadDepth set error 25 and give null.
  virtual CPSequenceableObject* read_object(CPAcceptFn accept = nullptr);

  CPBitFieldReadBuffer& bits() { return bits_; }
  // Starts a group of bit fields: block size, then align.
  void begin_fields(int32_t block_size);
  CompoundObjectFactory& factory() { return factory_; }
  uint32_t position() const { return position_; }
  // The object table: entry n is the object of reference n (not owned).
  int32_t object_table_size() const { return table_.size(); }
  CPSequenceableObject* object_at(int32_t index) const { return static_cast<CPSequenceableObject*>(table_.at(index)); }

  int32_t list_version = 0;
  uint16_t document_version = 2;

 private:
  // Opens the item on first use; false once the file system has an error.
  bool take(void* buffer, uint32_t n);
  CPArray table_;
  CompoundObjectFactory factory_;
  uint32_t position_ = 0;
  CPBitFieldReadBuffer bits_;
  int32_t next_index_ = 1;
  int32_t depth_ = 0;
};

class CPReadMainMemFile : public CPReadFile {
 public:
  explicit CPReadMainMemFile(const char* item_name);
};

// Ends a group of bit fields of the archive's own bit writer (align).
void geo_file_flush_bits(CPWriteFile& file);

// The folder of Geometry documents.
extern const char kGeoDocumentFolder[];
