#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/render/world_renderer.h"

namespace engine {

// Confetti-style bursts: coloured quads thrown from the object's position, pulled by gravity,
// spinning and fading out. Deterministic for a given seed, so screenshots and tests repeat.
class ParticleSystem : public WorldRenderer {
 public:
  // Live particles never exceed this, whatever the settings ask for.
  static constexpr int kMaxParticles = 2000;

  struct Settings {
    int burstCount = 60;
    float ratePerSecond = 0.f;  // continuous emission while playing (0 = bursts only)
    float lifetime = 1.8f;      // seconds; each particle gets 70..100% of it
    float speedMin = 4.f;       // world units per second
    float speedMax = 9.f;
    float direction = 90.f;  // degrees CCW from +x (90 = up)
    float spread = 60.f;     // half-angle in degrees
    float gravity = 9.f;
    float drag = 1.2f;  // per second
    float sizeMin = 0.1f;
    float sizeMax = 0.2f;
    float maxSpin = 720.f;  // degrees per second
    bool fadeOut = true;
    bool useUnscaledTime = false;
    bool playOnAwake = false;
    std::uint32_t seed = 1;
    std::vector<Color> colors;  // empty = the confetti palette
  };

  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float angle;
    float spin;
    float size;
    float age;
    float lifetime;
    Color color;
  };

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  // Emits a burst and starts any continuous emission.
  void Play();
  // Stops emitting; live particles finish unless clear is set.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances the simulation; Update calls this with the frame's delta.
  void Simulate(float dt);

  // How a particle is drawn: its quad's corners (world units) and its colour after the fade.
  void QuadOf(const Particle& p, Vec2 (&corners)[4], Color& color) const;

  void Awake() override;
  void Update() override;
  void Draw(const RenderContext& context) override;

 private:
  float Random01();
  float RandomRange(float a, float b) { return a + (b - a) * Random01(); }

  Settings settings_;
  std::vector<Particle> particles_;
  std::mt19937 rng_{1};
  bool seeded_ = false;
  bool emitting_ = false;
  float emit_carry_ = 0.f;
  // exp(-drag * dt) for the last (drag, dt) it was worked out for.
  float damping_dt_ = 0.f;
  float damping_drag_ = 0.f;
  float damping_ = 1.f;
};

}  // namespace engine
