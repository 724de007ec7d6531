// Test programs of storage run without the firmware's start: the boxes,
// popups and graphing's items that storage reaches through its hooks are put
// in place as the start-up list puts them.
#include <gtest/gtest.h>

#include "firmware/dialogs/dialogs_install.h"
#include "firmware/graph/glue/storage_graph_slots.h"

namespace {
class StorageServices : public ::testing::Environment {
 public:
  void SetUp() override {
    dialogs_install();
    graph_install_storage_services();
  }
};
::testing::Environment* const g_storage_services = ::testing::AddGlobalTestEnvironment(new StorageServices);
}  // namespace
