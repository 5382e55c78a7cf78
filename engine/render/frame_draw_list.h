#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/opaque_rect.h"
#include "engine/render/render_backend.h"

namespace engine {

// A frame's draws held until it is presented, for backends that pay per pixel (a software
// rasteriser). When the frame ends, a draw that a later opaque rectangle hides completely is
// dropped (a backdrop over the camera's background, a full-screen panel over the world), and
// consecutive draws of one texture under one clip go out as one call. What is seen does not
// change: an opaque rectangle replaces every pixel it covers whatever was drawn there before.
// A picture with see-through edges (a panel with rounded corners) drawn upright and unfaded
// covers the opaque rectangle inside it the same way.
//
// A frame begun with its bounds also builds on the frame before: Finish works out the damage,
// the few rectangles where anything drawn differs from last time, so a backend that keeps its
// picture between frames repaints only those. Outside them every pixel is covered by the same
// draws in the same order as before, so it would come out the same.
class FrameDrawList {
 public:
  struct Rect {
    float x0 = 0.f;
    float y0 = 0.f;
    float x1 = 0.f;
    float y1 = 0.f;
  };
  struct Draw {
    TextureId texture = 0;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    bool clipped = false;
    Rect clip;
    // Every vertex fully opaque on an opaque texture (or flat colour): blending changes nothing.
    bool opaque = false;
    // Every pixel the draw can touch (after Finish).
    Rect reach;
    // Whole pixels the draw paints over whatever lies under them (after Finish; empty: none).
    Rect cover;

    bool SameClip(const Draw& other) const {
      return clipped == other.clipped &&
             (!clipped || (clip.x0 == other.clip.x0 && clip.y0 == other.clip.y0 &&
                           clip.x1 == other.clip.x1 && clip.y1 == other.clip.y1));
    }
  };

  // Textures whose every pixel is opaque can hide what lies under them; others, the opaque
  // rectangle inside them. `rgba`: width x height straight RGBA8 pixels.
  void AddTexture(TextureId texture, int width, int height, std::span<const std::uint8_t> rgba);
  // Whether straight RGBA8 pixels are all fully opaque.
  static bool Opaque(std::span<const std::uint8_t> rgba);
  void RemoveTexture(TextureId texture);

  // A frame on its own: Finish reports the whole frame damaged.
  void Begin();
  // A frame of `bounds` output pixels cleared to `clear`, which may build on the previous one.
  void Begin(const Rect& bounds, Color clear);
  // The next frame is repainted whole: what the backend kept can no longer be trusted (a
  // texture's pixels changed, the picture was remade).
  void ForgetPrevious() { previous_valid_ = false; }
  // Indices outside the vertices make the draw be dropped, as a backend refuses it.
  void Add(TextureId texture, std::span<const RenderVertex> vertices, std::span<const int> indices);
  // A zero-size rect clears the clip.
  void SetClip(Vec2 min, Vec2 max);
  // The draws worth making, in order, merged where they can be.
  const std::vector<Draw>& Finish();

  std::size_t droppedCount() const { return dropped_; }

  // After Finish: where this frame differs from the previous one. Rects are whole pixels, inside
  // the bounds and disjoint, so no pixel is painted twice.
  struct Damage {
    bool whole = true;
    std::vector<Rect> rects;
  };
  const Damage& damage() const { return damage_; }
  static bool Overlap(const Rect& a, const Rect& b);
  // After Finish: whether one opaque rectangle of the frame paints over all of `area` (then
  // clearing it first is wasted).
  bool Covers(const Rect& area) const;
  // After Finish: the first of the draws Finish returned that a pass over `area` needs. Every
  // pixel of `area` is painted over by that draw when it is not the first (what comes before
  // it there is never seen).
  std::size_t FirstDrawFor(const Rect& area) const;

 private:
  struct IndexedCover {
    std::size_t draw;  // in kept_
    Rect rect;
  };
  bool HidesWhatIsUnder(const Draw& draw, Rect* covered) const;
  bool CoversWithInnerRect(const Draw& draw, Rect* covered) const;
  void FindDamage();
  void CutDamageUnderCovers();
  void SplitDamageAtCovers();

  std::unordered_set<TextureId> opaque_textures_;
  struct InnerRect {
    int width = 0;
    int height = 0;
    TexelRect rect;
  };
  std::unordered_map<TextureId, InnerRect> inner_rects_;
  std::vector<Draw> draws_;
  std::vector<Draw> kept_;      // this frame's draws worth making, not merged
  std::vector<Draw> previous_;  // the last frame's
  std::vector<Draw> visible_;
  std::vector<Rect> covers_;
  std::vector<IndexedCover> kept_covers_;  // the covers of kept_ draws, in draw order
  // Damage found while pairing draws, to be cut by the covers of kept_ draws from `cut_from` on.
  struct PendingDamage {
    Rect rect;
    std::size_t cut_from;
  };
  std::vector<PendingDamage> pending_;
  bool clipped_ = false;
  Rect clip_;
  std::size_t dropped_ = 0;
  Rect bounds_;
  Color clear_;
  Rect previous_bounds_;
  Color previous_clear_;
  bool previous_valid_ = false;
  Damage damage_;
};

}  // namespace engine
