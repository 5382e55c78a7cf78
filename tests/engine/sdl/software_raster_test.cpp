/*
 * Paints pictures with the engine's software raster functions and checks them pixel by pixel,
 * mostly against what SDL paints from the same input. Backdrop and TexturePixels give both sides
 * identical frames and texels. Triangles and rectangles go from Cases through DrawnBySdl and
 * DrawnByUs, while unscaled copies and bilinear stretches run SDL and the engine side by side. The
 * last two tests need no SDL result: they compare stretched pixels with a known block colour, or
 * one stretch with another.
 */
#include "engine/sdl/software_raster.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine::software {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 80;
constexpr int kTexW = 23;
constexpr int kTexH = 17;
constexpr std::size_t kPixels = std::size_t{kWidth} * kHeight;

// Turns a column and row into an offset in a buffer without row padding: Index(3, 2, 23) is 2 * 23
// + 3 = 49. Both coordinates must be at least 0, because the casts would turn a negative one into
// a huge offset.
std::size_t Index(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

// Every pixel different, so a blend or a sample off by one shows.
std::uint32_t Backdrop(int x, int y) {
  // Casting to unsigned before the shift keeps a top byte of 128 or more out of a sign bit. The
  // pixel at (1, 0) comes out as 0x25030100: 37, 3, 1 and 0 from the top byte down.
  return (static_cast<std::uint32_t>((x * 37 + y * 11) & 255) << 24) |
         (static_cast<std::uint32_t>((x * 3) & 255) << 16) |
         (static_cast<std::uint32_t>((y * 3 + x) & 255) << 8) |
         static_cast<std::uint32_t>((x * y) & 255);
}

// Builds the picture both sides sample. The alpha rules run in order and a later one overrides the
// earlier ones, so moving them changes the picture. Colour does not depend on alpha: a fully clear
// texel can still carry colour, which shows when texels are copied without blending.
std::vector<std::uint32_t> TexturePixels(bool see_through) {
  std::vector<std::uint32_t> px(std::size_t{kTexW} * kTexH);
  for (int y = 0; y < kTexH; ++y) {
    for (int x = 0; x < kTexW; ++x) {
      // Every alpha, with runs of fully opaque and fully clear texels (blitters special-case
      // those) among them.
      std::uint32_t a = static_cast<std::uint32_t>((x * 29 + y * 7) % 256);
      if (x % 6 == 0) a = 255;
      if (x % 6 == 1) a = 0;
      // In rows 2, 5, 8 and so on, x / 5 picks the run: columns 0 to 4 are opaque, 5 to 9 clear,
      // and the last run, 20 to 22, is cut to three opaque texels by the width of 23.
      if (y % 3 == 2) a = (x / 5) % 2 == 0 ? 255 : 0;  // runs longer than four
      if (!see_through) a = 255;
      px[Index(x, y, kTexW)] = (a << 24) | (static_cast<std::uint32_t>(x * 11) << 16) |
                               (static_cast<std::uint32_t>(y * 15) << 8) |
                               static_cast<std::uint32_t>((x ^ y) * 9);
    }
  }
  return px;
}

// One shape with the state to paint it in. The number of vertices picks the path: four go to
// FillRect on our side and to six indices on SDL's. A four-cornered case must have no texture and
// one colour, because DrawnByUs fills it with the first corner's colour alone.
struct Case {
  std::string name;
  std::vector<SDL_Vertex> vertices;  // three, or four corners of an upright rectangle
  enum { kNone, kSeeThrough, kOpaque } texture;
  bool blend;
  SDL_Rect clip;  // w == 0: none
};

// Texture coordinates are fractions of the picture from 0 to 1, as SDL_RenderGeometry takes them.
// The white default leaves texels unchanged when the vertex colour is multiplied in.
SDL_Vertex V(float x, float y, SDL_Color c = {255, 255, 255, 255}, float u = 0.f, float v = 0.f) {
  return SDL_Vertex{{x, y}, c, {u, v}};
}

// Rectangle corners run around the shape from the top left, so that corners 0 and 2 are opposite
// ones: DrawnByUs takes position and size from those two, and DrawnBySdl splits the shape along
// that diagonal.
std::vector<Case> Cases() {
  const SDL_Color red{200, 30, 40, 255};
  const SDL_Color ink{20, 20, 30, 170};
  const SDL_Color blue{10, 90, 250, 60};
  const SDL_Color green{40, 250, 90, 255};
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Color tint{255, 200, 120, 140};
  return {
      {"flat clockwise copy",
       {V(5, 5, red), V(60, 12, red), V(20, 50, red)},
       Case::kNone,
       false,
       {}},
      {"flat anticlockwise blend",
       {V(5, 5, ink), V(20, 70, ink), V(90, 30, ink)},
       Case::kNone,
       true,
       {}},
      {"gradient copy", {V(2, 3, red), V(80, 20, blue), V(30, 75, green)}, Case::kNone, false, {}},
      {"gradient blend", {V(90, 2, blue), V(4, 40, ink), V(60, 78, green)}, Case::kNone, true, {}},
      {"fractional and off the edge",
       {V(-20.7f, 10.5f, ink), V(50.9f, -8.2f, ink), V(70.3f, 95.6f, ink)},
       Case::kNone,
       true,
       {}},
      {"sliver", {V(3, 10, red), V(93, 14, red), V(4, 11, red)}, Case::kNone, false, {}},
      {"clipped",
       {V(0, 0, blue), V(95, 5, blue), V(40, 79, blue)},
       Case::kNone,
       true,
       {20, 15, 40, 30}},
      {"opaque texture copied",
       {V(10, 8, white, 0, 0), V(85, 20, white, 1, 0), V(30, 70, white, 0, 1)},
       Case::kOpaque,
       false,
       {}},
      {"see-through texture blended",
       {V(88, 4, white, 1, 0), V(6, 12, white, 0, 0), V(50, 76, white, 0.5f, 1)},
       Case::kSeeThrough,
       true,
       {}},
      {"texture tinted and faded",
       {V(4, 70, tint, 0, 1), V(90, 60, tint, 1, 1), V(40, 2, tint, 0.5f, 0)},
       Case::kSeeThrough,
       true,
       {}},
      {"texture with a gradient",
       {V(4, 4, red, 0.1f, 0.2f), V(90, 10, blue, 0.9f, 0.1f), V(20, 76, tint, 0.3f, 0.95f)},
       Case::kSeeThrough,
       true,
       {}},
      {"opaque texture tinted, copied",
       {V(10, 8, tint, 0, 0), V(85, 20, tint, 1, 0), V(30, 70, tint, 0, 1)},
       Case::kOpaque,
       false,
       {}},
      {"texture turned, clipped",
       {V(47, -10, white, 0, 0), V(100, 40, white, 1, 0), V(-5, 45, white, 0, 1)},
       Case::kSeeThrough,
       true,
       {10, 10, 70, 50}},
      {"upright rectangle blended",
       {V(10.6f, 12.2f, ink), V(70.9f, 12.2f, ink), V(70.9f, 60.4f, ink), V(10.6f, 60.4f, ink)},
       Case::kNone,
       true,
       {}},
      {"upright rectangle, size rounded down, blended though copied",
       {V(10.6f, 12.7f, blue), V(70.4f, 12.7f, blue), V(70.4f, 60.2f, blue), V(10.6f, 60.2f, blue)},
       Case::kNone,
       false,
       {}},
  };
}

// Owns an SDL surface and frees it when the scope ends. A copy would free the same pointer a
// second time, so keep one Frame per surface. The renderer that paints into the surface has to be
// destroyed before the Frame goes.
struct Frame {
  SDL_Surface* surface = nullptr;
  ~Frame() { SDL_FreeSurface(surface); }
};

void PaintBackdrop(SDL_Surface* s) {
  for (int y = 0; y < kHeight; ++y) {
    // pitch counts bytes and may include padding after the last pixel, so the row start is found
    // in bytes before the cast to 32-bit pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                 static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < kWidth; ++x) row[x] = Backdrop(x, y);
  }
}

// What SDL's own software renderer paints for the case.
std::vector<std::uint32_t> DrawnBySdl(const Case& c, Uint32 format) {
  Frame frame{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format)};
  PaintBackdrop(frame.surface);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame.surface);
  SDL_Texture* tex = nullptr;
  if (c.texture != Case::kNone) {
    const bool see_through = c.texture == Case::kSeeThrough;
    // See-through texels need a format that keeps alpha. An opaque picture takes the frame's
    // format instead, so with an RGB888 frame the texture has no alpha channel.
    const Uint32 tex_format = see_through ? Uint32{SDL_PIXELFORMAT_ARGB8888} : format;
    tex = SDL_CreateTexture(renderer, tex_format, SDL_TEXTUREACCESS_STREAMING, kTexW, kTexH);
    const std::vector<std::uint32_t> px = TexturePixels(see_through);
    SDL_UpdateTexture(tex, nullptr, px.data(), kTexW * 4);
    SDL_SetTextureBlendMode(tex, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
  // SDL_RenderGeometry uses the texture's own blend mode when there is a texture and the draw
  // blend mode when there is none, hence both are set from the same flag.
  SDL_SetRenderDrawBlendMode(renderer, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  if (c.clip.w > 0) SDL_RenderSetClipRect(renderer, &c.clip);
  // A rectangle's two triangles share two corners: SDL fills it as a rectangle.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  const int count = c.vertices.size() == 4 ? 6 : 3;
  SDL_RenderGeometry(renderer, tex, c.vertices.data(), static_cast<int>(c.vertices.size()), indices,
                     count);
  // SDL queues render commands; without the flush the surface could still hold the bare backdrop
  // when its pixels are read below.
  SDL_RenderFlush(renderer);
  std::vector<std::uint32_t> out(kPixels);
  for (int y = 0; y < kHeight; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(frame.surface->pixels) +
        static_cast<std::ptrdiff_t>(y) * frame.surface->pitch);
    std::copy(row, row + kWidth, out.begin() + static_cast<std::ptrdiff_t>(y) * kWidth);
  }
  // The texture goes before its renderer, because SDL_DestroyRenderer also destroys the textures
  // that still belong to it.
  if (tex != nullptr) SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(renderer);
  return out;
}

// Converts a vertex to whole pixels and whole texels. The casts cut toward zero: 50.9 becomes 50
// and -20.7 becomes -20, not -21. A texture coordinate of 1 gives 23 or 17, one past the last
// texel, while 0.5 across gives 11. Without a texture, u and v are not set here.
Corner CornerOf(const SDL_Vertex& v, bool textured) {
  Corner c;
  c.x = static_cast<int>(v.position.x);
  c.y = static_cast<int>(v.position.y);
  if (textured) {
    c.u = static_cast<int>(v.tex_coord.x * kTexW);
    c.v = static_cast<int>(v.tex_coord.y * kTexH);
  }
  c.color = {v.color.r, v.color.g, v.color.b, v.color.a};
  return c;
}

// Paints the same case into a plain vector, over the same backdrop, since blended pixels depend on
// what lies beneath. The buffer has no padding, so its row length equals its width, counted in
// pixels and not in bytes like SDL's pitch.
std::vector<std::uint32_t> DrawnByUs(const Case& c, bool frame_alpha) {
  std::vector<std::uint32_t> px(kPixels);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) px[Index(x, y, kWidth)] = Backdrop(x, y);
  }
  const PixelBuffer dst{px.data(), kWidth, kWidth, kHeight, frame_alpha};
  const PixelRect clip = c.clip.w > 0 ? PixelRect{c.clip.x, c.clip.y, c.clip.w, c.clip.h}
                                      : PixelRect{0, 0, kWidth, kHeight};
  const Blend blend = c.blend ? Blend::kAlpha : Blend::kCopy;
  const bool textured = c.texture != Case::kNone;
  if (c.vertices.size() == 4) {  // drawn as the rectangle it is, always blended
    const SDL_Vertex& a = c.vertices[0];
    const SDL_Vertex& b = c.vertices[2];
    // The size is cut down after subtracting, not taken from the two cut corners. In the
    // rounded-down case the width is 70.4 - 10.6 = 59.8, so 59, where 70 - 10 would give 60; the
    // height is 47.5, so 47. The lower bound of 1 keeps a very thin rectangle from vanishing.
    const PixelRect rect{static_cast<int>(a.position.x), static_cast<int>(a.position.y),
                         std::max(static_cast<int>(b.position.x - a.position.x), 1),
                         std::max(static_cast<int>(b.position.y - a.position.y), 1)};
    FillRect(dst, clip, rect, {a.color.r, a.color.g, a.color.b, a.color.a}, Blend::kAlpha);
    return px;
  }
  const Corner corners[3] = {CornerOf(c.vertices[0], textured), CornerOf(c.vertices[1], textured),
                             CornerOf(c.vertices[2], textured)};
  if (!textured) {
    FillTriangle(dst, clip, corners, blend);
  } else {
    const bool see_through = c.texture == Case::kSeeThrough;
    const std::vector<std::uint32_t> texels = TexturePixels(see_through);
    // The last Texels field is false just for an opaque picture on an RGB888 frame, which matches
    // the texture format DrawnBySdl picks.
    TextureTriangle(dst, clip,
                    Texels{texels.data(), kTexW, kTexW, kTexH, see_through || frame_alpha}, corners,
                    blend);
  }
  return px;
}

