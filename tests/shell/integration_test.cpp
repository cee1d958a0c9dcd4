// The shell's seams with the program wired as main wires it.
#include "equation/state.h"
#include "tests/shell/fixture.h"
#include "tests/support/plimkit.h"

using shelltest::ShellTest;

namespace {

std::string g_qsAtStart;
int16_t g_partAtStart = 0;

class Installed : public ShellTest {
 protected:
  void SetUp() override {
    resetWithArea(800, 600);
    testsupport::startPlimkit(dataHome);
  }
  testsupport::TempDir dataHome;
};

TEST_F(Installed, ThePracticeLineStartsWithItsEquationAndAMenuChoiceRestoresThePlayMode) {
  // The student chooses Matchplot > Lines while the practice line waits for input: the wait's
  // idle work is where the test steps in.
  g_qsAtStart.clear();
  shell::services().CHECKCURSOR = [] {
    if (!g_qsAtStart.empty()) return;
    g_qsAtStart = equation::state().QS;
    g_partAtStart = shell::state().ZPART;
    plat::test::chooseMenu(4, 5);
  };
  plat::test::chooseMenu(3, 2);
  ASSERT_TRUE(runUntilStarved());
  plat::test::chooseMenu(4, 1);
  ASSERT_TRUE(runUntilStarved(shelltest::continueWaiting));
  EXPECT_EQ(g_qsAtStart, "X^2+(Y-3)^2=16");
  EXPECT_EQ(g_partAtStart, 5);
  EXPECT_EQ(S().WINDOWNUM, 2);
  EXPECT_EQ(S().ZPART, 3);
  EXPECT_EQ(equation::state().QS, "");
  EXPECT_EQ(S().WINDOWINFO[1].ZPART, 3);
  EXPECT_EQ(S().WINDOWINFO[1].ZTRACE, -1);
}

}  // namespace
