#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>

#include "engine/art/image.h"
#include "engine/art/packed_image.h"

namespace engine::art {

// Paints art kit pictures on a worker thread ahead of their first use, so a level that shows
// them is not held up painting. Pictures are painted in the order asked for; a painted one is
// kept packed until taken (a level may not need it for a long while).
class ArtPainter {
 public:
  ArtPainter();
  ~ArtPainter();  // stops after the picture being painted; the rest are dropped
  ArtPainter(const ArtPainter&) = delete;
  ArtPainter& operator=(const ArtPainter&) = delete;

  // Queues the pictures not already queued, painted or taken. Unknown names are skipped.
  void Request(std::span<const std::string> names);
  // The painted picture, waiting for it while it is being painted. Nullopt when it was never
  // asked for, is already taken, or is still queued (then it is dropped from the queue: the
  // caller paints it sooner than the queue would). Each picture is taken once.
  std::optional<Image> Take(std::string_view name);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> queue_;
  std::string painting_;
  // nullopt: not yet painted; an empty picture: taken, or nothing to paint.
  std::map<std::string, std::optional<PackedImage>, std::less<>> pictures_;
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace engine::art