// Our triangles and rectangles paint exactly the pixels SDL's software renderer paints, blended
// the same to the last bit, into frames with and without alpha. An RGB888 frame's unused top
// byte is not compared.
TEST(SoftwareRaster, PaintsWhatSdlsSoftwareRendererPaints) {
  for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    const bool frame_alpha = format == SDL_PIXELFORMAT_ARGB8888;
    const std::uint32_t mask = frame_alpha ? 0xffffffffu : 0x00ffffffu;
    for (const Case& c : Cases()) {
      const std::vector<std::uint32_t> sdl = DrawnBySdl(c, format);
      const std::vector<std::uint32_t> ours = DrawnByUs(c, frame_alpha);
      int differing = 0;
      int first = -1;
      // Counts the pixels SDL altered. If a case missed the frame, both sides would agree on an
      // untouched backdrop and the comparison would pass without testing anything.
      int changed = 0;
      for (std::size_t i = 0; i < sdl.size(); ++i) {
        const int x = static_cast<int>(i) % kWidth;
        const int y = static_cast<int>(i) / kWidth;
        if ((sdl[i] & mask) != (Backdrop(x, y) & mask)) ++changed;
        if ((sdl[i] & mask) != (ours[i] & mask)) {
          if (first < 0) first = static_cast<int>(i);
          ++differing;
        }
      }
      EXPECT_GT(changed, 0) << c.name << ": SDL painted nothing";
      EXPECT_EQ(differing, 0) << c.name << (frame_alpha ? " (ARGB8888)" : " (RGB888)")
                              << ": first at x=" << first % kWidth << " y=" << first / kWidth
                              << std::hex
                              << " sdl=" << (first >= 0 ? sdl[static_cast<std::size_t>(first)] : 0)
                              << " ours="
                              << (first >= 0 ? ours[static_cast<std::size_t>(first)] : 0);
    }
  }
}

