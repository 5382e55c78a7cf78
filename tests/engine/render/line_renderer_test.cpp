/*
 * Checks the shape a LineRenderer draws by asking whether chosen points fall inside its triangles,
 * so the tests do not depend on how the mesh is cut. The fixture runs a real Engine and
 * RenderSystem over a NullRenderBackend that records draw calls. A test sets up the line, steps a
 * frame and reads the last recorded draw. World points are turned into canvas pixels at 192 px per
 * unit around (540, 960), with y flipped.
 */
#include "engine/render/line_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/null_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/time/clock.h"
#include "tests/support/in_triangle.h"

namespace engine {
namespace {

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return testing::InTriangle(p, a, b, c, 1e-3f);
}

// Reads the indices as a triangle list, three at a time; the i + 2 bound leaves out an incomplete
// last triple. Overlapping triangles are fine, since one hit is enough.
bool Covered(const NullRenderBackend::DrawCall& draw, Vec2 p) {
  for (std::size_t i = 0; i + 2 < draw.indices.size(); i += 3) {
    const auto corner = [&](std::size_t k) {
      return draw.vertices[static_cast<std::size_t>(draw.indices[i + k])].position;
    };
    if (InTriangle(p, corner(0), corner(1), corner(2))) {
      return true;
    }
  }
  return false;
}

class LineRendererTest : public ::testing::Test {
 protected:
  LineRendererTest() {
    auto backend = std::make_unique<NullRenderBackend>();
    // Taken before the move: the RenderSystem owns the backend from then on, and this pointer only
    // looks at it.
    null_ = backend.get();
    engine_.AddService(std::make_unique<RenderSystem>(std::move(backend)));
    line_ = engine_.CreateObject("line")->AddComponent<LineRenderer>();
  }
  const NullRenderBackend::DrawCall& DrawOnce() {
    clock_.Advance(1.0 / 60);
    engine_.Frame(1.0 / 60);
    // One draw is the canvas background and the other the line, so back() is the line. The next
    // frame replaces the list, so use the result before stepping again.
    EXPECT_EQ(null_->draws().size(), 2u);
    return null_->draws().back();
  }

  ManualClock clock_;
  // Declared after clock_ because it is built from it, and members are initialised in declaration
  // order.
  Engine engine_{clock_};
  NullRenderBackend* null_ = nullptr;
  LineRenderer* line_ = nullptr;
};

TEST_F(LineRendererTest, CoversItsWidthAlongAnElbowWithRoundEnds) {
  // An L from (0,0) to (1,0) to (1,1), 0.5 units wide: 96 canvas px.
  line_->SetPositions({{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}});
  line_->SetWidth(0.5f);
  const auto& draw = DrawOnce();
  const Vec2 origin{540.f, 960.f};
  const float ppu = 192.f;
  struct Case {
    Vec2 world;
    bool covered;
  };
  // Half the width is 0.25 units, so 0.24 is inside and 0.27 outside. The elbow point lies 0.17 *
  // sqrt(2) = 0.24 from the corner, inside a round join but beyond a straight bevel.
  const Case cases[] = {
      {{0.5f, 0.24f}, true},   {{0.5f, -0.24f}, true},   // both edges of the first segment
      {{0.5f, 0.27f}, false},  {{0.5f, -0.27f}, false},  // just outside
      {{1.24f, 0.5f}, true},   {{0.76f, 0.5f}, true},    // second segment
      {{1.17f, -0.17f}, true},                           // round outer corner of the elbow
      {{-0.24f, 0.f}, true},   {{-0.27f, 0.f}, false},   // round start cap
      {{1.f, 1.24f}, true},    {{0.6f, 0.6f}, false},
  };
  for (const Case& c : cases) {
    const Vec2 px{origin.x + c.world.x * ppu, origin.y - c.world.y * ppu};
    EXPECT_EQ(Covered(draw, px), c.covered) << c.world.x << "," << c.world.y;
  }
}

TEST_F(LineRendererTest, TapersAndUsesLocalSpaceWhenAsked) {
  line_->SetPositions({{0.f, 0.f}, {2.f, 0.f}});
  line_->SetStartWidth(1.f);
  line_->SetEndWidth(0.f);
  line_->SetUseWorldSpace(false);
  // Read as local points, the line runs in the world from (-1, 1) to (1, 1). At x = 0 the width is
  // 0.5, so y = 1.2 is inside and 1.3 is out.
  line_->transform().SetPosition({-1.f, 1.f, 0.f});
  const auto& draw = DrawOnce();
  auto px = [](Vec2 w) {
    return Vec2{540.f + w.x * 192.f, 960.f - w.y * 192.f};
  };
  EXPECT_TRUE(Covered(draw, px({-1.f, 1.45f})));  // start is 1 unit wide
  EXPECT_TRUE(Covered(draw, px({0.f, 1.2f})));    // middle is half
  EXPECT_FALSE(Covered(draw, px({0.f, 1.3f})));
  EXPECT_FALSE(Covered(draw, px({0.9f, 1.1f})));  // almost nothing left at the end
}

TEST_F(LineRendererTest, PositionAccessorsIgnoreBadIndices) {
  line_->SetPositionCount(2);
  line_->SetPosition(1, {3.f, 4.f});
  line_->SetPosition(5, {9.f, 9.f});
  EXPECT_EQ(line_->GetPosition(1), (Vec2{3.f, 4.f}));
  EXPECT_EQ(line_->GetPosition(-1), (Vec2{}));
  // Growing the line repeats its last point, so the new slot reads (3, 4) and not zero.
  line_->SetPositionCount(3);
  EXPECT_EQ(line_->GetPosition(2), (Vec2{3.f, 4.f}));
  line_->SetPositionCount(0);
  clock_.Advance(1.0 / 60);
  engine_.Frame(1.0 / 60);
  EXPECT_EQ(null_->draws().size(), 1u);  // nothing drawn for an empty line
}

}  // namespace
}  // namespace engine
