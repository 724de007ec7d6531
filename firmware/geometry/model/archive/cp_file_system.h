#pragma once
// The file system under an archive: one named item, opened, read or written
// byte by byte and closed. CPFileSystem is the interface with empty
// answers; CPMainMemFileSystem keeps the item in main memory. Errors are
// kept in `error` and make every later read and write do nothing.
#include <cstdint>

#include "firmware/geometry/numerics/memory/geo_heap.h"

// Error codes kept in CPFileSystem::error (others come from main memory).
enum CPFileError : int32_t {
  kCPErrorNoRoomToWrite = 19,  // nothing to write into
  kCPErrorItemMoved = 21,      // the item is gone or shorter than the position
  kCPErrorReadPastEnd = 25,    // fewer bytes remain than asked for; bad data
  kCPErrorVersion = 36,        // a document version this reader does not know
  kCPErrorProtected = 50,      // the existing item is protected
  kCPErrorWrongType = 51,      // the existing item has another type
};

// The main-memory type of Geometry document items.
constexpr uint8_t kGeoItemType = 212;

class CPFileSystem : public GeoHeapObject {
 public:
  CPFileSystem() = default;
  CPFileSystem(const CPFileSystem&) = delete;
  CPFileSystem& operator=(const CPFileSystem&) = delete;
  virtual ~CPFileSystem() = default;

  // Copy at most 8 bytes and a terminator into buffer (9 bytes).
  virtual void get_item_name(char* buffer);
  virtual void get_folder_name(char* buffer);
  virtual const char* item_name_ptr();
  virtual const char* folder_name_ptr();
  // Names of at most 8 bytes (longer ones are cut); null is empty; error := 0.
  virtual void set_item_name(const char* name);
  virtual void set_folder_name(const char* name);
  virtual void open(int32_t /*create*/, uint32_t /*size*/) {}
  virtual void close() {}
  virtual void reattach() {}
  virtual int32_t exists() { return 0; }
  virtual uint32_t size() { return 0; }
  // 1 when open and without error afterwards.
  virtual int32_t read_bytes(void* /*buffer*/, uint32_t /*n*/) { return 0; }
  virtual int32_t write_bytes(const void* /*buffer*/, uint32_t /*n*/) { return 0; }
  // Checks and sets the names (an open item is closed first); the error.
  virtual int32_t rename(const char* item_name, const char* folder_name);
  void move_to_folder(const char* folder_name);
  virtual int32_t remove() { return 0; }
  virtual int32_t check_item_name(const char*) { return 0; }
  virtual int32_t check_folder_name(const char*) { return 0; }

  bool is_open() const { return flags & 1u; }

  int32_t error = 0;
  char item_name[9] = {};
  char folder_name[9] = {};
  uint32_t flags = 0;  // bit 0: open
  // Where the next byte goes, as an offset into the main-memory area (0:
  // none; items move when others change, so no host address is kept).
  uint32_t data = 0;
  uint32_t remaining = 0;
  uint8_t item_type = kGeoItemType;
  uint32_t position = 0;
};

class CPMainMemFileSystem : public CPFileSystem {
 public:
  ~CPMainMemFileSystem() override;
  const char* folder_name_ptr() override;
  // Looks the item up (error 51 for another type); with create, makes or
  // resizes it to size rounded up to 4 (error 50 when protected).
  void open(int32_t create, uint32_t size) override;
  void close() override;
  // Looks the item up again after main memory moved (error 21 when it is
  // gone or shorter than the position).
  void reattach() override;
  int32_t exists() override;
  uint32_t size() override;
  // Error 25 when fewer than n bytes remain (what remains is copied).
  int32_t read_bytes(void* buffer, uint32_t n) override;
  // Error 19 when fewer than n bytes remain (nothing is copied).
  int32_t write_bytes(const void* buffer, uint32_t n) override;
  int32_t rename(const char* item_name, const char* folder_name) override;
  int32_t remove() override;

 private:
  void take_lookup(uint32_t data_offset, uint32_t size, uint8_t type);
};
