/*
 * Shared opaque colours for painters and the skeleton drawer, given as red, green, blue and alpha
 * floats from 0 to 1. Every alpha here is 1, so code that needs translucency changes a copy.
 * Painted at full coverage on a RasterCanvas, a channel is multiplied by 255 and rounded: kRed
 * comes out as the bytes 242, 69, 74.
 */
#pragma once

#include "engine/core/math.h"

// The one palette every generated picture draws from, so the game looks of a piece.
namespace engine::art::palette {

constexpr Color kOutline{0.15f, 0.16f, 0.24f, 1.f};
constexpr Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr Color kInk{0.1f, 0.1f, 0.14f, 1.f};
constexpr Color kRed{0.95f, 0.27f, 0.29f, 1.f};
constexpr Color kBlue{0.2f, 0.56f, 0.96f, 1.f};
constexpr Color kYellow{1.f, 0.8f, 0.16f, 1.f};
constexpr Color kOrange{1.f, 0.56f, 0.18f, 1.f};
constexpr Color kPurple{0.62f, 0.42f, 0.92f, 1.f};
constexpr Color kGreen{0.33f, 0.8f, 0.36f, 1.f};
constexpr Color kGrass{0.42f, 0.82f, 0.32f, 1.f};
constexpr Color kGrassDark{0.27f, 0.63f, 0.26f, 1.f};
constexpr Color kDirt{0.66f, 0.45f, 0.29f, 1.f};
constexpr Color kDirtDark{0.54f, 0.35f, 0.22f, 1.f};
constexpr Color kStone{0.62f, 0.66f, 0.74f, 1.f};
constexpr Color kMetal{0.72f, 0.76f, 0.83f, 1.f};
constexpr Color kMetalDark{0.36f, 0.39f, 0.47f, 1.f};
constexpr Color kTyre{0.2f, 0.21f, 0.26f, 1.f};
constexpr Color kGlass{0.7f, 0.9f, 1.f, 1.f};
constexpr Color kGold{1.f, 0.8f, 0.2f, 1.f};
constexpr Color kGoldDark{0.91f, 0.58f, 0.1f, 1.f};
constexpr Color kWood{0.8f, 0.55f, 0.32f, 1.f};
constexpr Color kPanel{1.f, 0.98f, 0.94f, 1.f};

}  // namespace engine::art::palette
