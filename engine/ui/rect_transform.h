#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_rect.h"

namespace engine {

// Layout data of a UI object, on top of its Transform.
//
// Spaces: every UI space is y-down like the canvas pixels Input reports (1080x1920, origin
// top-left). Anchors and pivots run 0..1 from the top-left corner: anchor {0,0} is the parent's
// top-left, {1,1} its bottom-right, pivot {0.5,0.5} the centre.
//
// The topmost RectTransform of a tree (the Canvas object's) always spans the whole reference
// area: its local space IS canvas pixels, its own anchors, pivot and size are ignored. Below it:
//   anchor area    = parent rect scaled by anchorMin..anchorMax
//   size           = anchor area size + sizeDelta
//   localPosition  = where the pivot sits relative to the parent's pivot (the Transform's value,
//                    so move/scale/rotate tweens on UI objects just work)
//   anchoredPosition = pivot position relative to the anchor reference (the anchor area point
//                    at the pivot's fraction); it is derived from localPosition.
// Changing anchors, pivot or size keeps the anchoredPosition of this rect and of every rect
// below it, so set the parent first, then the layout. The Transform's scale and rotation apply
// about the pivot; positive rotation turns clockwise on screen because y points down.
class RectTransform final : public Component {
 public:
  Vec2 anchorMin() const { return anchor_min_; }
  Vec2 anchorMax() const { return anchor_max_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 sizeDelta() const { return size_delta_; }
  void SetAnchorMin(Vec2 a);
  void SetAnchorMax(Vec2 a);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 p);
  void SetSizeDelta(Vec2 d);
  // Sets sizeDelta so the rect gets this size with the current anchors.
  void SetSize(Vec2 size);

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  bool isRoot() const { return ParentRect() == nullptr; }
  RectTransform* ParentRect() const;  // the parent object's RectTransform, if any
  const RectTransform& Root() const;  // topmost RectTransform of this tree

  // The rect in this object's local space (relative to the pivot, before scale/rotation).
  UiRect rect() const;
  Vec2 size() const { return rect().size(); }

  // Local space <-> canvas pixels of the tree's root.
  Vec2 LocalToCanvas(Vec2 local) const;
  // False when the object is scaled to nothing (a point cannot be mapped back).
  bool CanvasToLocal(Vec2 canvas_px, Vec2& local) const;
  bool ContainsCanvasPoint(Vec2 canvas_px) const;
  // Axis-aligned bounds of the rect in canvas pixels (after scale and rotation).
  UiRect CanvasBounds() const;

 private:
  Vec2 AnchorReference() const;  // in the parent's local space
  // The same two from the parent's rect, for walks that already have it.
  UiRect RectIn(const UiRect& parent) const;
  Vec2 AnchorReferenceIn(const UiRect& parent) const;
  template <class Visit>
  void VisitSubtree(const UiRect* parent, Visit& visit);
  template <class Fn>
  void ChangeLayout(Fn&& change);

  Vec2 anchor_min_{0.5f, 0.5f};
  Vec2 anchor_max_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 size_delta_{100.f, 100.f};
};

}  // namespace engine
