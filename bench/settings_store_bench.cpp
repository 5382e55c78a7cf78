// Stored-settings write latency beside the raw cost of a durable append, so a regression in the
// store's own overhead stands out from the disk's fsync time. Set INKWAY_BENCH_DIR to measure on
// another file system than the temp dir's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/sqlite_settings_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class BenchDir {
 public:
  explicit BenchDir(const char* name) {
    const char* root = std::getenv("INKWAY_BENCH_DIR");
    path_ = fs::path(root != nullptr ? root : fs::temp_directory_path().string()) /
            ("inkway_bench_" + std::to_string(getpid()) + "_" + name);
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Times one call, feeds it to the manual timer and keeps the sample for the percentiles.
template <typename F>
void TimeOnce(benchmark::State& state, std::vector<double>* samples_us, F&& body) {
  const auto start = Clock::now();
  body();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  state.SetIterationTime(seconds);
  samples_us->push_back(seconds * 1e6);
}

void ReportPercentiles(benchmark::State& state, std::vector<double> samples_us) {
  if (samples_us.empty()) return;
  std::sort(samples_us.begin(), samples_us.end());
  const auto at = [&](double q) {
    const auto rank =
        static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples_us.size())));
    return samples_us[std::clamp<std::size_t>(rank, 1, samples_us.size()) - 1];
  };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
}

void BM_StoredSettingsSetInt(benchmark::State& state) {
  BenchDir dir("settings");
  auto store = engine::SqliteSettingsStore::OpenInDataDir(dir.path());
  std::vector<double> samples_us;
  samples_us.reserve(static_cast<std::size_t>(state.max_iterations));
  std::int32_t value = 0;
  for (auto _ : state) {
    TimeOnce(state, &samples_us, [&] { store->SetInt("coins", value++); });
  }
  ReportPercentiles(state, std::move(samples_us));
}
BENCHMARK(BM_StoredSettingsSetInt)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// The floor any durable write pays: append a record of about a setting's size and fdatasync.
void BM_RawWriteFdatasync(benchmark::State& state) {
  BenchDir dir("raw");
  const int fd =
      open((dir.path() / "raw.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    state.SkipWithError("cannot open the raw log file");
    return;
  }
  std::vector<double> samples_us;
  samples_us.reserve(static_cast<std::size_t>(state.max_iterations));
  std::int32_t value = 0;
  for (auto _ : state) {
    std::string record = "coins\tint\t" + std::to_string(value++);
    record.resize(32, ' ');
    record.back() = '\n';
    TimeOnce(state, &samples_us, [&] {
      if (write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()) ||
          fdatasync(fd) != 0) {
        state.SkipWithError("write or fdatasync failed");
      }
    });
  }
  close(fd);
  ReportPercentiles(state, std::move(samples_us));
}
BENCHMARK(BM_RawWriteFdatasync)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

double Percentile(std::vector<double> samples, double q) {
  std::sort(samples.begin(), samples.end());
  const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
  return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

// The store's write p99 over the p99 of a raw write + fdatasync, both measured in one run and
// interleaved, so the machine's noise falls on both alike. Goal: at most 0.5 (WAL with
// synchronous=NORMAL syncs at checkpoints, not on every commit).
void BM_StoredSettingsWriteP99Ratio(benchmark::State& state) {
  BenchDir dir("ratio");
  auto store = engine::SqliteSettingsStore::OpenInDataDir(dir.path() / "store");
  const int fd =
      open((dir.path() / "raw.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    state.SkipWithError("cannot open the raw log file");
    return;
  }
  std::vector<double> store_us;
  std::vector<double> raw_us;
  std::int32_t value = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    store->SetInt("coins", value);
    const auto middle = Clock::now();
    std::string record = "coins\tint\t" + std::to_string(value++);
    record.resize(32, ' ');
    record.back() = '\n';
    if (write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()) ||
        fdatasync(fd) != 0) {
      state.SkipWithError("write or fdatasync failed");
    }
    const auto end = Clock::now();
    store_us.push_back(std::chrono::duration<double, std::micro>(middle - start).count());
    raw_us.push_back(std::chrono::duration<double, std::micro>(end - middle).count());
    state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
  }
  close(fd);
  if (store_us.empty()) return;
  const double store_p99 = Percentile(store_us, 0.99);
  const double raw_p99 = Percentile(raw_us, 0.99);
  state.counters["store_p99_us"] = store_p99;
  state.counters["raw_p99_us"] = raw_p99;
  state.counters["p99_ratio"] = store_p99 / raw_p99;
}
BENCHMARK(BM_StoredSettingsWriteP99Ratio)
    ->UseManualTime()
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond);

// Reads come from the in-memory cache and never touch the file.
void BM_StoredSettingsGetInt(benchmark::State& state) {
  BenchDir dir("settings_read");
  auto store = engine::SqliteSettingsStore::OpenInDataDir(dir.path());
  store->SetInt("coins", 7);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("coins"));
}
BENCHMARK(BM_StoredSettingsGetInt);

}  // namespace
