#include "engine/sdl/sdl_render_backend.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <span>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/frame_draw_list.h"
#include "engine/render/opaque_rect.h"
#include "engine/render/rect_quad.h"
#include "engine/sdl/sdl_png_file.h"
#include "engine/sdl/software_geometry.h"
#include "engine/sdl/software_raster.h"

namespace engine {

namespace {

Uint8 ToByte(float v) {
  return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f));
}

int RoundToInt(float v) {
  return static_cast<int>(std::lround(v));
}

// Frame formats the software blitters have fast paths for: 32-bit, red in the third byte.
bool FastSoftwareFormat(Uint32 format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

software::Rgba8 Rgba8Of(SDL_Color c) {
  return {c.r, c.g, c.b, c.a};
}

// A texture's pixels scaled (and mirrored) once to the size it is shown at: the software
// renderer would otherwise scale them again every frame into a scratch surface.
struct ScaledKey {
  TextureId texture;
  int src_x, src_y, src_w, src_h;
  int width, height;
  int flip;
  friend bool operator<(const ScaledKey& a, const ScaledKey& b) {
    return std::tie(a.texture, a.src_x, a.src_y, a.src_w, a.src_h, a.width, a.height, a.flip) <
           std::tie(b.texture, b.src_x, b.src_y, b.src_w, b.src_h, b.width, b.height, b.flip);
  }
};
struct Scaled {
  SDL_Texture* texture = nullptr;  // SDL's copy (mirrored pictures)
  // Or our stretch, in the picture's own format: `parts` of the stretched picture (its own
  // pixels), one after the other, each `w` pixels a row. Where the picture has a plain inside
  // (`plain`, painted as its one value) they are the rim around it, else the whole picture.
  bool stretched = false;
  std::vector<std::uint32_t> pixels{};
  std::vector<software::PixelRect> parts{};
  software::PixelRect plain{};
  std::size_t bytes = 0;
  long long last_used = 0;  // frame number
  // The stretched columns and rows that read only the picture's plain inside (if it has one),
  // found once for the size.
  bool plain_found = false;
  software::PixelSpan plain_cols;
  software::PixelSpan plain_rows;
};

Scaled ScaledAt(long long frame, SDL_Texture* texture = nullptr, std::size_t bytes = 0) {
  Scaled made;
  made.texture = texture;
  made.bytes = bytes;
  made.last_used = frame;
  return made;
}

// What of `outer` lies around `inner` (inside it): the rows above and below, then the columns
// left and right of it. Parts may be empty.
std::array<software::PixelRect, 4> RectsAround(const software::PixelRect& outer,
                                               const software::PixelRect& inner) {
  return {{{outer.x, outer.y, outer.w, inner.y - outer.y},
           {outer.x, inner.y + inner.h, outer.w, outer.y + outer.h - inner.y - inner.h},
           {outer.x, inner.y, inner.x - outer.x, inner.h},
           {inner.x + inner.w, inner.y, outer.x + outer.w - inner.x - inner.w, inner.h}}};
}

// Scaled copies held at most, and kept after their last use only while a frame or two
// passes (a picture growing in would otherwise leave one behind at every size).
constexpr std::size_t kScaledBudgetBytes = std::size_t{6} << 20;
constexpr long long kScaledKeepFrames = 2;

}  // namespace

