#pragma once

#include "engine/core/component.h"
#include "sdk/ads/banner_position.h"

namespace VelmorFoundation::Ads {

class BaseShowHideMrecController;

// Put on a screen object: while the object is active a banner entry is on the mediation
// controller's banner stack. When the object also carries an MREC component that wants an MREC
// and MRECs are switched off remotely, the banner stands in for it.
class BaseShowHideBannerController : public engine::Component {
 public:
  bool _showOnEnabled = false;
  BannerPosition _position = BannerPosition::Bottom;
  bool _showCollapsible = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Empties the whole banner stack.
  void ForceHideBanner();

 protected:
  virtual bool ShouldShowBanner() const = 0;

 private:
  bool ActualShowOnEnabled() const;

  BaseShowHideMrecController* _showHideMrecController = nullptr;
};

// Put on a screen object: while the object is active an MREC entry is on the MREC stack.
class BaseShowHideMrecController : public engine::Component {
 public:
  bool _showOnEnabled = false;
  BannerPosition _position = BannerPosition::Center;

  void OnEnable() override;
  void OnDisable() override;

  bool ShowOnEnabled() const { return _showOnEnabled; }
  // Empties the whole MREC stack.
  void ForceHideMrec();

 protected:
  virtual bool ShouldShowMrec() const = 0;

 private:
  bool ActualShowOnEnabled() const;
};

class ShowHideBannerController final : public BaseShowHideBannerController {
 protected:
  bool ShouldShowBanner() const override { return true; }
};

class ShowHideMRECAdsController final : public BaseShowHideMrecController {
 protected:
  bool ShouldShowMrec() const override { return true; }
};

}  // namespace VelmorFoundation::Ads
