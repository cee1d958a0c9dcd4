#include "fixture.h"

namespace fleeton::testing {
namespace {

TEST_F(FleetonTest, StartsWithWelcomeAndMenus) {
  EXPECT_EQ(plat::frontWindow(), kWinWelcome);
  EXPECT_EQ(plat::test::menuBar().front(), kMenuApp);
}

}  // namespace
}  // namespace fleeton::testing
