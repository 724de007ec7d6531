// Test programs that link the whole firmware get every module's install
// before their first test, as the firmware's start gives it to the firmware.
#include <gtest/gtest.h>

#include "firmware/boot/install_list.h"

namespace {
class InstallModules : public ::testing::Environment {
 public:
  void SetUp() override { kern_install_modules(); }
};
::testing::Environment* const g_install_modules = ::testing::AddGlobalTestEnvironment(new InstallModules);
}  // namespace
