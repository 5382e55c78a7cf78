#include "engine/sdl/sdl_render_backend.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/render/triangle_batch.h"
#include "engine/sdl/sdl_png_file.h"

namespace engine {
namespace {

// A window on SDL's offscreen driver that presents without waiting for vsync.
WindowOptions OffscreenWindow(int width, int height) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowOptions options;
  options.width = width;
  options.height = height;
  options.vsync = false;
  return options;
}

std::uint32_t BigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

TEST(SdlRenderBackend, OffscreenFrameSavesAPngOfTheOutputSize) {
  WindowOptions options = OffscreenWindow(270, 480);
  auto backend = CreateSdlRenderBackend(options);
  if (!backend) GTEST_SKIP() << "SDL video is not available";
  EXPECT_EQ(backend->OutputSize(), (Vec2{270.f, 480.f}));

  const std::vector<std::uint8_t> pixels(std::size_t{4} * 4 * 4, 255);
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

std::vector<std::uint8_t> Picture(int w, int h, bool opaque) {
  const auto width = static_cast<std::size_t>(w);
  std::vector<std::uint8_t> rgba(width * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const std::size_t pixel = static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
      std::uint8_t* p = &rgba[pixel * 4];
      p[0] = static_cast<std::uint8_t>(x * 255 / w);
      p[1] = static_cast<std::uint8_t>(y * 255 / h);
      p[2] = static_cast<std::uint8_t>((x ^ y) * 8);
      p[3] = static_cast<std::uint8_t>(opaque ? 255 : ((x + y) % 5) * 60);
    }
  }
  return rgba;
}

// A panel: opaque inside a see-through edge, with rounded corners.
std::vector<std::uint8_t> PanelPicture(int w, int h) {
  std::vector<std::uint8_t> rgba = Picture(w, h, true);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
      const bool corner = std::min(x, w - 1 - x) + std::min(y, h - 1 - y) < 5;
      std::uint8_t& alpha = rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(x)) *
                                     4 +
                                 3];
      alpha = corner ? 0 : (edge < 3 ? static_cast<std::uint8_t>(60 + 50 * edge) : 255);
      if (edge >= 6) {  // a plain inside
        std::uint8_t* p = &alpha - 3;
        p[0] = 250;
        p[1] = 240;
        p[2] = 200;
      }
    }
  }
  return rgba;
}

struct SceneTextures {
  TextureId backdrop;
  TextureId sprite;
  TextureId panel;
};

