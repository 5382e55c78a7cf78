/*
 * Drives line drawing through simulated pointer input and checks both what becomes of the line and
 * what the gesture does to the game. A press begins a line, moves add points to it, and a release
 * or a blocked zone finishes it, which hands it from currentDrawLine to lineDrawed and starts
 * play. The fixture lays the ground and enters WAITDRAW first, because a press in the other states
 * tried here is refused.
 */
#include "game/world/line_draw_controller.h"

#include <algorithm>

#include "engine/physics/circle_collider2d.h"
#include "engine/physics/edge_collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "game/world/line_script.h"
#include "tests/game/world/world_scenario.h"
#include "tests/support/test_names.h"

namespace inkway::testing {
namespace {

class LineDrawingTest : public WorldScenario {
 protected:
  void SetUp() override {
    WorldScenario::SetUp();
    Ground(-2.f);
    game_->set_state(GameState::WAITDRAW);
    RunFrames(1);
  }
  LineScript* Finished() const { return drawer_->lineDrawed.get(); }
};

TEST_F(LineDrawingTest, ReleasedLineBecomesASolidBodyThatFallsAndRestsOnTheGround) {
  // Starts the stored count at a known 0, so the 1 expected below comes from this line alone.
  store_->SetInt("playedLevel", 0);  // first line of this level
  DrawLine({-1.5f, 1.f}, {1.5f, 1.f});

  LineScript* line = Finished();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(drawer_->currentDrawLine.get(), nullptr);
  EXPECT_FALSE(drawer_->isDrawing);
  EXPECT_EQ(State(), GameState::PLAY);
  EXPECT_TRUE(log_.Contains("Change game state: PLAY"));
  EXPECT_EQ(store_->GetInt("playedLevel"), 1);

  engine::GameObject& object = line->gameObject();
  EXPECT_EQ(object.tag(), "Line");
  EXPECT_EQ(object.layer(), physics_->layers().NameToLayer("NoDraw"));
  EXPECT_EQ(object.parent(), &drawer_->gameObject());
  EXPECT_EQ(line->rigidBody->bodyType(), engine::RigidbodyType2D::kDynamic);
  // Every accepted point is a circle collider, the renderer and the edge run through all.
  ASSERT_GE(line->pointsCount, 20);
  // Ties the three shapes to one count: a point missing from the colliders, the edge or the
  // renderer would make the visible line differ from the solid one.
  EXPECT_EQ(static_cast<int>(object.GetComponents<engine::CircleCollider2D>().size()),
            line->pointsCount);
  EXPECT_EQ(line->edgeCollider->pointCount(), line->pointsCount);
  EXPECT_EQ(line->lineRenderer->positionCount(), line->pointsCount);
  EXPECT_NEAR(line->points.front().x, -1.5f, 0.01f);
  EXPECT_NEAR(line->points.back().x, 1.5f, 0.01f);
  EXPECT_FLOAT_EQ(line->circleColliderRadius, 0.075f);

  // The points keep their height of 1 inside the object, so a line whose centre rests at -2 +
  // 0.075 = -1.925 leaves the object's own origin at -2.925.
  RunSeconds(3.0);
  // It fell about three units onto the ground (top at -2, half the width above it) and stays.
  EXPECT_NEAR(object.transform().position().y, -2.f + 0.075f - 1.f, 0.05f);
  EXPECT_LT(line->rigidBody->velocity().Length(), 0.05f);
}

TEST_F(LineDrawingTest, MovesShorterThanTheMinimumDistanceAddNoPoint) {
  Press({0.f, 1.f});
  MoveTo({0.03f, 1.f});
  MoveTo({0.06f, 1.f});
  ASSERT_NE(drawer_->currentDrawLine.get(), nullptr);
  EXPECT_EQ(drawer_->currentDrawLine->pointsCount, 1);  // the first point is always taken
  // The distance is measured from the last accepted point, not from the last pointer position:
  // this move is 0.06 from the previous one, a step refused above, but 0.12 from the point at 0.
  MoveTo({0.12f, 1.f});
  EXPECT_EQ(drawer_->currentDrawLine->pointsCount, 2);
  Release();
  EXPECT_EQ(State(), GameState::PLAY);  // two points make a line
}

TEST_F(LineDrawingTest, TapWithoutMovementDiscardsTheLineButStillCountsAsALevelStart) {
  store_->SetInt("playedLevel", 0);
  // Down and up are queued together with no move between them, so the line has one point at most.
  input_->Queue({engine::PointerEvent::Type::Down, Px({0.f, 1.f})});
  input_->Queue({engine::PointerEvent::Type::Up, Px({0.f, 1.f})});
  RunFrames(2);

  EXPECT_EQ(State(), GameState::WAITDRAW);
  EXPECT_EQ(Finished(), nullptr);
  EXPECT_EQ(drawer_->currentDrawLine.get(), nullptr);
  EXPECT_FALSE(drawer_->isDrawing);
  // The level start is counted even though no line was kept and play did not begin.
  EXPECT_EQ(store_->GetInt("playedLevel"), 1);
  EXPECT_TRUE(engine_.FindObjectsWithTag("Line").empty());

  // The player may draw again at once.
  DrawLine({-1.f, 1.f}, {1.f, 1.f});
  EXPECT_EQ(State(), GameState::PLAY);
  ASSERT_NE(Finished(), nullptr);
}

TEST_F(LineDrawingTest, AFinishedLineEndsABackgroundTrialATapDoesNot) {
  ShopController& shop = *game_->screens.shopController;
  // The trial is set up by hand, with a non-zero ID so that the reset to 0 can be seen.
  shop.isTryingBackground = true;
  shop.tryingBackgroundID = 3;
  input_->Queue({engine::PointerEvent::Type::Down, Px({0.f, 1.f})});
  input_->Queue({engine::PointerEvent::Type::Up, Px({0.f, 1.f})});
  RunFrames(2);
  EXPECT_TRUE(shop.isTryingBackground);
  EXPECT_EQ(shop.tryingBackgroundID, 3);

  DrawLine({-1.f, 1.f}, {1.f, 1.f});
  EXPECT_FALSE(shop.isTryingBackground);
  EXPECT_EQ(shop.tryingBackgroundID, 0);
}

TEST_F(LineDrawingTest, LineIntoANoDrawZoneEndsThereAndStartsPlay) {
  // A zone whose left edge is at x = 0.5.
  Box("NoDrawZone", {1.5f, 1.f}, {2.f, 2.f}, "Untagged", "NoDraw");
  Press({-1.5f, 1.f});
  // The moves run on to x = 1.5, a full unit past the zone's edge, and no release is sent, so only
  // the zone can have ended the line.
  for (int i = 1; i <= 20; ++i) MoveTo({-1.5f + 0.15f * static_cast<float>(i), 1.f});

  EXPECT_EQ(State(), GameState::PLAY);
  EXPECT_FALSE(drawer_->isDrawing);
  LineScript* line = Finished();
  ASSERT_NE(line, nullptr);
  const float last_x = line->points.back().x;
  // The last point lies outside the zone by less than one step plus the probe radius.
  EXPECT_LT(last_x, 0.5f - drawer_->lineWidth / 3.f);
  EXPECT_GT(last_x, 0.5f - 0.15f - drawer_->lineWidth / 3.f);
  // Kept to show that the later release and move add nothing to the finished line.
  const int points = line->pointsCount;

  Release();  // lifting the finger afterwards changes nothing
  MoveTo({-1.f, 0.f});
  EXPECT_EQ(Finished(), line);
  EXPECT_EQ(line->pointsCount, points);
  // Exactly one change to PLAY: the zone caused it, and the release must not start play again.
  EXPECT_EQ(log_.Count("Change game state: PLAY"), 1);
}

// Presses that must not begin a line.
struct RefusedPress {
  // Becomes the readable part of the generated test's name.
  const char* name;
  GameState state;
  bool online;
};

class RefusedPressTest : public LineDrawingTest,
                         public ::testing::WithParamInterface<RefusedPress> {};

TEST_P(RefusedPressTest, StartsNothing) {
  // Replaces the WAITDRAW state left by the fixture; the offline case sets it again and differs
  // only in its connection.
  game_->set_state(GetParam().state);
  engine_.app().SetReachabilityOverride(GetParam().online);
  store_->SetInt("playedLevel", 0);
  DrawLine({-1.f, 1.f}, {1.f, 1.f});
  EXPECT_EQ(Finished(), nullptr);
  EXPECT_EQ(State(), GetParam().state);
  // A refused press is not counted as a level start, whereas an accepted tap is.
  EXPECT_EQ(store_->GetInt("playedLevel"), 0);
}

// Each row breaks a single condition, so a failure points to the check that let the press through:
// the first has the right state but no connection, the other two are online in the wrong state.
INSTANTIATE_TEST_SUITE_P(LineDrawing, RefusedPressTest,
                         ::testing::Values(RefusedPress{"Offline", GameState::WAITDRAW, false},
                                           RefusedPress{"Loading", GameState::LOADING, true},
                                           RefusedPress{"Popup", GameState::POPUP, true}),
                         engine::testing::NameMember{});

TEST_F(LineDrawingTest, ClearDrawedLineRemovesTheFinishedLineAtOnce) {
  DrawLine({-1.f, 1.f}, {1.f, 1.f});
  ASSERT_NE(Finished(), nullptr);
  // Held as a Ref because the object is destroyed below: the Ref then tests false, where a plain
  // pointer would dangle.
  engine::Ref<engine::GameObject> object = &Finished()->gameObject();
  drawer_->ClearDrawedLine();
  EXPECT_EQ(Finished(), nullptr);
  // Already out of casts in this frame, gone at its end.
  EXPECT_FALSE(physics_->CircleCast({0.f, 1.f}, 0.2f, {0.f, 0.f}, 1.f, drawer_->noDrawLayer.value));
  RunFrames(1);
  EXPECT_FALSE(object);
}

TEST_F(LineDrawingTest, MissingLineTemplateLogsAndDrawsNothing) {
  // Swapped before the first press, so the failed load happens during drawing. Two whole gestures
  // follow, since one alone could not show that the failure is remembered.
  drawer_->linePrefab = {"prefabs/world/no_such_line.json"};
  DrawLine({-1.f, 1.f}, {1.f, 1.f});
  DrawLine({-1.f, 1.f}, {1.f, 1.f});
  EXPECT_EQ(State(), GameState::WAITDRAW);
  EXPECT_FALSE(drawer_->isDrawing);
  EXPECT_EQ(log_.Count("no_such_line.json"), 1);  // remembered, not retried per press
}

}  // namespace
}  // namespace inkway::testing
