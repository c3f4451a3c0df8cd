// The error recovery handler and its per-program variants.
#include "common/error_handler.h"

#include <vector>

#include "common/console.h"
#include "common/runtime.h"
#include "common/screen_writer.h"

namespace tx {

void ErrorHandler::show(int row, int col, const char* text) {
  writeLineAt(platform_, row, col, text);
}

bool ErrorHandler::restarts(int code) const {
  switch (kind_) {
    case HandlerKind::Proj:
      return code == 4 || code == 9 || code == 10 || code == 11;
    case HandlerKind::Field:
      return code == 11;
    case HandlerKind::Basis:
      return false;
    default:
      return code == 10;
  }
}

namespace {

constexpr unsigned kindBit(HandlerKind kind) {
  return 1u << static_cast<unsigned>(kind);
}
constexpr unsigned kGuide = kindBit(HandlerKind::Guide);
constexpr unsigned kStart = kindBit(HandlerKind::Start);
constexpr unsigned kProj = kindBit(HandlerKind::Proj);
constexpr unsigned kField = kindBit(HandlerKind::Field);
constexpr unsigned kNotGuide =
    kindBit(HandlerKind::Standard) | kStart | kProj | kField | kindBit(HandlerKind::Basis);
constexpr int kAnyCode = -1;
constexpr const char* kPrinterOff =
    "T U R N  O N  P R I N T E R  O R  R E S T A R T  P R O G R A M  &  S E L E C T";
constexpr const char* kNoPrinterOption = "N O  P R I N T E R  O P T I O N";

// The messages of one code in the variants of `kinds`. The first row that fits is shown;
// the rows of any code come last.
struct HandlerMessage {
  int code;
  unsigned kinds;
  std::vector<ScreenLine> lines;
};

const std::vector<HandlerMessage>& handlerMessages() {
  static const std::vector<HandlerMessage> messages = {
      {11,
       kProj | kField,
       {{18, 15, "A VALUE ENTERED HAS CAUSED AN INVALID CALCULATION."},
        {21, 23, "R E S T A R T   P R O G R A M"}}},
      {10,
       kNotGuide & ~kField & ~kindBit(HandlerKind::Basis),
       {{22, 23, "R E S T A R T  P R O G R A M"}}},
      {4, kProj, {{22, 23, "R E S T A R T  P R O G R A M"}}},
      {9, kProj, {{22, 23, "R E S T A R T  P R O G R A M"}}},
      {53, kNotGuide, {{16, 24, "F I L E  N O T  F O U N D"}, {18, 24, "C H E C K   D I S K"}}},
      {24,
       kNotGuide,
       {{20, 24, "C H E C K  P R I N T E R"},
        {22, 15, "T H E N  P R E S S  A N Y  K E Y  T O  C O N T I N U E."}}},
      {27,
       kStart,  // the start program's last line has no full stop
       {{18, 2, kPrinterOff},
        {20, 22, kNoPrinterOption},
        {22, 10, "ONCE YOU TURN THE PRINTER ON, PRESS ANY KEY TO CONTINUE"}}},
      {27,
       kNotGuide & ~kStart,
       {{18, 2, kPrinterOff},
        {20, 22, kNoPrinterOption},
        {22, 10, "ONCE YOU TURN THE PRINTER ON, PRESS ANY KEY TO CONTINUE."}}},
      {71,
       kNotGuide,
       {{18, 24, "D I S K  N O T  R E A D Y"},
        {20, 2, "C H E C K  D I S C,  T H E N  P R E S S  A N Y  K E Y  T O  C O N T I N U E."}}},
      {10, kGuide, {{18, 23, "R E S T A R T   P R O G R A M"}}},
      {24, kGuide, {{18, 23, "C H E C K   P R I N T E R"}}},
      {53, kGuide, {{16, 23, "F I L E   N O T   F O U N D"}, {18, 24, "C H E C K   D I S K"}}},
      {71, kGuide, {{18, 23, "C H E C K   D I S K"}}},
      {kAnyCode,
       kGuide,
       {{18, 22, "U N R E C O V E R A B L E   E R R O R"},
        {20, 19, "O B T A I N   N E W   P R O G R A M   D I S K"}}},
      {kAnyCode,
       kNotGuide,
       {{18, 22, "U N R E C O V E R A B L E  E R R O R"},
        {22, 19, "O B T A I N  N E W  P R O G R A M  D I S K."}}},
  };
  return messages;
}

}  // namespace

void ErrorHandler::handle(int code) {
  if (kind_ != HandlerKind::Guide) {
    platform_.clear();
  }
  for (const HandlerMessage& m : handlerMessages()) {
    if ((m.code == code || m.code == kAnyCode) && (m.kinds & kindBit(kind_)) != 0) {
      for (const ScreenLine& l : m.lines) {
        show(l.row, l.col, l.text);
      }
      break;
    }
  }
  platform_.readKey();  // any key, thrown away
  if (restarts(code)) {
    if (kind_ != HandlerKind::Guide) {
      platform_.clear();
    }
    throw EndProgram{};
  }
}

}  // namespace tx
