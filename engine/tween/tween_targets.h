#pragma once

namespace engine {

// Something whose opacity a fade tween can drive (images, texts, sprite renderers).
class Fadeable {
 public:
  virtual ~Fadeable() = default;
  virtual float alpha() const = 0;
  virtual void set_alpha(float alpha) = 0;
};

// Something with a 0..1 fill amount a fill tween can drive (radial or bar images).
class Fillable {
 public:
  virtual ~Fillable() = default;
  virtual float fillAmount() const = 0;
  virtual void set_fillAmount(float amount) = 0;
};

}  // namespace engine
