#pragma once
// The statistics commands by code and the values last typed for them: the
// 41 command codes with their title messages, and the two records every
// command shares, "STATap" (StatParams, 312 bytes) and "STATapX"
// (StatParamsX, 196 bytes) of "@STAT". Both are plain byte layouts read and
// written through the accessors below (16-bit words little-endian, reals as
// 12-byte stored reals), so the items hold exactly these bytes.
#include <cstdint>

// ---- command codes ----------------------------------------------------------
constexpr int kStatCommandCount = 41;
struct StatCommandTitle {
  uint32_t code;
  uint32_t title;  // message number
};
// In menu order: 53-59, 50, 82, 51, 52, 61-81, 90-98.
extern const StatCommandTitle kStatCommandTitles[kStatCommandCount];
// The title message of a command code (linear search), or 0 for a code
// without a command (60, 83-89 and anything outside 50-98).
uint32_t stat_command_title(uint32_t code);

// ---- StatParams ("STATap") -----------------------------------------------
constexpr uint32_t kStatParamsSize = 312;
constexpr uint32_t kStatParamsXSize = 196;
constexpr char kStatParamsFolder[] = "@STAT";
constexpr char kStatParamsItem[] = "STATap";
constexpr char kStatParamsXItem[] = "STATapX";

struct StatParams {
  uint8_t bytes[kStatParamsSize];
};
struct StatParamsX {
  uint8_t bytes[kStatParamsXSize];
};
static_assert(sizeof(StatParams) == 312, "STATap is 312 bytes");
static_assert(sizeof(StatParamsX) == 196, "STATapX is 196 bytes");

// Byte offsets of the signed 16-bit settings of StatParams.
enum StatSetting : int {
  STAT_CODE = 0,       // command code of the run in progress
  STAT_GRAPH_OK = 2,   // 1 while a graph of the current values is valid
  STAT_DATA = 4,       // 1 List, 0 Variable
  STAT_ALT = 6,        // 0 not equal, 1 less, -1 greater
  STAT_ROWS = 8,       // rows of the form shown
  STAT_POOLED = 10,    // 1 On, 0 Off
  STAT_DEP_LIST = 12,  // ANOVA Dependnt
  STAT_LIST1 = 14,     // List, List(1), XList, L.List
  STAT_LIST2 = 16,     // List(2), YList, U.List
  STAT_FACTOR_A = 18,
  STAT_FACTOR_B = 20,
  STAT_FREQ1 = 22,  // 0: every frequency 1
  STAT_FREQ2 = 24,
  STAT_OBS_MAT = 26,  // 1-26: Mat A..Mat Z
  STAT_EXP_MAT = 28,
  STAT_HOW_MANY = 30,  // ANOVA factors, 1 or 2
  STAT_TAIL = 32,      // -1 Left, 1 Right, 0 Central
  STAT_SAVE_RES = 34,  // list number, 0 None
};

// The 23 value slots of StatParams, at byte 36 + 12 * slot.
enum StatSlot : int {
  SLOT_MU,
  SLOT_MU0,
  SLOT_P0,
  SLOT_SIGMA,
  SLOT_SIGMA2,
  SLOT_XBAR,
  SLOT_XBAR2,
  SLOT_N,
  SLOT_N2,
  SLOT_X,
  SLOT_X2,
  SLOT_SPARE,
  SLOT_SX,
  SLOT_SX2,
  SLOT_P,
  SLOT_CLEVEL,
  SLOT_LOWER,
  SLOT_UPPER,
  SLOT_AREA,
  SLOT_DF,
  SLOT_NDF,
  SLOT_DDF,
  SLOT_NUMTRIAL,
  kStatSlotCount
};
constexpr uint32_t kStatSlotsAt = 36;

// Byte offsets of StatParamsX: 16-bit list numbers and colour, three reals,
// and the 32-bit word that every write sets to 32.
enum StatSettingX : int {
  STATX_OBS_LIST = 0,    // chi-square GOF Observed
  STATX_EXP_LIST = 2,    // Expected
  STATX_CNTRB_LIST = 4,  // CNTRB
  STATX_COLOR = 6,       // graph colour 0-7 (low byte)
};
constexpr uint32_t kStatXHyperN = 48, kStatXHyperM = 60, kStatXLambda = 72, kStatXWord = 192;
constexpr uint32_t kStatXWordValue = 32;

int16_t stat_get(const StatParams* p, StatSetting s);
void stat_set(StatParams* p, StatSetting s, int16_t v);
int16_t stat_get_x(const StatParamsX* x, StatSettingX s);
void stat_set_x(StatParamsX* x, StatSettingX s, int16_t v);
inline uint8_t* stat_slot(StatParams* p, int slot) { return p->bytes + kStatSlotsAt + 12 * slot; }
inline const uint8_t* stat_slot(const StatParams* p, int slot) { return p->bytes + kStatSlotsAt + 12 * slot; }

// ---- the items ---------------------------------------------------------------
// Copies "STATap" into p and "STATapX" into x; an item is taken only when
// its size is exactly the record's and its value slots hold numbers (no
// list or matrix reference), else the record is left untouched. Both are
// tried; 4 when either is missing, of another size or damaged.
int stat_params_read(StatParams* p, StatParamsX* x);
// Overwrites "STATap" with p, or creates it in "@STAT"; an item of another
// size is replaced. 0, or 4 when the write or the creation failed.
int stat_params_write(const StatParams* p);
// stat_params_write of p, then (x not null) x's word at 192 set to 32 and
// "STATapX" written the same way. 4 when either failed.
int stat_params_write_all(const StatParams* p, StatParamsX* x);
// Every default except code and graph_ok.
void stat_params_defaults(StatParams* p);
// stat_params_defaults of p, then every default of x.
void stat_params_defaults_all(StatParams* p, StatParamsX* x);
