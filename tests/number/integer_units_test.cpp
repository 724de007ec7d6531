// GCD, LCM, MOD_Exp, the unsigned 32-bit conversions and unit conversion,
// through bcdtool lines; the unit table is checked code by code against the
// catalog's list of units and factors.
#include <cstdio>

#include "firmware/number/units/units.h"
#include "tests/number/num_test_util.h"

// Checks the integer routines and the unit conversions by sending text lines to bcdtool and
// comparing whole replies. The tables pin the limits and error codes at their edges. The last test
// instead walks the unit codes: it compares the library's factors, texts and categories with two
// hand-written tables, kUnitCases and the ranges in category_of_range, so a changed unit has to be
// changed here as well.
TEST(number_integer, GcdAndLcm) {
  // GCD drops the sign and takes operands up to 9999999999. LCM refuses negatives, and a result of
  // eleven digits answers 75: 100000 * 100001 is 10000100000, while 99999 * 100000 still fits. The
  // large pair has GCD 24828274, so the answer is 794504768 * 11 = 8739552448, though the plain
  // product has 18 digits. A zero first operand answers 0 even beside 2.5, which otherwise gives
  // 64.
  const NumCase cases[] = {
      {"num_gcd 12 -18", "0 6"},
      {"num_gcd 0 7", "0 7"},
      {"num_gcd 10000000000 5", "16 ERR16"},
      {"num_gcd 5 -10000000000", "16 ERR16"},
      {"num_gcd 2.5 5", "64 ERR64"},
      {"num_gcd 9999999999 3", "0 3"},
      {"num_gcd x:F00000000000000000001100 5", "17 ERR17"},
      {"num_lcm 4 6", "0 12"},
      {"num_lcm 0 5", "0 0"},
      {"num_lcm 0 2.5", "0 0"},
      {"num_lcm -4 6", "16 ERR16"},
      {"num_lcm 4 -6", "16 ERR16"},
      {"num_lcm 100000 100001", "75 ERR75"},
      {"num_lcm 99999 100000", "0 9999900000"},
      // a product of 10^15 or more would be rounded before the division
      {"num_lcm 273111014 794504768", "0 8739552448"},
      {"num_lcm 2.5 5", "64 ERR64"},
      {"num_lcm 4 x:F00000000000000000001100", "17 ERR17"},
  };
  expect_num_cases(cases);
}

TEST(number_integer, ModExp) {
  // The result is never negative: -2 cubed is -8, which is 2 modulo 5. Modulus 1 gives 0 even for
  // exponent 0, and 0 to the power 0 is refused. The largest exponent taken here is 1000000:
  // powers of 3 repeat every 6 steps modulo 7, 1000000 leaves 4, and 81 modulo 7 is 4.
  const NumCase cases[] = {
      {"num_mod_exp 2 10 1000", "0 24"},
      {"num_mod_exp -2 3 5", "0 2"},
      {"num_mod_exp 10 5 10", "0 0"},
      {"num_mod_exp 5 0 1", "0 0"},
      {"num_mod_exp 5 0 7", "0 1"},
      {"num_mod_exp 0 0 7", "16 ERR16"},
      {"num_mod_exp 3 1000001 7", "16 ERR16"},
      {"num_mod_exp 3 1000000 7", "0 4"},
      {"num_mod_exp 123456 2 999999", "16 ERR16"},
      {"num_mod_exp 2.5 2 7", "64 ERR64"},
      {"num_mod_exp 2 -1 7", "16 ERR16"},
      {"num_mod_exp 2 3 0", "16 ERR16"},
      {"num_mod_exp 2 3 -7", "16 ERR16"},
      {"num_mod_exp 10000000000 1 7", "16 ERR16"},
      {"num_mod_exp 2 1 10000000000", "16 ERR16"},
      {"num_mod_exp 1/2 1 7", "64 ERR64"},
      {"num_mod_exp 2 x:F00000000000000000001100 7", "17 ERR17"},
  };
  expect_num_cases(cases);
}

