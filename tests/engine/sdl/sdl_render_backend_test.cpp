#include "engine/sdl/sdl_render_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/render/triangle_batch.h"

namespace engine {
namespace {

std::uint32_t BigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

TEST(SdlRenderBackend, OffscreenFrameSavesAPngOfTheOutputSize) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions options;
  options.width = 270;
  options.height = 480;
  options.vsync = false;
  auto backend = CreateSdlRenderBackend(options);
  if (!backend) GTEST_SKIP() << "SDL video is not available";
  EXPECT_EQ(backend->OutputSize(), (Vec2{270.f, 480.f}));

  const std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
  const TextureId tex = backend->CreateTexture(4, 4, pixels);
  EXPECT_NE(tex, 0u);
  EXPECT_EQ(backend->CreateTexture(4, 4, std::span(pixels).first(10)), 0u);  // too few pixels

  backend->BeginFrame({0.2f, 0.4f, 0.8f, 1.f});
  TriangleBatch batch;
  const Vec2 quad[4] = {{10.f, 10.f}, {100.f, 10.f}, {100.f, 100.f}, {10.f, 100.f}};
  batch.AddQuad(quad, {1.f, 0.f, 0.f, 1.f});
  batch.Flush(*backend, tex);
  backend->SetClipRect({0.f, 0.f}, {50.f, 50.f});
  batch.AddCircle({135.f, 240.f}, 40.f, {0.f, 1.f, 0.f, 1.f});
  batch.Flush(*backend);
  backend->SetClipRect({}, {});
  backend->EndFrame();

  const auto path = std::filesystem::temp_directory_path() /
                    ("inkway_sdl_backend_test_" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(backend->SaveScreenshot(path.string()));
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  ASSERT_EQ(in.gcount(), 24);
  EXPECT_EQ(std::string(head.begin(), head.begin() + 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(std::string(head.begin() + 12, head.begin() + 16), "IHDR");
  EXPECT_EQ(BigEndian(&head[16]), 270u);
  EXPECT_EQ(BigEndian(&head[20]), 480u);
  std::filesystem::remove(path);

  backend->DestroyTexture(tex);
  EXPECT_FALSE(backend->SaveScreenshot("/nonexistent-dir/x/shot.png"));
}

}  // namespace
}  // namespace engine
