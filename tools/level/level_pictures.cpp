/*
 * Draws levels into PNG files, either one reduced frame or a grid of all levels. Both entry points
 * look at the level set before they open the stage, so a level without an asset gives kFailed even
 * where video cannot start. Frame does the work for one level: it shows the level, captures it
 * with its line into a temporary PNG and loads that back as an image.
 */
#include "tools/level/level_pictures.h"

#include <unistd.h>

#include <optional>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/ui/font_library.h"
#include "tools/level/level_image.h"
#include "tools/level/level_stage.h"
#include "tools/level/reference_lines.h"

namespace tools::level {
namespace fs = std::filesystem;
namespace {

constexpr int kMargin = 10;
constexpr int kLabelHeight = 30;
constexpr engine::Color kSheetBackground{0.16f, 0.17f, 0.2f, 1.f};
constexpr engine::Color kLabelColor{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kBonusLabelColor{1.f, 0.84f, 0.3f, 1.f};
constexpr engine::Color kFailedTile{0.75f, 0.15f, 0.15f, 1.f};

// Issues are logged as warnings and do not end the drawing, because a level whose line is not
// found is still drawn, without one.
ReferenceLines ReadLines(const fs::path& assets_root) {
  LevelIssues issues;
  ReferenceLines lines = LoadReferenceLines(assets_root / "levels" / "solutions.json", &issues);
  for (const LevelIssue& issue : issues) engine::Log::Warning(issue.ToString());
  return lines;
}

// The frame of one level, full size; nullopt (logged) when it cannot be built or captured.
std::optional<Image> Frame(LevelStage& stage, const ReferenceLines& lines, LevelTarget level) {
  if (!stage.Show(level.number, level.bonus)) return std::nullopt;
  const Line* line = lines.Find(level.number, level.bonus);
  std::error_code ec;
  // The process id keeps runs going on at the same time from overwriting each other's file. Within
  // one process the name repeats, so frames have to be taken one after another.
  const fs::path temp =
      fs::temp_directory_path(ec) / ("inkway_level_frame_" + std::to_string(::getpid()) + ".png");
  std::optional<Image> image;
  if (stage.Capture(line != nullptr ? *line : Line{}, temp)) image = LoadPng(temp);
  // Runs after a failed capture too, so that no partial file stays behind; an error from it does
  // not change the result.
  fs::remove(temp, ec);
  return image;
}

}  // namespace

PictureResult RenderLevelThumbnail(const fs::path& assets_root, LevelTarget level,
                                   const fs::path& png) {
  if (!LevelSet::Scan(assets_root / "levels").Has(level.number, level.bonus)) {
    engine::Log::Error(LevelLabel(level.number, level.bonus) + " has no asset under " +
                       assets_root.string());
    return PictureResult::kFailed;
  }
  LevelStage stage(assets_root);
  if (!stage.Open()) return PictureResult::kNoVideo;
  const std::optional<Image> frame = Frame(stage, ReadLines(assets_root), level);
  if (!frame) return PictureResult::kFailed;
  return SavePng(Downscale(*frame, kThumbnailFactor), png) ? PictureResult::kWritten
                                                           : PictureResult::kFailed;
}

PictureResult RenderContactSheet(const fs::path& assets_root, const fs::path& png) {
  const std::vector<LevelTarget> levels = AllLevels(LevelSet::Scan(assets_root / "levels"));
  if (levels.empty()) {
    engine::Log::Error("No levels under " + (assets_root / "levels").string());
    return PictureResult::kFailed;
  }
  LevelStage stage(assets_root);
  if (!stage.Open()) return PictureResult::kNoVideo;
  const ReferenceLines lines = ReadLines(assets_root);

  // Has to agree with the size Downscale gives for a frame, since the labels and the red tiles are
  // placed by it. A 540x960 frame makes a 180x320 tile in a cell of 190x360.
  const int tile_w = LevelStage::kWidth / kSheetFactor;
  const int tile_h = LevelStage::kHeight / kSheetFactor;
  const int cell_w = tile_w + kMargin;
  const int cell_h = tile_h + kLabelHeight + kMargin;
  const int count = static_cast<int>(levels.size());
  // A short sheet is only as wide as its levels: 3 levels give 3 columns and 1 row, while 9 give 8
  // columns and (9 + 7) / 8 = 2 rows.
  const int columns = std::min(kSheetColumns, count);
  const int rows = (count + kSheetColumns - 1) / kSheetColumns;
  // A cell carries its margin at the right and the bottom, so one more margin closes the left and
  // the top. Eight columns come to 10 + 8 * 190 = 1530 pixels.
  Image sheet = SolidImage(kMargin + columns * cell_w, kMargin + rows * cell_h, kSheetBackground);
  engine::FontLibrary fonts;
  bool all_built = true;
  for (int i = 0; i < count; ++i) {
    const LevelTarget level = levels[static_cast<std::size_t>(i)];
    // Index 9 falls in column 1 of row 1, at x = 10 + 190 = 200 and y = 10 + 360 = 370.
    const int x = kMargin + (i % kSheetColumns) * cell_w;
    const int y = kMargin + (i / kSheetColumns) * cell_h;
    const std::optional<Image> frame = Frame(stage, lines, level);
    if (frame) {
      Blit(sheet, Downscale(*frame, kSheetFactor), x, y);
    } else {
      all_built = false;
      Blit(sheet, SolidImage(tile_w, tile_h, kFailedTile), x, y);
    }
    std::string label = LevelLabel(level.number, level.bonus);
    // Turns "level 3" into "Level 3"; the arithmetic holds only for a label that starts with a
    // lowercase ASCII letter.
    label[0] = static_cast<char>(label[0] - 'a' + 'A');
    DrawLabel(sheet, fonts, label, x, y + tile_h, tile_w, kLabelHeight,
              level.bonus ? kBonusLabelColor : kLabelColor);
  }
  // Saved even when some tiles are red, so kFailed can mean a sheet with failed levels as well as
  // no sheet at all.
  if (!SavePng(sheet, png)) return PictureResult::kFailed;
  return all_built ? PictureResult::kWritten : PictureResult::kFailed;
}

}  // namespace tools::level
