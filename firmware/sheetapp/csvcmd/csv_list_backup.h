#pragma once
// The backups around a list load (list file 9 holds them) and the room
// check before it.
#include <cstdint>

#include "firmware/sheet/csv/csv.h"

// Rows of a scanned column: the last line with a field in it.
uint32_t csv_column_rows(const CsvScan& scan, uint32_t column);
// false (box 4 shown) when main memory cannot hold the backups of the lists
// as they are and the lists of the scanned file.
bool csv_lists_room(const CsvScan& scan);
// Lists 1-26 of the current file and their companions copied to list file
// 9; false (box 4 shown, the copies made so far deleted) when one fails.
bool csv_lists_backup();
// The lists of the current file as the backups hold them.
void csv_lists_restore();
void csv_lists_drop_backups();
