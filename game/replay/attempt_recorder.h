#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/engine_service.h"
#include "engine/core/math.h"
#include "game/replay/attempt.h"

namespace inkway {

// Records every attempt that ends in a win or a loss into `folder` (the data dir's "attempts"),
// one file each, and keeps the newest kKeep. It watches the pointer as the fixed steps take it,
// so a recording plays back exactly whatever the frame rate was. Add it after Input, so each
// step's pointer is settled when it looks.
class AttemptRecorder : public engine::EngineService {
 public:
  static constexpr std::size_t kKeep = 100;

  AttemptRecorder(std::filesystem::path folder, std::string build);

  void BeginFixedStep(engine::Engine& engine) override;
  void EndFrame(engine::Engine& engine) override;

  // The last file written; empty before the first.
  const std::filesystem::path& lastWritten() const { return last_written_; }

  // Removes all but the newest `keep` attempt files of `folder` (names sort by age), and the
  // part files a write cut short by a crash left behind.
  static void Prune(const std::filesystem::path& folder, std::size_t keep);

 private:
  void StartAttempt(engine::Engine& engine, std::int64_t origin);
  void Write();
  std::filesystem::path NextFileName();

  std::filesystem::path folder_;
  std::string build_;
  std::filesystem::path last_written_;
  Attempt attempt_;
  std::int64_t origin_ = -1;  // fixed step of the recorded level's build
  bool recording_ = false;
  bool held_ = false;
  engine::Vec2 last_position_;
  int sequence_ = 0;
};

}  // namespace inkway
