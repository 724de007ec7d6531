#pragma once
// Names for new objects of a Geometry document. A generator hands out the
// next name of its scheme, takes back the name it handed out last (so the
// next object gets it again), can be reset, and is stored with the
// document. The document's GeometryNameGenerator holds nine schemes; points
// are named by slot 3 (A, B, ... Z, AA, ...), measurements by slot 9.
#include <cstddef>
#include <cstdint>

#include "firmware/geometry/numerics/memory/geo_heap.h"

class CPWriteFile;
class CPReadFile;

// Enough for every name a generator writes (a 15-byte prefix, sign and
// digits; the letters of any 32-bit index).
constexpr size_t kGeoGeneratedNameSize = 32;
// Slots of the document's generator (1-based as the schemes are numbered).
constexpr int32_t kGeoNameSlots = 9;
constexpr int32_t kGeoPointNameSlot = 3;
constexpr int32_t kGeoMeasurementNameSlot = 9;

class NameGenerator : public GeoHeapObject {
 public:
  virtual ~NameGenerator() = default;
  // Writes the next name into out (kGeoGeneratedNameSize bytes); returns out.
  virtual char* next_name(char* out) = 0;
  virtual void release_name(const char*) {}
  virtual void reset() {}
  virtual void write(CPWriteFile&) {}
  virtual void read(CPReadFile&) {}
};

// The prefix followed by a counter in decimal.
class SimpleNameGenerator : public NameGenerator {
 public:
  explicit SimpleNameGenerator(const char* prefix = "", int32_t counter = 0);
  char* next_name(char* out) override;
  void release_name(const char* name) override;
  void reset() override { counter = 0; }
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;

  char prefix[16] = {};
  int32_t counter = 0;
};

// Numbered 1, 2, 3, ... (no prefix).
class MeasurementNameGenerator : public SimpleNameGenerator {
 public:
  MeasurementNameGenerator() : SimpleNameGenerator("", 1) {}
  void release_name(const char* name) override;
  void reset() override { counter = 1; }
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
};

// Letters from `first` on, `count` of them: A..Z, AA, AB, ... for "A", 26.
class AlphabetNameGenerator : public NameGenerator {
 public:
  AlphabetNameGenerator(uint8_t first = 'A', int32_t count = 26) : first_letter(first), letter_count(count) {}
  char* next_name(char* out) override;
  void release_name(const char* name) override;
  void reset() override { index = 0; }
  void write(CPWriteFile& file) override;
  void read(CPReadFile& file) override;
  // The name for an index (out: kGeoGeneratedNameSize bytes).
  char* name_for(int32_t i, char* out) const;

  uint8_t first_letter;
  int32_t letter_count;
  int32_t index = 0;
};

class GeometryNameGenerator : public NameGenerator {
 public:
  // The nine schemes: "v"+n; r..w; A..Z (points); "L", "C", "u", "X", "Y"+n;
  // measurements 1, 2, ...
  GeometryNameGenerator();
  GeometryNameGenerator(const GeometryNameGenerator&) = delete;
  GeometryNameGenerator& operator=(const GeometryNameGenerator&) = delete;
  ~GeometryNameGenerator() override;
  // The next name of slot 1.
  char* next_name(char* out) override;
  // Offered to slots 1 to 6 and 9.
  void release_name(const char* name) override;
  // Slots 1 to 6 and 9.
  void reset() override;
  void write(CPWriteFile& file) override;
  // Replaces the nine generators by those of the record. A record of an
  // unknown kind, or a letter count that cannot name anything, sets error
  // 25 and leaves that slot's default scheme.
  void read(CPReadFile& file) override;
  // Slot 1..9 (never null).
  NameGenerator* slot(int32_t n) const { return slots_[n - 1]; }

 private:
  NameGenerator* slots_[kGeoNameSlots] = {};
};

// Reads one generator record: its kind, then a new generator of that kind
// reads its body. Null for an unknown kind (nothing more is read).
NameGenerator* geo_name_generator_read_one(CPReadFile& file);
// The default generator of a slot of the document's generator.
NameGenerator* geo_name_generator_default(int32_t slot);
