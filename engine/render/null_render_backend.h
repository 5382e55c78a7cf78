#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

// Draws nothing and records what it was asked, for headless runs and tests.
class NullRenderBackend : public RenderBackend {
 public:
  struct DrawCall {
    TextureId texture;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
  };
  struct TextureInfo {
    int width;
    int height;
  };

  explicit NullRenderBackend(Vec2 output_size = {1080.f, 1920.f}) : output_size_(output_size) {}

  Vec2 OutputSize() const override { return output_size_; }
  void SetOutputSize(Vec2 size) { output_size_ = size; }
  TextureId CreateTexture(int width, int height, std::span<const std::uint8_t> rgba) override;
  // Only the size is kept, so no pixels are made.
  TextureId CreateBlankTexture(int width, int height) override;
  void DestroyTexture(TextureId texture) override;
  bool WantsGeometry() const override { return keep_draws_; }
  void BeginFrame(Color clear) override;
  void DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                     std::span<const int> indices) override;
  void SetClipRect(Vec2, Vec2) override {}
  void EndFrame() override { ++frames_presented_; }
  // Succeeds without writing anything, so headless runs can request screenshots.
  bool SaveScreenshot(const std::string& png_path) override;

  // Recording. Draw calls are those of the current (or last) frame only; keep_draws=false
  // stops recording (long headless runs), and the render system then builds no geometry.
  const std::vector<DrawCall>& draws() const { return draws_; }
  void set_keep_draws(bool keep) { keep_draws_ = keep; }
  int drawCallCount() const { return draw_call_count_; }  // this frame
  long long totalDrawCalls() const { return total_draw_calls_; }
  int frameCount() const { return frames_presented_; }
  std::size_t liveTextureCount() const { return textures_.size(); }
  const TextureInfo* texture(TextureId id) const;
  const std::vector<std::string>& screenshots() const { return screenshots_; }
  Color lastClearColor() const { return last_clear_; }

 private:
  Vec2 output_size_;
  std::map<TextureId, TextureInfo> textures_;
  TextureId next_texture_ = 1;
  std::vector<DrawCall> draws_;
  bool keep_draws_ = true;
  int draw_call_count_ = 0;
  long long total_draw_calls_ = 0;
  int frames_presented_ = 0;
  std::vector<std::string> screenshots_;
  Color last_clear_;
};

}  // namespace engine
