#include "engine/sdl/sdl_render_backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/frame_draw_list.h"

namespace engine {

namespace {

Uint8 ToByte(float v) {
  return static_cast<Uint8>(std::lround(Clamp01(v) * 255.f));
}

}  // namespace

struct SdlRenderBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* target = nullptr;  // the frame, kept for screenshots
  int target_w = 0;
  int target_h = 0;
  std::unordered_map<TextureId, SDL_Texture*> textures;
  TextureId next_texture = 1;
  std::vector<SDL_Vertex> vertex_scratch;
  // The software renderer pays per pixel: a frame's draws are held to its end, so layers a
  // later opaque picture covers are never drawn and runs of one texture go out together.
  FrameDrawList frame;
  Color clear;  // the frame's clear colour, used at its end
  std::string renderer_name;
  bool video_initialised = false;

  ~Impl() {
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
    if (target != nullptr && w == target_w && h == target_h) return;
    if (target != nullptr) SDL_DestroyTexture(target);
    SDL_SetRenderTarget(renderer, nullptr);
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
    if (target == nullptr) {
      Log::Error(std::string("Render target could not be created: ") + SDL_GetError());
      return;
    }
    // Copied over the whole window every frame: a copy, not a blend.
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    target_w = w;
    target_h = h;
  }

  void Submit(const FrameDrawList::Draw& draw) {
    SDL_Texture* tex = nullptr;
    if (draw.texture != 0) {
      auto it = textures.find(draw.texture);
      if (it != textures.end()) tex = it->second;
    }
    // An opaque draw is copied: the same pixels without the blending.
    const SDL_BlendMode blend = draw.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (tex != nullptr) {
      SDL_SetTextureBlendMode(tex, blend);
    } else {
      SDL_SetRenderDrawBlendMode(renderer, blend);
    }
    vertex_scratch.resize(draw.vertices.size());
    for (std::size_t i = 0; i < draw.vertices.size(); ++i) {
      const RenderVertex& v = draw.vertices[i];
      SDL_Vertex& out = vertex_scratch[i];
      out.position = {v.position.x, v.position.y};
      out.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
      out.tex_coord = {v.uv.x, v.uv.y};
    }
    SDL_RenderGeometry(renderer, tex, vertex_scratch.data(),
                       static_cast<int>(vertex_scratch.size()), draw.indices.data(),
                       static_cast<int>(draw.indices.size()));
  }

  void SetClip(const FrameDrawList::Draw& draw) {
    if (!draw.clipped) {
      SDL_RenderSetClipRect(renderer, nullptr);
      return;
    }
    const SDL_Rect rect{static_cast<int>(draw.clip.x0), static_cast<int>(draw.clip.y0),
                        static_cast<int>(draw.clip.x1 - draw.clip.x0),
                        static_cast<int>(draw.clip.y1 - draw.clip.y0)};
    SDL_RenderSetClipRect(renderer, &rect);
  }
};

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
  impl->EnsureTarget();
  Log::Info("Renderer: " + impl->renderer_name + " " + std::to_string(impl->target_w) + "x" +
            std::to_string(impl->target_h));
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
  SDL_Texture* tex = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STATIC, width, height);
  if (tex == nullptr) {
    Log::Error(std::string("Texture could not be created: ") + SDL_GetError());
    return 0;
  }
  SDL_UpdateTexture(tex, nullptr, rgba.data(), width * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  const TextureId id = impl_->next_texture++;
  impl_->textures[id] = tex;
  impl_->frame.AddTexture(id, rgba);
  return id;
}

void SdlRenderBackend::DestroyTexture(TextureId texture) {
  auto it = impl_->textures.find(texture);
  if (it == impl_->textures.end()) return;
  SDL_DestroyTexture(it->second);
  impl_->textures.erase(it);
  impl_->frame.RemoveTexture(texture);
}

void SdlRenderBackend::BeginFrame(Color clear) {
  impl_->EnsureTarget();
  SDL_SetRenderTarget(impl_->renderer, impl_->target);
  impl_->clear = clear;
  impl_->frame.Begin();
}

void SdlRenderBackend::DrawTriangles(TextureId texture, std::span<const RenderVertex> vertices,
                                     std::span<const int> indices) {
  impl_->frame.Add(texture, vertices, indices);
}

void SdlRenderBackend::SetClipRect(Vec2 min, Vec2 max) {
  impl_->frame.SetClip(min, max);
}

void SdlRenderBackend::EndFrame() {
  const std::vector<FrameDrawList::Draw>& draws = impl_->frame.Finish();
  // No clear where the frame's own opaque picture paints every pixel anyway.
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  const FrameDrawList::Rect whole{0.f, 0.f, static_cast<float>(impl_->target_w),
                                  static_cast<float>(impl_->target_h)};
  if (!impl_->frame.Covers(whole)) {
    const Color c = impl_->clear;
    SDL_SetRenderDrawColor(impl_->renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    SDL_RenderClear(impl_->renderer);
  }
  const FrameDrawList::Draw* last = nullptr;
  for (const FrameDrawList::Draw& draw : draws) {
    if (last == nullptr || !draw.SameClip(*last)) {
      impl_->SetClip(draw);
    }
    impl_->Submit(draw);
    last = &draw;
  }
  SDL_SetRenderTarget(impl_->renderer, nullptr);
  SDL_RenderSetClipRect(impl_->renderer, nullptr);
  if (impl_->target != nullptr) SDL_RenderCopy(impl_->renderer, impl_->target, nullptr, nullptr);
  SDL_RenderPresent(impl_->renderer);
}

bool SdlRenderBackend::SaveScreenshot(const std::string& png_path) {
  if (impl_->target == nullptr) {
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
    ok = IMG_SavePNG(surface, png_path.c_str()) == 0;
    if (!ok) Log::Error("Screenshot failed writing " + png_path + ": " + IMG_GetError());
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

const std::string& SdlRenderBackend::rendererName() const {
  return impl_->renderer_name;
}

}  // namespace engine
