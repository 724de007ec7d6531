// The random generator's state lives outside the heap: a fresh core keeps
// drawing where the last one stopped, and the port's pad entry sets only the pad.
#include "pycore_fixture.h"
#include <gtest/gtest.h>

namespace {

std::string draws(const char* script) {
  PycoreFixture core;
  EXPECT_TRUE(core.ok());
  PycoreRun r = core.run(script);
  EXPECT_EQ(r.rc, 0) << r.err;
  return r.out;
}

TEST(PycoreRandomState, SurvivesARestartOfTheCore) {
  std::string seeded = draws("import random\nrandom.seed(99)\nprint(random.getrandbits(32))\n");
  std::string next = draws("import random\nprint(random.getrandbits(32))\n");
  std::string again = draws("import random\nrandom.seed(99)\nprint(random.getrandbits(32), random.getrandbits(32))\n");
  EXPECT_EQ(again, seeded.substr(0, seeded.size() - 1) + " " + next);
}

TEST(PycoreRandomState, PadEntryKeepsTheRestOfTheState) {
  // seed(a) resets n, d and dat; setting the pad alone after a seed(0) must
  // therefore match seed(4660), whose pad is 4660
  std::string want = draws("import random\nrandom.seed(4660)\nprint(random.random())\n");
  draws("import random\nrandom.seed(0)\n");
  pycore_random_set_pad(4660);
  EXPECT_EQ(draws("import random\nprint(random.random())\n"), want);
}

}  // namespace