TEST(number_integer, Uint32) {
  // Fractions are cut, not rounded, so 3.7 and 7/2 both give 3. The sign is judged before the cut:
  // -0.5 is refused with 3 and doesn't become 0. The values around 2147483648 catch a conversion
  // that passes through a signed 32-bit integer.
  const NumCase cases[] = {
      {"num_work_to_uint32 4294967295", "0 4294967295"},
      {"num_work_to_uint32 2147483648", "0 2147483648"},
      {"num_work_to_uint32 2147483647", "0 2147483647"},
      {"num_work_to_uint32 3.7", "0 3"},
      {"num_work_to_uint32 0", "0 0"},
      {"num_work_to_uint32 4294967296", "3"},
      {"num_work_to_uint32 -1", "3"},
      {"num_work_to_uint32 -0.5", "3"},
      {"num_work_to_uint32 1E20", "3"},
      {"num_work_to_uint32 7/2", "0 3"},
      {"num_work_from_uint32 4294967295", "0 4294967295"},
      {"num_work_from_uint32 2147483648", "0 2147483648"},
      {"num_work_from_uint32 0", "0 0"},
  };
  expect_num_cases(cases);
}

TEST(number_units, Conversions) {
  // The arguments are value, source unit, target unit. Ordinary units go through their factors: 1
  // [in] to [cm] is 2.54E-2 / 1E-2 = 2.54. Temperatures go through kelvin, since they need an
  // offset: 491.67 [Rankine] is 273.15 K, hence 0 [Centigrade]. Equal units or different
  // categories answer 48, and a code without a factor answers 8. The same 8 comes when unit_factor
  // is asked with a category that isn't the unit's own.
  const NumCase cases[] = {
      {"unit_convert 1 B7 B3", "2.54E0"},
      {"unit_convert 1 B8 B7", "12"},
      {"unit_convert 1 CC CB", "2.77777777777778E-1"},
      {"unit_convert 100 0C 0E", "212"},
      {"unit_convert 32 0E 0C", "0"},
      {"unit_convert 0 0D 0C", "-2.7315E2"},
      {"unit_convert 491.67 0F 0C", "0"},
      {"unit_convert 1 0F 0D", "5.55555555555556E-1"},
      {"unit_convert 1 B4 B4", "ERR48"},
      {"unit_convert 1 B4 12", "ERR48"},
      {"unit_convert 1 B1 B4", "ERR8"},
      {"unit_convert 1 B4 B1", "ERR8"},
      {"unit_convert 1 30 31", "ERR8"},
      {"unit_convert 1/2 12 11", "500"},
      {"unit_convert x:F00000000000000000001100 B4 B3", "ERR17"},
      {"unit_to_kelvin 0 B4", "8 ERR8"},
      {"unit_from_kelvin 0 0C", "0 -2.7315E2"},
      {"unit_factor B4 5", "8 ERR8"},
      {"unit_factor B4 2", "8 ERR8"},
      {"unit_factor B4 12", "8 ERR8"},
  };
  expect_num_cases(cases);
}

// The category ranges of the unit codes, written out apart from the table.
static int category_of_range(int c) {
  // Both ends belong to the range, so a single code such as 0xE3 has lo equal to hi.
  struct Range {
    int lo, hi, category;
  };
  // The ranges don't overlap, so their order has no effect. Category 1 needs three of them because
  // 0xE3 belongs to category 7 and 0xC0 to 0xDF to others.
  static const Range kRanges[] = {
      {0x00, 0x0B, 4}, {0x0C, 0x0F, 5}, {0x10, 0x19, 7}, {0x1A, 0x20, 10}, {0x21, 0x2A, 9},
      {0x2B, 0x2F, 8}, {0xB0, 0xBF, 1}, {0xC0, 0xCA, 2}, {0xCB, 0xCF, 6},  {0xD0, 0xDF, 3},
      {0xE0, 0xE2, 1}, {0xE3, 0xE3, 7}, {0xE4, 0xEA, 1}, {0xEB, 0xEF, 11}, {0xF0, 0xFF, 10},
  };
  for (const Range& r : kRanges)
    if (c >= r.lo && c <= r.hi) return r.category;
  // Reached for 0x30 to 0xAF and for values outside a byte; 0 stands for no category.
  return 0;
}

// One expected row of the unit table. The factor turns one unit into the unit of its category
// whose factor is 1, so 1 [ft] is 3.048E-1 [m].
struct UnitCase {
  // Also the index into has_factor, so it has to stay within 0 to 255.
  int code;
  // Compared exactly, brackets included.
  const char* text;
  int category;
  // Kept as text in the very form the tool prints, since strings are compared and not values: 1852
  // is written whole, but 1609.344 as 1.609344E3.
  const char* factor;
};

