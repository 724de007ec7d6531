/*
 * Copies selected reals out of a test's or interval's record and hands them, in a fixed order, to
 * stat_record_results. A constant table describes each recorder by field offsets, so one routine
 * serves every record type without knowing its struct. The path is id to table row, row and data
 * to layout, layout to a packed array of values. Position in that array carries the meaning,
 * because the names are not passed on; reordering a layout's fields therefore changes what is
 * recorded. The table is read-only, and the routines keep no state between calls.
 */
#include "firmware/statcalc/tests/records/test_recorders.h"

#include <cstddef>
#include <cstring>

#include "firmware/stat/record/stat_record.h"
#include "firmware/statcalc/tests/records/anova_records.h"
#include "firmware/statcalc/tests/records/chi2_records.h"
#include "firmware/statcalc/tests/records/interval_records.h"
#include "firmware/statcalc/tests/records/test_records.h"

namespace {

// Shared by the table row and by test_recorder_layout, which recognises by this code the one
// recorder whose data counts factors instead of telling Variable from List.
constexpr uint8_t kAnovaCode = 52;

// The member may be a nested one such as a.df, which is how the analysis of variance rows are
// reached. The offset is narrowed to 16 bits inside braces, so one that did not fit would be
// refused at compile time. The three macros exist for the table alone and are undefined after it.
#define F(T, name, member) \
  TestRecordField { name, offsetof(T, member), kFieldAlways }
// For a value that exists only while the layout's switch word is not 0, such as sp, which the
// two-sample t layouts record when pooled is on.
#define F_ON(T, name, member) \
  TestRecordField { name, offsetof(T, member), kFieldSwitchOn }
// For a value that is dropped when the switch word is not 0. The two-factor layout marks its five
// interaction fields this way, so it yields 18 values with flag 0 and 13 with flag 1.
#define F_OFF(T, name, member) \
  TestRecordField { name, offsetof(T, member), kFieldSwitchOff }

using Z1 = OneSampleZRecord;
using Z2 = TwoSampleZRecord;
using P1 = OnePropZRecord;
using P2 = TwoPropZRecord;
using T1 = OneSampleTRecord;
using T2 = TwoSampleTRecord;
using IZ1 = OneSampleZInterval;
using IZ2 = TwoSampleZInterval;
using IP1 = OnePropZInterval;
using IP2 = TwoPropZInterval;
using IT1 = OneSampleTInterval;
using IT2 = TwoSampleTInterval;
using A1 = AnovaOneWayRecord;
using A2 = AnovaTwoWayRecord;

// In the order of TestRecorderId. In the Variable layouts the statistics
// come from the typed fields (n from the field the List mode overwrites
// with the count found), in the List layouts from the outputs.
const TestRecorder kRecorders[kTestRecorderCount] = {
    {"onez",
     false,
     53,
     sizeof(Z1),
     {0, nullptr, 0, {F(Z1, "n", n), F(Z1, "xbar", xbar_out), F(Z1, "p", p), F(Z1, "z", z)}},
     {1, nullptr, 0, {F(Z1, "n", n_out), F(Z1, "xbar", xbar_out), F(Z1, "sx", sx_out), F(Z1, "p", p), F(Z1, "z", z)}}},
    {"twoz",
     false,
     54,
     sizeof(Z2),
     {0,
      nullptr,
      0,
      {F(Z2, "n1", n1), F(Z2, "n2", n2), F(Z2, "xbar1", xbar1_out), F(Z2, "xbar2", xbar2_out), F(Z2, "p", p),
       F(Z2, "z", z)}},
     {1,
      nullptr,
      0,
      {F(Z2, "n1", n1_out), F(Z2, "n2", n2_out), F(Z2, "xbar1", xbar1_out), F(Z2, "xbar2", xbar2_out),
       F(Z2, "sx1", sx1_out), F(Z2, "sx2", sx2_out), F(Z2, "p", p), F(Z2, "z", z)}}},
    {"oneprop",
     false,
     55,
     sizeof(P1),
     {0, nullptr, 0, {F(P1, "n", n), F(P1, "p", p), F(P1, "z", z), F(P1, "phat", phat)}},
     {0, nullptr, 0, {F(P1, "n", n), F(P1, "p", p), F(P1, "z", z), F(P1, "phat", phat)}}},
    {"twoprop",
     false,
     56,
     sizeof(P2),
     {0,
      nullptr,
      0,
      {F(P2, "n1", n1), F(P2, "n2", n2), F(P2, "p", p), F(P2, "z", z), F(P2, "phat", phat), F(P2, "phat1", phat1),
       F(P2, "phat2", phat2)}},
     {0,
      nullptr,
      0,
      {F(P2, "n1", n1), F(P2, "n2", n2), F(P2, "p", p), F(P2, "z", z), F(P2, "phat", phat), F(P2, "phat1", phat1),
       F(P2, "phat2", phat2)}}},
    {"onet",
     false,
     57,
     sizeof(T1),
     {0, nullptr, 0, {F(T1, "n", n), F(T1, "xbar", xbar), F(T1, "sx", sx), F(T1, "p", p), F(T1, "t", t)}},
     {1, nullptr, 0, {F(T1, "n", n_out), F(T1, "xbar", xbar_out), F(T1, "sx", sx_out), F(T1, "p", p), F(T1, "t", t)}}},
    {"twot",
     false,
     58,
     sizeof(T2),
     {0,
      "pooled",
      offsetof(T2, pooled),
      {F(T2, "n1", n1), F(T2, "n2", n2), F(T2, "xbar1", xbar1), F(T2, "xbar2", xbar2), F(T2, "sx1", sx1),
       F(T2, "sx2", sx2), F_ON(T2, "sp", sp), F(T2, "p", p), F(T2, "t", t), F(T2, "df", df)}},
     {1,
      "pooled",
      offsetof(T2, pooled),
      {F(T2, "n1", n1_out), F(T2, "n2", n2_out), F(T2, "xbar1", xbar1_out), F(T2, "xbar2", xbar2_out),
       F(T2, "sx1", sx1_out), F(T2, "sx2", sx2_out), F_ON(T2, "sp", sp), F(T2, "p", p), F(T2, "t", t),
       F(T2, "df", df)}}},
    {"linregt",
     false,
     59,
     sizeof(LinRegTRecord),
     {0,
      nullptr,
      0,
      {F(LinRegTRecord, "a", a), F(LinRegTRecord, "b", b), F(LinRegTRecord, "p", p), F(LinRegTRecord, "t", t),
       F(LinRegTRecord, "df", df), F(LinRegTRecord, "s", s), F(LinRegTRecord, "r", r), F(LinRegTRecord, "r2", r2)}},
     {0,
      nullptr,
      0,
      {F(LinRegTRecord, "a", a), F(LinRegTRecord, "b", b), F(LinRegTRecord, "p", p), F(LinRegTRecord, "t", t),
       F(LinRegTRecord, "df", df), F(LinRegTRecord, "s", s), F(LinRegTRecord, "r", r), F(LinRegTRecord, "r2", r2)}}},
    {"chi2",
     false,
     50,
     sizeof(Chi2TwoWayRecord),
     {0, nullptr, 0, {F(Chi2TwoWayRecord, "p", p), F(Chi2TwoWayRecord, "chi2", chi2), F(Chi2TwoWayRecord, "df", df)}},
     {0, nullptr, 0, {F(Chi2TwoWayRecord, "p", p), F(Chi2TwoWayRecord, "chi2", chi2), F(Chi2TwoWayRecord, "df", df)}}},
    {"gof",
     false,
     82,
     sizeof(Chi2GofRecord),
     {0, nullptr, 0, {F(Chi2GofRecord, "p", p), F(Chi2GofRecord, "chi2", chi2), F(Chi2GofRecord, "df", df_out)}},
     {0, nullptr, 0, {F(Chi2GofRecord, "p", p), F(Chi2GofRecord, "chi2", chi2), F(Chi2GofRecord, "df", df_out)}}},
    {"twof",
     false,
     51,
     sizeof(TwoSampleFRecord),
     {0,
      nullptr,
      0,
      {F(TwoSampleFRecord, "n1", n1), F(TwoSampleFRecord, "n2", n2), F(TwoSampleFRecord, "sx1", sx1),
       F(TwoSampleFRecord, "sx2", sx2), F(TwoSampleFRecord, "p", p), F(TwoSampleFRecord, "F", f)}},
     {1,
      nullptr,
      0,
      {F(TwoSampleFRecord, "n1", n1_out), F(TwoSampleFRecord, "n2", n2_out), F(TwoSampleFRecord, "xbar1", xbar1_out),
       F(TwoSampleFRecord, "xbar2", xbar2_out), F(TwoSampleFRecord, "sx1", sx1_out),
       F(TwoSampleFRecord, "sx2", sx2_out), F(TwoSampleFRecord, "p", p), F(TwoSampleFRecord, "F", f)}}},
    // one factor, then two factors (the larger record's size)
    {"anova",
     false,
     kAnovaCode,
     sizeof(A2),
     {1,
      nullptr,
      0,
      {F(A1, "dfA", a.df), F(A1, "SSA", a.ss), F(A1, "MSA", a.ms), F(A1, "dfE", error.df), F(A1, "SSE", error.ss),
       F(A1, "MSE", error.ms), F(A1, "F", a.f), F(A1, "p", a.p)}},
     {2,
      "flag",
      offsetof(A2, flag),
      {F(A2, "Adf", a.df), F(A2, "ASS", a.ss), F(A2, "AMS", a.ms), F(A2, "Edf", error.df), F(A2, "ESS", error.ss),
       F(A2, "EMS", error.ms), F(A2, "Bdf", b.df), F(A2, "BSS", b.ss), F(A2, "BMS", b.ms), F_OFF(A2, "ABdf", ab.df),
       F_OFF(A2, "ABSS", ab.ss), F_OFF(A2, "ABMS", ab.ms), F(A2, "AF", a.f), F(A2, "Ap", a.p), F(A2, "BF", b.f),
       F(A2, "Bp", b.p), F_OFF(A2, "ABF", ab.f), F_OFF(A2, "ABp", ab.p)}}},
    {"onez",
     true,
     61,
     sizeof(IZ1),
     {0, nullptr, 0, {F(IZ1, "n", n), F(IZ1, "xbar", xbar), F(IZ1, "Lower", lower), F(IZ1, "Upper", upper)}},
     {1,
      nullptr,
      0,
      {F(IZ1, "n", n_out), F(IZ1, "xbar", xbar_out), F(IZ1, "sx", sx_out), F(IZ1, "Lower", lower),
       F(IZ1, "Upper", upper)}}},
    {"twoz",
     true,
     62,
     sizeof(IZ2),
     {0,
      nullptr,
      0,
      {F(IZ2, "n1", n1), F(IZ2, "n2", n2), F(IZ2, "xbar1", xbar1), F(IZ2, "xbar2", xbar2), F(IZ2, "Lower", lower),
       F(IZ2, "Upper", upper)}},
     {1,
      nullptr,
      0,
      {F(IZ2, "n1", n1_out), F(IZ2, "n2", n2_out), F(IZ2, "xbar1", xbar1_out), F(IZ2, "xbar2", xbar2_out),
       F(IZ2, "sx1", sx1_out), F(IZ2, "sx2", sx2_out), F(IZ2, "Lower", lower), F(IZ2, "Upper", upper)}}},
    {"oneprop",
     true,
     63,
     sizeof(IP1),
     {0, nullptr, 0, {F(IP1, "n", n), F(IP1, "Lower", lower), F(IP1, "Upper", upper), F(IP1, "phat", phat)}},
     {0, nullptr, 0, {F(IP1, "n", n), F(IP1, "Lower", lower), F(IP1, "Upper", upper), F(IP1, "phat", phat)}}},
    {"twoprop",
     true,
     64,
     sizeof(IP2),
     {0,
      nullptr,
      0,
      {F(IP2, "n1", n1), F(IP2, "n2", n2), F(IP2, "Lower", lower), F(IP2, "Upper", upper), F(IP2, "phat1", phat1),
       F(IP2, "phat2", phat2)}},
     {0,
      nullptr,
      0,
      {F(IP2, "n1", n1), F(IP2, "n2", n2), F(IP2, "Lower", lower), F(IP2, "Upper", upper), F(IP2, "phat1", phat1),
       F(IP2, "phat2", phat2)}}},
    {"onet",
     true,
     65,
     sizeof(IT1),
     {0,
      nullptr,
      0,
      {F(IT1, "n", n), F(IT1, "xbar", xbar), F(IT1, "sx", sx), F(IT1, "Lower", lower), F(IT1, "Upper", upper)}},
     {1,
      nullptr,
      0,
      {F(IT1, "n", n_out), F(IT1, "xbar", xbar_out), F(IT1, "sx", sx_out), F(IT1, "Lower", lower),
       F(IT1, "Upper", upper)}}},
    {"twot",
     true,
     66,
     sizeof(IT2),
     {0,
      "pooled",
      offsetof(IT2, pooled),
      {F(IT2, "n1", n1), F(IT2, "n2", n2), F(IT2, "xbar1", xbar1), F(IT2, "xbar2", xbar2), F(IT2, "sx1", sx1),
       F(IT2, "sx2", sx2), F_ON(IT2, "sp", sp), F(IT2, "Lower", lower), F(IT2, "Upper", upper), F(IT2, "df", df)}},
     {1,
      "pooled",
      offsetof(IT2, pooled),
      {F(IT2, "n1", n1_out), F(IT2, "n2", n2_out), F(IT2, "xbar1", xbar1_out), F(IT2, "xbar2", xbar2_out),
       F(IT2, "sx1", sx1_out), F(IT2, "sx2", sx2_out), F_ON(IT2, "sp", sp), F(IT2, "Lower", lower),
       F(IT2, "Upper", upper), F(IT2, "df", df)}}},
};

#undef F
#undef F_ON
#undef F_OFF

// Assembles a little-endian word byte by byte, so neither the host's byte order nor the record's
// alignment matters: bytes 01 00 00 00 give 1. The record must reach at least to offset + 3.
uint32_t word_at(const uint8_t* record, uint16_t offset) {
  // Each byte is widened to unsigned before its shift; otherwise a top byte of 0x80 or more would
  // be shifted into the sign bit of an int.
  return uint32_t{record[offset]} | uint32_t{record[offset + 1]} << 8 | uint32_t{record[offset + 2]} << 16 |
         uint32_t{record[offset + 3]} << 24;
}

}  // namespace

