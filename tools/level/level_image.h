#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/art/image.h"
#include "engine/core/math.h"

namespace engine {
class FontLibrary;
}

namespace tools::level {

using engine::art::Image;

// PNG files in and out (straight RGBA8); nullopt / false, logged, on failure.
std::optional<Image> LoadPng(const std::filesystem::path& file);
bool SavePng(const Image& image, const std::filesystem::path& file);

// Shrinks by a whole factor, each pixel the average of its factor x factor block, so thin
// lines and text stay readable.
Image Downscale(const Image& image, int factor);

Image SolidImage(int width, int height, engine::Color color);
// Copies `src` into `dst` with its top-left at (x, y), clipped to `dst`.
void Blit(Image& dst, const Image& src, int x, int y);
// Writes `text` centred in the box at (x, y) of width x height, in `color`. Nothing when no
// font is available.
void DrawLabel(Image& dst, engine::FontLibrary& fonts, const std::string& text, int x, int y,
               int width, int height, engine::Color color);

}  // namespace tools::level
