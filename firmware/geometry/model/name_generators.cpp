#include "firmware/geometry/model/name_generators.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/model/objects/gobject.h"
#include "firmware/screen/calcstring/calc_string.h"

namespace {
// The slots that take names back and start afresh (all but X and Y).
constexpr int32_t kReleasingSlots[] = {1, 2, 3, 4, 5, 6, 9};
enum GeneratorKind : uint16_t { kSimpleKind = 1, kAlphabetKind = 2, kGeometryKind = 3, kMeasurementKind = 4 };

// Copies at most 15 bytes, never half a two-byte character.
void copy_prefix(char dst[16], const char* src) {
  size_t n = 0;
  while (src && src[n] && n < 15) {
    const size_t step = str_is_lead_byte(static_cast<uint8_t>(src[n])) ? 2 : 1;
    if (n + step > 15) break;
    n += step;
  }
  std::memset(dst, 0, 16);
  if (n) std::memcpy(dst, src, n);
}

// Letter counts that name something: at least 2, and the letters stay bytes.
bool usable_letters(uint8_t first, int32_t count) { return count >= 2 && count <= 256 - first; }
}  // namespace

// ---- simple ---------------------------------------------------------------------------

SimpleNameGenerator::SimpleNameGenerator(const char* p, int32_t c) : counter(c) { copy_prefix(prefix, p); }

char* SimpleNameGenerator::next_name(char* out) {
  // The prefix whole (Xmin's second byte is 0), then the number.
  const int n = str_copy_text(out, static_cast<int>(sizeof prefix), prefix);
  std::snprintf(out + n, kGeoGeneratedNameSize - static_cast<size_t>(n), "%d", static_cast<int>(counter));
  ++counter;
  return out;
}

void SimpleNameGenerator::release_name(const char* name) {
  // The prefix (read from a document) and the name are calculator text.
  const int n = str_length_n(prefix, static_cast<int>(sizeof prefix));
  if (!name || str_length_n(name, static_cast<int>(kGeoNameSize)) <= n || str_compare_n(n, name, prefix) != 0) return;
  if (std::atoi(name + n) == counter - 1) --counter;
}

void SimpleNameGenerator::write(CPWriteFile& file) {
  file.write_u16(kSimpleKind);
  file.write_string(prefix);
  file.write_u16(static_cast<uint16_t>(counter));
}

void SimpleNameGenerator::read(CPReadFile& file) {
  // A longer stored prefix is cut to the 15 bytes the field holds.
  file.read_string(prefix, sizeof prefix);
  counter = file.read_u16();
}

void MeasurementNameGenerator::release_name(const char* name) {
  SimpleNameGenerator::release_name(name);
  if (counter < 1) counter = 1;
}

void MeasurementNameGenerator::write(CPWriteFile& file) {
  file.write_u16(kMeasurementKind);
  file.write_u16(static_cast<uint16_t>(counter));
}

void MeasurementNameGenerator::read(CPReadFile& file) { counter = file.read_u16(); }

// ---- alphabet ---------------------------------------------------------------------------

char* AlphabetNameGenerator::name_for(int32_t i, char* out) const {
  // Digits of the scheme from the last: i mod n, then the name for q, where
  // q = i / n, less 1 when q < n (so that A follows Z as AA).
  char reversed[kGeoGeneratedNameSize];
  size_t n = 0;
  const int32_t count = letter_count >= 2 ? letter_count : 2;
  if (i < 0) i = 0;
  while (n + 1 < sizeof reversed) {
    if (i < count) {
      reversed[n++] = static_cast<char>(first_letter + i);
      break;
    }
    reversed[n++] = static_cast<char>(first_letter + i % count);
    int32_t q = i / count;
    if (q < count) q -= 1;
    i = q;
  }
  for (size_t k = 0; k < n; ++k) out[k] = reversed[n - 1 - k];
  out[n] = 0;
  return out;
}

char* AlphabetNameGenerator::next_name(char* out) {
  name_for(index, out);
  ++index;
  return out;
}

void AlphabetNameGenerator::release_name(const char* name) {
  if (!name || index < 1) return;
  char last[kGeoGeneratedNameSize];
  if (str_compare(name, name_for(index - 1, last)) == 0) --index;
}