struct SdlRenderBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The frame, kept for screenshots. The software renderer draws straight into the window's
  // surface, which keeps its pixels after presenting: no target, no copy.
  SDL_Texture* target = nullptr;
  int target_w = 0;
  int target_h = 0;
  bool presented = false;
  std::function<void()> after_first_present;
  std::unordered_map<TextureId, SDL_Texture*> textures;
  TextureId next_texture = 1;
  // The vertices of the draw being submitted, in SDL's layout.
  std::span<const SDL_Vertex> draw_vertices;
  std::vector<int> index_scratch;
  // Software rendering keeps its own pixel formats (the window's for the frame, with alpha for
  // textures) and repaints only what changed since the last frame.
  bool software = false;
  bool repaint_changes_only = true;
  Uint32 texture_format = SDL_PIXELFORMAT_RGBA32;
  Uint32 target_format = SDL_PIXELFORMAT_RGBA32;
  std::vector<Uint8> convert_scratch;
  std::vector<std::uint32_t> stretch_scratch;
  // Pictures with a plain inside: its texels and their one value, as the texture keeps it.
  struct UniformArea {
    TexelRect rect;
    std::uint32_t texel = 0;
  };
  std::unordered_map<TextureId, UniformArea> uniform_areas;
  // Pictures with runs of equal rows or columns (a panel's straight edges).
  std::unordered_map<TextureId, RepeatedRuns> repeated_runs;
  std::map<ScaledKey, Scaled> scaled;
  std::size_t scaled_bytes = 0;
  long long frame_number = 0;
  const SDL_Rect* current_clip = nullptr;  // the clip of the pass being drawn
  SDL_Rect current_clip_rect{};
  // The window surface, when its pixels are ours to paint: triangles, filled rectangles and
  // clears are rasterised straight into it (software::), the same pixels SDL would paint, only
  // faster; SDL still copies pictures. Its queued copies go out before we paint over them.
  SDL_Surface* surface = nullptr;
  bool sdl_queued = false;
  // The software renderer pays per pixel: a frame's draws are held to its end, so layers a
  // later opaque picture covers are never drawn and runs of one texture go out together.
  FrameDrawList frame;
  Color clear;  // the frame's clear colour, used at its end
  std::string renderer_name;
  bool video_initialised = false;

  ~Impl() {
    for (auto& [key, copy] : scaled) {
      if (copy.texture != nullptr) SDL_DestroyTexture(copy.texture);
    }
    for (auto& [id, tex] : textures) SDL_DestroyTexture(tex);
    if (target != nullptr) SDL_DestroyTexture(target);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    if (video_initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void EnsureTarget() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    if (w <= 0 || h <= 0) return;
    if (software) {
      if (w != target_w || h != target_h) frame.ForgetPrevious();
      target_w = w;
      target_h = h;
      return;
    }
    if (target != nullptr && w == target_w && h == target_h) return;
    if (target != nullptr) SDL_DestroyTexture(target);
    SDL_SetRenderTarget(renderer, nullptr);
    target = SDL_CreateTexture(renderer, target_format, SDL_TEXTUREACCESS_TARGET, w, h);
    frame.ForgetPrevious();
    if (target == nullptr) {
      Log::Error(std::string("Render target could not be created: ") + SDL_GetError());
      return;
    }
    // Copied over the whole window every frame: a copy, not a blend.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    target_w = w;
    target_h = h;
  }

  SDL_Texture* Find(TextureId id) const {
    if (id == 0) return nullptr;
    auto it = textures.find(id);
    return it != textures.end() ? it->second : nullptr;
  }

  // The format a picture is kept in: an opaque one in the frame's own, so drawing it is a plain
  // copy of rows.
  Uint32 FormatFor(std::span<const std::uint8_t> rgba) const {
    return software && FrameDrawList::Opaque(rgba) ? target_format : texture_format;
  }

  // Pixels in the texture's format: straight RGBA8 converted, or as they come.
  bool Upload(SDL_Texture* tex, int width, int height, std::span<const std::uint8_t> rgba) {
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    int access = SDL_TEXTUREACCESS_STATIC;
    SDL_QueryTexture(tex, &format, &access, nullptr, nullptr);
    if (format == SDL_PIXELFORMAT_RGBA32) {
      return SDL_UpdateTexture(tex, nullptr, rgba.data(), width * 4) == 0;
    }
    // A streaming texture's pixels are converted in place: a backdrop's worth of scratch beside
    // the picture and its texture would be the start-up's peak of memory.
    void* pixels = nullptr;
    int pitch = 0;
    if (access == SDL_TEXTUREACCESS_STREAMING &&
        SDL_LockTexture(tex, nullptr, &pixels, &pitch) == 0) {
      const bool ok = SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                        width * 4, format, pixels, pitch) == 0;
      SDL_UnlockTexture(tex);
      return ok;
    }
    convert_scratch.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const bool ok = SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4,
                                      format, convert_scratch.data(), width * 4) == 0 &&
                    SDL_UpdateTexture(tex, nullptr, convert_scratch.data(), width * 4) == 0;
    // A backdrop's worth of scratch is not worth keeping between uploads.
    if (convert_scratch.size() > (std::size_t{256} << 10)) {
      convert_scratch.clear();
      convert_scratch.shrink_to_fit();
    }
    return ok;
  }

  void ForgetScaledOf(TextureId id) {
    for (auto it = scaled.begin(); it != scaled.end();) {
      if (it->first.texture == id) {
        if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
        scaled_bytes -= it->second.bytes;
        it = scaled.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Copies unused for a while go; then the oldest while over budget.
  void TrimScaled() {
    for (auto it = scaled.begin(); it != scaled.end();) {
      if (frame_number - it->second.last_used > kScaledKeepFrames) {
        if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
        scaled_bytes -= it->second.bytes;
        it = scaled.erase(it);
      } else {
        ++it;
      }
    }
    while (scaled_bytes > kScaledBudgetBytes) {
      auto oldest =
          std::min_element(scaled.begin(), scaled.end(), [](const auto& a, const auto& b) {
            return (a.second.bytes != 0) > (b.second.bytes != 0) ||
                   ((a.second.bytes != 0) == (b.second.bytes != 0) &&
                    a.second.last_used < b.second.last_used);
          });
      if (oldest->second.texture != nullptr) SDL_DestroyTexture(oldest->second.texture);
      scaled_bytes -= oldest->second.bytes;
      scaled.erase(oldest);
    }
  }

  void ApplyClip() { SDL_RenderSetClipRect(renderer, current_clip); }

  // The pixels of `drawn`, the current render target, in a streaming texture the rasteriser can
  // read (SDL gives no access to a target's own); the target goes. `drawn` itself if that fails.
  SDL_Texture* ReadableCopy(SDL_Texture* drawn, Uint32 format, int w, int h) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(renderer, nullptr, format, pixels.data(), w * 4) != 0) return drawn;
    SDL_Texture* readable = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (readable == nullptr) return drawn;
    SDL_UpdateTexture(readable, nullptr, pixels.data(), w * 4);
    SDL_DestroyTexture(drawn);
    return readable;
  }

  // The part `key` names of `source`, scaled and mirrored to the key's size, made once it is
  // asked for a second time: a picture growing in or fading at a new size every frame gets
  // none (null), and is scaled as it is drawn.
  SDL_Texture* ScaledCopy(SDL_Texture* source, const ScaledKey& key) {
    auto it = scaled.find(key);
    if (it == scaled.end()) {
      scaled.emplace(key, ScaledAt(frame_number));
      return nullptr;
    }
    it->second.last_used = frame_number;
    if (it->second.texture != nullptr) return it->second.texture;
    Uint32 format = texture_format;
    SDL_QueryTexture(source, &format, nullptr, nullptr, nullptr);
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
    if (copy == nullptr) return nullptr;
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_SetTextureAlphaMod(source, 255);
    SDL_SetRenderTarget(renderer, copy);
    const SDL_Rect src{key.src_x, key.src_y, key.src_w, key.src_h};
    if (key.flip == SDL_FLIP_NONE) {
      SDL_RenderCopy(renderer, source, &src, nullptr);
    } else {
      SDL_RenderCopyEx(renderer, source, &src, nullptr, 0.0, nullptr,
                       static_cast<SDL_RendererFlip>(key.flip));
    }
    if (software) copy = ReadableCopy(copy, format, key.width, key.height);
    SDL_SetRenderTarget(renderer, target);
    ApplyClip();
    const std::size_t bytes =
        static_cast<std::size_t>(key.width) * static_cast<std::size_t>(key.height) * 4;
    scaled_bytes -= it->second.bytes;
    it->second = ScaledAt(frame_number, copy, bytes);
    scaled_bytes += bytes;
    return copy;
  }

  // An upright picture shown at another size than its own, stretched here as SDL stretches it
  // and painted into the surface: only the part inside the clip is stretched, unless the same
  // size was shown a frame before (then all of it, once, kept for the frames after). False
  // when SDL is to draw it.
  bool StretchedCopy(TextureId id, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst,
                     software::Rgba8 modulate, SDL_BlendMode blend) {
    // A picture under two texels a side is SDL's to stretch (ours declines it).
    if (surface == nullptr || src.w < 2 || src.h < 2) return false;
    const software::PixelRect shown_px = ClipPixels();
    const int x0 = std::max({dst.x, shown_px.x, 0});
    const int y0 = std::max({dst.y, shown_px.y, 0});
    const int x1 = std::min({dst.x + dst.w, shown_px.x + shown_px.w, surface->w});
    const int y1 = std::min({dst.y + dst.h, shown_px.y + shown_px.h, surface->h});
    if (x1 <= x0 || y1 <= y0) return true;
    software::Texels texels;
    if (!LockTexels(tex, texels)) return false;
    const software::PixelRect src_px{src.x, src.y, src.w, src.h};
    const software::Blend how =
        blend == SDL_BLENDMODE_NONE ? software::Blend::kCopy : software::Blend::kAlpha;
    const ScaledKey key{id, src.x, src.y, src.w, src.h, dst.w, dst.h, 0};
    auto it = scaled.find(key);
    const bool seen_before = it != scaled.end() && it->second.last_used < frame_number;
    if (it == scaled.end()) it = scaled.emplace(key, ScaledAt(frame_number)).first;
    Scaled& copy = it->second;
    copy.last_used = frame_number;
    if (!copy.stretched && copy.texture == nullptr && seen_before) {
      KeepStretch(id, texels, src, dst, copy);
    }
    FlushSdl();
    const software::PixelRect shown{x0, y0, x1 - x0, y1 - y0};
    bool painted = true;
    if (copy.stretched) {
      const software::PixelRect plain = software::Intersect(
          {dst.x + copy.plain.x, dst.y + copy.plain.y, copy.plain.w, copy.plain.h}, shown);
      if (plain.w > 0 && plain.h > 0) painted = PaintPlain(id, texels, plain, modulate, how);
      const std::uint32_t* part_pixels = copy.pixels.data();
      for (const software::PixelRect& part : copy.parts) {
        const software::PixelRect at{dst.x + part.x, dst.y + part.y, part.w, part.h};
        const software::PixelRect piece = software::Intersect(at, shown);
        if (painted && piece.w > 0 && piece.h > 0) {
          painted = software::CopyRect(SurfacePixels(), ClipPixels(),
                                       {part_pixels, part.w, part.w, part.h, texels.has_alpha},
                                       {piece.x - at.x, piece.y - at.y, piece.w, piece.h}, piece.x,
                                       piece.y, modulate, how);
        }
        part_pixels += static_cast<std::ptrdiff_t>(part.w) * part.h;
      }
    } else {
      // Where the stretched texels are all one (a panel's plain inside), they are painted as
      // that one value; the rest is stretched. What is declined, if anything, is declined
      // before anything is painted: it does not depend on the part.
      const software::PixelRect plain = PlainPart(id, src, dst, shown, copy);
      if (plain.w > 0) {
        painted = PaintPlain(id, texels, plain, modulate, how);
        for (const software::PixelRect& part : RectsAround(shown, plain)) {
          if (painted && part.w > 0 && part.h > 0) {
            painted = StretchPart(id, texels, src_px, dst, part, modulate, how);
          }
        }
      } else {
        painted = StretchPart(id, texels, src_px, dst, shown, modulate, how);
      }
    }
    SDL_UnlockTexture(tex);
    return painted;
  }

  // The stretch of `src` at the size of `dst`, kept for the frames after: where the picture has
  // a plain inside, only the rim around it (the inside is painted as its one value), so a
  // large panel keeps a fraction of its pixels. Nothing is kept if the stretch is declined.
  void KeepStretch(TextureId id, const software::Texels& texels, const SDL_Rect& src,
                   const SDL_Rect& dst, Scaled& copy) {
    const software::PixelRect whole{0, 0, dst.w, dst.h};
    software::PixelRect plain = PlainPart(id, src, dst, {dst.x, dst.y, dst.w, dst.h}, copy);
    std::vector<software::PixelRect> parts;
    if (plain.w > 0) {
      plain.x -= dst.x;
      plain.y -= dst.y;
      for (const software::PixelRect& part : RectsAround(whole, plain)) {
        if (part.w > 0 && part.h > 0) parts.push_back(part);
      }
    } else {
      parts.push_back(whole);
    }
    std::size_t count = 0;
    for (const software::PixelRect& part : parts) {
      count += static_cast<std::size_t>(part.w) * static_cast<std::size_t>(part.h);
    }
    std::vector<std::uint32_t> pixels(count);
    std::uint32_t* out = pixels.data();
    for (const software::PixelRect& part : parts) {
      if (!software::StretchLinear(texels, {src.x, src.y, src.w, src.h}, dst.w, dst.h, part, out,
                                   part.w, RunsOf(id))) {
        return;
      }
      out += static_cast<std::ptrdiff_t>(part.w) * part.h;
    }
    copy.pixels = std::move(pixels);
    copy.parts = std::move(parts);
    copy.plain = plain;
    copy.stretched = true;
    copy.bytes = copy.pixels.size() * 4;
    scaled_bytes += copy.bytes;
  }

  // `part` (output pixels) of a stretched picture whose texels there are all its plain inside's
  // one value.
  bool PaintPlain(TextureId id, const software::Texels& texels, const software::PixelRect& part,
                  software::Rgba8 modulate, software::Blend how) {
    const std::uint32_t value = uniform_areas.at(id).texel;
    const software::PixelBuffer frame_px = SurfacePixels();
    // An opaque texel unmodulated, blended or copied as it is kept, is the pixel itself.
    const bool as_is =
        modulate == software::Rgba8{} &&
        ((how == software::Blend::kAlpha && texels.has_alpha && (value >> 24) == 255) ||
         (how == software::Blend::kCopy && texels.has_alpha == frame_px.has_alpha));
    if (as_is) {
      for (int y = part.y; y < part.y + part.h; ++y) {
        std::uint32_t* row = frame_px.pixels + static_cast<std::ptrdiff_t>(y) * frame_px.pitch;
        std::fill(row + part.x, row + part.x + part.w, value);
      }
      return true;
    }
    stretch_scratch.assign(static_cast<std::size_t>(part.w), value);
    return software::CopyRect(frame_px, ClipPixels(),
                              {stretch_scratch.data(), 0, part.w, part.h, texels.has_alpha},
                              {0, 0, part.w, part.h}, part.x, part.y, modulate, how);
  }

  // The part of `shown` (output pixels) whose stretched texels all come from the plain inside
  // of the texture (see CreateTexture); empty when too small to be worth a part of its own.
  // `sized`: the picture's entry at this size, which keeps what is found.
  software::PixelRect PlainPart(TextureId id, const SDL_Rect& src, const SDL_Rect& dst,
                                const software::PixelRect& shown, Scaled& sized) const {
    const auto found = uniform_areas.find(id);
    if (found == uniform_areas.end()) return {};
    if (!sized.plain_found) {
      const TexelRect& u = found->second.rect;
      sized.plain_cols = software::StretchedWithin(src.w, dst.w, u.x0 - src.x, u.x1 - src.x, true);
      sized.plain_rows = software::StretchedWithin(src.h, dst.h, u.y0 - src.y, u.y1 - src.y, false);
      sized.plain_found = true;
    }
    const software::PixelSpan cols = sized.plain_cols;
    const software::PixelSpan rows = sized.plain_rows;
    const int px0 = std::max(shown.x, dst.x + cols.first);
    const int px1 = std::min(shown.x + shown.w, dst.x + cols.last);
    const int py0 = std::max(shown.y, dst.y + rows.first);
    const int py1 = std::min(shown.y + shown.h, dst.y + rows.last);
    constexpr int kWorthIt = 4096;  // pixels
    if (px1 <= px0 || py1 <= py0 || (px1 - px0) * (py1 - py0) < kWorthIt) return {};
    return {px0, py0, px1 - px0, py1 - py0};
  }

  // `part` (output pixels) of the picture `src_px` of texture `id` stretched to `dst`, stretched
  // a few rows at a time through a small scratch and painted.
  bool StretchPart(TextureId id, const software::Texels& texels, const software::PixelRect& src_px,
                   const SDL_Rect& dst, const software::PixelRect& part, software::Rgba8 modulate,
                   software::Blend how) {
    const RepeatedRuns* runs = RunsOf(id);
    constexpr int kRows = 16;
    const int w = part.w;
    stretch_scratch.resize(static_cast<std::size_t>(w) * kRows);
    for (int y = part.y; y < part.y + part.h; y += kRows) {
      const int rows = std::min(kRows, part.y + part.h - y);
      const software::PixelRect rows_part{part.x - dst.x, y - dst.y, w, rows};
      if (!software::StretchLinear(texels, src_px, dst.w, dst.h, rows_part, stretch_scratch.data(),
                                   w, runs) ||
          !software::CopyRect(SurfacePixels(), ClipPixels(),
                              {stretch_scratch.data(), w, w, rows, texels.has_alpha},
                              {0, 0, w, rows}, part.x, y, modulate, how)) {
        return false;
      }
    }
    return true;
  }

  const RepeatedRuns* RunsOf(TextureId id) const {
    const auto found = repeated_runs.find(id);
    return found != repeated_runs.end() ? &found->second : nullptr;
  }

  // A picture's plain inside and its runs of equal rows and columns, kept to paint it stretched
  // without stretching all of it.
  void NoteStretchHints(TextureId id, SDL_Texture* tex, int width, int height,
                        std::span<const std::uint8_t> rgba) {
    repeated_runs.erase(id);
    const RepeatedRuns runs = FindRepeatedRuns(width, height, rgba);
    if (runs.row0 != runs.row1 || runs.col0 != runs.col1) repeated_runs[id] = runs;
    uniform_areas.erase(id);
    const std::optional<TexelRect> rect = UniformInnerRect(width, height, rgba);
    if (!rect || (rect->x1 - rect->x0) * (rect->y1 - rect->y0) < 64) return;
    software::Texels texels;
    if (!LockTexels(tex, texels)) return;
    const std::uint32_t texel =
        texels.pixels[static_cast<std::ptrdiff_t>(rect->y0) * texels.pitch + rect->x0];
    SDL_UnlockTexture(tex);
    uniform_areas[id] = {*rect, texel};
  }

  // An upright, evenly coloured quad of a texture as one copy of whole pixels: no triangle
  // set-up, no per-pixel interpolation, and scaled pictures scaled once. False when the
  // quad names no whole texel (drawn as triangles instead).
  bool CopyQuad(TextureId id, SDL_Texture* tex, const RectQuad& q, SDL_BlendMode blend) {
    int tex_w = 0;
    int tex_h = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tex_w, &tex_h);
    const SDL_Rect dst{RoundToInt(q.x0), RoundToInt(q.y0), RoundToInt(q.x1) - RoundToInt(q.x0),
                       RoundToInt(q.y1) - RoundToInt(q.y0)};
    const auto texel = [](float t, int size) {
      return std::clamp(RoundToInt(t * static_cast<float>(size)), 0, size);
    };
    const int sx0 = texel(std::min(q.u0, q.u1), tex_w);
    const int sx1 = texel(std::max(q.u0, q.u1), tex_w);
    const int sy0 = texel(std::min(q.v0, q.v1), tex_h);
    const int sy1 = texel(std::max(q.v0, q.v1), tex_h);
    if (sx1 <= sx0 || sy1 <= sy0) return false;
    if (dst.w <= 0 || dst.h <= 0) return true;  // too thin to own a pixel
    const int flip =
        (q.u0 > q.u1 ? SDL_FLIP_HORIZONTAL : 0) | (q.v0 > q.v1 ? SDL_FLIP_VERTICAL : 0);
    SDL_Texture* drawn = tex;
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const SDL_Rect* src_part = &src;
    const bool scales = flip != 0 || src.w != dst.w || src.h != dst.h;
    const software::Rgba8 modulate{ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b),
                                   ToByte(q.color.a)};
    if (scales && flip == 0 && StretchedCopy(id, tex, src, dst, modulate, blend)) return true;
    if (scales) {
      if (SDL_Texture* copy =
              ScaledCopy(tex, ScaledKey{id, src.x, src.y, src.w, src.h, dst.w, dst.h, flip})) {
        drawn = copy;
        src_part = nullptr;
      }
    }
    const bool flips_here = drawn == tex && flip != 0;
    if (!flips_here && RasteriseCopy(drawn, src_part, dst, modulate, blend)) return true;
    SDL_SetTextureBlendMode(drawn, blend);
    SDL_SetTextureColorMod(drawn, modulate.r, modulate.g, modulate.b);
    SDL_SetTextureAlphaMod(drawn, modulate.a);
    if (flips_here) {
      SDL_RenderCopyEx(renderer, drawn, src_part, &dst, 0.0, nullptr,
                       static_cast<SDL_RendererFlip>(flip));
    } else {
      SDL_RenderCopy(renderer, drawn, src_part, &dst);
    }
    sdl_queued = true;
    return true;
  }

  void DrawGeometry(SDL_Texture* tex, std::span<const int> indices, SDL_BlendMode blend) {
    if (indices.empty()) return;
    if (surface != nullptr && RasteriseGeometry(tex, indices, blend)) return;
    SDL_RenderGeometry(renderer, tex, draw_vertices.data(), static_cast<int>(draw_vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
    sdl_queued = true;
  }

  // SDL's queued drawing done, before pixels are painted straight into the surface.
  void FlushSdl() {
    if (!sdl_queued) return;
    SDL_RenderFlush(renderer);
    sdl_queued = false;
  }

  software::PixelBuffer SurfacePixels() const {
    return {static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w,
            surface->h, surface->format->format == SDL_PIXELFORMAT_ARGB8888};
  }

  software::PixelRect ClipPixels() const {
    if (current_clip == nullptr) return {0, 0, surface->w, surface->h};
    return {current_clip->x, current_clip->y, current_clip->w, current_clip->h};
  }

  // The pixels of the window surface the frame is painted into, if we can paint them: 32-bit,
  // red in the third byte.
  void FindSurface() {
    surface = nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s == nullptr || SDL_MUSTLOCK(s) || !FastSoftwareFormat(s->format->format) ||
        s->pitch % 4 != 0) {
      return;
    }
    surface = s;
  }

  // A clear of `rect` (null: the whole frame) in the frame's clear colour.
  void Clear(const SDL_Rect* rect) {
    if (surface == nullptr) {
      SDL_SetRenderDrawColor(renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b),
                             ToByte(clear.a));
      if (rect == nullptr) {
        SDL_RenderClear(renderer);
      } else {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, rect);
      }
      sdl_queued = true;
      return;
    }
    FlushSdl();
    const software::PixelRect whole{0, 0, surface->w, surface->h};
    const software::PixelRect area =
        rect != nullptr ? software::PixelRect{rect->x, rect->y, rect->w, rect->h} : whole;
    software::FillRect(SurfacePixels(), whole, area,
                       {ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)},
                       software::Blend::kCopy);
  }

  // The pixels of a streaming texture in a layout we paint from; false (nothing locked) if not.
  bool LockTexels(SDL_Texture* tex, software::Texels& texels) {
    Uint32 format = 0;
    int pitch = 0;
    void* locked = nullptr;
    SDL_QueryTexture(tex, &format, nullptr, &texels.width, &texels.height);
    if (!FastSoftwareFormat(format) || SDL_LockTexture(tex, nullptr, &locked, &pitch) != 0) {
      return false;
    }
    texels.pixels = static_cast<const std::uint32_t*>(locked);
    texels.pitch = pitch / 4;
    texels.has_alpha = format == SDL_PIXELFORMAT_ARGB8888;
    return true;
  }

  // An unscaled copy (`src` null: the whole texture) painted into the surface as SDL's blitter
  // would paint it; false when SDL is to copy it.
  bool RasteriseCopy(SDL_Texture* tex, const SDL_Rect* src, const SDL_Rect& dst,
                     software::Rgba8 modulate, SDL_BlendMode blend) {
    if (surface == nullptr) return false;
    software::Texels texels;
    if (!LockTexels(tex, texels)) return false;
    const software::PixelRect part = src != nullptr
                                         ? software::PixelRect{src->x, src->y, src->w, src->h}
                                         : software::PixelRect{0, 0, texels.width, texels.height};
    bool painted = false;
    if (part.w == dst.w && part.h == dst.h) {
      FlushSdl();
      painted = software::CopyRect(
          SurfacePixels(), ClipPixels(), texels, part, dst.x, dst.y, modulate,
          blend == SDL_BLENDMODE_NONE ? software::Blend::kCopy : software::Blend::kAlpha);
    }
    SDL_UnlockTexture(tex);
    return painted;
  }

  // The triangles as SDL's software renderer would draw them, rectangles among them included,
  // but painted here. False when the texture's pixels are not in a layout we paint from.
  bool RasteriseGeometry(SDL_Texture* tex, std::span<const int> indices, SDL_BlendMode blend);
  class SurfaceGeometry;
  // The frame's draws in SDL's vertex layout, each converted once however many passes reach it.
  std::vector<std::vector<SDL_Vertex>> converted;
  std::vector<bool> converted_ready;

  void StartConverting(std::size_t draws) {
    if (converted.size() < draws) converted.resize(draws);
    converted_ready.assign(draws, false);
  }

  // `index`: the draw's place among the frame's draws.
  void Submit(const FrameDrawList::Draw& draw, std::size_t index) {
    SDL_Texture* tex = Find(draw.texture);
    // An opaque draw is copied: the same pixels without the blending.
    const SDL_BlendMode blend = draw.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (tex != nullptr) {
      SDL_SetTextureBlendMode(tex, blend);
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
    } else {
      SDL_SetRenderDrawBlendMode(renderer, blend);
    }
    std::vector<SDL_Vertex>& vertices = converted[index];
    if (!converted_ready[index]) {
      vertices.resize(draw.vertices.size());
      for (std::size_t i = 0; i < draw.vertices.size(); ++i) {
        const RenderVertex& v = draw.vertices[i];
        SDL_Vertex& out = vertices[i];
        out.position = {v.position.x, v.position.y};
        out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
        out.tex_coord = {v.uv.x, v.uv.y};
      }
      converted_ready[index] = true;
    }
    draw_vertices = vertices;
    if (!software) {
      DrawGeometry(tex, draw.indices, blend);
      return;
    }
    // A pass over part of the frame sends only the triangles that reach into it: the software
    // renderer sets up every triangle it is given, however little of it is drawn.
    const auto misses = [this, &draw](std::size_t t, std::size_t n) {
      if (current_clip == nullptr) return false;
      float x0 = std::numeric_limits<float>::infinity();
      float y0 = x0;
      float x1 = -x0;
      float y1 = -x0;
      for (std::size_t k = t; k < t + n; ++k) {
        const Vec2 p = draw.vertices[static_cast<std::size_t>(draw.indices[k])].position;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
      }
      const SDL_Rect& c = current_clip_rect;
      return std::ceil(x1) <= static_cast<float>(c.x) || std::ceil(y1) <= static_cast<float>(c.y) ||
             std::floor(x0) >= static_cast<float>(c.x + c.w) ||
             std::floor(y0) >= static_cast<float>(c.y + c.h);
    };
    // Upright quads of a texture go out as copies, the triangles between them as geometry, in
    // order.
    index_scratch.clear();
    const std::size_t count = draw.indices.size();
    for (std::size_t t = 0; t + 3 <= count; t += 3) {
      if (tex != nullptr && t + 6 <= count) {
        const std::span<const int, 6> pair(draw.indices.data() + t, 6);
        if (misses(t, 6)) {
          t += 3;
          continue;
        }
        if (const std::optional<RectQuad> q = RectQuadOf(draw.vertices, pair)) {
          DrawGeometry(tex, index_scratch, blend);
          index_scratch.clear();
          SDL_SetTextureBlendMode(tex, blend);
          SDL_SetTextureColorMod(tex, 255, 255, 255);
          SDL_SetTextureAlphaMod(tex, 255);
          if (CopyQuad(draw.texture, tex, *q, blend)) {
            t += 3;
            continue;
          }
          SDL_SetTextureBlendMode(tex, blend);
          SDL_SetTextureColorMod(tex, 255, 255, 255);
          SDL_SetTextureAlphaMod(tex, 255);
        }
      }
      if (misses(t, 3)) continue;
      index_scratch.insert(index_scratch.end(),
                           draw.indices.begin() + static_cast<std::ptrdiff_t>(t),
                           draw.indices.begin() + static_cast<std::ptrdiff_t>(t + 3));
    }
    DrawGeometry(tex, index_scratch, blend);
  }

  // The clip of one draw in a pass over `area` (null: the whole frame); false when they miss.
  bool SetClip(const FrameDrawList::Draw& draw, const FrameDrawList::Rect* area) {
    FrameDrawList::Rect r{0.f, 0.f, static_cast<float>(target_w), static_cast<float>(target_h)};
    bool clipped = false;
    if (area != nullptr) {
      r = *area;
      clipped = true;
    }
    if (draw.clipped) {
      r = {std::max(r.x0, draw.clip.x0), std::max(r.y0, draw.clip.y0), std::min(r.x1, draw.clip.x1),
           std::min(r.y1, draw.clip.y1)};
      clipped = true;
    }
    if (!(r.x0 < r.x1 && r.y0 < r.y1)) return false;
    if (!clipped) {
      current_clip = nullptr;
    } else {
      current_clip_rect = {static_cast<int>(r.x0), static_cast<int>(r.y0),
                           static_cast<int>(r.x1 - r.x0), static_cast<int>(r.y1 - r.y0)};
      current_clip = &current_clip_rect;
    }
    ApplyClip();
    return true;
  }

  // One pass over the frame's draws, all of it or one damaged rectangle.
  void DrawPass(const std::vector<FrameDrawList::Draw>& draws, const FrameDrawList::Rect* area) {
    const FrameDrawList::Rect whole{0.f, 0.f, static_cast<float>(target_w),
                                    static_cast<float>(target_h)};
    const FrameDrawList::Rect& region = area != nullptr ? *area : whole;
    // No clear where the frame's own opaque picture paints every pixel anyway.
    if (!frame.Covers(region)) {
      current_clip = nullptr;
      ApplyClip();
      if (area == nullptr) {
        Clear(nullptr);
      } else {
        const SDL_Rect rect{static_cast<int>(area->x0), static_cast<int>(area->y0),
                            static_cast<int>(area->x1 - area->x0),
                            static_cast<int>(area->y1 - area->y0)};
        Clear(&rect);
      }
    }
    // Inside a picture that paints over all of it, the pass starts at that picture.
    for (std::size_t i = frame.FirstDrawFor(region); i < draws.size(); ++i) {
      const FrameDrawList::Draw& draw = draws[i];
      if (area != nullptr && !FrameDrawList::Overlap(draw.reach, *area)) continue;
      if (!SetClip(draw, area)) continue;
      Submit(draw, i);
    }
  }
};

