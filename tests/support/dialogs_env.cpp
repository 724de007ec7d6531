// Test programs of the modules below the dialogs (storage) get the boxes and
// popups the firmware's start puts into their hooks.
#include <gtest/gtest.h>

#include "firmware/dialogs/dialogs_install.h"

namespace {
class InstallDialogs : public ::testing::Environment {
 public:
  void SetUp() override { dialogs_install(); }
};
::testing::Environment* const g_install_dialogs = ::testing::AddGlobalTestEnvironment(new InstallDialogs);
}  // namespace
