#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"

namespace engine {
namespace {

constexpr float kMinScale = 1e-6f;

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

void CollectAnchored(RectTransform* rt, std::vector<std::pair<RectTransform*, Vec2>>& out) {
  if (!rt->isRoot()) out.emplace_back(rt, rt->anchoredPosition());
  for (const auto& child : rt->gameObject().children()) {
    if (auto* c = child->GetComponent<RectTransform>()) CollectAnchored(c, out);
  }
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
  const Vec2 parent_size = parent->rect().size();
  const Vec2 size = Mul(parent_size, anchor_max_ - anchor_min_) + size_delta_;
  const Vec2 min = -Mul(pivot_, size);
  return {min, min + size};
}

Vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (parent == nullptr) return {};
  const UiRect pr = parent->rect();
  const Vec2 amin = pr.min + Mul(pr.size(), anchor_min_);
  const Vec2 amax = pr.min + Mul(pr.size(), anchor_max_);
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

template <class Fn>
void RectTransform::ChangeLayout(Fn&& change) {
  std::vector<std::pair<RectTransform*, Vec2>> kept;
  CollectAnchored(this, kept);
  change();
  for (auto& [rt, anchored] : kept) rt->SetAnchoredPosition(anchored);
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
