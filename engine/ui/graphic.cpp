/*
 * Looks up the object's RectTransform on each call; null when it has none.
 */
#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject().GetComponent<RectTransform>();
}

}  // namespace engine
