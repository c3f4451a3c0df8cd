// The speaker's real audio output, through ALSA with a configuration of the test's own: a
// device that writes the samples to a file, and a device that does not exist.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/terminal/audio.h"

namespace tx {
namespace {

using Clock = std::chrono::steady_clock;

bool alsaOnly() {
  if (void* pulse = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL)) {
    dlclose(pulse);
    return false;  // PulseAudio would be chosen first
  }
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) {
    return false;
  }
  dlclose(alsa);
  return true;
}

std::string tempPath(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string(name) + "." + std::to_string(getpid())))
      .string();
}

void useAlsaConfig(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
  setenv("ALSA_CONFIG_PATH", path.c_str(), 1);
}

std::vector<std::int16_t> readSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::int16_t> s;
  std::int16_t v;
  while (in.read(reinterpret_cast<char*>(&v), sizeof v)) {
    s.push_back(v);
  }
  return s;
}

int risingEdges(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int n = 0;
  for (std::size_t i = from + 1; i < to && i < s.size(); ++i) {
    n += s[i - 1] < 0 && s[i] > 0;
  }
  return n;
}

TEST(AudioOutput, SoundsSquareWavesOfTheNotes) {
  if (!alsaOnly()) {
    GTEST_SKIP() << "needs ALSA and no PulseAudio";
  }
  const std::string raw = tempPath("torvex-speaker.raw");
  const std::string conf = tempPath("torvex-alsa.conf");
  std::remove(raw.c_str());
  useAlsaConfig(conf, "pcm.!default { type file slave.pcm \"quiet\" file \"" + raw +
                          "\" format \"raw\" }\npcm.quiet { type null }\n");
  {
    auto out = openAudio();
    out->play({{880, 0.25}, {0, 0.05}, {1500, 0.25}});
    // The null device takes samples at once; wait for the file to hold them all.
    const auto give_up = Clock::now() + std::chrono::seconds(5);
    while (readSamples(raw).size() < 26400 && Clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  const auto s = readSamples(raw);
  ASSERT_GE(s.size(), 26400u);
  EXPECT_NEAR(risingEdges(s, 0, 12000), 220, 1);  // 880 Hz for 1/4 s at 48000
  EXPECT_EQ(risingEdges(s, 12000, 14400), 0);     // the rest
  for (std::size_t i = 12000; i < 14400; ++i) {
    ASSERT_EQ(s[i], 0) << i;
  }
  EXPECT_NEAR(risingEdges(s, 14400, 26400), 375, 1);  // 1500 Hz for 1/4 s
  std::remove(raw.c_str());
  std::remove(conf.c_str());
}

TEST(AudioOutput, WithoutADeviceItIsSilentQuickAndQuiet) {
  if (!alsaOnly()) {
    GTEST_SKIP() << "needs ALSA and no PulseAudio";
  }
  const std::string conf = tempPath("torvex-nocard.conf");
  // A default device that is not there, of which ALSA would complain.
  useAlsaConfig(conf, "pcm.!default \"nowhere\"\n");
  // Whatever ALSA would say goes to stderr; catch it there.
  const std::string errors = tempPath("torvex-stderr.txt");
  std::fflush(stderr);
  const int saved = dup(2);
  FILE* sink = std::fopen(errors.c_str(), "w");
  dup2(fileno(sink), 2);
  const auto start = Clock::now();
  {
    auto out = openAudio();
    std::vector<Note> minute(3000, Note{800, 0.02});
    out->play(minute);  // a minute of tones, handed over at once
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(50));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    out->play(minute);
  }
  const auto took = Clock::now() - start;
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::fclose(sink);
  EXPECT_LT(took, std::chrono::milliseconds(500));
  std::ifstream in(errors);
  std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(said, "");
  std::remove(errors.c_str());
  std::remove(conf.c_str());
}

}  // namespace
}  // namespace tx
