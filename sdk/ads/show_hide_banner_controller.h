#pragma once

#include <span>

#include "engine/core/component.h"
#include "engine/reflection/enum_names.h"
#include "engine/reflection/type_builder.h"
#include "sdk/ads/banner_position.h"

namespace VelmorFoundation::Ads {

class BaseShowHideMrecController;

// Prefab names of the positions.
inline constexpr engine::EnumEntry<BannerPosition> kBannerPositionNames[] = {
    {BannerPosition::Top, "Top"},
    {BannerPosition::Bottom, "Bottom"},
    {BannerPosition::Center, "Center"},
    {BannerPosition::TopLeft, "TopLeft"},
    {BannerPosition::TopRight, "TopRight"},
    {BannerPosition::BottomLeft, "BottomLeft"},
    {BannerPosition::BottomRight, "BottomRight"},
    {BannerPosition::CenterLeft, "CenterLeft"},
    {BannerPosition::CenterRight, "CenterRight"}};
inline std::span<const engine::EnumEntry<BannerPosition>> EnumNames(BannerPosition) {
  return kBannerPositionNames;
}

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
 public:
  static void Reflect(engine::TypeBuilder<ShowHideBannerController>& t) {
    t.Field("_showOnEnabled", &ShowHideBannerController::_showOnEnabled)
        .Field("_position", &ShowHideBannerController::_position)
        .Field("_showCollapsible", &ShowHideBannerController::_showCollapsible);
  }

 protected:
  bool ShouldShowBanner() const override { return true; }
};

class ShowHideMRECAdsController final : public BaseShowHideMrecController {
 public:
  static void Reflect(engine::TypeBuilder<ShowHideMRECAdsController>& t) {
    t.Field("_showOnEnabled", &ShowHideMRECAdsController::_showOnEnabled)
        .Field("_position", &ShowHideMRECAdsController::_position);
  }

 protected:
  bool ShouldShowMrec() const override { return true; }
};

}  // namespace VelmorFoundation::Ads
