#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/art/image.h"

namespace engine {

// PNG files in and out over libpng (straight RGBA8); nullopt / false, logged, on failure.
std::optional<art::Image> LoadPng(const std::filesystem::path& file);
bool SavePng(const art::Image& image, const std::filesystem::path& file);
// Rows of straight RGBA8 pixels, `stride` bytes apart (a surface's pitch).
bool SavePng(int width, int height, const std::uint8_t* rgba, int stride,
             const std::filesystem::path& file);

}  // namespace engine