void AlphabetNameGenerator::write(CPWriteFile& file) {
  file.write_u16(kAlphabetKind);
  file.write_u16(static_cast<uint16_t>(index));
  file.write_byte(first_letter);
  file.write_u16(static_cast<uint16_t>(letter_count));
}

void AlphabetNameGenerator::read(CPReadFile& file) {
  const int32_t i = file.read_u16();
  const uint8_t first = file.read_byte();
  const int32_t count = file.read_u16();
  if (file.error()) return;
  if (!usable_letters(first, count)) {
    file.set_error(kCPErrorReadPastEnd);
    return;
  }
  index = i;
  first_letter = first;
  letter_count = count;
}

// ---- the document's generator -------------------------------------------------------------

NameGenerator* geo_name_generator_default(int32_t slot) {
  switch (slot) {
    case 1:
      return new (std::nothrow) SimpleNameGenerator("v");
    case 2:
      return new (std::nothrow) AlphabetNameGenerator('r', 6);
    case 3:
      return new (std::nothrow) AlphabetNameGenerator('A', 26);
    case 4:
      return new (std::nothrow) SimpleNameGenerator("L");
    case 5:
      return new (std::nothrow) SimpleNameGenerator("C");
    case 6:
      return new (std::nothrow) SimpleNameGenerator("u");
    case 7:
      return new (std::nothrow) SimpleNameGenerator("X");
    case 8:
      return new (std::nothrow) SimpleNameGenerator("Y");
    default:
      return new (std::nothrow) MeasurementNameGenerator;
  }
}

GeometryNameGenerator::GeometryNameGenerator() {
  for (int32_t n = 1; n <= kGeoNameSlots; ++n) slots_[n - 1] = geo_name_generator_default(n);
}

GeometryNameGenerator::~GeometryNameGenerator() {
  for (NameGenerator* g : slots_) delete g;
}

char* GeometryNameGenerator::next_name(char* out) {
  if (slots_[0]) return slots_[0]->next_name(out);
  out[0] = 0;
  return out;
}

void GeometryNameGenerator::release_name(const char* name) {
  for (int32_t n : kReleasingSlots)
    if (slots_[n - 1]) slots_[n - 1]->release_name(name);
}

void GeometryNameGenerator::reset() {
  for (int32_t n : kReleasingSlots)
    if (slots_[n - 1]) slots_[n - 1]->reset();
}

void GeometryNameGenerator::write(CPWriteFile& file) {
  for (NameGenerator* g : slots_)
    if (g) g->write(file);
}

void GeometryNameGenerator::read(CPReadFile& file) {
  if (file.error()) return;
  for (int32_t n = 1; n <= kGeoNameSlots; ++n) {
    NameGenerator* g = geo_name_generator_read_one(file);
    // An unknown kind, or a record that failed, leaves the slot as it was
    // (the document can still ask every slot for a name); reading stops.
    if (!g && !file.error()) file.set_error(kCPErrorReadPastEnd);
    if (file.error()) {
      delete g;
      return;
    }
    delete slots_[n - 1];
    slots_[n - 1] = g;
  }
}

NameGenerator* geo_name_generator_read_one(CPReadFile& file) {
  // A document generator stored inside one is read, but no deeper: the
  // nesting of outside data stays bounded.
  static int32_t depth = 0;
  const uint16_t kind = file.read_u16();
  if (file.error() || (kind == kGeometryKind && depth > 0)) return nullptr;
  NameGenerator* g = nullptr;
  switch (kind) {
    case kSimpleKind:
      g = new (std::nothrow) SimpleNameGenerator;
      break;
    case kAlphabetKind:
      g = new (std::nothrow) AlphabetNameGenerator;
      break;
    case kGeometryKind:
      g = new (std::nothrow) GeometryNameGenerator;
      break;
    case kMeasurementKind:
      g = new (std::nothrow) MeasurementNameGenerator;
      break;
    default:
      return nullptr;
  }
  if (g) {
    ++depth;
    g->read(file);
    --depth;
  }
  return g;
}