// Every unit with a factor: code, token text, category, factor.
static const UnitCase kUnitCases[] = {
      {0xB0, "[fm]", 1, "1E-15"},
      {0xB2, "[mm]", 1, "1E-3"},
      {0xB3, "[cm]", 1, "1E-2"},
      {0xB4, "[m]", 1, "1"},
      {0xB5, "[km]", 1, "1000"},
      {0xB6, "[Mil]", 1, "2.54E-5"},
      {0xB7, "[in]", 1, "2.54E-2"},
      {0xB8, "[ft]", 1, "3.048E-1"},
      {0xB9, "[yd]", 1, "9.144E-1"},
      {0xBA, "[fath]", 1, "1.828804E0"},
      {0xBB, "[rd]", 1, "5.02921E0"},
      {0xBD, "[mile]", 1, "1.609344E3"},
      {0xBF, "[n_mile]", 1, "1852"},
      {0xE2, "[microm]", 1, "1E-6"},
      {0xE4, "[Ang]", 1, "1E-10"},
      {0xE8, "[AstU]", 1, "149597900000"},
      {0xE9, "[l.y.]", 1, "9.46073E15"},
      {0xEA, "[pc]", 1, "3.085678E16"},
      {0xC0, "[acre]", 2, "4.046873E3"},
      {0xC2, "[ha]", 2, "10000"},
      {0xC3, "[cm^2]", 2, "1E-4"},
      {0xC4, "[m^2]", 2, "1"},
      {0xC5, "[km^2]", 2, "1000000"},
      {0xC7, "[in^2]", 2, "6.4516E-4"},
      {0xC8, "[ft^2]", 2, "9.290304E-2"},
      {0xC9, "[yd^2]", 2, "8.361274E-1"},
      {0xCA, "[mile^2]", 2, "2589988"},
      {0xD0, "[mL]", 3, "1E-6"},
      {0xD1, "[Lit]", 3, "1E-3"},
      {0xD2, "[tsp]", 3, "4.928922E-6"},
      {0xD3, "[cm^3]", 3, "1E-6"},
      {0xD4, "[m^3]", 3, "1"},
      {0xD5, "[tbsp]", 3, "1.478676E-5"},
      {0xD7, "[in^3]", 3, "1.638706E-5"},
      {0xD8, "[ft^3]", 3, "2.831685E-2"},
      {0xD9, "[fl_oz(UK)]", 3, "2.841306E-5"},
      {0xDA, "[fl_oz(US)]", 3, "2.957353E-5"},
      {0xDB, "[cup]", 3, "2.365882E-4"},
      {0xDC, "[pt]", 3, "4.731765E-4"},
      {0xDD, "[qt]", 3, "9.463529E-4"},
      {0xDE, "[gal(US)]", 3, "3.785412E-3"},
      {0xDF, "[gal(UK)]", 3, "4.54609E-3"},
      {0x01, "[ns]", 4, "1E-9"},
      {0x02, "[micros]", 4, "1E-6"},
      {0x03, "[ms]", 4, "1E-3"},
      {0x04, "[s]", 4, "1"},
      {0x05, "[min]", 4, "60"},
      {0x06, "[h]", 4, "3600"},
      {0x07, "[day]", 4, "86400"},
      {0x08, "[week]", 4, "604800"},
      {0x09, "[yr]", 4, "31536000"},
      {0x0A, "[s-yr]", 4, "31558150"},
      {0x0B, "[t-yr]", 4, "31556930"},
      {0xCB, "[m/s]", 6, "1"},
      {0xCC, "[km/h]", 6, "2.77777777777778E-1"},
      {0xCD, "[ft/s]", 6, "3.048E-1"},
      {0xCE, "[mile/h]", 6, "4.4704E-1"},
      {0xCF, "[knot]", 6, "5.144444E-1"},
      {0x10, "[u]", 7, "1.660538782E-27"},
      {0x11, "[g]", 7, "1E-3"},
      {0x12, "[kg]", 7, "1"},
      {0x13, "[lb]", 7, "4.535924E-1"},
      {0x14, "[oz]", 7, "2.834952E-2"},
      {0x15, "[slug]", 7, "1.45939E1"},
      {0x16, "[ton(short)]", 7, "9.071847E2"},
      {0x17, "[ton(long)]", 7, "1.016047E3"},
      {0x19, "[mton]", 7, "1000"},
      {0xE3, "[mg]", 7, "1E-6"},
      {0x2B, "[dyne]", 8, "1E-5"},
      {0x2C, "[New]", 8, "1"},
      {0x2D, "[kgf]", 8, "9.80665E0"},
      {0x2E, "[lbf]", 8, "4.448222E0"},
      {0x2F, "[tonf]", 8, "8.896443E3"},
      {0x21, "[Pa]", 9, "1"},
      {0x22, "[kPa]", 9, "1000"},
      {0x23, "[bar]", 9, "100000"},
      {0x24, "[mmH2O]", 9, "9.80665E0"},
      {0x25, "[mmHg]", 9, "1.333224E2"},
      {0x26, "[inH2O]", 9, "2.490889E2"},
      {0x27, "[inHg]", 9, "3.386389E3"},
      {0x28, "[lbf/in^2]", 9, "6.894757E3"},
      {0x29, "[kgf/cm^2]", 9, "9.80665E4"},
      {0x2A, "[atm]", 9, "101325"},
      {0x1A, "[l-atm]", 10, "1.01325E2"},
      {0x1B, "[ftlbf]", 10, "1.355818E0"},
      {0x1C, "[calIT]", 10, "4.1868E0"},
      {0x1D, "[calth]", 10, "4.184E0"},
      {0x1E, "[Btu]", 10, "1.055056E3"},
      {0x1F, "[kWh]", 10, "3600000"},
      {0x20, "[kgfm]", 10, "9.80665E0"},
      {0xF0, "[eV]", 10, "1.602176E-19"},
      {0xF1, "[erg]", 10, "1E-7"},
      {0xF2, "[Jou]", 10, "1"},
      {0xF3, "[cal15]", 10, "4.1858E0"},
      {0xF4, "[kcal15]", 10, "4.1858E3"},
      {0xF5, "[kcalth]", 10, "4184"},
      {0xFB, "[kcalIT]", 10, "4.1868E3"},
      {0xEB, "[ftlbf/s]", 11, "1.355818E0"},
      {0xEC, "[calth/s]", 11, "4.184E0"},
      {0xED, "[hp]", 11, "7.456999E2"},
      {0xEE, "[Btu/min]", 11, "1.75842666666667E1"},
      {0xEF, "[Wat]", 11, "1"},
};

