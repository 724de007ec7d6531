#pragma once
// Between the pack's front (notr_pack.cpp) and its document-file writer.
#include <cstdint>

#include "firmware/storage/notrpack/pack_block.h"

struct PackPlan {
  PackFolderList list;
  uint32_t total = 0;         // T (the file header counted in mode 0x4000)
  uint32_t state_length = 0;  // S
  uint32_t regions = 0;       // R
};

// Writes the document file of a planned pack whose size passed.
uint32_t pack_document_save(StoragePath target, StoragePath previous, uint32_t heap, const PackPlan& plan);
// Writes the pack header and the state records of `mode` at the start of
// the work buffer; returns their length 16 + S.
uint32_t pack_header_and_state(uint32_t mode, const PackPlan& plan, uint16_t version);