// One unscaled copy: the target takes its size from src, and at gives its top-left corner, which
// may lie outside the frame.
struct CopyCase {
  std::string name;
  bool see_through;
  bool blend;
  SDL_Color modulate;
  SDL_Rect src;
  SDL_Point at;
  SDL_Rect clip;  // w == 0: none
};

// Two kinds of picture, two blend modes and four modulations give 16 cases at one fixed place.
// Four more, blended and see-through, vary the source part, the position and the clip.
std::vector<CopyCase> CopyCases() {
  std::vector<CopyCase> cases;
  const SDL_Color mods[] = {
      {255, 255, 255, 255}, {255, 180, 90, 255}, {255, 255, 255, 120}, {200, 255, 60, 77}};
  const char* mod_names[] = {"plain", "tinted", "faded", "tinted and faded"};
  for (const bool see_through : {true, false}) {
    for (const bool blend : {true, false}) {
      for (int m = 0; m < 4; ++m) {
        cases.push_back({std::string(see_through ? "see-through " : "opaque ") +
                             (blend ? "blended " : "copied ") + mod_names[m],
                         see_through,
                         blend,
                         mods[m],
                         {0, 0, kTexW, kTexH},
                         {30, 20},
                         {}});
      }
    }
  }
  const SDL_Color plain{255, 255, 255, 255};
  cases.push_back({"part of the picture", true, true, plain, {5, 3, 10, 9}, {40, 40}, {}});
  // With its corner at (-7, -5), the 23 by 17 picture has 16 columns and 12 rows left in the
  // frame, and the first visible texel is (7, 5).
  cases.push_back(
      {"over the top-left edge", true, true, plain, {0, 0, kTexW, kTexH}, {-7, -5}, {}});
  cases.push_back({"over the bottom-right edge",
                   true,
                   true,
                   {90, 200, 255, 200},
                   {0, 0, kTexW, kTexH},
                   {kWidth - 9, kHeight - 4},
                   {}});
  // The clip lies wholly inside the target, 5 columns and 4 rows in, so the picture is cut on all
  // four sides.
  cases.push_back({"clipped", true, true, plain, {0, 0, kTexW, kTexH}, {30, 20}, {35, 24, 9, 7}});
  return cases;
}

