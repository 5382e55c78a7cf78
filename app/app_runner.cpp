#include "app/app_runner.h"

#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "app/boot_scene.h"
#include "app/build_id.h"
#include "app/data_dir.h"
#include "app/game_services.h"
#include "app/opening_settings_store.h"
#include "app/replay_command.h"
#include "app/sdk_startup.h"
#include "engine/art/sprite_library.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/pointer_script.h"
#include "engine/render/render_system.h"
#include "engine/sdl/sdl_audio_backend.h"
#include "engine/sdl/sdl_render_backend.h"
#include "engine/sdl/sdl_window_events.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/sqlite_settings_store.h"
#include "engine/time/clock.h"
#include "engine/time/frame_times.h"
#include "engine/ui/press_target.h"
#include "game/art/game_art.h"
#include "game/progress/player_progress.h"
#include "game/replay/attempt_recorder.h"
#include "game/settings/test_panel_controller.h"

namespace inkway {
namespace {

using engine::Log;

// Builds the game's services over this run's backends and data dir. Windowed, `window` is set
// to the SDL backend the render system owns. False (logged) when the window cannot open.
bool AddServices(engine::Engine& engine, const AppOptions& options,
                 engine::SdlRenderBackend** window) {
  GameServicesOptions services;
  services.assets_root = options.assets.value_or(DefaultAssetsRoot());
  const std::filesystem::path data_dir = options.data_dir.value_or(DefaultDataDir());
  Log::Info("Data dir: " + data_dir.string());
  // The stored settings open (on a fresh data dir: the file created and synced) while the
  // window opens.
  std::future<std::unique_ptr<engine::SettingsStore>> store =
      std::async(std::launch::async,
                 [data_dir] { return engine::SqliteSettingsStore::OpenInDataDir(data_dir); });
  if (!options.headless) {
    auto sdl = engine::CreateSdlRenderBackend();
    if (sdl == nullptr) {
      Log::Error("The window could not be opened; --headless runs without one");
      return false;
    }
    *window = sdl.get();
    services.render_backend = std::move(sdl);
    // SDL's audio starts once the first frame is out: a driver may take a while probing.
    auto audio =
        std::make_unique<engine::SdlAudioBackend>(engine::SdlAudioBackend::DeviceStart::kLater);
    (*window)->CallAfterFirstPresent([device = audio.get()] { device->OpenDevice(); });
    services.audio_backend = std::move(audio);
    // The window shows its first frame while the sounds are still being made.
    services.sounds_in_background = true;
  }
  services.store = std::make_unique<OpeningSettingsStore>(std::move(store));
  engine::SettingsStore& settings = AddGameServices(engine, std::move(services)).store;
  // Its phase comes after Input's, so each fixed step's pointer is settled when it looks.
  engine.AddService(
      std::make_unique<AttemptRecorder>(data_dir / "attempts", BuildId(engine.app().Version())));
  // A write that failed (a full disk) is tried again whenever the game goes to the background.
  engine.app().onApplicationPause.Subscribe([&settings](bool paused) {
    if (paused) settings.Save();
  });
  return true;
}

// --level N: the game starts at the stored level, so N is stored before the Game scene loads.
// Progress checks keep a stored level; a level with no asset continues at level 1.
void StartAtLevel(engine::Engine& engine, int level) {
  PlayerProgress(Services(engine).store).Set(stored::kLevel, level);
  Log::Info("Starting at level " + std::to_string(level));
}

// Reads --script before anything starts, so a bad tool input fails fast.
bool LoadScript(const AppOptions& options, std::optional<engine::PointerScript>* out) {
  if (!options.script) return true;
  std::string error;
  *out = engine::LoadPointerScript(*options.script, &error);
  if (!*out) {
    Log::Error(error);
    return false;
  }
  const std::optional<std::int64_t> limit = FrameLimit(options);
  if (limit && (*out)->LastFrame() >= *limit) {
    Log::Warning(options.script->string() + ": events after frame " + std::to_string(*limit - 1) +
                 " are never played (the run ends there)");
  }
  Log::Info("Pointer script " + options.script->string() + ": " +
            std::to_string((*out)->events.size()) + " events");
  return true;
}

bool LoadFirstScene(engine::Engine& engine, const AppOptions& options,
                    const SandboxRegistry& sandboxes) {
  if (!options.sandbox) {
    // On a fresh data dir the store is still being created and synced: storing --level now
    // would hold the loading screen back until it is, so the Game scene stores it as it builds.
    std::function<void(engine::Engine&)> before_game;
    if (options.level) {
      before_game = [level = *options.level](engine::Engine& e) {
        StartAtLevel(e, level);
      };
    }
    RegisterStartupScenes(engine, std::move(before_game));
    return engine.LoadSceneNow(kBootSceneName);
  }
  if (options.level) StartAtLevel(engine, *options.level);
  RegisterStartupScenes(engine);
  const SandboxRegistry::Entry* entry = sandboxes.Find(*options.sandbox);
  const std::string scene = "Sandbox " + entry->name;
  engine.RegisterScene(scene, entry->builder);
  Log::Info("Sandbox: " + entry->name);
  return engine.LoadSceneNow(scene);
}

void RunHeadless(engine::Engine& engine, engine::ManualClock& clock, std::int64_t frames,
                 engine::FrameTimes times) {
  for (std::int64_t i = 0; i < frames; ++i) {
    const double dt = times.Next();
    clock.Advance(dt);
    engine.Frame(dt);
  }
}

}  // namespace

int RunApp(const AppOptions& options, const SandboxRegistry& sandboxes) {
  if (options.log_file && !Log::OpenCopyFile(options.log_file->string())) {
    Log::Error("--log-file: cannot write " + options.log_file->string());
    return kExitFailure;
  }
  if (options.replay) return RunReplay(options);
  if (options.sandbox) {
    if (*options.sandbox == "list") {
      std::fputs(sandboxes.Listing().c_str(), stdout);
      return kExitOk;
    }
    if (sandboxes.Find(*options.sandbox) == nullptr) {
      Log::Error("--sandbox: no scenario named '" + *options.sandbox +
                 "' (--sandbox list shows them)");
      return kExitBadUsage;
    }
  }

  std::optional<engine::PointerScript> script;
  if (!LoadScript(options, &script)) return kExitFailure;

  std::unique_ptr<engine::Clock> clock;
  engine::ManualClock* manual_clock = nullptr;
  if (options.headless) {
    auto manual = std::make_unique<engine::ManualClock>();
    manual_clock = manual.get();
    clock = std::move(manual);
  } else {
    clock = std::make_unique<engine::SystemClock>();
  }
  auto engine = std::make_unique<engine::Engine>(*clock);
  if (options.reachable) engine->app().SetReachabilityOverride(*options.reachable);
  Log::Info(std::string("Ads profile: ") + std::string(AdsProfileName(options.ads)));

  engine::SdlRenderBackend* window = nullptr;
  if (!AddServices(*engine, options, &window)) return kExitFailure;
  if (options.dev_tools) engine->AddService(std::make_unique<DevToolsEnabled>());
  // The SDK needs the engine's stored settings and the data dir; it lets go before the engine.
  SdkStartup sdk(*engine, options.data_dir.value_or(DefaultDataDir()));
  SdkStartup::AddAdNetworks(
      *engine, options.data_dir.value_or(DefaultDataDir()),
      options.ads_given ? std::optional<std::string>(std::string(AdsProfileName(options.ads)))
                        : std::nullopt,
      options.headless);

  if (script) {
    Services(*engine).input.AddSource(std::make_unique<engine::ScriptedPointer>(
        std::move(*script), [&e = *engine](std::string_view path, std::string* why) {
          return engine::FindPressPoint(e, path, why);
        }));
  }
  engine::RenderSystem& render = Services(*engine).render;
  // Levels show their pictures the frame they are built: painted on a worker meanwhile.
  if (!options.headless) render.sprites().PaintAhead(WorldArtNames());
  if (options.screenshot)
    render.RequestScreenshot(options.screenshot->string(), ScreenshotFrame(options));
  if (!LoadFirstScene(*engine, options, sandboxes)) return kExitFailure;

  if (options.headless) {
    RunHeadless(*engine, *manual_clock, *FrameLimit(options),
                engine::FrameTimes(options.frame_hz, options.frame_jitter));
  } else {
    engine::RunWindowLoop(*engine, *window, FrameLimit(options));
  }

  int exit_code = kExitOk;
  if (options.screenshot && render.lastScreenshotResult() != 1) {
    if (render.screenshotPending()) {
      Log::Error("--screenshot: the run ended before frame " +
                 std::to_string(ScreenshotFrame(options)));
    } else {
      Log::Error("--screenshot: " + options.screenshot->string() + " could not be written");
    }
    exit_code = kExitFailure;
  }
  Log::Info("Exit after " + std::to_string(engine->time().frame_count()) + " frames");
  sdk.Shutdown();
  engine.reset();  // scene teardown runs while the services and the clock still exist
  return exit_code;
}

int RunFromCommandLine(int argc, const char* const* argv) {
  OptionsParseResult parsed = ParseOptions(argc, argv);
  if (!parsed.output.empty()) std::fputs(parsed.output.c_str(), stdout);
  if (!parsed.error.empty()) Log::Error(parsed.error);
  if (!parsed.run) return parsed.exit_code;
  SandboxRegistry sandboxes;
  RegisterBuiltinSandboxes(sandboxes);
  return RunApp(parsed.options, sandboxes);
}

}  // namespace inkway
