#pragma once
// The data options that the statistical graph scenes share: `--list
// N=V,V,...` (list N of the current list file from decimal values) and
// `--slot S=DRAW,TYPE,X,Y,F` (the first five words of graph record S of
// "G_CND").
#include <cstdint>
#include <string>
#include <vector>

#include "firmware/number/stored/bcd_real.h"

struct ProbeListData {
  uint8_t number;
  std::vector<BcdReal> values;
};
struct ProbeSlotData {
  int slot;
  uint16_t words[5];  // draw, type, XList, YList, Frequency
};

// A whole decimal number within lo..hi.
bool probe_whole(const std::string& text, long lo, long hi, long* out);
// N=V,V,...: list 1..26 and at most 999 values.
bool probe_parse_list(const std::string& text, ProbeListData* out);
// S=DRAW,TYPE,X,Y,F for slots 0..4.
bool probe_parse_slot(const std::string& text, ProbeSlotData* out);
// `--list` or `--slot` with its value into the lists or slots: 1 taken, -1
// a bad value, 0 another option.
int probe_take_data_option(const std::string& option, const std::string& value, std::vector<ProbeListData>* lists,
                           std::vector<ProbeSlotData>* slots);
// The lists stored (each made anew); false when one could not be.
bool probe_store_lists(const std::vector<ProbeListData>& lists);
// The slot words laid over "G_CND" as stored (or its default records).
bool probe_store_slots(const std::vector<ProbeSlotData>& slots);
