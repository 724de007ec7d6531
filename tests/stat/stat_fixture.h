#pragma once
// A formatted main memory and both statistics records at their defaults.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "firmware/kernel/setup_record.h"
#include "firmware/stat/params/stat_params.h"
#include "firmware/stat/record/stat_record_services.h"
#include "firmware/storage/lists/lists.h"
#include "firmware/storage/vars/vars.h"
#include "host/core/heap.h"

class StatTest : public testing::Test {
 protected:
  void SetUp() override {
    host_heap_free_all();
    ASSERT_EQ(var_reset_all(), 0);
    stat_params_defaults_all(&p, &x);
  }
  StatParams p = {};
  StatParamsX x = {};
};

// The same with the current list file 1, no residual list, exact forms off,
// and the codes the stores report collected in place of the error box.
class StatReportTest : public StatTest {
 protected:
  void SetUp() override {
    StatTest::SetUp();
    g_setup_record[SETUP_LIST_FILE] = 1;
    g_setup_record[SETUP_EXACT_RESULTS] = 0;
    g_setup_record[SETUP_RESID_LIST] = 0;
    saved_ = stat_record_services;
    stat_record_services = {record, nullptr};
    reported().clear();
  }
  void TearDown() override { stat_record_services = saved_; }
  static std::vector<uint32_t>& reported() {
    static std::vector<uint32_t> codes;
    return codes;
  }

 private:
  static int record(uint32_t code) {
    reported().push_back(code);
    return 0;
  }
  StatRecordServices saved_ = {};
};