// A scene that moves a little each frame: a backdrop, a scaled see-through sprite sliding, a
// mirrored one, one turning, a flat circle passing under a clip, confetti, a line being drawn,
// a dim over all that grows and fades, a panel over most of it shrinking to its size and a
// label on it, and still pictures over all. `panel_alone`: the panel is a draw of its own
// (else one with a quad beside the frame, the same pixels).
void DrawScene(RenderBackend& backend, const SceneTextures& textures, int frame,
               bool panel_alone = true) {
  const TextureId backdrop = textures.backdrop;
  const TextureId sprite = textures.sprite;
  const float t = static_cast<float>(frame);
  backend.BeginFrame({0.1f, 0.1f, 0.1f, 1.f});
  TriangleBatch batch;
  const Vec2 whole[4] = {{0.f, 0.f}, {200.f, 0.f}, {200.f, 300.f}, {0.f, 300.f}};
  batch.AddQuad(whole, {1.f, 1.f, 1.f, 1.f});
  batch.Flush(backend, backdrop);
  const Vec2 sliding[4] = {{20.f + 7.f * t, 40.f},
                           {70.3f + 7.f * t, 40.f},
                           {70.3f + 7.f * t, 81.6f},
                           {20.f + 7.f * t, 81.6f}};
  batch.AddQuad(sliding, {1.f, 0.8f, 0.6f, 0.9f});
  const Vec2 mirrored[4] = {{120.f, 200.f}, {160.f, 200.f}, {160.f, 230.f}, {120.f, 230.f}};
  batch.AddQuad(mirrored, {1.f, 1.f, 1.f, 1.f}, frame % 2 == 0);
  const float a = 0.3f * t;
  const Vec2 c{100.f, 150.f};
  Vec2 turning[4];
  const Vec2 corners[4] = {{-30.f, -20.f}, {30.f, -20.f}, {30.f, 20.f}, {-30.f, 20.f}};
  for (int i = 0; i < 4; ++i) {
    turning[i] = {c.x + corners[i].x * std::cos(a) - corners[i].y * std::sin(a),
                  c.y + corners[i].x * std::sin(a) + corners[i].y * std::cos(a)};
  }
  batch.AddQuad(turning, {1.f, 1.f, 1.f, 0.7f});
  batch.Flush(backend, sprite);
  backend.SetClipRect({0.f, 100.f}, {200.f, 200.f});
  batch.AddCircle({10.f + 9.f * t, 120.f}, 25.f, {0.2f, 0.9f, 0.3f, 0.6f});
  batch.Flush(backend);
  backend.SetClipRect({}, {});
  // Confetti in one flat draw: every other piece still, the others flying and turning; one
  // more each frame and the oldest gone.
  for (int k = frame / 2; k < frame / 2 + 7; ++k) {
    const float kf = static_cast<float>(k);
    const bool flying = k % 2 == 1;
    const Vec2 at{12.f + 26.f * kf + (flying ? 3.f * t : 0.f),
                  250.f - 11.f * kf + (flying ? 4.5f * t : 0.f)};
    const float turn = flying ? 0.4f * t + kf : kf;
    Vec2 piece[4];
    for (int i = 0; i < 4; ++i) {
      const Vec2 corner{(i == 1 || i == 2) ? 4.f : -4.f, i < 2 ? -2.5f : 2.5f};
      piece[i] = {at.x + corner.x * std::cos(turn) - corner.y * std::sin(turn),
                  at.y + corner.x * std::sin(turn) + corner.y * std::cos(turn)};
    }
    batch.AddQuad(piece, {0.2f * static_cast<float>(k % 5), 0.6f, 0.9f, k % 3 == 0 ? 0.5f : 1.f});
  }
  batch.Flush(backend);
  // A line being drawn: a point more each frame.
  std::vector<Vec2> ink;
  for (int k = 0; k <= frame + 1; ++k) {
    const float kf = static_cast<float>(k);
    ink.push_back({30.f + 13.f * kf, 180.f + 20.f * std::sin(0.9f * kf)});
  }
  batch.AddPolyline(ink, 5.f, {0.05f, 0.05f, 0.1f, 1.f});
  batch.Flush(backend);
  // A dim over everything, growing past the frame's edges; its alpha changes now and then.
  const float grow = 4.f * t;
  const Vec2 dim[4] = {
      {-grow, -grow}, {200.f + grow, -grow}, {200.f + grow, 300.f + grow}, {-grow, 300.f + grow}};
  batch.AddQuad(dim, {0.1f, 0.1f, 0.2f, frame >= 4 && frame < 6 ? 0.3f + 0.1f * t : 0.4f});
  batch.Flush(backend);
  const float scale = 1.f + 0.13f * static_cast<float>(std::max(0, 4 - frame));
  const float half_w = 80.f * scale;
  const float half_h = 105.f * scale;
  const Vec2 panel[4] = {{100.f - half_w, 150.f - half_h},
                         {100.f + half_w, 150.f - half_h},
                         {100.f + half_w, 150.f + half_h},
                         {100.f - half_w, 150.f + half_h}};
  batch.AddQuad(panel, {1.f, 1.f, 1.f, 1.f});
  if (!panel_alone) {
    const Vec2 beside[4] = {{-40.f, -40.f}, {-30.f, -40.f}, {-30.f, -30.f}, {-40.f, -30.f}};
    batch.AddQuad(beside, {1.f, 1.f, 1.f, 1.f});
  }
  batch.Flush(backend, textures.panel);
  const Vec2 label[4] = {
      {70.f, 120.f + t}, {130.f, 120.f + t}, {130.f, 160.f + t}, {70.f, 160.f + t}};
  batch.AddQuad(label, {1.f, 1.f, 1.f, 1.f});
  batch.Flush(backend, sprite);
  const Vec2 still[4] = {{150.f, 10.f}, {190.f, 10.f}, {190.f, 50.f}, {150.f, 50.f}};
  batch.AddQuad(still, {1.f, 1.f, 1.f, 1.f});
  batch.Flush(backend, sprite);
  backend.EndFrame();
}

std::optional<art::Image> Shot(RenderBackend& backend, const std::string& name) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("inkway_sdl_" + name + "_" + std::to_string(::getpid()) + ".png");
  if (!backend.SaveScreenshot(path.string())) return std::nullopt;
  std::optional<art::Image> image = LoadPng(path);
  std::filesystem::remove(path);
  return image;
}

TEST(SdlRenderBackend, RepaintingOnlyWhatChangedShowsWhatAWholeRepaintShows) {
  WindowOptions options = OffscreenWindow(200, 300);
  auto changes = CreateSdlRenderBackend(options);
  options.repaint_changes_only = false;
  auto whole = CreateSdlRenderBackend(options);
  if (!changes || !whole) GTEST_SKIP() << "SDL video is not available";
  auto load = [](RenderBackend& b) {
    return SceneTextures{b.CreateTexture(200, 300, Picture(200, 300, true)),
                         b.CreateTexture(64, 48, Picture(64, 48, false)),
                         b.CreateTexture(40, 52, PanelPicture(40, 52))};
  };
  const SceneTextures a = load(*changes);
  const SceneTextures b = load(*whole);
  // The whole repaint paints what lies under the panel too.
  for (int frame = 0; frame < 8; ++frame) {
    DrawScene(*changes, a, frame);
    DrawScene(*whole, b, frame, false);
    const auto shot_a = Shot(*changes, "changes");
    const auto shot_b = Shot(*whole, "whole");
    ASSERT_TRUE(shot_a && shot_b);
    ASSERT_EQ(shot_a->rgba.size(), shot_b->rgba.size());
    EXPECT_TRUE(shot_a->rgba == shot_b->rgba) << "frame " << frame;
  }
  // Frames after the first were not painted whole; the same frame again paints nothing new.
  DrawScene(*changes, a, 7);
  const auto again = Shot(*changes, "again");
  DrawScene(*whole, b, 7, false);
  const auto again_whole = Shot(*whole, "again_whole");
  ASSERT_TRUE(again && again_whole);
  EXPECT_TRUE(again->rgba == again_whole->rgba);
}

