/*
 * Reads and writes PNG files through libpng's simplified API, as 8-bit RGBA. Both directions start
 * from a fresh png_image, and the art::Image overload of SavePng checks its buffer before handing
 * tightly packed rows to the pointer overload.
 */
#include "engine/sdl/sdl_png_file.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// libpng requires the struct zeroed and its version set before first use.
png_image NewPngImage() {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  return image;
}

}  // namespace

std::optional<art::Image> LoadPng(const std::filesystem::path& file) {
  png_image png = NewPngImage();
  if (png_image_begin_read_from_file(&png, file.string().c_str()) == 0) {
    Log::Error("Cannot read " + file.string() + ": " + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  png.format = PNG_FORMAT_RGBA;
  art::Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  // PNG_IMAGE_SIZE depends on the format, so that is set first: 3 x 2 pixels in RGBA need 24
  // bytes.
  image.rgba.resize(PNG_IMAGE_SIZE(png));
  // A row stride of 0 means tightly packed rows. This call releases libpng's state itself, so the
  // success path frees nothing.
  if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0) {
    Log::Error("Cannot read " + file.string() + ": " + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

bool SavePng(int width, int height, const std::uint8_t* rgba, int stride,
             const std::filesystem::path& file) {
  if (width <= 0 || height <= 0 || stride < width * 4) {
    Log::Error("Cannot write an empty picture to " + file.string());
    return false;
  }
  png_image png = NewPngImage();
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  png.format = PNG_FORMAT_RGBA;
  // libpng counts the stride in components, which at 8 bits are bytes.
  const bool ok =
      png_image_write_to_file(&png, file.string().c_str(), 0, rgba, stride, nullptr) != 0;
  if (!ok) Log::Error("Cannot write " + file.string() + ": " + png.message);
  png_image_free(&png);
  return ok;
}

bool SavePng(const art::Image& image, const std::filesystem::path& file) {
  // Negative sizes count as 0 here instead of wrapping to huge ones; the other overload then
  // refuses them.
  const auto pixels = static_cast<std::size_t>(std::max(image.width, 0)) *
                      static_cast<std::size_t>(std::max(image.height, 0));
  if (image.rgba.size() < pixels * 4) {
    Log::Error("Cannot write " + file.string() + ": the picture has fewer pixels than its size");
    return false;
  }
  return SavePng(image.width, image.height, image.rgba.data(), image.width * 4, file);
}

}  // namespace engine
