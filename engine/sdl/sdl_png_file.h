#pragma once

#include <filesystem>
#include <optional>

#include "engine/art/image.h"

namespace engine {

// PNG files in and out over SDL_image (straight RGBA8); nullopt / false, logged, on failure.
std::optional<art::Image> LoadPng(const std::filesystem::path& file);
bool SavePng(const art::Image& image, const std::filesystem::path& file);

}  // namespace engine
