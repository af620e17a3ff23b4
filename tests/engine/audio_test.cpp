#include "engine/audio/audio.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/assets/bundles.h"
#include "engine/core/run_state.h"
#include "support/put_back.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using namespace std::string_view_literals;

class AudioTest : public testing::Test {
 protected:
  static constexpr int kFileSamples = 8192;

  AudioTest() {
    Bundles::SetFolder(folder_.Path());
    WriteWav("music", "menu", 8000);
    WriteWav("levelbgm", "level", 6000);
    WriteWav("soundeffect", "pop", 400);
  }

  ~AudioTest() override { EndRun(); }

  /// Every sample has the same value, so the output tells what was mixed into it.
  void WriteWav(const std::string& bundle, const std::string& name, int value) {
    std::filesystem::create_directory(folder_.Path() / bundle);
    std::ofstream file(folder_.Path() / bundle / (name + ".wav"), std::ios::binary);
    file << "RIFF\x24\x40\0\0WAVEfmt \x10\0\0\0\1\0\2\0\x44\xAC\0\0\x10\xB1\2\0\4\0\x10\0data\0\x40\0\0"sv;
    for (int i = 0; i < kFileSamples; ++i) file << static_cast<char>(value) << static_cast<char>(value >> 8);
  }

  bool OpenRecordingDevice() {
    driver_.emplace("SDL_AUDIODRIVER", "disk");
    file_.emplace("SDL_DISKAUDIOFILE", (folder_.Path() / "output").string());
    const bool opened = Audio::OpenDevice();
    output_.open(folder_.Path() / "output", std::ios::binary);
    return opened;
  }

  /// Follows the device's output until it holds the value so many times in a row. The device plays in real time, on a
  /// thread of its own, so only a real deadline can tell that it has fallen silent.
  bool Hears(int value, int times) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    for (int run = 0; run < times;) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      if (int16_t sample = 0; output_.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        run = sample == value ? run + 1 : 0;
      } else {
        output_.clear();
        std::this_thread::sleep_for(5ms);
      }
    }
    return true;
  }

  /// What the device opens with, put back as the test ends.
  std::optional<EnvironmentVariable> driver_, file_;

 private:
  TempFolder folder_;
  std::ifstream output_;
};

TEST_F(AudioTest, WithoutADeviceItStillTellsWhatPlays) {
  driver_.emplace("SDL_AUDIODRIVER", "none");
  EXPECT_FALSE(Audio::OpenDevice());
  std::vector<std::string> played;
  const auto record = [&](const std::string& name) { played.push_back(name); };
  Audio::MusicStarted().Register(Lifetime::WholeRun(), record);
  Audio::SoundPlayed().Register(Lifetime::WholeRun(), record);

  for (const char* name : {"menu", "level", "level", "pop", ""}) Audio::PlayMusic(name);
  for (const char* name : {"pop", "menu"}) Audio::PlaySound(name);
  EXPECT_THAT(played, testing::ElementsAre("menu", "level", "level", "pop"));
  EXPECT_EQ(Audio::CurrentMusic(), "level");
  Audio::StopMusic();
  EXPECT_EQ(Audio::CurrentMusic(), "");
}

TEST_F(AudioTest, MusicLoopsUnderEffectsEachAtItsOwnVolume) {
  Audio::SetMusicVolume(0.5f);
  ASSERT_TRUE(OpenRecordingDevice());
  Audio::PlayMusic("menu");
  EXPECT_TRUE(Hears(4000, 3 * kFileSamples));

  Audio::SetSoundVolume(0.25f);
  Audio::PlaySound("pop");
  EXPECT_TRUE(Hears(4100, kFileSamples));

  Audio::SetMusicVolume(7);
  EXPECT_TRUE(Hears(8000, kFileSamples));
  Audio::StopMusic();
  EXPECT_TRUE(Hears(0, kFileSamples));

  Audio::PlayMusic("level", false);
  EXPECT_TRUE(Hears(6000, kFileSamples));
  EXPECT_TRUE(Hears(0, kFileSamples));
}

}  // namespace
