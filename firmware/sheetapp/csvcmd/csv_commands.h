#pragma once
// The CSV commands of the list editor and the MATRIX list: choosing the
// file and its name, the CSV settings screen, the memory check and backups
// around a list load, and the boxes that report the outcome. The transfer
// itself is the CSV module's (firmware/sheet/csv). Firmware thread only.
#include <cstdint>

#include "firmware/dialogs/progress/transfer_caption.h"
#include "firmware/sheet/csv/csv.h"
#include "firmware/storage/fls/fls.h"

// The settings choice: 1 comma and '.', 2 semicolon and '.', 4 semicolon
// and ','. Process-wide; starts at 1.
extern int g_csv_choice;
constexpr int kCsvChoiceComma = 1, kCsvChoiceSemicolon = 2, kCsvChoiceDecimalComma = 4;
enum CsvChoiceKey : int { CSV_PICK_COMMA, CSV_PICK_SEMICOLON, CSV_PICK_PERIOD, CSV_PICK_DECIMAL_COMMA };
// The choice after picking `pick`; -1 when the pick clashes with the other
// setting (the comma would be both separator and decimal symbol).
int csv_choice_after(int choice, int pick);

enum CsvSaveKind : int { CSV_SAVE_LISTS = 1, CSV_SAVE_MATRIX = 2 };
// The file a save writes: 0 with the path in `path` (kStoragePathLimit
// units), nonzero when the user cancelled or a box was shown. `id` is the
// list file, or the matrix 1-26 (27 the answer matrix).
int csv_save_choose_file(int id, StorageUnit* path, int kind);
// SAVE-AS of the list editor: the lists of the current list file.
void ledit_save_csv();
// The SET screen.
void csv_settings_screen();
// LOAD LIST (28) from list `current` on, or LOAD FILE (29) into the whole
// list file; 0 when loaded.
int ledit_load_csv(int32_t current, int list_file, int code);

// One entry of the MATRIX list: index 1-26 (Mat A-Mat Z), 27 the answer
// matrix, and its dimensions (0 x 0 without an item).
struct CsvMatrixEntry {
  int index;
  uint32_t rows, columns;
};
// The load of a CSV file into the entry's matrix: 0 loaded (the dimensions
// in the entry); otherwise a box was shown and the matrix is as it was.
int csv_load_matrix(CsvMatrixEntry* entry);

// The boxes.
void csv_report_result(int result);
void csv_show_complete();
void csv_show_scan_error(const CsvScan* scan);
// 2 when no file of the path can be opened; else the overwrite question's
// answer: 1 overwrite, 0 keep.
int csv_check_existing(StoragePath path);
// The transfer caption of a path: its file name, and for a name of more
// than 17 characters its first 12, "~" and the extension (at most 4
// characters from the last one-byte "."), characters whole. `name` holds
// kTransferNameSize bytes.
void csv_shorten_name(char* name, StoragePath path);
// 1 for the matrix store codes 0-2; the memory codes show box 4; 0.
int csv_check_matrix_result(int code);
