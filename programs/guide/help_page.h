// The help page frame and the topic pages drawn inside it.
#pragma once

#include "common/console.h"
#include "programs/guide/topic_pages.h"

namespace tx {

// The double-line box of every help page, rows 1 to 23, columns 2 to 77.
void drawHelpFrame(Console& con);

// One page: frame, title and underline, body, prompt; any key turns it.
void showTopicPage(Console& con, const TopicPage& page, bool last);

// The pages of `topic` (1 to 7), one after the other.
void showTopic(Console& con, int topic);

}  // namespace tx
