// Test programs of the numbers and the calculation functions run without the
// firmware's start: the numbers reach the modules above them (Trn, Sum, the
// normal distribution, the unit switch) once their upper services are filled.
#include <gtest/gtest.h>

#include "firmware/calc/calc_number_services.h"

namespace {
class NumberServices : public ::testing::Environment {
 public:
  void SetUp() override { calc_install_number_services(); }
};
::testing::Environment* const g_number_services = ::testing::AddGlobalTestEnvironment(new NumberServices);
}  // namespace
