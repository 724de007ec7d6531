#pragma once
// The curves of the statistics graphs: the graph number of each command
// with a graph, the one-entry table of functions to draw that a DRAW hands
// to the graph engine (evaluator, parameters, shading bounds and region),
// the five density evaluators the engine calls for every pixel column, the
// other bound of a two-tailed F test with its F quantile, and the plot of
// the two-way ANOVA cell means. Firmware thread only.
#include <cstdint>

#include "firmware/graph/eval/graph_func_table.h"
#include "firmware/graph/screen/graph_screen.h"
#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"

// The graph of a command, 1 to 18; 0 for a command without one.
enum StatGraphNumber : int {
  SGN_NONE = 0,
  SGN_ONE_SAMPLE_Z = 1,
  SGN_TWO_SAMPLE_Z = 2,
  SGN_ONE_PROP_Z = 3,
  SGN_TWO_PROP_Z = 4,
  SGN_ONE_SAMPLE_T = 5,
  SGN_TWO_SAMPLE_T = 6,
  SGN_CHI2_TEST = 7,
  SGN_TWO_SAMPLE_F = 8,
  SGN_ANOVA = 9,
  SGN_NORMAL_PD = 10,
  SGN_T_PD = 11,
  SGN_CHI2_PD = 12,
  SGN_F_PD = 13,
  SGN_NORMAL_CD = 14,
  SGN_T_CD = 15,
  SGN_CHI2_CD = 16,
  SGN_F_CD = 17,
  SGN_CHI2_GOF = 18,
};
int stat_graph_number(uint32_t code);
inline bool stat_graph_is_test(int number) { return number <= SGN_TWO_SAMPLE_F || number == SGN_CHI2_GOF; }

// ---- evaluators -------------------------------------------------------------------
// The curves in the order of the evaluator table.
enum StatCurveKind : int { CURVE_STD_NORMAL, CURVE_T, CURVE_CHI2, CURVE_F, CURVE_NORMAL, kStatCurveKinds };
// The graph engine's built-in evaluator signature.
using StatCurveEval = void (*)(const BcdReal* x, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry* entry);
extern const StatCurveEval kStatCurveEvaluators[kStatCurveKinds];
// The graph engine's built-in index of a curve (the standard normal is the
// engine's own; the start-up list puts the others into its slots).
uint32_t stat_curve_builtin(int kind);

// A curve's parameters: t ν, C; chi-square k, C; F d1, d2, C; normal σ, μ.
struct StatCurveParams {
  BcdReal v[3];
};
// What the curve entry points at, in one firmware-heap block: the shading
// bounds first (the engine's integral shading reads them there through the
// entry's rows handle), then the parameters (the evaluators read them
// through its reserved handle, which names the same block).
struct StatCurveData {
  BcdReal bounds[2];
  StatCurveParams params;
};

// The evaluators: density at x into result, or an error value (an
// undefined column). Each reads its parameters through the first entry of
// the screen's table.
void stat_curve_t(const BcdReal* x, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry* entry);
void stat_curve_chi2(const BcdReal* x, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry* entry);
void stat_curve_f(const BcdReal* x, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry* entry);
void stat_curve_normal(const BcdReal* x, CalcValue* result, GraphScreen* screen, GraphFuncTableEntry* entry);
// C of a curve, computed once a graph: into value 2 (t, chi-square) or 3 (F).
void stat_curve_t_const(StatCurveParams* p);
void stat_curve_chi2_const(StatCurveParams* p);
void stat_curve_f_const(StatCurveParams* p);
// The curve's value at x through the screen's first entry (its evaluator).
BcdReal stat_curve_value(GraphScreen* screen, const BcdReal& x);

// ---- the F quantile ----------------------------------------------------------------
// One record for the whole search: degrees of freedom, the upper-tail
// probability, the normal quantile (or, for the series, the probability Q)
// and the result x (for the series, its input u).
struct StatFQuantile {
  BcdReal d1, d2, alpha, zq, x;
};
// x with P(F(d1, d2) > x) = alpha: 0 or an error code.
uint16_t stat_inv_f_upper(StatFQuantile* q);
// Above 30 degrees of freedom: the cube-root normal approximation.
uint16_t stat_inv_f_paulson(StatFQuantile* q);
// zq = the upper-tail normal quantile of alpha by the probit polynomial.
uint16_t stat_norm_quantile_poly(StatFQuantile* q);
// zq = P(F > x) for whole degrees of freedom, from u = d2 / (d2 + d1 x) in x.
uint16_t stat_f_prob_series(StatFQuantile* q);
// The quantile pair at p/2 and 1 - p/2 of F(n1 - 1, n2 - 1), smaller first.
uint16_t stat_f_two_tail_bounds(const BcdReal& n1, const BcdReal& n2, const BcdReal& p, BcdReal pair[2]);

// ---- the entry -----------------------------------------------------------------------
// Type words of the entry.
constexpr uint32_t kStatCurveType = 0x1000 | 0x100 | 0x40;
constexpr uint32_t kStatMeansType = 0x1100;
constexpr uint8_t kStatCurveStyle = 2;
// Where a two-tailed 2-Sample FTest keeps its bounds, after its outputs.
constexpr uint32_t kStatFBoundsAt = 168, kStatFRecordSize = 192;
// Exit codes of a refused curve.
constexpr int kStatCurveRefused = -11, kStatCurveFailed = -2;

// Fills entry 0 of the table (and data) for the command's result; mode 34
// computes the F bounds and the ANOVA means, 35 takes them as they are.
// data: the Data setting of the tests (0 Variable). 0, or an exit code
// after the error was shown.
int stat_curve_entry(uint32_t code, uint8_t* record, int data, int mode, GraphFuncTableEntry* table,
                     StatCurveData* curve);
// The alternative's region (1 left, -1 right, 0 both tails); false for an
// unknown alternative. Two-sided bounds -|s|, |s| for region 0x30.
bool stat_curve_region(int32_t alt, uint32_t* region);
void stat_curve_two_sided(BcdReal bounds[2]);

// ---- drawing ----------------------------------------------------------------------------
// Every entry until the end mark: the means plot for number 9, the
// function plotter for the others. 0 or an error code.
int stat_dgraph_plot(GraphScreen* screen);
// Lines between the cell means of each level of B across the levels of A,
// with marks: 0, or 1 after a break.
int stat_dgraph_plot_means(GraphScreen* screen, int index, int colour);
// The cell mean M(i, j) of the answer matrix and the level lengths a, b.
bool stat_anova_cell(uint32_t i, uint32_t j, BcdReal* out);
uint32_t stat_anova_levels_a();
uint32_t stat_anova_levels_b();
