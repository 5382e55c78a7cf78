#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/triangle_batch.h"

namespace engine {

namespace {

const std::vector<Color>& ConfettiPalette() {
  static const std::vector<Color> kPalette = {
      {1.f, 0.27f, 0.33f, 1.f}, {1.f, 0.78f, 0.15f, 1.f}, {0.2f, 0.8f, 0.45f, 1.f},
      {0.2f, 0.6f, 1.f, 1.f},   {0.7f, 0.4f, 1.f, 1.f},   {1.f, 0.55f, 0.2f, 1.f},
  };
  return kPalette;
}

}  // namespace

float ParticleSystem::Random01() {
  // Our own mapping from raw 32-bit draws, identical on every standard library.
  return static_cast<float>(rng_() >> 8) * (1.f / 16777216.f);
}

void ParticleSystem::Awake() {
  if (settings_.playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (!seeded_) {
    rng_.seed(settings_.seed);
    seeded_ = true;
  }
  emitting_ = settings_.ratePerSecond > 0.f;
  emit_carry_ = 0.f;
  Emit(settings_.burstCount);
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  if (!seeded_) {
    rng_.seed(settings_.seed);
    seeded_ = true;
  }
  count = std::min(count, kMaxParticles - static_cast<int>(particles_.size()));
  // A steady emitter asks on every frame, most of them for no particle at all.
  if (count <= 0) return;
  const std::vector<Color>& colors =
      settings_.colors.empty() ? ConfettiPalette() : settings_.colors;
  const Vec2 origin = transform().position().xy();
  for (int i = 0; i < count; ++i) {
    Particle p{};
    p.position = origin;
    const float angle = settings_.direction + RandomRange(-settings_.spread, settings_.spread);
    const float speed = RandomRange(settings_.speedMin, settings_.speedMax);
    p.velocity = Rotate({speed, 0.f}, angle);
    p.angle = RandomRange(0.f, 360.f);
    p.spin = RandomRange(-settings_.maxSpin, settings_.maxSpin);
    p.size = RandomRange(settings_.sizeMin, settings_.sizeMax);
    p.lifetime = settings_.lifetime * RandomRange(0.7f, 1.f);
    const auto pick = static_cast<std::size_t>(Random01() * static_cast<float>(colors.size()));
    p.color = colors[std::min(pick, colors.size() - 1)];
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.f) return;
  if (emitting_) {
    emit_carry_ += settings_.ratePerSecond * dt;
    const int n = static_cast<int>(emit_carry_);
    emit_carry_ -= static_cast<float>(n);
    Emit(n);
  }
  // Most systems sit idle between bursts: nothing to move, so no damping to work out.
  if (particles_.empty()) return;
  // The frame step rarely changes, so the factor is worked out again only when it does.
  if (dt != damping_dt_ || settings_.drag != damping_drag_) {
    damping_dt_ = dt;
    damping_drag_ = settings_.drag;
    damping_ = std::exp(-settings_.drag * dt);
  }
  const float damping = damping_;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= settings_.gravity * dt;
    p.velocity = p.velocity * damping;
    p.position += p.velocity * dt;
    p.angle += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::Update() {
  const Time& t = engine().time();
  Simulate(settings_.useUnscaledTime ? t.unscaled_delta_time() : t.delta_time());
}

void ParticleSystem::QuadOf(const Particle& p, Vec2 (&corners)[4], Color& color) const {
  color = p.color;
  if (settings_.fadeOut) {
    const float left = 1.f - p.age / p.lifetime;
    color.a *= Clamp01(left * 3.f);  // full colour for most of the flight, fades at the end
  }
  // Confetti flutters: its width shrinks and grows as if turning over.
  const float flutter = 0.35f + 0.65f * std::fabs(std::cos(p.angle * 1.7f * kDegToRad));
  const Vec2 half{p.size * 0.5f * flutter, p.size * 0.3f};
  const Vec2 local[4] = {
      {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}};
  for (int i = 0; i < 4; ++i) corners[i] = p.position + Rotate(local[i], p.angle);
}

void ParticleSystem::Draw(const RenderContext& context) {
  if (particles_.empty()) return;
  const Camera& cam = context.camera;
  TriangleBatch batch;
  for (const Particle& p : particles_) {
    Vec2 corners[4];
    Color c;
    QuadOf(p, corners, c);
    for (Vec2& corner : corners) corner = cam.WorldToOutput(corner);
    batch.AddQuad(corners, c);
  }
  batch.Flush(context.backend);
}

}  // namespace engine