// What SDL's software renderer makes of a list of triangles, painted into the window surface.
class SdlRenderBackend::Impl::SurfaceGeometry final : public software::GeometryPieces {
 public:
  SurfaceGeometry(Impl& impl, SDL_Texture* tex, const software::Texels& texels, SDL_BlendMode blend)
      : impl_(impl),
        tex_(tex),
        texels_(texels),
        pixels_(impl.SurfacePixels()),
        clip_(impl.ClipPixels()),
        blend_(blend == SDL_BLENDMODE_NONE ? software::Blend::kCopy : software::Blend::kAlpha),
        fill_blend_(blend_) {}

  void Triangle(int k0, int k1, int k2) override {
    impl_.FlushSdl();
    const software::Corner corners[3] = {CornerOf(k0), CornerOf(k1), CornerOf(k2)};
    if (tex_ != nullptr) {
      software::TextureTriangle(pixels_, clip_, texels_, corners, blend_);
    } else {
      software::FillTriangle(pixels_, clip_, corners, fill_blend_);
    }
  }

  void FilledRect(const SDL_FRect& rect, SDL_Color color) override {
    impl_.FlushSdl();
    fill_blend_ = software::Blend::kAlpha;
    const software::PixelRect pixels{static_cast<int>(rect.x), static_cast<int>(rect.y),
                                     std::max(static_cast<int>(rect.w), 1),
                                     std::max(static_cast<int>(rect.h), 1)};
    software::FillRect(pixels_, clip_, pixels, Rgba8Of(color), software::Blend::kAlpha);
  }

