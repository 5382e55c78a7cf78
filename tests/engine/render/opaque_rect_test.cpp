#include "engine/render/opaque_rect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Pictures drawn as text, one row a line: '#' opaque, '+' half see-through, '.' clear.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

Picture FromRows(const std::vector<std::string>& rows) {
  Picture p;
  p.height = static_cast<int>(rows.size());
  p.width = static_cast<int>(rows.front().size());
  for (const std::string& row : rows) {
    for (char c : row) {
      const std::uint8_t alpha = c == '#' ? 255 : (c == '+' ? 128 : 0);
      p.rgba.insert(p.rgba.end(), {200, 180, 160, alpha});
    }
  }
  return p;
}

bool AllOpaque(const Picture& p, const TexelRect& r) {
  for (int y = r.y0; y < r.y1; ++y) {
    for (int x = r.x0; x < r.x1; ++x) {
      if (p.rgba[(static_cast<std::size_t>(y * p.width + x)) * 4 + 3] != 255) return false;
    }
  }
  return true;
}

// Every rectangle tried: the area of the largest all-opaque one.
int LargestByTryingAll(const Picture& p) {
  int best = 0;
  for (int y0 = 0; y0 < p.height; ++y0) {
    for (int x0 = 0; x0 < p.width; ++x0) {
      for (int y1 = y0 + 1; y1 <= p.height; ++y1) {
        for (int x1 = x0 + 1; x1 <= p.width; ++x1) {
          const int area = (x1 - x0) * (y1 - y0);
          if (area > best && AllOpaque(p, {x0, y0, x1, y1})) best = area;
        }
      }
    }
  }
  return best;
}

TEST(OpaqueInnerRect, FindsTheLargestOpaqueRectangle) {
  const std::vector<std::vector<std::string>> pictures = {
      // A rounded panel.
      {"..####..", ".######.", "########", "########", "########", ".######.", "..####.."},
      // A soft edge all round.
      {"++++++", "+####+", "+####+", "+####+", "++++++"},
      // A cross: the tall bar wins over the wide one.
      {"..##..", "..##..", "######", "..##..", "..##..", "..##.."},
      // Holes and a notch: the best rectangle sits between them.
      {"#######", "##.####", "#######", "#######", "####.##", "###.###"},
      // Opaque all over.
      {"###", "###"},
  };
  for (const auto& rows : pictures) {
    SCOPED_TRACE(rows.front());
    const Picture p = FromRows(rows);
    const std::optional<TexelRect> r = OpaqueInnerRect(p.width, p.height, p.rgba);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(AllOpaque(p, *r));
    EXPECT_EQ((r->x1 - r->x0) * (r->y1 - r->y0), LargestByTryingAll(p));
  }
}

TEST(OpaqueInnerRect, NoneWhereTheCentreShowsThroughOrThePixelsDoNotFit) {
  const Picture ring = FromRows({"#####", "#####", "##.##", "#####", "#####"});
  EXPECT_FALSE(OpaqueInnerRect(ring.width, ring.height, ring.rgba));
  const Picture glow = FromRows({"+++", "+++", "+++"});
  EXPECT_FALSE(OpaqueInnerRect(glow.width, glow.height, glow.rgba));
  const Picture solid = FromRows({"###", "###"});
  EXPECT_FALSE(OpaqueInnerRect(3, 3, solid.rgba));  // fewer pixels than the size says
  EXPECT_FALSE(OpaqueInnerRect(0, 2, {}));
}

TEST(FindRepeatedRuns, FindsTheLongestRunsOfEqualRowsAndColumns) {
  struct RunsCase {
    std::vector<std::string> rows;
    RepeatedRuns expected;
  };
  const RunsCase cases[] = {
      // A rounded panel: its straight middle.
      {{"..##..", ".####.", "######", "######", "######", ".####.", "..##.."}, {2, 5, 2, 4}},
      // Two runs of rows: the longer one; the columns repeat end to end.
      {{"##", "##", "..", "..", "..", "++"}, {2, 5, 0, 2}},
      // No neighbours alike.
      {{"#.", ".#"}, {0, 0, 0, 0}},
  };
  for (const RunsCase& c : cases) {
    SCOPED_TRACE(c.rows.front());
    const Picture p = FromRows(c.rows);
    const RepeatedRuns runs = FindRepeatedRuns(p.width, p.height, p.rgba);
    EXPECT_EQ(runs.row0, c.expected.row0);
    EXPECT_EQ(runs.row1, c.expected.row1);
    EXPECT_EQ(runs.col0, c.expected.col0);
    EXPECT_EQ(runs.col1, c.expected.col1);
  }
  const Picture p = FromRows({"##", "##"});
  const RepeatedRuns none = FindRepeatedRuns(3, 2, p.rgba);  // fewer pixels than the size says
  EXPECT_EQ(none.row0, none.row1);
  EXPECT_EQ(none.col0, none.col1);
}

}  // namespace
}  // namespace engine
