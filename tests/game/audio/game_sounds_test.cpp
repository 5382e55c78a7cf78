#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_manager.h"
#include "engine/audio/null_audio_backend.h"
#include "game/audio/game_sounds.h"

namespace inkway {
namespace {

TEST(GameSounds, EveryNameTheGamePlaysHasAGroup) {
  engine::AudioManager audio(std::make_unique<engine::NullAudioBackend>());
  RegisterGameSounds(audio);
  for (const char* name :
       {"ButtonClick", "ButtonSwitch", "BeginRacer", "Draw", "CarRun", "BalloonPop", "CarBrake",
        "Explosive", "PersonDead", "WinSound", "RaceComplete", "Coin", "Cannon"}) {
    EXPECT_TRUE(audio.HasGroup(name)) << name;
  }
}

}  // namespace
}  // namespace inkway
