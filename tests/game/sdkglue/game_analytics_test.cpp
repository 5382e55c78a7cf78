/*
 * Checks what the game's static analytics calls leave behind: events and user properties in the
 * analytics database, and tokens tracked for attribution. A table of cases covers calls made once
 * the service is started, comparing each row only with the records added since the row before. A
 * second test makes calls before the service starts and checks the order in which the held ones
 * are stored; a third drops the SDK host and checks that the calls still trace to the log. The
 * storing order comes from the fixture's write observer, and the services do their queued work
 * only when the test settles them.
 */
#include "game/sdkglue/game_analytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/game/sdkglue/sdk_glue_fixture.h"

namespace inkway {
namespace {

using GameAnalyticsTest = testing::SdkGlueTest;
using Rows = std::vector<std::vector<std::string>>;

// Ordinary and bonus levels share one token per outcome: the table expects kStart for both
// LogLevelStart and LogLevelBonusStart, and likewise for passed and failed.
constexpr const char* kStart = GameAnalytics::ADJUST_ET_LEVEL_START;
constexpr const char* kPassed = GameAnalytics::ADJUST_ET_LEVEL_PASSED;
constexpr const char* kFailed = GameAnalytics::ADJUST_ET_LEVEL_FAILED;

// One row of the table. Empty writes, events and tokens are real expectations, since those lists
// are compared whole. Empty properties check nothing by themselves; a property set by mistake
// shows up in writes instead.
struct Case {
  std::string label;
  std::function<void()> call;
  std::vector<std::string> writes;  // in storing order: properties set first show up first
  Rows events;                      // name, parameters as stored (ordered name-value pairs)
  Rows properties;                  // name, value, as read back afterwards
  std::vector<std::string> tokens;  // attribution events tracked
};

TEST_F(GameAnalyticsTest, EveryOperationSendsItsWireNamesParameterOrderAndProperties) {
  // In the expected JSON, levels are numbers while flags are the texts "True" and "False", so a
  // changed type fails a row just as a changed name does. Property values are read back as text,
  // hence "12" for level 12.
  const std::vector<Case> cases = {
      {"LogLevelStart",
       [] { GameAnalytics::LogLevelStart(12, false); },
       {"property:last_level", "event:level_start"},
       {{"level_start", R"([["level",12],["restart","False"]])"}},
       {{"last_level", "12"}},
       {kStart}},
      {"LogLevelBonusStart",
       [] { GameAnalytics::LogLevelBonusStart(20, true); },
       {"property:last_level", "event:level_bonus_start"},
       {{"level_bonus_start", R"([["level_bonus",20],["restart","True"]])"}},
       {{"last_level", "20"}},
       {kStart}},
      {"LogLevelPassed",
       [] { GameAnalytics::LogLevelPassed(3); },
       {"event:level_passed"},
       {{"level_passed", R"([["level",3]])"}},
       {},
       {kPassed}},
      {"LogLevelFailed",
       [] { GameAnalytics::LogLevelFailed(3); },
       {"event:level_failed"},
       {{"level_failed", R"([["level",3]])"}},
       {},
       {kFailed}},
      {"LogLevelBonusPassed",
       [] { GameAnalytics::LogLevelBonusPassed(30); },
       {"event:level_bonus_passed"},
       {{"level_bonus_passed", R"([["level_bonus",30]])"}},
       {},
       {kPassed}},
      {"LogLevelBonusFailed",
       [] { GameAnalytics::LogLevelBonusFailed(30); },
       {"event:level_bonus_failed"},
       {{"level_bonus_failed", R"([["level_bonus",30]])"}},
       {},
       {kFailed}},
      {"ShowInterstitialAds",
       [] { GameAnalytics::ShowInterstitialAds(true, "Restart"); },
       {"event:show_interstitial_ads"},
       {{"show_interstitial_ads", R"([["internet_available","True"],["placement","Restart"]])"}},
       {},
       {}},
      {"InterstitialAdsSuccess",
       [] { GameAnalytics::InterstitialAdsSuccess("button_restart"); },
       {"property:last_placement", "event:interstitial_ads_success"},
       {{"interstitial_ads_success", R"([["placement","button_restart"]])"}},
       {{"last_placement", "button_restart"}},
       {}},
      {"ShowRewardedAds",
       [] { GameAnalytics::ShowRewardedAds(false, "button_skip_level"); },
       {"event:show_rewarded_ads"},
       {{"show_rewarded_ads",
         R"([["internet_available","False"],["placement","button_skip_level"]])"}},
       {},
       {}},
      {"RewardedAdsSuccess (a failure placement)",
       [] { GameAnalytics::RewardedAdsSuccess("end_game_bonus_coin_failed"); },
       {"property:last_placement", "event:rewarded_ads_success"},
       {{"rewarded_ads_success", R"([["placement","end_game_bonus_coin_failed"]])"}},
       {{"last_placement", "end_game_bonus_coin_failed"}},
       {}},
      {"LogButtonClick",
       [] { GameAnalytics::LogButtonClick("maingame", "button_restart"); },
       {"event:button_click"},
       {{"button_click", R"([["screen_name","maingame"],["name","button_restart"]])"}},
       {},
       {}},
      {"TotalInterAds",
       [] { GameAnalytics::TotalInterAds(7); },
       {"property:total_interstitial_ads"},
       {},
       {{"total_interstitial_ads", "7"}},
       {}},
      {"TotalRewardedAds",
       [] { GameAnalytics::TotalRewardedAds(2); },
       {"property:total_rewarded_ads"},
       {},
       {{"total_rewarded_ads", "2"}},
       {}},
      {"LogFirebaseUserProperty (integer)",
       [] { GameAnalytics::LogFirebaseUserProperty("level_max", std::int64_t{9}); },
       {"property:level_max"},
       {},
       {{"level_max", "9"}},
       {}},
      {"LogEventFirebase",
       [] {
         // One integer and one text value show that each keeps its type in the stored JSON: 1
         // without quotes, "x" with them.
         GameAnalytics::LogEventFirebase("custom", {{"a", 1}, {"b", "x"}});
       },
       {"event:custom"},
       {{"custom", R"([["a",1],["b","x"]])"}},
       {},
       {}},
  };

  // The service has to be running before the first row. Calls made earlier are held back and
  // stored in a different order, as the next test shows.
  StartAnalytics();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The observer appends to one list for the whole test, so it is emptied for each row. Events
    // and tokens stay in the database, so their counts are taken instead and only the rows beyond
    // them are compared.
    writes_.clear();
    const std::size_t events_before = Events().size();
    const std::size_t tokens_before = AttributionTokens().size();

    c.call();
    // With the service already started one round is enough: pending work, a frame for its
    // continuations, then pending work again.
    Settle(1);

    EXPECT_EQ(writes_, c.writes);
    const Rows events = Events();
    // Skips the rows that were there before the call. Events are ordered by id, so the rest is
    // what this call added; a call that only sets a property leaves an empty range.
    EXPECT_EQ(Rows(events.begin() + static_cast<std::ptrdiff_t>(events_before), events.end()),
              c.events);
    // Looked up by name and expected as exactly one record. The first row sets last_level to 12
    // and the second to 20, so a new value has to replace the old one, not join it.
    for (const auto& property : c.properties) {
      EXPECT_EQ(Query("SELECT value FROM user_properties WHERE name = '" + property[0] + "'"),
                (Rows{{property[1]}}));
    }
    const Rows tokens = AttributionTokens();
    std::vector<std::string> new_tokens;
    for (std::size_t i = tokens_before; i < tokens.size(); ++i) new_tokens.push_back(tokens[i][0]);
    EXPECT_EQ(new_tokens, c.tokens);
  }
}

TEST_F(GameAnalyticsTest, LoggedBeforeTheServiceIsReadyArriveAfterItInOrderPropertiesLast) {
  GameAnalytics::LogLevelStart(1, false);
  GameAnalytics::LogButtonClick("maingame", "button_open_shop");
  GameAnalytics::LogLevelFailed(1);
  // Settling without starting the service gives held calls every chance to run, so an empty list
  // means that they really wait.
  Settle();
  EXPECT_TRUE(writes_.empty());
  EXPECT_EQ(AttributionTokens(), (Rows{{kStart}, {kFailed}}))
      << "the attribution service buffers on its own, in call order";

  StartAnalytics();
  GameAnalytics::LogLevelStart(1, true);
  Settle(1);
  // The first four entries are the held calls: three events in call order, then the property,
  // although LogLevelStart normally sets it before its event. The last two come from the call made
  // after start-up and are back in the usual order, property first.
  EXPECT_EQ(writes_, (std::vector<std::string>{"event:level_start", "event:button_click",
                                               "event:level_failed", "property:last_level",
                                               "property:last_level", "event:level_start"}));
  EXPECT_EQ(
      Query("SELECT params FROM events WHERE name = 'level_start' ORDER BY id"),
      (Rows{{R"([["level",1],["restart","False"]])"}, {R"([["level",1],["restart","True"]])"}}));
}

TEST_F(GameAnalyticsTest, WithoutTheSdkHostOnlyTheTraceLineIsWritten) {
  // Undoes the binding made in SetUp. TearDown resets once more, so a reset of an unbound host has
  // to work too.
  VelmorFoundation::SdkHost::ResetForTests();
  GameAnalytics::LogLevelStart(4, true);
  GameAnalytics::TotalInterAds(3);
  EXPECT_TRUE(log_.Contains("GameAnalytics LogLevelStart 4 True"));
  EXPECT_TRUE(log_.Contains("GameAnalytics TotalInterAds 3"));
  EXPECT_FALSE(log_.Contains("FirebaseManager created before the SDK host was bound"))
      << "no SDK singleton is made detached from an engine";
  // Checked last so that it covers both calls: neither may bind the host as a side effect.
  EXPECT_FALSE(VelmorFoundation::SdkHost::IsBound());
}

}  // namespace
}  // namespace inkway
