// Test names for parameterised cases, the same in every build.
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testsupport {

// Names a case by the description in its `name`: its words run together, each after the first
// with a capital, anything but letters and digits left out ("Edit > Undo is button 5" gives
// "EditUndoIsButton5", "p gives pi" "pGivesPi"): the first letter keeps its case, so that
// cases told apart by it keep their own names.
struct NameFromDescription {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    std::string out;
    bool wordStart = false;
    for (const char ch : std::string(info.param.name)) {
      const auto c = static_cast<unsigned char>(ch);
      if (ch == '\'') continue;   // "window's" is one word
      if (std::isalnum(c) == 0) {
        wordStart = true;
        continue;
      }
      out += static_cast<char>(wordStart && !out.empty() ? std::toupper(c) : c);
      wordStart = false;
    }
    return out;
  }
};

}  // namespace testsupport
