// The separator and decimal-mark settings of CSV files.
#include "firmware/sheet/csv/csv.h"

// Keeps the one shared settings object: its mask decides which bytes end a field, its decimal mark
// serves both parsing and writing.
CsvSettings g_csv_settings;

bool csv_settings_choose(int combination) {
  static const CsvSettings kChoices[] = {
      {kCsvMaskComma, ',', '.'},
      {kCsvMaskSemicolon, ';', '.'},
      {kCsvMaskSemicolon, ';', ','},
  };
  // A refused number leaves the settings as they were; 3 takes index 2, semicolon with decimal
  // comma.
  if (combination < 1 || combination > 3) return false;
  g_csv_settings = kChoices[combination - 1];
  return true;
}

// Goes by the mask alone, so several separators can be accepted at once.
int csv_is_separator(uint8_t byte) {
  const uint32_t mask = g_csv_settings.separator_mask;
  switch (byte) {
    case ',':
      return (mask & kCsvMaskComma) != 0;
    case ';':
      return (mask & kCsvMaskSemicolon) != 0;
    case ' ':
      return (mask & kCsvMaskBlank) != 0;
    case '\t':
      return (mask & kCsvMaskTab) != 0;
    default:
      return 0;
  }
}
