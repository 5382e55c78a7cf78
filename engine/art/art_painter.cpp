/*
 * Pictures are painted on a single worker thread and handed over through shared state. Request
 * queues names, Run paints them outside the lock and packs the results, and Take unpacks one on
 * the caller's thread. mutex_ guards the queue, the name in progress and the map, while changed_
 * signals both new work and finished pictures, so waiters recheck their own condition.
 */
#include "engine/art/art_painter.h"

#include <algorithm>

#include "engine/art/art_kit.h"

namespace engine::art {

// worker_ is declared last, so the members Run uses are already constructed when the thread
// starts.
ArtPainter::ArtPainter() : worker_([this] { Run(); }) {}

ArtPainter::~ArtPainter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void ArtPainter::Request(std::span<const std::string> names) {
  {
    std::lock_guard lock(mutex_);
    for (const std::string& name : names) {
      if (pictures_.contains(name) || ArtKit::Find(name) == nullptr) continue;
      pictures_.emplace(name, std::nullopt);
      queue_.push_back(name);
    }
  }
  changed_.notify_all();
}

std::optional<Image> ArtPainter::Take(std::string_view name) {
  std::unique_lock lock(mutex_);
  auto it = pictures_.find(name);
  if (it == pictures_.end()) return std::nullopt;
  if (!it->second && painting_ != name) {
    std::erase(queue_, it->first);
    it->second = PackedImage{};
    return std::nullopt;
  }
  changed_.wait(lock, [&it, this] { return it->second.has_value() || stopping_; });
  std::optional<PackedImage> picture = std::move(it->second);
  // Kept as taken (an empty picture), so it is never painted again.
  it->second = PackedImage{};
  lock.unlock();
  if (!picture || picture->width <= 0) return std::nullopt;
  return Unpack(*picture);
}

void ArtPainter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    painting_ = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    // Painting runs unlocked so callers aren't blocked; only this thread writes painting_, so
    // reading it here needs no lock.
    const std::optional<Image> picture = ArtKit::Generate(painting_);
    PackedImage packed = picture ? Pack(*picture) : PackedImage{};
    lock.lock();
    pictures_[painting_] = std::move(packed);
    painting_.clear();
    changed_.notify_all();
  }
}

}  // namespace engine::art