// Works in two passes: the listed units first, then a sweep over the 256 byte values that expects
// an error for those with a category but no listed factor.
TEST(number_units, TableCodeByCode) {
  // Filled by the first loop and read by the second, so the loops can't change places.
  bool has_factor[256] = {};
  for (const UnitCase& u : kUnitCases) {
    has_factor[u.code] = true;
    char line[64];
    // The tool reads the code as two hex digits and the category as decimal: [min] becomes
    // "unit_factor 05 4".
    std::snprintf(line, sizeof line, "unit_factor %02X %d", u.code, u.category);
    EXPECT_EQ(num_tool(line), std::string("0 ") + u.factor) << line;
    // A missing text ends the whole test here, so the sweep doesn't run on a half-filled
    // has_factor.
    ASSERT_NE(unit_text(static_cast<uint8_t>(u.code)), nullptr) << u.code;
    EXPECT_STREQ(unit_text(static_cast<uint8_t>(u.code)), u.text);
  }
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(unit_category(static_cast<uint8_t>(c)), category_of_range(c)) << c;
    // Codes without a category have no category number to ask with. The temperature codes 0x0C to
    // 0x0F do go on, since they have a category but no row in kUnitCases.
    if (has_factor[c] || category_of_range(c) == 0) continue;
    char line[64];
    std::snprintf(line, sizeof line, "unit_factor %02X %d", c, category_of_range(c));
    // The category asked for is the right one, so the 8 comes from the missing factor, as for
    // 0xB1.
    EXPECT_EQ(num_tool(line), "8 ERR8") << line;
  }
  // Temperature units have no row above, so the first loop doesn't reach their texts; the first
  // and last of the four are checked here.
  EXPECT_STREQ(unit_text(0x0C), "[Centigrade]");
  EXPECT_STREQ(unit_text(0x0F), "[Rankine]");
}
