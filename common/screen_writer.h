// The one way a program's text reaches the screen: UTF-8 in source, code page 437 on the
// platform, written at a fixed place. The console and the error handler both write with it.
#pragma once

#include <string_view>

#include "platform/core/platform.h"

namespace tx {

// `text` at (row, col); the line ends after it.
void writeLineAt(Platform& platform, int row, int col, std::string_view text);

}  // namespace tx