// Pictures are kept in the frame's format or with alpha in its layout, converted as they are
// uploaded: shown unscaled, every opaque texel must come out as its own pixel.
TEST(SdlRenderBackend, UploadedPicturesShowTheirOwnPixels) {
  WindowOptions options = OffscreenWindow(120, 90);
  auto backend = CreateSdlRenderBackend(options);
  if (!backend) GTEST_SKIP() << "SDL video is not available";
  constexpr int kW = 67;  // odd rows: a texture's pitch may be wider than its pixels
  constexpr int kH = 41;
  for (const bool see_through : {false, true}) {
    SCOPED_TRACE(see_through ? "with alpha" : "opaque");
    std::vector<std::uint8_t> picture = Picture(kW, kH, true);
    if (see_through) picture[3] = 0;  // one clear texel keeps the alpha
    const TextureId tex = backend->CreateTexture(kW, kH, picture);
    ASSERT_NE(tex, 0u);
    backend->BeginFrame({0.f, 0.f, 0.f, 1.f});
    TriangleBatch batch;
    const Vec2 at[4] = {{9.f, 13.f}, {9.f + kW, 13.f}, {9.f + kW, 13.f + kH}, {9.f, 13.f + kH}};
    batch.AddQuad(at, {1.f, 1.f, 1.f, 1.f});
    batch.Flush(*backend, tex);
    backend->EndFrame();
    const auto shot = Shot(*backend, "upload");
    ASSERT_TRUE(shot);
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = see_through && y == 0 ? 1 : 0; x < kW; ++x) {
        const auto index = [](int row, int column, int width) {
          return (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(column)) *
                 4;
        };
        const std::uint8_t* want = &picture[index(y, x, kW)];
        const std::uint8_t* got = &shot->rgba[index(y + 13, x + 9, options.width)];
        if (want[0] != got[0] || want[1] != got[1] || want[2] != got[2]) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
    backend->DestroyTexture(tex);
  }
}

// A picture shown at one size frame after frame is stretched as it is drawn the first time and
// kept from the second on (only its rim, when it has a plain inside): every frame must show
// the first one's pixels, whole, faded, tinted or cut by a clip.
TEST(SdlRenderBackend, StretchKeptForLaterFramesPaintsWhatTheFirstFramePainted) {
  WindowOptions options = OffscreenWindow(200, 300);
  options.repaint_changes_only = false;
  auto backend = CreateSdlRenderBackend(options);
  if (!backend) GTEST_SKIP() << "SDL video is not available";
  const TextureId backdrop = backend->CreateTexture(200, 300, Picture(200, 300, true));
  const TextureId panel = backend->CreateTexture(40, 52, PanelPicture(40, 52));
  const TextureId sprite = backend->CreateTexture(64, 48, Picture(64, 48, false));
  const auto quad = [](float x0, float y0, float x1, float y1) {
    return std::array<Vec2, 4>{{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}};
  };
  const auto draw = [&](TextureId texture, const std::array<Vec2, 4>& at, Color color) {
    TriangleBatch batch;
    const Vec2 corners[4] = {at[0], at[1], at[2], at[3]};
    batch.AddQuad(corners, color);
    batch.Flush(*backend, texture);
  };
  std::optional<art::Image> first;
  for (int frame = 0; frame < 4; ++frame) {
    backend->BeginFrame({0.1f, 0.1f, 0.1f, 1.f});
    draw(backdrop, quad(0.f, 0.f, 200.f, 300.f), {1.f, 1.f, 1.f, 1.f});
    draw(panel, quad(20.f, 40.f, 180.f, 250.f), {1.f, 1.f, 1.f, 1.f});
    draw(panel, quad(-30.f, 200.f, 90.f, 290.f), {0.9f, 0.7f, 1.f, 0.6f});
    draw(sprite, quad(110.f, 5.f, 197.f, 71.f), {1.f, 1.f, 1.f, 1.f});
    backend->SetClipRect({30.f, 60.f}, {75.f, 180.f});
    draw(panel, quad(10.f, 50.f, 110.f, 190.f), {1.f, 1.f, 1.f, 1.f});
    backend->SetClipRect({}, {});
    backend->EndFrame();
    const auto shot = Shot(*backend, "kept");
    ASSERT_TRUE(shot);
    if (!first) {
      first = shot;
    } else {
      EXPECT_TRUE(shot->rgba == first->rgba) << "frame " << frame;
    }
  }
}

}  // namespace
}  // namespace engine
