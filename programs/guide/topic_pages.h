// The pages of help topics 1 to 7: titles, body paragraphs and prompt places.
#pragma once

#include <vector>

namespace tx {

// Consecutive body lines from `first_row`: the first at column 10, the others at column 5.
struct Paragraph {
  int first_row;
  std::vector<const char*> lines;
};

struct TopicPage {
  int title_col;
  const char* title;  // at row 3, underlined with "-" at row 4
  std::vector<Paragraph> body;
  int prompt_col;  // the prompt at row 21
};

constexpr int kTopicPageTopics = 7;

// The pages of topic 1 to 7, in order; the last one leads back to the menu.
const std::vector<TopicPage>& topicPages(int topic);

}  // namespace tx
