#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/art/image.h"

namespace engine::art {

// A picture kept as runs of equal pixels until it is needed. Painted art is flat colour and
// clear space, so a car or a backdrop packs to a few percent of its pixels; a picture painted
// ahead and not yet shown costs that, not its whole RGBA.
struct PackedImage {
  int width = 0;
  int height = 0;
  // Pairs: how many pixels in a row (reading order, across row ends), then the pixel's four
  // bytes as one word.
  std::vector<std::uint32_t> runs;

  std::size_t bytes() const { return runs.size() * sizeof(std::uint32_t); }
};

PackedImage Pack(const Image& image);
// The same pixels Pack was given.
Image Unpack(const PackedImage& packed);

}  // namespace engine::art
