// Data sets as `orvantis-probe geo` calls: the parameter lookup and the
// stored record, written to and read from an archive over bytes in memory.
#include <cstring>
#include <string>
#include <vector>

#include "firmware/geometry/model/archive/cp_file.h"
#include "firmware/geometry/numerics/datasets/geo_dataset.h"
#include "firmware/geometry/numerics/datasets/geo_dataset_record.h"
#include "firmware/geometry/numerics/number/geo_number.h"
#include "tools/orvantis-probe/expr_driver.h"
#include "tools/orvantis-probe/geo_calls.h"
#include "tools/orvantis-probe/geo_probe_archive.h"

namespace {

// Exercises the data set lookup, the interpolation and the archive format without touching any
// real file. The write and read handlers share the width word, which selects how the archive
// stores integers, and use hex text for the bytes, so the output of one can be fed to the other. A
// refused record counts as a result and is printed, while bad arguments make a handler return
// false.
bool width_arg(GeoArgs& a, uint8_t& wide) {
  std::string w;
  if (!a.word(w) || (w != "narrow" && w != "wide")) return false;
  wide = w == "wide" ? 1 : 0;
  return true;
}

bool locate(GeoArgs& a) {
  std::vector<BcdWork> s;
  BcdWork t;
  if (!a.numbers(s, 3) || !a.number(t) || !a.end()) return false;
  // The count must be finite and not negative before it is turned into an unsigned number.
  if (geo_num_kind(s[2]) != kGeoFinite || geo_num_is_negative(s[2])) return false;
  const RangeDataSet set(s[0], s[1], static_cast<uint32_t>(geo_num_to_int(s[2])));
  const DataSetPosition at = dataset_locate(set, t);
  a.result_plain("(" + std::to_string(at.index) + "," + a.number_text(at.fraction) + ")");
  a.out_int("ok", at.ok ? 1 : 0);
  return true;
}

// Values V;V;... interpolated at cell INDEX and FRACTION.
bool interpolate(GeoArgs& a) {
  std::vector<std::vector<BcdWork>> rows;
  int32_t index;
  BcdWork f;
  if (!a.matrix(rows) || !a.integer(index) || !a.number(f) || !a.end()) return false;
  // The capacity equals the number of rows, so there is room for each value.
  SimpleDataSet set(static_cast<uint32_t>(rows.size()));
  for (const auto& r : rows)
    if (r.size() != 1 || !set.append(r[0])) return false;
  // Interpolation needs the value after index as well. With three values, 0 and 1 pass, and 2
  // fails because 3 is not below the count.
  if (index < 0 || index + 1 >= set.count()) return false;
  a.result_number(dataset_interpolate(set, index, f));
  return true;
}

// The record of a set of capacity CAP holding V;V;... (or `-` for none).
bool write(GeoArgs& a) {
  uint8_t wide;
  int32_t capacity;
  if (!width_arg(a, wide) || !a.integer(capacity) || capacity < 0) return false;
  std::vector<std::vector<BcdWork>> rows;
  if (a.next_is("-"))
    a.skip();
  else if (!a.matrix(rows))
    return false;
  if (!a.end()) return false;
  // The capacity is independent of the number of values given; if append refuses a value, the
  // whole call fails.
  SimpleDataSet set(static_cast<uint32_t>(capacity));
  // Tests that the set has its storage before values are appended.
  if (!set.holds_values()) return false;
  for (const auto& r : rows)
    if (r.size() != 1 || !set.append(r[0])) return false;
  auto* fs = new (std::nothrow) BufferFileSystem();
  if (!fs) return false;
  BufferWriteFile file(fs);
  // The width must be set before the first dataset_write, so that the count and the bytes use the
  // same integer form.
  file.wide_integers = wide;
  // The record is written twice: this first pass runs before begin_writing and gives the byte
  // count, the second one produces the bytes.
  dataset_write(file, set);
  const uint32_t counted = file.byte_counter();
  file.begin_writing();
  dataset_write(file, set);
  // The bytes are printed beside the count of the first pass, so the two can be compared.
  a.result_plain(expr_hex(fs->bytes().data(), fs->bytes().size()));
  a.out_int("counted", counted);
  return true;
}

bool read(GeoArgs& a) {
  uint8_t wide;
  std::vector<uint8_t> bytes;
  if (!width_arg(a, wide)) return false;
  if (a.next_is("-"))
    a.skip();
  else if (!a.hex(bytes))
    return false;
  if (!a.end()) return false;
  // With `-` the vector stays empty, and the reader works on no bytes at all.
  auto* fs = new (std::nothrow) BufferFileSystem(bytes);
  if (!fs) return false;
  CPReadFile file(fs);
  // The width must match the one used for writing and must be set before the record is read.
  file.wide_integers = wide;
  SimpleDataSet* set = dataset_read(file);
  // A null set means that the record was refused. The handler still returns true, since the error
  // code is the answer wanted.
  if (!set) {
    a.result_plain("ERR");
    a.out_int("error", file.error());
    return true;
  }
  std::vector<BcdWork> values;
  for (int32_t k = 0; k < set->count(); ++k) values.push_back(set->value(k));
  a.result_plain("cap=" + std::to_string(set->capacity) + " count=" + std::to_string(set->count()));
  // An empty set prints its capacity and count, but no `values=`.
  if (!values.empty()) a.out_vector("values", values.data(), static_cast<int>(values.size()));
  // The set returned by dataset_read belongs to this function; its values were copied out before.
  delete set;
  return true;
}

GeoCallRegister r_locate("dataset_locate", locate, "START,STEP,COUNT T (prints ok=)");
GeoCallRegister r_interpolate("dataset_interpolate", interpolate, "V;V;... INDEX FRACTION");
GeoCallRegister r_write("dataset_write", write, "narrow|wide CAP V;V;...|- (prints counted=)");
GeoCallRegister r_read("dataset_read", read, "narrow|wide HEX|- (ERR and error= when refused)");

}  // namespace
