#pragma once
// The caption of the transfer boxes: a file or program name cut to what the
// boxes show, its two-byte characters kept whole.
#include <climits>

// Room for 17 two-byte characters and the terminator.
constexpr int kTransferNameSize = 35;
// No limit of its own: the caption's room alone.
constexpr int kCaptionWhole = INT_MAX;

// Appends to the 0-ended caption `out` (kTransferNameSize bytes) the
// longest run of whole characters of `text` that holds at most `chars`
// characters and `bytes` bytes and fits the caption's room, and ends it. The
// text ends at its first 0: a lead byte just before it is no character and
// is left out. Returns the bytes appended.
int transfer_caption_add(char* out, const char* text, int chars = kCaptionWhole, int bytes = kCaptionWhole);