// The id is used directly as the row index, so the table must keep the enum's order and a new
// recorder needs its enumerator, its row and the count changed together.
const TestRecorder& test_recorder(TestRecorderId id) { return kRecorders[static_cast<int>(id)]; }

// The name alone is ambiguous: "onez" is both the test with code 53 and the interval with code 61,
// and the flag decides between them. Asking for "chi2" as an interval gives null, since that name
// has a test row only. The name must not be null, because it goes straight to strcmp.
const TestRecorder* test_recorder_find(const char* name, bool interval) {
  for (const TestRecorder& row : kRecorders)
    if (row.interval == interval && std::strcmp(row.name, name) == 0) return &row;  // ascii: a recorder name
  return nullptr;
}

// The result refers into the row passed in, so it lives as long as that row.
const TestRecordLayout& test_recorder_layout(const TestRecorder& row, int data) {
  // Handled apart because one factor arrives as data 1, which the general rule below would send to
  // the second layout. Here 1 gives the one-factor fields with a1 = 1, and 2 the two-factor fields
  // with a1 = 2.
  if (row.code == kAnovaCode) return data == 2 ? row.list : row.variable;
  return data ? row.list : row.variable;
}

// The record arrives untyped, so nothing checks that it matches the id; a wrong pairing would read
// other fields' bytes as results. For the analysis of variance, data must also agree with the
// struct passed: 1 for AnovaOneWayRecord, 2 for AnovaTwoWayRecord. The one-factor layout stays
// inside the smaller struct even though the row states the larger size.
uint16_t stat_record_test(TestRecorderId id, const void* record, int data, uint16_t show_errors) {
  const TestRecorder& row = test_recorder(id);
  const TestRecordLayout& layout = test_recorder_layout(row, data);
  const auto* bytes = static_cast<const uint8_t*>(record);
  // The name is tested first because a layout without a switch has offset 0, where the record
  // keeps the caller's own word; reading that would set a2 by accident.
  const bool on = layout.switch_name && word_at(bytes, layout.switch_offset) != 0;
  // As large as the longest possible layout, so count cannot run past it; only the first count
  // entries are filled.
  BcdReal values[kTestRecordMaxFields];
  int count = 0;
  for (const TestRecordField& f : layout.fields) {
    // Unused entries of a layout are zero-initialised, so a null name marks the end. The
    // two-factor layout fills all 18 places and has no such mark; there the array's own end stops
    // the loop.
    if (!f.name) break;
    // A skipped field leaves no gap, so later values move up. In the two-sample t layouts p is at
    // index 7 with pooled on and at index 6 with it off; a2 tells the two arrangements apart.
    if ((f.when == kFieldSwitchOn && !on) || (f.when == kFieldSwitchOff && on)) continue;
    // The stored bytes are copied as they stand, with no rounding or conversion, so the record
    // must already hold its final values.
    std::memcpy(values[count++].bytes, bytes + f.offset, sizeof(BcdReal));
  }
  return stat_record_results(row.code, layout.a1, on ? 1 : 0, count, values, show_errors);
}
