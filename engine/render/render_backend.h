#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

using TextureId = std::uint32_t;  // 0 = no texture (flat colour)

struct RenderVertex {
  Vec2 position;  // output pixels, origin top-left
  Color color;
  Vec2 uv;
};

// The seam between the engine and a graphics API: textures and coloured triangle lists.
// Everything drawn (sprites, lines, particles, UI images, text) comes down to these calls.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Size of the output in pixels (the window, or the offscreen surface).
  virtual Vec2 OutputSize() const = 0;
  // Straight (non-premultiplied) RGBA8 pixels, row-major, top row first.
  virtual TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) = 0;
  // A texture whose pixels nobody sees (a backend that shows nothing): its id and size are what
  // count. By default a transparent texture; a backend that keeps no pixels needs none made.
  virtual TextureId CreateBlankTexture(int width, int height);
  virtual void DestroyTexture(TextureId texture) = 0;

  // False when nothing drawn would be seen or recorded: the frame then skips building geometry.
  virtual bool WantsGeometry() const { return true; }

  virtual void BeginFrame(Color clear) = 0;
  virtual void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                             std::span<const int> indices) = 0;
  // Clips later draws to a rectangle of output pixels; a zero-size rect clears the clip.
  virtual void SetClipRect(Vec2 min, Vec2 max) = 0;
  virtual void EndFrame() = 0;  // presents
  // Writes what the last frame showed as PNG. False (with an error line) on failure.
  virtual bool SaveScreenshot(const std::string& png_path) = 0;
};

// Whether `rgba` holds the pixels of a width x height texture (both sides positive, four bytes
// a pixel). Backends refuse any other with one error line and texture id 0.
bool TexturePixelsFit(int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace engine
