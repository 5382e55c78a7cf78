/*
 * Paints the shop's trail effects as still pictures and checks them at three depths: raw pixels
 * from PaintTrailStill, the shared sprite from TrailPicture, and the UI object from
 * SpawnTrailPicture. The trails come from the running game's shop database rather than from a list
 * in the tests. Entries 2 and 3 are also picked by index, so the database must hold at least four
 * trails.
 */
#include "game/shop/trail_picture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/art/sprite_library.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "tests/game/world/world_scenario.h"

namespace inkway::testing {
namespace {

// Opaque pixels of the picture that show one of `palette`'s colours (within a small margin).
int PixelsIn(const engine::art::Image& image, const std::vector<engine::Color>& palette) {
  int count = 0;
  // Steps one RGBA pixel at a time; an empty buffer gives 0, and an incomplete last pixel is never
  // read.
  for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    if (image.rgba[i + 3] < 250) continue;
    const auto channel = [&](std::size_t c) {
      return static_cast<float>(image.rgba[i + c]) / 255.f;
    };
    for (const engine::Color& c : palette) {
      // The margin covers the three channel differences added together, not each one. Being 6
      // steps of 255 off in every channel gives 18 / 255 = 0.071 and passes; 8 steps off gives
      // 0.094 and fails.
      if (std::abs(channel(0) - c.r) + std::abs(channel(1) - c.g) + std::abs(channel(2) - c.b) <
          0.08f) {
        ++count;
        // A pixel close to two palette colours still counts once.
        break;
      }
    }
  }
  return count;
}

class TrailPictureTest : public WorldScenario {
 protected:
  // The trail template built as the painter gets it: under an object that is not active.
  engine::ParticleSystem* Unplayed(const engine::AssetRef& ref) {
    engine::GameObject* holder = engine_.CreateObject("Holder");
    holder->SetActive(false);
    engine::GameObject* trail = SpawnTemplate(engine_, ref, holder);
    // The true argument includes inactive objects in the search, which is needed because the
    // holder above them is switched off.
    return trail != nullptr ? trail->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
  }
  const std::vector<SmokeData>& Trails() const {
    return game_->screens.shopController->shopDatabase->smokeDatas;
  }
};

TEST_F(TrailPictureTest, EachTrailPaintsAWideStillInItsOwnColours) {
  std::vector<std::vector<engine::Color>> palettes;
  std::vector<engine::art::Image> pictures;
  for (const SmokeData& trail : Trails()) {
    engine::ParticleSystem* system = Unplayed(trail.smokePrefabShop);
    ASSERT_NE(system, nullptr) << trail.smokeName;
    // Palettes and pictures grow in step, so index i means the same trail in both lists and in
    // Trails() further down.
    palettes.push_back(system->settings().colors);
    pictures.push_back(PaintTrailStill(*system, 256));
    const engine::art::Image& image = pictures.back();
    EXPECT_EQ(std::max(image.width, image.height), 256) << trail.smokeName;
    EXPECT_GT(image.width, image.height) << trail.smokeName << ": a trail streams out behind";
    // The still is a function of the settings alone.
    EXPECT_EQ(PaintTrailStill(*Unplayed(trail.smokePrefabShop), 256).rgba, image.rgba)
        << trail.smokeName;
  }
  // Each picture shows its own trail's colours, in puffs large enough to read, more than those
  // of any other trail.
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int own = PixelsIn(pictures[i], palettes[i]);
    EXPECT_GT(own, 500) << Trails()[i].smokeName;
    for (std::size_t j = 0; j < palettes.size(); ++j) {
      if (j == i) continue;
      // Strictly greater: two trails with the same palette would tie here and fail, since a shared
      // colour counts for both.
      EXPECT_GT(own, PixelsIn(pictures[i], palettes[j]))
          << Trails()[i].smokeName << " against " << Trails()[j].smokeName;
    }
  }
}

TEST_F(TrailPictureTest, PaintedOnceAndNeverDrawnInTheWorld) {
  const engine::AssetRef rainbow = Trails()[2].smokePrefabShop;
  // Both counts are taken before the first painting, so the checks below measure only what
  // TrailPicture adds.
  const std::size_t renderers = render_->rendererCount();
  const std::size_t sprites = render_->sprites().loadedCount();
  const engine::Sprite first = TrailPicture(engine_, rainbow);
  RunFrames(2);
  EXPECT_TRUE(first.valid());
  EXPECT_EQ(first.name, "trail:" + rainbow.path);
  EXPECT_GT(first.texture_width, first.texture_height);
  EXPECT_EQ(render_->rendererCount(), renderers) << "the still's effect stays out of the world";
  EXPECT_EQ(engine_.Find("Trail Still"), nullptr);
  EXPECT_EQ(TrailPicture(engine_, rainbow).texture, first.texture);
  // Checked after the second request, so a repaint that loaded another sprite would show up as two
  // more instead of one.
  EXPECT_EQ(render_->sprites().loadedCount(), sprites + 1);
}

TEST_F(TrailPictureTest, TheUiObjectShowsThePictureOnSkyAndATemplateWithoutPuffsShowsNothing) {
  engine::GameObject* frame = engine_.CreateObject("Frame");
  engine::GameObject* card = SpawnTrailPicture(engine_, Trails()[3].smokePrefabShop, frame);
  ASSERT_NE(card, nullptr);
  // The card carries an image of its own, and its single child carries the picture.
  ASSERT_EQ(card->childCount(), 1u);
  auto* image = card->child(0)->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(card->activeSelf());
  EXPECT_EQ(image->sprite().name, "trail:" + Trails()[3].smokePrefabShop.path);
  EXPECT_TRUE(image->sprite().valid());
  EXPECT_TRUE(image->preserveAspect());
  for (const engine::Image* part : {card->GetComponent<engine::Image>(), image}) {
    EXPECT_FALSE(part->raycastTarget()) << "a picture never takes the button's press";
  }

  // A template with no particle effect (the line) leaves nothing to paint.
  engine::GameObject* empty = SpawnTrailPicture(engine_, {"prefabs/world/line.json"}, frame);
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(empty->activeSelf());
  EXPECT_TRUE(log_.Contains("has no particle effect to paint"));
  // An empty reference gives no object at all, unlike the template above, which gives an inactive
  // one.
  EXPECT_EQ(SpawnTrailPicture(engine_, {}, frame), nullptr);
}

}  // namespace
}  // namespace inkway::testing
