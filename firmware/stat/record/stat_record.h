#pragma once
// The statistics result record: the list "STATV0" of folder "main", whose
// elements are the results of the last statistics computation and whose
// header bytes 0-7 are {command code, 0, a1, a2, 0, 0, 0, 0} (a1 and a2 the
// layout tags: the Data setting, the factor count of the analysis of
// variance, the Pooled setting...). One record at a time; every recording
// replaces it. Firmware thread only.
#include <cstdint>

#include "firmware/number/stored/bcd_real.h"

// Code 95 never opens the error box: it goes to the examination guard.
constexpr uint16_t kStatRecordExamCode = 95;

// Stores count values under the header {code, 0, a1, a2}: 0, or the code of
// the first error value among them (nothing stored) or 4 when "STATV0" cannot
// be written. On any error "STATV0" and "STATV1" are deleted and, with
// show_errors set, the code is reported. count below 1 does nothing.
uint16_t stat_record_results(uint8_t code, uint8_t a1, uint8_t a2, int count, const BcdReal* values,
                             uint16_t show_errors);
// One value: *value, or in list mode the last element of "0LIST0" (where the
// list loops leave their results); then stat_record_results(code, 0, 0, 1).
uint16_t stat_record_one(uint8_t code, uint16_t list_mode, const BcdReal* value, uint16_t show_errors);
// The last element of a result list {file code, number} into out: 0, or the
// reader's code (77 when the list is absent or empty).
uint16_t stat_record_last_of(uint8_t file, uint8_t number, BcdReal* out);
// Reports a recording error the way the statistics screens do (error box;
// code 95 through the examination guard). Nothing when show_errors is 0.
uint16_t stat_record_report(uint16_t code, uint16_t show_errors);
