/*
 * Builds sprites by name and keeps them in one map. Get and GetOrPaint share it, so whichever
 * first handles a name settles its sprite and the other returns that one as it is. PaintAhead only
 * hands names to a background painter, which Get asks before generating a picture itself. Returned
 * references last as long as the library, since map nodes do not move and nothing is erased.
 */
#include "engine/art/sprite_library.h"

#include <algorithm>

#include "engine/art/art_kit.h"
#include "engine/core/log.h"

namespace engine {

SpriteLibrary::~SpriteLibrary() {
  for (auto& [name, sprite] : sprites_) {
    // Texture 0 means nothing was uploaded, as for an unknown name or an empty picture.
    if (sprite.texture != 0) backend_.DestroyTexture(sprite.texture);
  }
}

bool SpriteLibrary::Exists(std::string_view name) {
  return art::ArtKit::Find(name) != nullptr;
}

const Sprite& SpriteLibrary::Get(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  Sprite sprite;
  sprite.name = std::string(name);
  const art::ArtEntry* entry = art::ArtKit::Find(name);
  if (entry == nullptr) {
    Log::Warning("Unknown sprite '" + sprite.name + "', drawing a plain quad");
  } else if (!backend_.WantsGeometry()) {
    // Nothing drawn is seen: the backend needs the texture's id and size, not its picture.
    const int width = std::max(1, entry->width);
    const int height = std::max(1, entry->height);
    sprite.texture = backend_.CreateBlankTexture(width, height);
    sprite.texture_width = width;
    sprite.texture_height = height;
  } else {
    // Without a painter, or when it has no picture for this name, the picture is generated here on
    // the calling thread.
    std::optional<art::Image> image = painter_ ? painter_->Take(name) : std::nullopt;
    if (!image) image = art::ArtKit::Generate(name);
    sprite.texture = backend_.CreateTexture(image->width, image->height, image->rgba);
    sprite.texture_width = image->width;
    sprite.texture_height = image->height;
  }
  if (entry != nullptr) {
    sprite.size = entry->world_size;
    sprite.pivot = entry->pivot;
    sprite.slice_border = entry->slice_border;
  }
  // Unknown names are stored too, which keeps the warning to one a name.
  return sprites_.emplace(sprite.name, std::move(sprite)).first->second;
}

void SpriteLibrary::PaintAhead(std::span<const std::string> names) {
  if (!backend_.WantsGeometry()) return;
  if (!painter_) painter_ = std::make_unique<art::ArtPainter>();
  painter_->Request(names);
}

const Sprite& SpriteLibrary::GetOrPaint(std::string_view name, float pixels_per_unit,
                                        const std::function<art::Image()>& paint) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  Sprite sprite;
  sprite.name = std::string(name);
  const art::Image image = paint();
  if (image.width > 0 && image.height > 0) {
    sprite.texture = backend_.CreateTexture(image.width, image.height, image.rgba);
    sprite.texture_width = image.width;
    sprite.texture_height = image.height;
    // A 128 by 64 image at 32 pixels per unit becomes 4 by 2 world units; pixels_per_unit must not
    // be zero.
    sprite.size = {static_cast<float>(image.width) / pixels_per_unit,
                   static_cast<float>(image.height) / pixels_per_unit};
  }
  return sprites_.emplace(sprite.name, std::move(sprite)).first->second;
}

}  // namespace engine