// Unscaled copies of a picture paint what SDL's blitters paint, for every blend and
// modulation the renderer uses, or decline (SDL then copies).
TEST(SoftwareRaster, CopiesWhatSdlsBlittersPaint) {
  for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
    const bool frame_alpha = format == SDL_PIXELFORMAT_ARGB8888;
    const std::uint32_t mask = frame_alpha ? 0xffffffffu : 0x00ffffffu;
    for (const CopyCase& c : CopyCases()) {
      Frame frame{SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, format)};
      PaintBackdrop(frame.surface);
      SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame.surface);
      const Uint32 tex_format = c.see_through ? Uint32{SDL_PIXELFORMAT_ARGB8888} : format;
      SDL_Texture* tex =
          SDL_CreateTexture(renderer, tex_format, SDL_TEXTUREACCESS_STREAMING, kTexW, kTexH);
      const std::vector<std::uint32_t> texels = TexturePixels(c.see_through);
      SDL_UpdateTexture(tex, nullptr, texels.data(), kTexW * 4);
      SDL_SetTextureBlendMode(tex, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(tex, c.modulate.r, c.modulate.g, c.modulate.b);
      SDL_SetTextureAlphaMod(tex, c.modulate.a);
      if (c.clip.w > 0) SDL_RenderSetClipRect(renderer, &c.clip);
      const SDL_Rect dst{c.at.x, c.at.y, c.src.w, c.src.h};
      SDL_RenderCopy(renderer, tex, &c.src, &dst);
      SDL_RenderFlush(renderer);

      std::vector<std::uint32_t> ours(kPixels);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) ours[Index(x, y, kWidth)] = Backdrop(x, y);
      }
      const PixelBuffer buffer{ours.data(), kWidth, kWidth, kHeight, frame_alpha};
      const PixelRect clip = c.clip.w > 0 ? PixelRect{c.clip.x, c.clip.y, c.clip.w, c.clip.h}
                                          : PixelRect{0, 0, kWidth, kHeight};
      const bool painted = CopyRect(
          buffer, clip, Texels{texels.data(), kTexW, kTexW, kTexH, c.see_through || frame_alpha},
          {c.src.x, c.src.y, c.src.w, c.src.h}, c.at.x, c.at.y,
          {c.modulate.r, c.modulate.g, c.modulate.b, c.modulate.a},
          c.blend ? Blend::kAlpha : Blend::kCopy);
      // CopyRect returns false when it declines; our buffer then has no picture to compare.
      if (painted) {
        int differing = 0;
        std::size_t first = 0;
        for (int y = 0; y < kHeight; ++y) {
          const auto* row = reinterpret_cast<const std::uint32_t*>(
              static_cast<const std::uint8_t*>(frame.surface->pixels) +
              static_cast<std::ptrdiff_t>(y) * frame.surface->pitch);
          for (int x = 0; x < kWidth; ++x) {
            if ((row[x] & mask) != (ours[Index(x, y, kWidth)] & mask)) {
              if (differing++ == 0) first = Index(x, y, kWidth);
            }
          }
        }
        EXPECT_EQ(differing, 0) << c.name << (frame_alpha ? " (ARGB8888)" : " (RGB888)")
                                << ": first at x=" << first % kWidth << " y=" << first / kWidth;
      }
      SDL_DestroyTexture(tex);
      SDL_DestroyRenderer(renderer);
    }
  }
}

