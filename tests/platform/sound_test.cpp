// Sound: requests are recorded; files are decoded; a missing file or a machine without audio
// plays nothing and fails nothing. What a request costs is measured in bench/sound_bench.cpp.
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QApplication>
#include <QMediaDevices>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/services.h"
#include "platform/sound_internal.h"
#include "platform/testdriver.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

// An AIFF file of 16-bit samples, written by hand so the reader is checked against the format
// and not against our own generator.
std::string aiff(int rate, int channels, const std::vector<int16_t>& samples) {
  auto be16 = [](std::string& s, unsigned v) { s += char(v >> 8); s += char(v & 0xFF); };
  auto be32 = [&](std::string& s, uint32_t v) { be16(s, v >> 16); be16(s, v & 0xFFFF); };
  std::string comm;
  be16(comm, static_cast<unsigned>(channels));
  be32(comm, static_cast<uint32_t>(samples.size() / static_cast<std::size_t>(channels)));
  be16(comm, 16);
  int e = 0;
  while ((2 << e) <= rate) ++e;                 // 80-bit extended sample rate
  be16(comm, static_cast<unsigned>(16383 + e));
  const uint64_t mant = static_cast<uint64_t>(rate) << (63 - e);
  be32(comm, static_cast<uint32_t>(mant >> 32));
  be32(comm, static_cast<uint32_t>(mant));
  std::string ssnd;
  be32(ssnd, 0);
  be32(ssnd, 0);
  for (int16_t v : samples) be16(ssnd, static_cast<uint16_t>(v));
  std::string body = "AIFF";
  body += "COMM";
  be32(body, static_cast<uint32_t>(comm.size()));
  body += comm;
  body += "SSND";
  be32(body, static_cast<uint32_t>(ssnd.size()));
  body += ssnd;
  std::string file = "FORM";
  be32(file, static_cast<uint32_t>(body.size()));
  return file + body;
}

class Sound : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset();
    std::string tmpl = (fs::temp_directory_path() / "plimsound.XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    detail::setSoundDir(dir_.string());
    detail::setSoundEnabled(true);  // the driver starts tests silent
  }
  void TearDown() override {
    detail::drainSounds();
    fs::remove_all(dir_);
  }
  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  fs::path dir_;
};

TEST_F(Sound, MissingSoundPlaysNothingAndShowsNothing) {
  const int before = detail::soundsStarted();
  const auto windows = QApplication::topLevelWidgets().size();
  playSound("sound7.aiff");
  playSound("soundAbsorber.aiff");
  detail::drainSounds();
  EXPECT_EQ(detail::soundsStarted(), before);
  EXPECT_EQ(test::soundRequests(), (std::vector<std::string>{"sound7.aiff", "soundAbsorber.aiff"}));
  QApplication::processEvents();
  EXPECT_TRUE(test::alertsShown().empty());
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
}

TEST_F(Sound, EveryRequestIsRecordedInOrder) {
  put("a.aiff", aiff(8000, 1, std::vector<int16_t>(800, 1000)));
  detail::setSoundEnabled(false);
  playSound("a.aiff");
  detail::setSoundEnabled(true);
  playSound("b.aiff");
  playSound("../a.aiff");                       // never a path outside the sounds folder
  playSound("a.aiff");
  EXPECT_EQ(detail::soundLog(), (std::vector<std::string>{"a.aiff", "b.aiff", "../a.aiff", "a.aiff"}));
}

TEST_F(Sound, AiffWrittenByTheTestIsDecoded) {
  std::vector<int16_t> stereo;
  for (int i = 0; i < 400; ++i) {
    stereo.push_back(static_cast<int16_t>(i * 50 - 10000));
    stereo.push_back(static_cast<int16_t>(-i));
  }
  put("tone.aiff", aiff(11025, 2, stereo));
  const auto d = detail::decodeSound((dir_ / "tone.aiff").string());
  ASSERT_TRUE(d.valid());
  EXPECT_EQ(d.sampleRate, 11025);
  EXPECT_EQ(d.channels, 2);
  EXPECT_EQ(d.samples, stereo);

  put("broken.aiff", "FORM\0\0\0\4AIFF and then nothing sensible");
  EXPECT_FALSE(detail::decodeSound((dir_ / "broken.aiff").string()).valid());
  EXPECT_FALSE(detail::decodeSound((dir_ / "missing.aiff").string()).valid());

  // Played for real where there is an audio device; counted as nothing where there is none.
  const int before = detail::soundsStarted();
  playSound("tone.aiff");
  detail::drainSounds();
  const bool device = !QMediaDevices::defaultAudioOutput().isNull();
  EXPECT_EQ(detail::soundsStarted(), before + (device ? 1 : 0));
}

// For a device that takes another format: rate and channels change, the wave does not.
TEST(SoundConversion, ResamplesAndMapsChannels) {
  detail::DecodedSound mono{1000, 1, {0, 16384, -16384, 8192}};
  const auto up = detail::resampleSound(mono, 2000, 2);
  ASSERT_EQ(up.size(), 16u);
  const float expect[] = {0.0f, 0.25f, 0.5f, 0.0f, -0.5f, -0.125f, 0.25f, 0.25f};
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(up[2 * i], expect[i]) << i;
    EXPECT_FLOAT_EQ(up[2 * i + 1], expect[i]) << i;
  }
  detail::DecodedSound stereo{2000, 2, {16384, 0, -16384, -16384, 8192, 8192, 0, 0}};
  const auto down = detail::resampleSound(stereo, 1000, 1);
  ASSERT_EQ(down.size(), 2u);
  EXPECT_FLOAT_EQ(down[0], 0.25f);
  EXPECT_FLOAT_EQ(down[1], 0.25f);
  EXPECT_TRUE(detail::resampleSound(detail::DecodedSound{}, 44100, 2).empty());
}

// The shipped hit sounds: readable, short, and rising in pitch with the order of the hit.
TEST(ShippedSounds, ReadableShortAndRising) {
  const fs::path dir = fs::path(PLIM_DATA_DIR) / "sounds";
  double lastCrossings = 0;
  for (int k = 1; k <= 14; ++k) {
    const std::string name = k <= 13 ? "sound" + std::to_string(k) + ".aiff" : "soundAbsorber.aiff";
    const auto d = detail::decodeSound((dir / name).string());
    ASSERT_TRUE(d.valid()) << name;
    EXPECT_EQ(d.sampleRate, 22050) << name;
    EXPECT_EQ(d.channels, 1) << name;
    const double seconds = static_cast<double>(d.samples.size()) / d.sampleRate;
    EXPECT_GE(seconds, 0.15) << name;
    EXPECT_LE(seconds, 0.4) << name;
    if (k > 13) break;
    int crossings = 0;
    for (std::size_t i = 1; i < d.samples.size(); ++i)
      crossings += (d.samples[i - 1] < 0) != (d.samples[i] < 0) ? 1 : 0;
    const double rate = crossings / seconds;
    EXPECT_GT(rate, lastCrossings) << name << " is not higher than the one before";
    lastCrossings = rate;
  }
}

}  // namespace
