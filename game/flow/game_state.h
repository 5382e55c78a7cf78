#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "engine/reflection/enum_names.h"

namespace inkway {

// The course of play. ENDGAME exists but the game controller refuses it.
enum class GameState : std::int32_t {
  LOADING = 0,
  WAITDRAW = 1,
  PLAY = 2,
  ENDGAME = 3,
  WIN = 4,
  LOSE = 5,
  POPUP = 6,
};

inline constexpr engine::EnumEntry<GameState> kGameStateNames[] = {
    {GameState::LOADING, "LOADING"}, {GameState::WAITDRAW, "WAITDRAW"}, {GameState::PLAY, "PLAY"},
    {GameState::ENDGAME, "ENDGAME"}, {GameState::WIN, "WIN"},           {GameState::LOSE, "LOSE"},
    {GameState::POPUP, "POPUP"},
};
inline std::span<const engine::EnumEntry<GameState>> EnumNames(GameState) {
  return kGameStateNames;
}

// The state's name, or its number when it is outside the defined values.
std::string GameStateName(GameState state);

// The bonus level played after `level`: one after every ten levels.
constexpr int BonusLevelOf(int level) {
  return level / 10;
}

}  // namespace inkway
