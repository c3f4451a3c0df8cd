// Help pages: the frame, the title, the body paragraphs and the page prompt.
#include "programs/guide/help_page.h"

#include <string>

namespace tx {
namespace {

// Appends the whole byte sequence each time: a box character takes three bytes in UTF-8, so the
// fill constructor of std::string, which repeats a single char, cannot draw the line. An n of 0
// gives an empty string.
std::string repeated(std::string_view utf8, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += utf8;
  }
  return s;
}

}  // namespace

void drawHelpFrame(Console& con) {
  con.line(1, 2, "╔" + repeated("═", 74) + "╗");
  for (int row = 2; row <= 23; ++row) {
    con.line(row, 2, "║");
    con.line(row, 77, "║");
  }
  // Has to come after the loop, because its corners replace the side bars just written at row 23,
  // columns 2 and 77.
  con.line(23, 2, "╚" + repeated("═", 74) + "╝");
}

void showTopicPage(Console& con, const TopicPage& page, bool last) {
  con.clear();
  drawHelpFrame(con);
  const std::string title = page.title;
  con.line(3, page.title_col, title);
  // size() counts bytes, so the underline matches the title's width only while titles are plain
  // ASCII.
  con.line(4, page.title_col, std::string(title.size(), '-'));
  for (const auto& paragraph : page.body) {
    int row = paragraph.first_row;
    for (const char* text : paragraph.lines) {
      con.line(row, row == paragraph.first_row ? 10 : 5, text);
      ++row;
    }
  }
  con.line(21, page.prompt_col,
           last ? "PRESS THE SPACE BAR TO RETURN TO THE HELP MENU."
                : "PRESS THE SPACE BAR TO CONTINUE.");
  con.waitKey();
}

void showTopic(Console& con, int topic) {
  const auto& pages = topicPages(topic);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // With three pages the flag is true at i = 2 only, so the earlier pages prompt to continue and
    // the last one names the menu.
    showTopicPage(con, pages[i], i + 1 == pages.size());
  }
}

}  // namespace tx
