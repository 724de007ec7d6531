#pragma once
// The readouts at the bottom of the graph area: the trace point's values
// and slopes by readout kind, the equation of a tangent or normal line and
// the cursor loop's coordinates; the bottom band they overwrite, saved and
// restored. Medium font, black with a white offset, on text lines 7 (work y
// 150) and 8 (y 174), at x 0 or 192.
#include <cstddef>
#include <cstdint>

#include "firmware/graph/trace/trace_record.h"
#include "firmware/number/stored/bcd_real.h"

// Clears the band and draws the texts of the record's kind. `t_flag` 1
// shows T beside the coordinates of kinds 3 and 7.
void gscr_show_trace_value(GscrTraceRecord* trace, int t_flag);
// The values without the derivative lines, then (with the derivative flag)
// the line's equation from its slope and intercept at (0, 150).
void gscr_show_line_equation(GscrTraceRecord* trace, int t_flag, const BcdReal line[2]);
// The equation's text: "Y=mX+b", "Y=b" for a zero slope, "X=b" for an
// error slope (a vertical line). `out` holds kLineEquationSize bytes: two
// formatted fields and the letters around them.
constexpr size_t kLineEquationSize = 2 * 128 + 8;
void gscr_line_equation_text(const BcdReal& slope, const BcdReal& intercept, char* out);
// "X=" and "Y=" at (0, 174) and (192, 174).
void gscr_show_coords(const BcdReal* x, const BcdReal* y);

// The bottom 24 rows of the screen: packed to 3-bit colour codes (4,608
// bytes) unless a background picture or Picture Plot needs
// the pixels as they stand (18,432 bytes). The buffer holds 18,432 bytes.
constexpr uint32_t kGscrBandBytes = 18432, kGscrBandPacked = 4608;
void gscr_save_area(uint8_t* buffer);
void gscr_restore_area(const uint8_t* buffer);
// Whether the band is saved packed now.
bool gscr_band_packed();
