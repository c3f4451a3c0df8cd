// TX_GUIDE's seventeen topic pages: titles and underlines, body rows and columns inside the
// frame, the prompts, and paging through a topic back to the menu.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "programs/guide/topic_pages.h"
#include "tests/support/road.h"
#include "tests/support/screen_check.h"

namespace tx {
namespace {

using test::Road;
using test::utf8Width;

struct Layout {
  int topic;
  int page;
  const char* title;
  int title_col;
  std::vector<std::pair<int, int>> paragraphs;  // first and last row of each
  int prompt_col;
};

// Each page as the help library lays it out.
const std::vector<Layout> kLayouts = {
    {1, 1, "* * *   AN ACCIDENT OVERVIEW   * * *", 21, {{7, 10}, {12, 17}, {19, 19}}, 23},
    {1, 2, "* *   AN ACCIDENT OVERVIEW (Cont'd)  * *", 18, {{6, 9}, {11, 19}}, 23},
    {1, 3, "* *   AN ACCIDENT OVERVIEW (Cont'd)  * *", 18, {{7, 19}}, 18},
    {2, 1, "* * *   TYPES OF NUCLEAR REACTORS   * * *", 20, {{7, 10}, {12, 17}, {19, 19}}, 23},
    {2, 2, "* *   TYPES OF NUCLEAR REACTORS (Cont'd)  * *", 18, {{6, 9}, {11, 19}}, 23},
    {2, 3, "* *   TYPES OF NUCLEAR REACTORS (Cont'd)  * *", 18, {{7, 10}, {12, 19}}, 18},
    {3, 1, "* * *   UNDERSTANDING METEOROLOGY   * * *", 20, {{6, 12}, {14, 18}}, 25},
    {3, 2, "* *   UNDERSTANDING METEOROLOGY (Cont'd)  * *", 18, {{7, 9}, {11, 19}}, 18},
    {4, 1, "* * *   WHAT IS A RELEASE SOURCE TERM   * * *", 20, {{7, 14}, {16, 19}}, 25},
    {4, 2, "* *   WHAT IS A RELEASE SOURCE TERM (Cont'd)  * *", 17, {{6, 11}, {13, 19}}, 18},
    {5, 1, "* * *   HOW DOES PLUME DISPERSION OCCUR   * * *", 18, {{6, 14}, {16, 19}}, 23},
    {5, 2, "* *   HOW DOES PLUME DISPERSION OCCUR (Cont'd)  * *", 15, {{6, 10}, {12, 19}}, 18},
    {6,
     1,
     "* * *   WHY IS WHOLE BODY OR THYROID EXPOSURE IMPORTANT   * * *",
     8,
     {{6, 11}, {13, 19}},
     21},
    {6,
     2,
     "* *   WHY IS WHOLE BODY OR THYROID EXPOSURE IMPORTANT (Cont'd)  * *",
     6,
     {{6, 13}, {15, 19}},
     21},
    {6,
     3,
     "* *   WHY IS WHOLE BODY OR THYROID EXPOSURE IMPORTANT (Cont'd)  * *",
     6,
     {{6, 16}, {18, 19}},
     18},
    {7,
     1,
     "* * *   IS PLUME LOCATION OR OFF-CENTERLINE DATA USEFUL   * * *",
     7,
     {{6, 14}, {16, 19}},
     25},
    {7,
     2,
     "* *   IS PLUME LOCATION OR OFF-CENTERLINE DATA USEFUL (Cont'd)  * *",
     6,
     {{6, 11}, {13, 19}},
     25},
    {7,
     3,
     "* *   IS PLUME LOCATION OR OFF-CENTERLINE DATA USEFUL (Cont'd)  * *",
     6,
     {{6, 9}, {11, 16}, {18, 19}},
     18},
};

int pageCount(int topic) {
  int n = 0;
  for (const auto& l : kLayouts) {
    n += l.topic == topic;
  }
  return n;
}

// The road to a page: its topic key at the menu, then a key for every page before it.
Road& openPage(Road& r, int topic, int page) {
  r.common.return_program = "TX_METEO";
  r.common.drive_code = "3";
  r.platform.keys(std::to_string(topic));
  for (int p = 1; p < page; ++p) {
    r.platform.keys("x");
  }
  return r.run("TX_GUIDE");
}

bool blank(const Road& r, int row, int from_col, int to_col) {
  return r.text(row, from_col, to_col - from_col + 1) == std::string(to_col - from_col + 1, ' ');
}

TEST(TopicPages, EveryPageHasItsTitleBodyAndPromptInsideTheFrame) {
  ASSERT_EQ(kLayouts.size(), 18u);
  for (const auto& l : kLayouts) {
    SCOPED_TRACE("topic " + std::to_string(l.topic) + " page " + std::to_string(l.page));
    Road r;
    openPage(r, l.topic, l.page);
    ASSERT_FALSE(r.ended);
    const int width = static_cast<int>(std::string(l.title).size());
    EXPECT_EQ(r.text(3, l.title_col, width), l.title);
    EXPECT_EQ(r.text(4, l.title_col - 1, width + 2), " " + std::string(width, '-') + " ");
    EXPECT_TRUE(blank(r, 3, 3, l.title_col - 1));
    EXPECT_TRUE(blank(r, 3, l.title_col + width, 76));
    // The frame stands untouched, so no body line runs past column 76.
    EXPECT_EQ(r.text(1, 2, 1), "╔");
    EXPECT_EQ(r.text(1, 77, 1), "╗");
    EXPECT_EQ(r.text(23, 2, 1), "╚");
    EXPECT_EQ(r.text(23, 77, 1), "╝");
    for (int row = 2; row <= 22; ++row) {
      EXPECT_EQ(r.text(row, 2, 1), "║") << row;
      EXPECT_EQ(r.text(row, 77, 1), "║") << row;
    }
    std::set<int> body_rows;
    for (const auto& [first, last] : l.paragraphs) {
      for (int row = first; row <= last; ++row) {
        body_rows.insert(row);
        // A paragraph starts at column 10 and its other lines at column 5, list items
        // included.
        const int col = row == first ? 10 : 5;
        EXPECT_TRUE(blank(r, row, 3, col - 1)) << row;
        EXPECT_NE(r.text(row, col, 1), " ") << row;
      }
    }
    for (int row = 5; row <= 20; ++row) {
      if (!body_rows.count(row)) {
        EXPECT_TRUE(blank(r, row, 3, 76)) << row;
      }
    }
    const bool last = l.page == pageCount(l.topic);
    const std::string prompt = last ? "PRESS THE SPACE BAR TO RETURN TO THE HELP MENU."
                                    : "PRESS THE SPACE BAR TO CONTINUE.";
    EXPECT_EQ(r.text(21, l.prompt_col, static_cast<int>(prompt.size())), prompt);
    EXPECT_TRUE(blank(r, 21, 3, l.prompt_col - 1));
    EXPECT_TRUE(blank(r, 22, 3, 76));
  }
}

TEST(TopicPages, TheDataKeepsEveryLineWithinItsColumns) {
  for (int topic = 1; topic <= kTopicPageTopics; ++topic) {
    for (const auto& page : topicPages(topic)) {
      for (const auto& paragraph : page.body) {
        for (std::size_t i = 0; i < paragraph.lines.size(); ++i) {
          const std::string utf8 = paragraph.lines[i];
          // Count characters, not bytes: "°" and "½" are one column each.
          const int columns = utf8Width(utf8);
          EXPECT_LE((i == 0 ? 10 : 5) + columns - 1, 76) << utf8;
          EXPECT_NE(utf8.back(), ' ') << utf8;
          // The system names itself in full.
          const auto at = utf8.find("TORVEX");
          if (at != std::string::npos) {
            EXPECT_TRUE(at >= 9 && utf8.compare(at - 9, 9, "PERSONAL ") == 0) << utf8;
          }
        }
      }
    }
  }
}

// What the pages say of the figures must match what the programs show: the hours are
// to the shelter guides the result table counts to, and the off-centerline grid's figures
// are doses over the duration with a spread that no class changes.
TEST(TopicPages, ThePagesDescribeTheFiguresAsShown) {
  auto prose = [](int topic, std::size_t page) {
    std::string text;
    for (const auto& paragraph : topicPages(topic).at(page - 1).body) {
      for (const char* line : paragraph.lines) {
        text += std::string(line) + " ";
      }
    }
    return text;
  };
  EXPECT_NE(prose(4, 2).find("the hours until the shelter guides are reached: 1 rem whole body "
                             "and 5 rem child thyroid."),
            std::string::npos);
  const std::string grid = prose(7, 3);
  EXPECT_NE(grid.find("doses over the whole release duration, although its labels say \"per "
                      "hour\""),
            std::string::npos);
  EXPECT_NE(grid.find("crosswind spread is fixed: the same for every stability class"),
            std::string::npos);
}

TEST(TopicPages, DegreeAndOneHalfSignsAreCodePage437Characters) {
  Road r;
  openPage(r, 7, 1);
  bool degree = false;
  for (int col = 5; col <= 73; ++col) {
    const Screen& s = r.platform.screen();
    degree |= s.cell(7, col).ch == 248 && r.text(7, col - 3, 4) == "360°";
  }
  EXPECT_TRUE(degree);
  Road q;
  openPage(q, 7, 3);
  bool half = false;
  for (int col = 5; col <= 73; ++col) {
    const Screen& s = q.platform.screen();
    half |=
        s.cell(6, col).ch == 171 && s.cell(6, col + 1).ch == 248 && q.text(6, col - 2, 4) == "22½°";
  }
  EXPECT_TRUE(half);
}

TEST(TopicPages, AnyKeyTurnsAPageAndTheLastLeadsBackToTheMenuWithItsMusic) {
  Road r;
  r.common.return_program = "TX_METEO";
  r.common.drive_code = "3";
  // Topic 3 has two pages; any key turns them, also Enter and a letter.
  r.platform.keys("3").keys("\r").keys("q");
  r.run("TX_GUIDE");
  ASSERT_FALSE(r.ended);
  EXPECT_EQ(r.text(3, 23, 33), "* * *   H E L P   M E N U   * * *");
  EXPECT_EQ(r.platform.sounds.size(), 24u);  // the scale once per menu
  EXPECT_EQ(r.platform.beeps(), 0);
}

TEST(TopicPages, EveryTopicPagesThroughToTheMenu) {
  for (int topic = 1; topic <= 7; ++topic) {
    Road r;
    openPage(r, topic, pageCount(topic) + 1);
    ASSERT_FALSE(r.ended) << topic;
    EXPECT_EQ(r.text(3, 23, 33), "* * *   H E L P   M E N U   * * *") << topic;
    EXPECT_EQ(static_cast<int>(topicPages(topic).size()), pageCount(topic)) << topic;
  }
}

}  // namespace
}  // namespace tx
