#pragma once
// The box a text transfer (CSV files, program texts) draws its progress in:
// the transfer's file name over a progress bar. The progress meter of the
// text files reports to it.
#include <cstdint>

#include "firmware/dialogs/progress/transfer_caption.h"

// The name the box shows: the file being read or written, 0-terminated,
// written by transfer_caption_add.
extern char g_transfer_name[kTransferNameSize];

// Draws `current` of `total`; a total of 0 closes the box.
void progress_transfer_box(uint32_t current, uint32_t total);