  void CopiedRect(const SDL_Rect& src, const SDL_FRect& dst, SDL_Color color, int flip) override {
    SDL_SetTextureAlphaMod(tex_, color.a);
    SDL_SetTextureColorMod(tex_, color.r, color.g, color.b);
    if (flip == SDL_FLIP_NONE) {
      SDL_RenderCopyF(impl_.renderer, tex_, &src, &dst);
    } else {
      SDL_RenderCopyExF(impl_.renderer, tex_, &src, &dst, 0.0, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
    }
    impl_.sdl_queued = true;
  }

 private:
  software::Corner CornerOf(int k) const {
    const SDL_Vertex& v = impl_.draw_vertices[static_cast<std::size_t>(k)];
    software::Corner c;
    c.x = static_cast<int>(v.position.x);
    c.y = static_cast<int>(v.position.y);
    c.u = static_cast<int>(v.tex_coord.x * static_cast<float>(texels_.width));
    c.v = static_cast<int>(v.tex_coord.y * static_cast<float>(texels_.height));
    c.color = Rgba8Of(v.color);
    return c;
  }

  Impl& impl_;
  SDL_Texture* tex_;
  software::Texels texels_;
  software::PixelBuffer pixels_;
  software::PixelRect clip_;
  software::Blend blend_;
  software::Blend fill_blend_;  // untextured: turns to blending after a filled rectangle
};

bool SdlRenderBackend::Impl::RasteriseGeometry(SDL_Texture* tex, std::span<const int> indices,
                                               SDL_BlendMode blend) {
  if (draw_vertices.size() < 3) return true;  // SDL draws nothing either
  software::Texels texels;
  if (tex != nullptr) {
    if (!LockTexels(tex, texels)) return false;
    // SDL refuses the whole list when a texture coordinate is out of bounds.
    for (const SDL_Vertex& v : draw_vertices) {
      if (v.tex_coord.x < 0.f || v.tex_coord.y < 0.f || v.tex_coord.x > 1.f ||
          v.tex_coord.y > 1.f) {
        SDL_UnlockTexture(tex);
        return true;
      }
    }
  }
  SurfaceGeometry pieces(*this, tex, texels, blend);
  software::SplitGeometry(draw_vertices, indices, texels.width, texels.height, pieces);
  if (tex != nullptr) SDL_UnlockTexture(tex);
  return true;
}

std::unique_ptr<SdlRenderBackend> CreateSdlRenderBackend(const WindowOptions& options) {
  auto impl = std::make_unique<SdlRenderBackend::Impl>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("SDL video could not start: ") + SDL_GetError());
    return nullptr;
  }
  impl->video_initialised = true;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");

  const int w = std::max(1, options.width);
  const int h = std::max(1, options.height);
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (impl->window == nullptr) {
    Log::Error(std::string("Window could not be created: ") + SDL_GetError());
    return nullptr;
  }
  // Offscreen there is no display to accelerate; the software renderer also makes
  // screenshots the same on every machine.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool software =
      options.software_renderer || (driver != nullptr && std::string_view(driver) == "offscreen");
  if (software) {
    // The software renderer draws into the window surface; without this SDL would back that
    // surface with a GL renderer again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    impl->renderer =
        SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  const Uint32 accel = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                       (options.vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
  if (impl->renderer == nullptr) impl->renderer = SDL_CreateRenderer(impl->window, -1, accel);
  if (impl->renderer == nullptr) {
    impl->renderer =
        SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (impl->renderer == nullptr) {
    Log::Error(std::string("Renderer could not be created: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(impl->renderer, &info) == 0 && info.name != nullptr) {
    impl->renderer_name = info.name;
  }
  SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
  impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  impl->repaint_changes_only = options.repaint_changes_only;
  const Uint32 window_format = SDL_GetWindowPixelFormat(impl->window);
  if (impl->software && FastSoftwareFormat(window_format)) {
    // The frame in the window's own format is copied to it as it is, and pictures with alpha
    // in the matching layout blend through the blitters' fast paths.
    impl->target_format = window_format;
    impl->texture_format = SDL_PIXELFORMAT_ARGB8888;
  }
  impl->EnsureTarget();
  Log::Info("Renderer: " + impl->renderer_name + " " + std::to_string(impl->target_w) + "x" +
            std::to_string(impl->target_h) + " " + SDL_GetPixelFormatName(impl->target_format));
  return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(std::move(impl)));
}

SdlRenderBackend::SdlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderBackend::~SdlRenderBackend() = default;

Vec2 SdlRenderBackend::OutputSize() const {
  int w = 0;
  int h = 0;
  SDL_GetRendererOutputSize(impl_->renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

TextureId SdlRenderBackend::CreateTexture(int width, int height,
                                          std::span<const std::uint8_t> rgba) {
  if (!TexturePixelsFit(width, height, rgba)) return 0;
  // Software rendering reads the pixels of the pictures it draws as triangles: streaming
  // textures let it (SDL keeps their pixels as they are, where a static one may encode them).
  const int access = impl_->software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* tex =
      SDL_CreateTexture(impl_->renderer, impl_->FormatFor(rgba), access, width, height);
  if (tex == nullptr) {
    Log::Error(std::string("Texture could not be created: ") + SDL_GetError());
    return 0;
  }
  impl_->Upload(tex, width, height, rgba);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  const TextureId id = impl_->next_texture++;
  impl_->textures[id] = tex;
  impl_->frame.AddTexture(id, width, height, rgba);
  if (impl_->software) impl_->NoteStretchHints(id, tex, width, height, rgba);
  return id;
}

void SdlRenderBackend::DestroyTexture(TextureId texture) {
  auto it = impl_->textures.find(texture);
  if (it == impl_->textures.end()) return;
  SDL_DestroyTexture(it->second);
  impl_->textures.erase(it);
  impl_->ForgetScaledOf(texture);
  impl_->uniform_areas.erase(texture);
  impl_->repeated_runs.erase(texture);
  impl_->frame.RemoveTexture(texture);
}

void SdlRenderBackend::BeginFrame(Color clear) {
  impl_->EnsureTarget();
  SDL_SetRenderTarget(impl_->renderer, impl_->target);
  impl_->clear = clear;
  if (impl_->software && impl_->repaint_changes_only) {
    impl_->frame.Begin(
        {0.f, 0.f, static_cast<float>(impl_->target_w), static_cast<float>(impl_->target_h)},
        clear);
  } else {
    impl_->frame.Begin();
  }
}

void SdlRenderBackend::DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                                     std::span<const int> indices) {
  impl_->frame.Add(texture, vertices, indices);
}

void SdlRenderBackend::SetClipRect(Vec2 min, Vec2 max) {
  impl_->frame.SetClip(min, max);
}

void SdlRenderBackend::EndFrame() {
  Impl& impl = *impl_;
  ++impl.frame_number;
  const std::vector<FrameDrawList::Draw>& draws = impl.frame.Finish();
  const FrameDrawList::Damage& damage = impl.frame.damage();
  if (impl.software) impl.FindSurface();
  impl.StartConverting(draws.size());
  if (damage.whole) {
    impl.DrawPass(draws, nullptr);
  } else {
    // The target still holds the last frame: only what changed is painted again.
    for (const FrameDrawList::Rect& area : damage.rects) impl.DrawPass(draws, &area);
  }
  impl.TrimScaled();
  SDL_SetRenderTarget(impl.renderer, nullptr);
  SDL_RenderSetClipRect(impl.renderer, nullptr);
  if (impl.target != nullptr) SDL_RenderCopy(impl.renderer, impl.target, nullptr, nullptr);
  SDL_RenderPresent(impl.renderer);
  impl.presented = true;
  if (impl.after_first_present) std::exchange(impl.after_first_present, nullptr)();
}

bool SdlRenderBackend::SaveScreenshot(const std::string& png_path) {
  if (!impl_->presented || (impl_->target == nullptr && !impl_->software)) {
    Log::Error("Screenshot failed: nothing has been rendered");
    return false;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, impl_->target_w, impl_->target_h, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
    return false;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(impl_->renderer);
  SDL_SetRenderTarget(impl_->renderer, impl_->target);
  const int read = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                        surface->pixels, surface->pitch);
  SDL_SetRenderTarget(impl_->renderer, previous);
  bool ok = read == 0;
  if (!ok) {
    Log::Error(std::string("Screenshot failed reading pixels: ") + SDL_GetError());
  } else {
    // The frame is opaque; a stray alpha below 255 would make the PNG see-through.
    auto* px = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < surface->h; ++y) {
      Uint8* row = px + static_cast<std::ptrdiff_t>(y) * surface->pitch;
      for (int x = 0; x < surface->w; ++x) row[x * 4 + 3] = 255;
    }
    ok = SavePng(surface->w, surface->h, static_cast<const std::uint8_t*>(surface->pixels),
                 surface->pitch, png_path);
  }
  SDL_FreeSurface(surface);
  return ok;
}

std::uint32_t SdlRenderBackend::windowId() const {
  return SDL_GetWindowID(impl_->window);
}

Vec2 SdlRenderBackend::WindowToOutput(Vec2 window_px) const {
  int ww = 0;
  int wh = 0;
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  const Vec2 out = OutputSize();
  if (ww <= 0 || wh <= 0) return window_px;
  return {window_px.x * out.x / static_cast<float>(ww),
          window_px.y * out.y / static_cast<float>(wh)};
}

void SdlRenderBackend::CallAfterFirstPresent(std::function<void()> then) {
  if (impl_->presented) {
    then();
    return;
  }
  impl_->after_first_present = std::move(then);
}

const std::string& SdlRenderBackend::rendererName() const {
  return impl_->renderer_name;
}

}  // namespace engine
