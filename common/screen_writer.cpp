// Writing a text at its place, converted to code page 437.
#include "common/screen_writer.h"

#include "platform/core/cp437.h"

namespace tx {

void writeLineAt(Platform& platform, int row, int col, std::string_view text) {
  platform.locate(row, col);
  platform.write(toCp437(text), true);
}

}  // namespace tx