// Pictures stretched by SDL's own bilinear stretch and by ours: up, down, by odd factors, from
// part of a picture, to a single row or column; and parts of the stretched picture.
TEST(SoftwareRaster, StretchesAsSdlsBilinearStretch) {
  struct StretchCase {
    SDL_Rect src;
    int width;
    int height;
  };
  const StretchCase cases[] = {
      {{0, 0, kTexW, kTexH}, 80, 61}, {{0, 0, kTexW, kTexH}, 11, 9}, {{0, 0, kTexW, kTexH}, 23, 40},
      {{3, 2, 9, 7}, 95, 79},         {{5, 4, 2, 2}, 17, 13},        {{0, 0, kTexW, kTexH}, 1, 1},
      {{0, 0, kTexW, kTexH}, 96, 1},  {{1, 1, 20, 15}, 7, 80},       {{0, 0, kTexW, kTexH}, 24, 17},
  };
  // The surface made below borrows this memory instead of copying it, so texels must outlive src
  // and must not be resized.
  std::vector<std::uint32_t> texels = TexturePixels(true);
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), kTexW, kTexH, 32, kTexW * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(src, nullptr);
  const Texels ours{texels.data(), kTexW, kTexW, kTexH, true};
  for (const StretchCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.src.w) + "x" + std::to_string(c.src.h) + " to " +
                 std::to_string(c.width) + "x" + std::to_string(c.height));
    SDL_Surface* dst =
        SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(dst, nullptr);
    // Returns 0 on success. The null target rectangle means the whole of dst, and both surfaces
    // share one pixel format, which SDL's soft stretch requires.
    ASSERT_EQ(SDL_SoftStretchLinear(src, &c.src, dst, nullptr), 0);
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(c.width) *
                                        static_cast<std::size_t>(c.height));
    for (int y = 0; y < c.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const Uint8*>(dst->pixels) + static_cast<std::ptrdiff_t>(y) * dst->pitch);
      std::copy(row, row + c.width,
                expected.begin() + static_cast<std::ptrdiff_t>(Index(0, y, c.width)));
    }
    SDL_FreeSurface(dst);
    std::vector<std::uint32_t> whole(expected.size());
    const PixelRect src_rect{c.src.x, c.src.y, c.src.w, c.src.h};
    ASSERT_TRUE(StretchLinear(ours, src_rect, c.width, c.height, {0, 0, c.width, c.height},
                              whole.data(), c.width));
    EXPECT_TRUE(whole == expected);
    // A part of it, as a clipped pass paints it: the same pixels.
    const PixelRect part{c.width / 3, c.height / 2, c.width - c.width / 3, (c.height + 1) / 2};
    std::vector<std::uint32_t> piece(static_cast<std::size_t>(part.w) *
                                     static_cast<std::size_t>(part.h));
    ASSERT_TRUE(StretchLinear(ours, src_rect, c.width, c.height, part, piece.data(), part.w));
    for (int y = 0; y < part.h; ++y) {
      for (int x = 0; x < part.w; ++x) {
        ASSERT_EQ(piece[Index(x, y, part.w)], expected[Index(part.x + x, part.y + y, c.width)])
            << x << "," << y;
      }
    }
  }
  SDL_FreeSurface(src);
  std::vector<std::uint32_t> out(4);
  // StretchLinear has to refuse these: a source one column wide, and a source whose columns 20 to
  // 24 run past the picture's width of 23.
  EXPECT_FALSE(StretchLinear(ours, {0, 0, 1, kTexH}, 2, 2, {0, 0, 2, 2}, out.data(), 2));
  EXPECT_FALSE(StretchLinear(ours, {20, 0, 5, 5}, 2, 2, {0, 0, 2, 2}, out.data(), 2));
}

