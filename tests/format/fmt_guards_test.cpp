// Every formatter leaves the exponent globals and the SETUP record as it
// found them, apart from DisplayState (bytes 61-65).
#include "firmware/format/conversions/fmt_conversions.h"
#include "firmware/format/fields/fmt_fields.h"
#include "firmware/format/result/fmt_result.h"
#include "firmware/number/value/value_ops.h"
#include "tests/format/fmt_fixture.h"

namespace {
using Call = void (*)(const CalcValue*, char*);
// Sends a set of values through a table of formatters under several number formats and complex
// forms, looking for side effects and not at the text written. The settings are stored first and a
// snapshot of the record is taken; after a call the globals and the record are compared with what
// they were. The kind and form live at namespace scope because the table's lambdas must capture
// nothing to convert to plain function pointers.
int g_kind = kFmtKindNone;
uint8_t g_form = 0;
// A failure prints the index into this table, counted from 0.
const Call kCalls[] = {
    [](const CalcValue* v, char* o) { fmt_value_result(&g_kind, v, o); },
    [](const CalcValue* v, char* o) { fmt_value_result_2d(v, &g_kind, o, &g_form); },
    [](const CalcValue* v, char* o) { fmt_value_default(v, o); },
    [](const CalcValue* v, char* o) { fmt_value_real_text(v, &g_kind, o, &g_form); },
    [](const CalcValue* v, char* o) { fmt_value_cell(v, &g_kind, o, 2); },
    [](const CalcValue* v, char* o) { fmt_shift_value(v, o, 1); },
    [](const CalcValue* v, char* o) { fmt_value_plain(v, o, 0); },
    [](const CalcValue* v, char* o) { fmt_value_6(v, o); },
    [](const CalcValue* v, char* o) { fmt_value_6_frac(v, o); },
    [](const CalcValue* v, char* o) { fmt_value_13(v, o); },
    [](const CalcValue* v, char* o) { fmt_value_14(v, o); },
    [](const CalcValue* v, char* o) { fmt_value_14_frac(v, o); },
    [](const CalcValue* v, char* o) { fmt_value_geometry(v, o); },
    [](const CalcValue* v, char* o) { fmt_value_geometry_polar(v, o); },
    [](const CalcValue* v, char* o) { val_to_text(v, o); },
};

TEST_F(FmtTest, GlobalsAndSettingsSurviveEveryFormatter) {
  const char* values[] = {"12345", "-0.5", "1E-20", "2,-3", "0.333333333333333"};
  for (uint8_t format : {0x00, 0x10, 0x23, 0x35, 0x80, 0x40}) {
    for (uint8_t complex_form : {0, 2}) {
      g_setup_record[43] = format;
      g_setup_record[42] = complex_form;
      g_setup_record[96] = 1;
      uint8_t before[kSetupSize];
      std::memcpy(before, g_setup_record, kSetupSize);
      for (const char* text : values) {
        CalcValue v = fmt_value(text);
        for (size_t i = 0; i < std::size(kCalls); ++i) {
          // Differs from the fixture's 0, so a formatter that resets the style instead of
          // restoring it is caught. Set again before each call, so one failure does not carry over
          // to the next formatter.
          ExpStyle = 2;
          NormExpForm = 1;
          kCalls[i](&v, out_);
          EXPECT_EQ(2, ExpStyle) << "call " << i << " " << text;
          EXPECT_EQ(1, NormExpForm) << "call " << i << " " << text;
          // DisplayState may change, so its five bytes are put back before the comparison, which
          // also gives the next call the same starting state.
          std::memcpy(g_setup_record + 61, before + 61, 5);
          for (uint32_t b = 0; b < kSetupSize; ++b)
            EXPECT_EQ(before[b], g_setup_record[b]) << "byte " << b << " call " << i << " " << text;
        }
      }
    }
  }
}
}  // namespace
