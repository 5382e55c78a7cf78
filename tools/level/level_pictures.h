#pragma once

#include <filesystem>
#include <vector>

#include "tools/level/level_check.h"

namespace tools::level {

// Result of drawing pictures: kNoVideo when SDL video cannot start here (nothing written).
enum class PictureResult { kWritten, kNoVideo, kFailed };

// Thumbnails are the game's 540x960 frame shrunk by these factors.
inline constexpr int kThumbnailFactor = 2;  // 270x480
inline constexpr int kSheetFactor = 3;      // 180x320
inline constexpr int kSheetColumns = 8;

// A thumbnail of one level as the game shows it before drawing, with its reference line (from
// `assets_root`/levels/solutions.json, when it has one) drawn over it.
PictureResult RenderLevelThumbnail(const std::filesystem::path& assets_root, LevelTarget level,
                                   const std::filesystem::path& png);

// Every level of AllLevels on one sheet, in rows of kSheetColumns, each labelled with its
// number. A level that cannot be built gets a red tile and makes the result kFailed (the
// sheet is still written).
PictureResult RenderContactSheet(const std::filesystem::path& assets_root,
                                 const std::filesystem::path& png);

}  // namespace tools::level
