/*
 * Works out UI rects on demand: rect() recurses up the parent chain to the root, whose rect is the
 * fixed canvas area, and no result is stored. Position lives in the Transform's localPosition
 * alone, and the anchored position is computed from it. A layout setter therefore goes through
 * ChangeLayout, which records the subtree's anchored positions, applies the change and writes
 * matching local positions back. Canvas conversions pass through world space, combining this
 * object's transform with the root's.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// Absolute scales below this count as zero in CanvasToLocal.
constexpr float kMinScale = 1e-6f;

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

}  // namespace

RectTransform* RectTransform::ParentRect() const {
  GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

const RectTransform& RectTransform::Root() const {
  const RectTransform* rt = this;
  while (const RectTransform* p = rt->ParentRect()) rt = p;
  return *rt;
}

UiRect RectTransform::rect() const {
  const RectTransform* parent = ParentRect();
  if (parent == nullptr) return {{0.f, 0.f}, {Input::kCanvasWidth, Input::kCanvasHeight}};
  return RectIn(parent->rect());
}

// The pivot is the origin, so min is minus the pivot's share of the size. With a 200x100 parent,
// anchors {0,0}..{1,0.5}, sizeDelta {-20,10} and pivot {0.5,0}, the size is {180,60} and the rect
// runs from {-90,0} to {90,60}.
UiRect RectTransform::RectIn(const UiRect& parent) const {
  const Vec2 size = Mul(parent.size(), anchor_max_ - anchor_min_) + size_delta_;
  const Vec2 min = -Mul(pivot_, size);
  return {min, min + size};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  // A root has no reference point to subtract, so its anchored position equals its local x and y.
  if (parent == nullptr) return {};
  return AnchorReferenceIn(parent->rect());
}

Vec2 RectTransform::AnchorReferenceIn(const UiRect& parent) const {
  const Vec2 amin = parent.min + Mul(parent.size(), anchor_min_);
  const Vec2 amax = parent.min + Mul(parent.size(), anchor_max_);
  return amin + Mul(amax - amin, pivot_);
}

Vec2 RectTransform::anchoredPosition() const {
  return transform().localPosition().xy() - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  const Vec3 local = transform().localPosition();
  const Vec2 xy = AnchorReference() + p;
  transform().SetLocalPosition({xy.x, xy.y, local.z});
}

// Walks this rect and every rect below it in pre-order, each rect computed once from its
// parent's (`parent` is null for the tree's root), calling visit(rect, its parent's rect).
template <class Visit>
void RectTransform::VisitSubtree(const UiRect* parent, Visit& visit) {
  const UiRect own = parent != nullptr ? RectIn(*parent) : rect();
  visit(*this, parent);
  for (const auto& child : gameObject().children()) {
    // A child without a RectTransform ends the walk on that branch. ParentRect looks only at the
    // direct parent, so a RectTransform further down is the root of its own tree.
    if (auto* c = child->GetComponent<RectTransform>()) c->VisitSubtree(&own, visit);
  }
}

// The two walks match positions by index alone, so `change` may edit layout fields but must not
// add, remove or reorder objects.
template <class Fn>
void RectTransform::ChangeLayout(Fn&& change) {
  const RectTransform* parent_rect = ParentRect();
  const std::optional<UiRect> parent =
      parent_rect ? std::optional<UiRect>(parent_rect->rect()) : std::nullopt;
  // Points into `parent`, which outlives both walks; the change cannot alter that rect, because it
  // depends only on ancestors.
  const UiRect* above = parent ? &*parent : nullptr;
  std::vector<Vec2> kept;  // anchoredPositions in visiting order
  auto keep = [&kept](RectTransform& rt, const UiRect* p) {
    if (p != nullptr)
      kept.push_back(rt.transform().localPosition().xy() - rt.AnchorReferenceIn(*p));
  };
  VisitSubtree(above, keep);
  change();
  std::size_t next = 0;
  auto restore = [&kept, &next](RectTransform& rt, const UiRect* p) {
    if (p == nullptr) return;
    const Vec3 local = rt.transform().localPosition();
    // If the reference x moves from 540 to 400 and 30 was kept, local x becomes 430. Children's
    // references follow from their parent's new rect, not from its position, so writing while
    // walking is fine.
    const Vec2 xy = rt.AnchorReferenceIn(*p) + kept[next++];
    rt.transform().SetLocalPosition({xy.x, xy.y, local.z});
  };
  VisitSubtree(above, restore);
}

// Setting a value the rect already has moves nothing, so nothing below it is visited (a
// prefab sets every field of every rect, most of them to what they are).
void RectTransform::SetAnchorMin(Vec2 a) {
  if (a == anchor_min_) return;
  ChangeLayout([&] { anchor_min_ = a; });
}
void RectTransform::SetAnchorMax(Vec2 a) {
  if (a == anchor_max_) return;
  ChangeLayout([&] { anchor_max_ = a; });
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  if (min == anchor_min_ && max == anchor_max_) return;
  ChangeLayout([&] {
    anchor_min_ = min;
    anchor_max_ = max;
  });
}
void RectTransform::SetPivot(Vec2 p) {
  if (p == pivot_) return;
  ChangeLayout([&] { pivot_ = p; });
}
void RectTransform::SetSizeDelta(Vec2 d) {
  if (d == size_delta_) return;
  ChangeLayout([&] { size_delta_ = d; });
}
// Solves RectIn's size formula for sizeDelta: width 1000 under a 1080 wide parent with anchors
// 0..1 gives -80. The result holds for the current parent size; stretched anchors still follow
// later parent changes.
void RectTransform::SetSize(Vec2 size) {
  const RectTransform* parent = ParentRect();
  const Vec2 parent_size = parent ? parent->rect().size() : Vec2{};
  SetSizeDelta(size - Mul(parent_size, anchor_max_ - anchor_min_));
}

Vec2 RectTransform::LocalToCanvas(Vec2 local) const {
  const Vec2 world = transform().TransformPoint(local);
  return Root().transform().InverseTransformPoint(world);
}

bool RectTransform::CanvasToLocal(Vec2 canvas_px, Vec2& local) const {
  const Vec3 own = transform().lossyScale();
  const Vec3 root = Root().transform().lossyScale();
  // Both scales are checked before any conversion, so `local` stays untouched when this fails.
  if (std::abs(own.x) < kMinScale || std::abs(own.y) < kMinScale) return false;
  if (std::abs(root.x) < kMinScale || std::abs(root.y) < kMinScale) return false;
  const Vec2 world = Root().transform().TransformPoint(canvas_px);
  local = transform().InverseTransformPoint(world);
  return true;
}

bool RectTransform::ContainsCanvasPoint(Vec2 canvas_px) const {
  Vec2 local;
  return CanvasToLocal(canvas_px, local) && rect().Contains(local);
}

UiRect RectTransform::CanvasBounds() const {
  const UiRect r = rect();
  // Rotation can make any corner the extreme one, so all four are mapped: a 100x100 square turned
  // by 45 degrees has bounds about 141 wide.
  const Vec2 corners[4] = {LocalToCanvas(r.min), LocalToCanvas({r.max.x, r.min.y}),
                           LocalToCanvas(r.max), LocalToCanvas({r.min.x, r.max.y})};
  UiRect out{corners[0], corners[0]};
  for (const Vec2 c : corners) {
    out.min = {std::min(out.min.x, c.x), std::min(out.min.y, c.y)};
    out.max = {std::max(out.max.x, c.x), std::max(out.max.y, c.y)};
  }
  return out;
}

}  // namespace engine
