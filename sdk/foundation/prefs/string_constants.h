/*
 * Gives compile-time C strings one shared spelling and holds no code that reads or writes the
 * values behind them. The members are static constexpr pointers to literals, so they need no
 * instance and no start-up initialisation. What matters to stored or remote data is the text, not
 * the member name: editing a literal makes lookups miss values saved or published under the old
 * one.
 */
#pragma once

namespace VelmorFoundation {

// Key names shared with the game side: remote-configuration keys, the legacy picture/quest
// preference keys (kept so their names stay reserved) and the player-flag keys.
struct StringConstants {
  static constexpr const char* RC_SHOW_INTERSTITIAL_ADS_INTERVAL = "show_interstitial_ads_interval";
  static constexpr const char* RC_MIN_TIME_VIEW_REWARDED_ADS = "min_time_view_rewarded_ads";
  static constexpr const char* RC_ALERT_TEXT_SHOW_TIME = "alert_text_show_time";
  static constexpr const char* RC_SHOW_APP_OPEN_ADS_AT_STARTUP = "show_app_open_ads_at_startup";
  static constexpr const char* RC_DURATION_SLEEP_GAME = "duration_sleep_game";

  // In this group a literal ending in an underscore leaves room for a suffix, whether or not its
  // member name says PREFIX. This one and top_banner_ab_version are whole as they stand.
  static constexpr const char* PREF_PRELOAD_PICTURE_DATA_INITIALIZED =
      "preload_picture_data_initialized";
  static constexpr const char* PREF_CURRENT_PICTURE_VERSION_PREFIX = "pic_version_";
  static constexpr const char* PREF_PICTURE_MODIFIED_PREFIX = "pic_modified_";
  static constexpr const char* PREF_PICTURE_COMPLETED_PREFIX = "pic_completed_";
  static constexpr const char* PREF_PICTURE_SURPRISE = "pic_surprise_";
  static constexpr const char* PREF_PICTURE_STARTED_AT_PREFIX = "pic_started_at_";
  // The text says "complete" although the member says COMPLETED; the two must not be aligned by
  // editing the literal.
  static constexpr const char* PREF_QUEST_COMPLETED = "quest_complete_";
  static constexpr const char* PREF_QUEST_PROCESS = "quest_process_";
  static constexpr const char* PREF_QUEST_CLAIMED = "quest_claimed_";
  static constexpr const char* PREF_PICTURE_WATCHED_ADS_COUNT_PREFIX = "pic_watched_ads_count_";
  static constexpr const char* PREF_TOP_BANNER_AB_VERSION = "top_banner_ab_version";
  static constexpr const char* PREF_LOCAL_PICTURE_CREATED_AT_PREFIX = "local_pic_created_at_";
  static constexpr const char* PREF_PICTURE_UNLOCKED_PREFIX = "picture_unlocked_";
  static constexpr const char* PREF_GIFT_CODE = "gift_code_";
  static constexpr const char* PREF_DYNAMIC_LINK = "dynamic_link_";
  static constexpr const char* PREF_PIC_PAINTED = "pic_painted_";
  static constexpr const char* PREF_PIC_SHARED = "pic_shared_";

  static constexpr const char* RATE_GAME = "rate_game";
  static constexpr const char* NEW_USER = "new_user";
  static constexpr const char* NEW_TUTORIAL = "new_tutorial";
  static constexpr const char* COUNT_OPEN_APP_ONE_DAY = "count_open_app_one_day";
  static constexpr const char* TIME_OPEN_ONE_DAY = "time_open_one_day";
  static constexpr const char* LEVEL_START_COUNT = "level_start_count";
  static constexpr const char* GEM_RECEIVED = "gem_received";
  static constexpr const char* BULLET_RECEIVED = "bullet_received";

  // The nested scope lets LEVEL_START_COUNT exist twice. Both hold the same text, so a change to
  // one has to be weighed against the other.
  struct UserProperty {
    static constexpr const char* LEVEL_START_COUNT = "level_start_count";
  };
};

}  // namespace VelmorFoundation
