#include "engine/sdl/sdl_png_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

std::size_t RowOffset(const art::Image& image, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4;
}

}  // namespace

std::optional<art::Image> LoadPng(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (loaded == nullptr) {
    Log::Error("Cannot read " + file.string() + ": " + IMG_GetError());
    return std::nullopt;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    Log::Error("Cannot convert " + file.string() + ": " + SDL_GetError());
    return std::nullopt;
  }
  art::Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                    4);
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.rgba.data() + RowOffset(image, y),
                static_cast<const std::uint8_t*>(rgba->pixels) +
                    static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(image.width) * 4);
  }
  SDL_FreeSurface(rgba);
  return image;
}

bool SavePng(const art::Image& image, const std::filesystem::path& file) {
  if (image.width <= 0 || image.height <= 0) {
    Log::Error("Cannot write an empty picture to " + file.string());
    return false;
  }
  // SDL only reads the pixels here; the surface never writes through this pointer.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                         image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Log::Error("Cannot write " + file.string() + ": " + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
  if (!ok) Log::Error("Cannot write " + file.string() + ": " + IMG_GetError());
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
