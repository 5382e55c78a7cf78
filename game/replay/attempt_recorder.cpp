#include "game/replay/attempt_recorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/storage/settings_store.h"
#include "game/flow/level_controller.h"
#include "game/flow/replay_flow.h"
#include "game/game_services.h"
#include "game/progress/player_progress.h"

namespace inkway {
namespace fs = std::filesystem;
namespace {

constexpr const char* kPrefix = "attempt-";
constexpr const char* kSuffix = ".json";
constexpr const char* kPartSuffix = ".json.part";
// A write takes milliseconds; a part file this old was left by a game that stopped mid-write.
// Younger ones may be another game's write in progress on the same data dir.
constexpr auto kStalePartAge = std::chrono::minutes(1);

bool IsAttemptFile(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.starts_with(kPrefix) && name.ends_with(kSuffix);
}

bool IsStalePartFile(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  if (!name.starts_with(kPrefix) || !name.ends_with(kPartSuffix)) return false;
  std::error_code ec;
  const auto written = entry.last_write_time(ec);
  return !ec && fs::file_time_type::clock::now() - written > kStalePartAge;
}

}  // namespace

AttemptRecorder::AttemptRecorder(fs::path folder, std::string build)
    : folder_(std::move(folder)), build_(std::move(build)) {}

void AttemptRecorder::StartAttempt(engine::Engine& engine, std::int64_t origin) {
  const ReplayFlow& game = *ReplayFlow::Current();
  origin_ = origin;
  recording_ = true;
  held_ = false;
  attempt_ = Attempt{};
  attempt_.build = build_;
  attempt_.bonus = game.currentLevelController()->isLevelBonus;
  const int stored = game.currentLevel();
  attempt_.level = attempt_.bonus ? BonusLevelOf(stored) : stored;
  const PlayerProgress progress(Services(engine).store);
  for (const StoredInt& key : kAttemptLookKeys) {
    if (progress.Has(key)) attempt_.looks.emplace_back(key, progress.Get(key));
  }
}

void AttemptRecorder::BeginFixedStep(engine::Engine& engine) {
  const ReplayFlow* game = ReplayFlow::Current();
  if (game == nullptr || game->currentLevelController() == nullptr) {
    recording_ = false;
    return;
  }
  // A level built (or built again by a restart) since the last step: a new attempt.
  if (game->levelBuiltAtStep() != origin_) StartAttempt(engine, game->levelBuiltAtStep());
  if (!recording_) return;

  using Type = engine::PointerEvent::Type;
  const std::int64_t step = engine.time().fixed_step_count() - origin_;
  const engine::Input& input = Services(engine).input;
  const engine::Vec2 at = input.stepPointerPosition();
  const auto record = [&](Type type) {
    attempt_.events.push_back({step, {type, at}});
  };
  // Both a press and a lift in one step: the order that leaves the pointer as it is now.
  const bool lift_first = input.stepPointerUp() && held_;
  if (lift_first) record(Type::Up);
  if (input.stepPointerDown()) record(Type::Down);
  if (input.stepPointerUp() && !lift_first) record(Type::Up);
  if (!input.stepPointerDown() && !input.stepPointerUp() && input.stepPointerHeld() &&
      (at.x != last_position_.x || at.y != last_position_.y)) {
    record(Type::Move);
  }
  if (input.stepPointerUp()) attempt_.release_step = step;
  held_ = input.stepPointerHeld();
  last_position_ = at;
  // A finger left on the glass for ever is not recorded without bound.
  if (attempt_.events.size() > Attempt::kMaxEvents || step >= Attempt::kMaxStep) {
    recording_ = false;
  }
}

void AttemptRecorder::EndFrame(engine::Engine&) {
  const ReplayFlow* game = ReplayFlow::Current();
  if (!recording_ || game == nullptr) return;
  const GameState state = game->state();
  if (state != GameState::WIN && state != GameState::LOSE) return;
  if (game->stateChangedAtStep() < origin_) return;
  attempt_.won = state == GameState::WIN;
  attempt_.steps = game->stateChangedAtStep() - origin_;
  recording_ = false;
  Write();
}

fs::path AttemptRecorder::NextFileName() {
  // Names sort by when they were written: the wall clock's milliseconds, then a sequence. The
  // clock only names the file; nothing of the play depends on it.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  std::error_code ec;
  for (;;) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%015lld-%04d%s", kPrefix, static_cast<long long>(ms),
                  sequence_, kSuffix);
    sequence_ = (sequence_ + 1) % 10000;
    fs::path file = folder_ / name;
    // Another game on the same data dir may have written this very name.
    if (!fs::exists(file, ec)) return file;
  }
}

void AttemptRecorder::Write() {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const fs::path file = NextFileName();
  std::string why;
  if (!WriteAttemptFile(file, attempt_, &why)) {
    engine::Log::Warning("Attempt not recorded: " + why);
    return;
  }
  last_written_ = file;
  engine::Log::Info("Attempt recorded: " + file.string());
  Prune(folder_, kKeep);
}

void AttemptRecorder::Prune(const fs::path& folder, std::size_t keep) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    if (IsAttemptFile(it->path())) files.push_back(it->path());
    if (IsStalePartFile(*it)) fs::remove(it->path(), ec);
  }
  if (files.size() <= keep) return;
  std::sort(files.begin(), files.end());
  for (std::size_t i = 0; i + keep < files.size(); ++i) fs::remove(files[i], ec);
}

}  // namespace inkway
