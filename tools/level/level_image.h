#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/art/image.h"
#include "engine/core/math.h"
#include "engine/sdl/sdl_png_file.h"

namespace engine {
class FontLibrary;
}

namespace tools::level {

using engine::art::Image;

using engine::LoadPng;
using engine::SavePng;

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
