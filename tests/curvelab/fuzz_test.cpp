// The saved-work reader on the kept seed files and on random and damaged records, for a fixed
// budget: the libFuzzer target's checks, run by every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/curvelab/savedwork_fuzz.h"

namespace {

std::vector<uint8_t> seed(const std::string& name) {
  std::ifstream in(std::string(CURVELAB_FUZZ_CORPUS) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool accepted(const std::vector<uint8_t>& file) {
  const bool old = file.size() >= 2048;
  records::Record r{};
  std::copy_n(file.begin() + (old ? 1024 : 0), 1024, r.begin());
  return curvelab::checkSavedWork(r, old);
}

// The kept seeds are what they say they are: work the program opens, and damaged files.
TEST(SavedWorkSeeds, OpenOrAreRefusedAsNamed) {
  for (const auto& entry : std::filesystem::directory_iterator(CURVELAB_FUZZ_CORPUS)) {
    const std::string name = entry.path().filename().string();
    const std::vector<uint8_t> file = seed(name);
    ASSERT_GE(file.size(), 1024u) << name;
    EXPECT_EQ(accepted(file), name.find("bad") == std::string::npos && name.find("unordered") == std::string::npos)
        << name;
  }
}

// Seeds with a few bytes changed, mostly in the words and number texts, and wholly random ones.
TEST(SavedWorkSeeds, SurviveDamage) {
  std::mt19937 gen(1414);
  std::vector<std::vector<uint8_t>> seeds;
  for (const auto& entry : std::filesystem::directory_iterator(CURVELAB_FUZZ_CORPUS))
    seeds.push_back(seed(entry.path().filename().string()));
  ASSERT_FALSE(seeds.empty());
  for (int i = 0; i < 6000; ++i) {
    std::vector<uint8_t> file = seeds[gen() % seeds.size()];
    const std::size_t base = file.size() >= 2048 ? 1024 : 0;
    if (gen() % 8 == 0) {
      for (std::size_t k = base; k < file.size(); ++k) file[k] = static_cast<uint8_t>(gen());
    } else {
      const int changes = 1 + static_cast<int>(gen() % 6);
      for (int c = 0; c < changes; ++c) {
        const std::size_t at = base + (gen() % 4 != 0 ? gen() % 200 : gen() % 1024);
        file[at] = gen() % 2 ? static_cast<uint8_t>(gen() % 12) : static_cast<uint8_t>(gen());
      }
    }
    curvetest::feedSavedWork(file.data(), file.size());
  }
}

}  // namespace