// A picture with a plain block inside: where StretchedWithin says the stretched pixels read
// only the block, stretching gives the block's value; one pixel further out it may not.
TEST(SoftwareRaster, StretchedPixelsReadingOnlyAPlainBlockAreThatBlock) {
  std::vector<std::uint32_t> texels = TexturePixels(true);
  constexpr std::uint32_t kPlain = 0xff406080u;
  // bx1 and by1 are exclusive: the block covers columns 5 to 16 and rows 4 to 12.
  const int bx0 = 5, by0 = 4, bx1 = 17, by1 = 13;
  for (int y = by0; y < by1; ++y) {
    for (int x = bx0; x < bx1; ++x) texels[Index(x, y, kTexW)] = kPlain;
  }
  const Texels src{texels.data(), kTexW, kTexW, kTexH, true};
  const int sizes[][2] = {{80, 61}, {11, 9}, {23, 17}, {50, 5}, {96, 79}};
  for (const auto& size : sizes) {
    const int w = size[0];
    const int h = size[1];
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    std::vector<std::uint32_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    ASSERT_TRUE(StretchLinear(src, {0, 0, kTexW, kTexH}, w, h, {0, 0, w, h}, out.data(), w));
    // Gives the half-open range of stretched columns that sample inside the block. Mixing equal
    // texels returns the same value, so these must come out as kPlain. The last argument is true
    // for columns and false for rows.
    const PixelSpan cols = StretchedWithin(kTexW, w, bx0, bx1, true);
    const PixelSpan rows = StretchedWithin(kTexH, h, by0, by1, false);
    for (int y = rows.first; y < rows.last; ++y) {
      for (int x = cols.first; x < cols.last; ++x)
        ASSERT_EQ(out[Index(x, y, w)], kPlain) << x << "," << y;
    }
    // The spans reach as far as they may: just beyond them a texel outside is read.
    if (w >= 2 * kTexW) {
      // Checked at widths 80, 50 and 96, the ones of at least 46. The row halfway through the span
      // reads block rows alone, so a difference there comes from the column.
      EXPECT_NE(out[Index(cols.first - 1, (rows.first + rows.last) / 2, w)], kPlain);
      EXPECT_NE(out[Index(cols.last, (rows.first + rows.last) / 2, w)], kPlain);
    }
  }
  // A block at columns 30 to 39 lies outside the 23 texel wide picture, so the range must be
  // empty, with first equal to last.
  EXPECT_EQ(StretchedWithin(kTexW, 40, 30, 40, true).first,
            StretchedWithin(kTexW, 40, 30, 40, true).last);
}

