/*
 * Run-length coding for RGBA pictures, lossless in both directions. Pack compares pixels as whole
 * 32-bit words and Unpack copies those bytes back with memcpy, so byte order never matters within
 * one process. For example, pixels A A A B become the runs 3, A, 1, B.
 */
#include "engine/art/packed_image.h"

#include <algorithm>
#include <cstring>

namespace engine::art {

PackedImage Pack(const Image& image) {
  PackedImage packed;
  packed.width = image.width;
  packed.height = image.height;
  const std::size_t pixels = image.rgba.size() / 4;
  std::uint32_t run_pixel = 0;
  std::uint32_t run_length = 0;
  for (std::size_t i = 0; i < pixels; ++i) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, &image.rgba[i * 4], sizeof pixel);
    if (run_length > 0 && pixel == run_pixel) {
      ++run_length;
      continue;
    }
    if (run_length > 0) packed.runs.insert(packed.runs.end(), {run_length, run_pixel});
    run_pixel = pixel;
    run_length = 1;
  }
  // The loop stores a run only when a different pixel follows, so the last one is stored here; an
  // empty image has none.
  if (run_length > 0) packed.runs.insert(packed.runs.end(), {run_length, run_pixel});
  packed.runs.shrink_to_fit();
  return packed;
}

Image Unpack(const PackedImage& packed) {
  Image image;
  image.width = packed.width;
  image.height = packed.height;
  std::size_t pixels = 0;
  for (std::size_t r = 0; r + 1 < packed.runs.size(); r += 2) pixels += packed.runs[r];
  image.rgba.resize(pixels * 4);
  std::uint8_t* out = image.rgba.data();
  for (std::size_t r = 0; r + 1 < packed.runs.size(); r += 2) {
    std::uint8_t bytes[4];
    std::memcpy(bytes, &packed.runs[r + 1], sizeof bytes);
    for (std::uint32_t n = 0; n < packed.runs[r]; ++n, out += 4) std::copy_n(bytes, 4, out);
  }
  return image;
}

}  // namespace engine::art
