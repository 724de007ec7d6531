#pragma once
// The result recorders of the tests and intervals: each copies the results
// of its record into the statistics result record "STATV0" (through
// stat_record_results) under its command code and layout tags. One table:
// per recorder the code, how a1 and a2 are formed, and the fields in
// element order for the Variable and the List layout. Firmware thread only.
#include <cstdint>

enum class TestRecorderId : uint8_t {
  kOneSampleZ,
  kTwoSampleZ,
  kOnePropZ,
  kTwoPropZ,
  kOneSampleT,
  kTwoSampleT,
  kLinRegT,
  kChi2TwoWay,
  kChi2Gof,
  kTwoSampleF,
  kAnova,  // data: the number of factors (1 or 2)
  kOneSampleZInterval,
  kTwoSampleZInterval,
  kOnePropZInterval,
  kTwoPropZInterval,
  kOneSampleTInterval,
  kTwoSampleTInterval,
};
constexpr int kTestRecorderCount = 17;

// A record field as the recorders read it: its name (as the probe spells
// the outputs), its offset, and whether it is a 32-bit word.
struct TestRecordField {
  const char* name;
  uint16_t offset;
  uint8_t when;  // kAlways, or recorded only with the layout's switch on/off
};
constexpr uint8_t kFieldAlways = 0, kFieldSwitchOn = 1, kFieldSwitchOff = 2;

constexpr int kTestRecordMaxFields = 18;
// One layout: its fields in element order, the tags, and the 32-bit switch
// word (Pooled, the one-observation flag) some fields depend on.
struct TestRecordLayout {
  uint8_t a1;
  const char* switch_name;  // null: no switch; a2 = 1 when it is not 0
  uint16_t switch_offset;
  TestRecordField fields[kTestRecordMaxFields];  // up to the first unnamed
};

struct TestRecorder {
  const char* name;  // the probe's name of the test or interval
  bool interval;
  uint8_t code;
  uint32_t record_size;             // bytes the recorder may read
  TestRecordLayout variable, list;  // data 0, and data not 0
};

// The recorder row of an id, and of a probe name (null when none).
const TestRecorder& test_recorder(TestRecorderId id);
const TestRecorder* test_recorder_find(const char* name, bool interval);
// The layout that data selects (Variable 0, List otherwise; for the
// analysis of variance the number of factors, 2 the second layout).
const TestRecordLayout& test_recorder_layout(const TestRecorder& row, int data);

// Records the results of `record` (the recorder's record type) under the
// layout that data selects: 0 or the code of stat_record_results, reported
// when show_errors is set.
uint16_t stat_record_test(TestRecorderId id, const void* record, int data, uint16_t show_errors);
