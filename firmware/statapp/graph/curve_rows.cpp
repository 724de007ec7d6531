// The eighteen commands with a graph and where their curve's pieces lie.
#include <cstddef>

#include "firmware/statapp/graph/stat_curve_rows.h"
#include "firmware/statcalc/dist/dist_params.h"
#include "firmware/statcalc/tests/records/anova_records.h"
#include "firmware/statcalc/tests/records/chi2_records.h"
#include "firmware/statcalc/tests/records/test_records.h"

namespace {
// Offsets are kept in one byte, and the cast would silently wrap a larger one: 260 would become 4.
// A field named here must therefore lie below 256 and not at the offset equal to `kStatNoField`.
#define AT(T, f) static_cast<uint8_t>(offsetof(T, f))
constexpr uint8_t kNo = kStatNoField;
// Shading bits that `stat_curve_entry` ORs into the entry's type. They count only for rows without
// an alternative field; otherwise `stat_curve_region` replaces them.
constexpr uint8_t kBetween = 0x20, kRight = 0x10;

using Z1 = OneSampleZRecord;
using Z2 = TwoSampleZRecord;
using P1 = OnePropZRecord;
using P2 = TwoPropZRecord;
using T1 = OneSampleTRecord;
using T2 = TwoSampleTRecord;
using F2 = TwoSampleFRecord;
using C2 = Chi2TwoWayRecord;
using G = Chi2GofRecord;
using N = NormParams;
using T = TParams;
using C = ChiParams;
using F = FParams;

// Each row gives code, graph number, curve, lower and upper bound, parameters, their places for
// list data, whether these are sample sizes, alternative, region and the value for P. With sizes
// true each parameter is lowered by one: a 1-Sample tTest with n = 10 draws 9 degrees of freedom.
// Row 58 stores its degrees of freedom directly, so it must stay false. ANOVA can leave its
// offsets empty because `stat_curve_entry` returns before reading them. Density rows name x as
// both bounds; Normal C.D uses standardised bounds on the standard normal curve.
constexpr StatCurveRow kRows[] = {
    {53,
     SGN_ONE_SAMPLE_Z,
     CURVE_STD_NORMAL,
     AT(Z1, z),
     AT(Z1, z),
     {kNo, kNo},
     {kNo, kNo},
     false,
     AT(Z1, cond),
     0,
     AT(Z1, p)},
    {54,
     SGN_TWO_SAMPLE_Z,
     CURVE_STD_NORMAL,
     AT(Z2, z),
     AT(Z2, z),
     {kNo, kNo},
     {kNo, kNo},
     false,
     AT(Z2, cond),
     0,
     AT(Z2, p)},
    {55,
     SGN_ONE_PROP_Z,
     CURVE_STD_NORMAL,
     AT(P1, z),
     AT(P1, z),
     {kNo, kNo},
     {kNo, kNo},
     false,
     AT(P1, cond),
     0,
     AT(P1, p)},
    {56,
     SGN_TWO_PROP_Z,
     CURVE_STD_NORMAL,
     AT(P2, z),
     AT(P2, z),
     {kNo, kNo},
     {kNo, kNo},
     false,
     AT(P2, cond),
     0,
     AT(P2, p)},
    {57,
     SGN_ONE_SAMPLE_T,
     CURVE_T,
     AT(T1, t),
     AT(T1, t),
     {AT(T1, n), kNo},
     {AT(T1, n_out), kNo},
     true,
     AT(T1, cond),
     0,
     AT(T1, p)},
    {58,
     SGN_TWO_SAMPLE_T,
     CURVE_T,
     AT(T2, t),
     AT(T2, t),
     {AT(T2, df), kNo},
     {kNo, kNo},
     false,
     AT(T2, cond),
     0,
     AT(T2, p)},
    {50,
     SGN_CHI2_TEST,
     CURVE_CHI2,
     AT(C2, chi2),
     AT(C2, chi2),
     {AT(C2, df), kNo},
     {kNo, kNo},
     false,
     kNo,
     kRight,
     AT(C2, p)},
    {51,
     SGN_TWO_SAMPLE_F,
     CURVE_F,
     AT(F2, f),
     AT(F2, f),
     {AT(F2, n1), AT(F2, n2)},
     {AT(F2, n1_out), AT(F2, n2_out)},
     true,
     AT(F2, cond),
     0,
     AT(F2, p)},
    {52, SGN_ANOVA, CURVE_STD_NORMAL, kNo, kNo, {kNo, kNo}, {kNo, kNo}, false, kNo, 0, kNo},
    {67,
     SGN_NORMAL_PD,
     CURVE_NORMAL,
     AT(N, x),
     AT(N, x),
     {AT(N, sigma), AT(N, mu)},
     {kNo, kNo},
     false,
     kNo,
     kBetween,
     AT(N, density)},
    {70, SGN_T_PD, CURVE_T, AT(T, x), AT(T, x), {AT(T, df), kNo}, {kNo, kNo}, false, kNo, kBetween, AT(T, density)},
    {72,
     SGN_CHI2_PD,
     CURVE_CHI2,
     AT(C, x),
     AT(C, x),
     {AT(C, df), kNo},
     {kNo, kNo},
     false,
     kNo,
     kBetween,
     AT(C, density)},
    {74,
     SGN_F_PD,
     CURVE_F,
     AT(F, x),
     AT(F, x),
     {AT(F, n_df), AT(F, d_df)},
     {kNo, kNo},
     false,
     kNo,
     kBetween,
     AT(F, density)},
    {68,
     SGN_NORMAL_CD,
     CURVE_STD_NORMAL,
     AT(N, z_low),
     AT(N, z_up),
     {kNo, kNo},
     {kNo, kNo},
     false,
     kNo,
     kBetween,
     AT(N, p)},
    {71, SGN_T_CD, CURVE_T, AT(T, lower), AT(T, upper), {AT(T, df), kNo}, {kNo, kNo}, false, kNo, kBetween, AT(T, p)},
    {73,
     SGN_CHI2_CD,
     CURVE_CHI2,
     AT(C, lower),
     AT(C, upper),
     {AT(C, df), kNo},
     {kNo, kNo},
     false,
     kNo,
     kBetween,
     AT(C, p)},
    {75,
     SGN_F_CD,
     CURVE_F,
     AT(F, lower),
     AT(F, upper),
     {AT(F, n_df), AT(F, d_df)},
     {kNo, kNo},
     false,
     kNo,
     kBetween,
     AT(F, p)},
    {82,
     SGN_CHI2_GOF,
     CURVE_CHI2,
     AT(G, chi2),
     AT(G, chi2),
     {AT(G, df_out), kNo},
     {kNo, kNo},
     false,
     kNo,
     kRight,
     AT(G, p)},
};
}  // namespace

// Rows are searched by code, so their order is free, but a repeated code would hide the later row.
// The pointer is to constant data and is never freed.
const StatCurveRow* stat_curve_row(uint32_t code) {
  for (const StatCurveRow& r : kRows)
    if (r.code == code) return &r;
  // Null marks a command without a graph; `stat_dgraph_command` then returns 0 before it takes any
  // heap block.
  return nullptr;
}

// Unlike `stat_curve_row`, this has an answer for every code: 52 gives `SGN_ANOVA`, while 69 has
// no row and gives `SGN_NONE`.
int stat_graph_number(uint32_t code) {
  const StatCurveRow* r = stat_curve_row(code);
  return r ? static_cast<int>(r->number) : static_cast<int>(SGN_NONE);
}
