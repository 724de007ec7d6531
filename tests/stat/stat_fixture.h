#pragma once
// A formatted main memory and both statistics records at their defaults.
#include <gtest/gtest.h>

#include "firmware/stat/params/stat_params.h"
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
