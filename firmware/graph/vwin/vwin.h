#pragma once
// The view windows "VWIN" and "VWINR" (the right-hand screen) of "main":
// eleven stored reals Xmin, Xmax, Xscl, Xdot, Ymin, Ymax, Yscl, Tmin, Tmax,
// Tpitch and the pixel width of the half-width graph; the zoom factors
// "FACTOR" (Xfact, Yfact); the snapshots "PREVWIN" and "ORIGVWIN" of
// "@APLWORK". Results are 0 or an error code (4 "Memory ERROR", 16 "Out of
// Domain", 28 "Range ERROR").
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"
#include "firmware/number/value/calc_value.h"
#include "firmware/storage/graphcond/graph_services.h"

constexpr int kVwinPresetInitial = 304;
constexpr int kVwinPresetTrig = 305;
constexpr int kVwinValues = 11;
constexpr uint32_t kVwinFactorSize = 24;

// 0, or 4 when "VWIN" (resp. "VWINR") is missing or of another size.
int vwin_read(uint8_t* record);
int vwin_read_right(uint8_t* record);
// 0 after writing (the item made when missing), 4 on failure.
int vwin_write(const uint8_t* record);
int vwin_write_right(const uint8_t* record);
// Fills values 0-6, 3 and 10 of a record from a preset (304 INITIAL, 305
// TRIG by the angle unit); the T values stay.
void vwin_load_preset(uint8_t* record, int code);
// Values 7-9 from the T range of the angle unit (SETUP byte 19). The kept
// form has the shorter digits that graph memories and the stat-graph
// conditions have always stored.
void vwin_load_t_range(uint8_t* record, bool kept_digits);
// A whole record: the INITIAL preset with the angle unit's T range.
void vwin_make_initial(uint8_t* record, bool kept_digits);
// Deletes "PREVWIN" of "@APLWORK".
void vwin_discard_previous();
// Value `index` (0..10) of "VWIN" (which nonzero) or "VWINR" into out (12
// bytes); a missing window is first made from INITIAL with the T range of
// the angle unit. `item` names the window and is kept for the callers that
// pass it; `which` decides.
int vwin_read_value(const char* item, uint8_t* out, int index, int which);
int vwin_write_value(const char* item, const uint8_t* value, int index, int which);
// 0, or 16 unless -1e98 < value < 1e98 (value: 12 bytes of a real; an error
// value gives 16). The CalcValue form also refuses complex values.
int vwin_check_value(const uint8_t* value);
int vwin_check_calc_value(const CalcValue* value);
// The evaluator's store of one V-Window variable, with the window's rules.
int vwin_store_checked(int index, const char* item, int which, const uint8_t* value);
// Sets values 7-9 from the angle unit's T range, writes "VWIN" (which
// nonzero) or "VWINR" and then discards "PREVWIN".
int vwin_store_with_t_range(uint8_t* record, int which);
int vwin_reset_initial(int which);
int vwin_load_std(int which);
// screen 0 single, 1 beside a table, 2 graph+graph ("VWINR"); adjust 0 X to
// the Y scale, 1 Y to the X scale.
int vwin_square(int screen, int adjust, int source);

// Zoom factors: Xfact (which 0) or Yfact.
void vwin_zoom_factor_read(int which, CalcValue* value);
int vwin_zoom_factor_write(const uint8_t* value, int which);
int vwin_zoom_factor_reset();

// Snapshots.
int vwin_save_previous(int right);
// The window that PREVWIN takes (the right screen's when it has one and
// `right`), read before a zoom changes it: 0 or the memory error; then stored.
int vwin_read_for_previous(int right, uint8_t* record);
int vwin_store_previous(const uint8_t* record);
int vwin_read_previous(uint8_t* record);
int vwin_save_original();
int vwin_read_original(uint8_t* record);

// The whole-window check of the zoom commands (0 or its code).
int vwin_check_range(const uint8_t* record);
// Rounds a real to n + 1 significant digits (n + 1 in 1..15): 0, or 1 when
// the result is an error value.
int vwin_round_real(const BcdReal* value, BcdReal* result, int n);
