#pragma once
// The built-in evaluator: every record the simulator produces during an
// evaluation run comes back here (loop-back). It checks the record, compares
// answers, status data and screens with the running script's expected
// captures, writes the replayed captures and the result lines, and steps the
// runner on. UI thread only.
#include <cstddef>
#include <cstdint>

class KeyLogPlayer;

// 2 or 3: the run has ended (the view closes); 1: wait for the next record;
// 0: the record was dropped (no run prepared).
int loopback_receive(size_t length, const uint8_t* record, KeyLogPlayer& runner);

// The full length of the record whose head is `record` (`held` bytes):
// 0 when the head is too short to tell, SIZE_MAX when its length field is
// not exactly four (type 13: five) hexadecimal digits.
size_t loopback_record_length(const uint8_t* record, size_t held, size_t* data_length);

// The checksum of `count` bytes from record byte 1 against the two digits at
// `position`.
bool loopback_checksum_ok(const uint8_t* record, size_t count, size_t position);

void loopback_key_pressed(const uint8_t* record, KeyLogPlayer& runner);
void loopback_key_read(const uint8_t* record, KeyLogPlayer& runner);