// A picture whose rows 5..12 and columns 6..17 repeat (a panel's straight edges): stretched
// with its runs named, every pixel is the one a full stretch gives, up and down, from a part
// of the picture, in parts of the stretched picture.
TEST(SoftwareRaster, StretchingWithRepeatedRunsNamedChangesNoPixel) {
  std::vector<std::uint32_t> texels = TexturePixels(true);
  // The ends are exclusive, so row 12 and column 17 are not part of the runs.
  const RepeatedRuns runs{5, 12, 6, 17};
  for (int y = 0; y < kTexH; ++y) {
    for (int x = 0; x < kTexW; ++x) {
      // A texel inside a run takes its value from the run's first column or row: (10, 8) copies
      // (6, 5), and (10, 2) copies (6, 2). Working in place is fine because a texel that is read
      // maps to itself and so is never altered.
      const int from_x = x >= runs.col0 && x < runs.col1 ? runs.col0 : x;
      const int from_y = y >= runs.row0 && y < runs.row1 ? runs.row0 : y;
      texels[Index(x, y, kTexW)] = texels[Index(from_x, from_y, kTexW)];
    }
  }
  const Texels src{texels.data(), kTexW, kTexW, kTexH, true};
  struct RunsCase {
    PixelRect src;
    int width;
    int height;
    PixelRect part;
  };
  // The source of 15 by 12 texels contains both runs whole, while the one starting at (10, 8)
  // begins in the middle of both. The same runs are passed each time, in coordinates of the whole
  // picture and not of src.
  const RunsCase cases[] = {
      {{0, 0, kTexW, kTexH}, 80, 61, {0, 0, 80, 61}},
      {{0, 0, kTexW, kTexH}, 80, 61, {30, 20, 9, 5}},
      {{0, 0, kTexW, kTexH}, 11, 9, {0, 0, 11, 9}},
      {{0, 0, kTexW, kTexH}, 96, 79, {7, 40, 60, 30}},
      {{4, 3, 15, 12}, 50, 44, {0, 0, 50, 44}},
      {{4, 3, 15, 12}, 50, 44, {21, 13, 29, 3}},
      {{0, 0, kTexW, kTexH}, 23, 17, {0, 0, 23, 17}},
      {{10, 8, 10, 9}, 31, 26, {0, 0, 31, 26}},
  };
  for (const RunsCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.src.w) + "x" + std::to_string(c.src.h) + " to " +
                 std::to_string(c.width) + "x" + std::to_string(c.height) + " part at " +
                 std::to_string(c.part.x) + "," + std::to_string(c.part.y));
    const std::size_t size =
        static_cast<std::size_t>(c.part.w) * static_cast<std::size_t>(c.part.h);
    std::vector<std::uint32_t> full(size);
    // The filler differs from the zeros in full, so a pixel that neither call writes shows as a
    // difference.
    std::vector<std::uint32_t> repeated(size, 0xdeadbeefu);
    ASSERT_TRUE(StretchLinear(src, c.src, c.width, c.height, c.part, full.data(), c.part.w));
    ASSERT_TRUE(
        StretchLinear(src, c.src, c.width, c.height, c.part, repeated.data(), c.part.w, &runs));
    EXPECT_TRUE(repeated == full);
  }
}

}  // namespace
}  // namespace engine::software
