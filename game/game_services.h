#pragma once

namespace engine {
class AddressableLoader;
class AudioManager;
class Engine;
class Input;
class PhysicsWorld;
class RenderSystem;
class SettingsStore;
class TweenManager;
class TypeRegistry;
class UiSystem;
}  // namespace engine

namespace inkway {

// The services the game cannot run without. The composition root (AddGameServices, app/)
// builds them and registers this record on the engine, which owns them all, so they live as
// long as it does.
struct GameServices {
  engine::Input& input;
  engine::SettingsStore& store;
  engine::AudioManager& audio;
  engine::RenderSystem& render;
  engine::TypeRegistry& types;
  engine::PhysicsWorld& physics;
  engine::TweenManager& tweens;
  engine::UiSystem& ui;
  engine::AddressableLoader& assets;
};

// The record of a composed engine. Game objects live only on composed engines: one on an
// engine that was not composed is a programming error, logged before the process stops.
GameServices& Services(const engine::Engine& engine);

}  // namespace inkway
