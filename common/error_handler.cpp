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

// After the key: the failing step is tried again, or the program ends (the operator must
// restart the system).
enum class Outcome { Retry, Restart };

// The messages of one code in the variants of `kinds`, and what follows them. The first
// row that fits counts; the rows of any code come last.
struct HandlerMessage {
  int code;
  unsigned kinds;
  Outcome outcome;
  std::vector<ScreenLine> lines;
};

const std::vector<HandlerMessage>& handlerMessages() {
  static const std::vector<HandlerMessage> messages = {
      {11,
       kProj | kField,
       Outcome::Restart,
       {{18, 15, "A VALUE ENTERED HAS CAUSED AN INVALID CALCULATION."},
        {21, 23, "R E S T A R T   P R O G R A M"}}},
      {10,
       kNotGuide & ~kField & ~kindBit(HandlerKind::Basis),
       Outcome::Restart,
       {{22, 23, "R E S T A R T  P R O G R A M"}}},
      {4, kProj, Outcome::Restart, {{22, 23, "R E S T A R T  P R O G R A M"}}},
      {9, kProj, Outcome::Restart, {{22, 23, "R E S T A R T  P R O G R A M"}}},
      {53,
       kNotGuide,
       Outcome::Retry,
       {{16, 24, "F I L E  N O T  F O U N D"}, {18, 24, "C H E C K   D I S K"}}},
      {24,
       kNotGuide,
       Outcome::Retry,
       {{20, 24, "C H E C K  P R I N T E R"},
        {22, 15, "T H E N  P R E S S  A N Y  K E Y  T O  C O N T I N U E."}}},
      {27,
       kStart,  // the start program's last line has no full stop
       Outcome::Retry,
       {{18, 2, kPrinterOff},
        {20, 22, kNoPrinterOption},
        {22, 10, "ONCE YOU TURN THE PRINTER ON, PRESS ANY KEY TO CONTINUE"}}},
      {27,
       kNotGuide & ~kStart,
       Outcome::Retry,
       {{18, 2, kPrinterOff},
        {20, 22, kNoPrinterOption},
        {22, 10, "ONCE YOU TURN THE PRINTER ON, PRESS ANY KEY TO CONTINUE."}}},
      {71,
       kNotGuide,
       Outcome::Retry,
       {{18, 24, "D I S K  N O T  R E A D Y"},
        {20, 2, "C H E C K  D I S C,  T H E N  P R E S S  A N Y  K E Y  T O  C O N T I N U E."}}},
      {10, kGuide, Outcome::Restart, {{18, 23, "R E S T A R T   P R O G R A M"}}},
      {24, kGuide, Outcome::Retry, {{18, 23, "C H E C K   P R I N T E R"}}},
      {53,
       kGuide,
       Outcome::Retry,
       {{16, 23, "F I L E   N O T   F O U N D"}, {18, 24, "C H E C K   D I S K"}}},
      {71, kGuide, Outcome::Retry, {{18, 23, "C H E C K   D I S K"}}},
      {kAnyCode,
       kGuide,
       Outcome::Retry,
       {{18, 22, "U N R E C O V E R A B L E   E R R O R"},
        {20, 19, "O B T A I N   N E W   P R O G R A M   D I S K"}}},
      {kAnyCode,
       kNotGuide,
       Outcome::Retry,
       {{18, 22, "U N R E C O V E R A B L E  E R R O R"},
        {22, 19, "O B T A I N  N E W  P R O G R A M  D I S K."}}},
  };
  return messages;
}

// The first row for `code` in this variant; the rows of any code catch every other code.
const HandlerMessage& messageFor(HandlerKind kind, int code) {
  const auto& messages = handlerMessages();
  for (const HandlerMessage& m : messages) {
    if ((m.code == code || m.code == kAnyCode) && (m.kinds & kindBit(kind)) != 0) {
      return m;
    }
  }
  return messages.back();
}

}  // namespace

void ErrorHandler::handle(int code) {
  if (kind_ != HandlerKind::Guide) {
    platform_.clear();
  }
  const HandlerMessage& message = messageFor(kind_, code);
  for (const ScreenLine& l : message.lines) {
    show(l.row, l.col, l.text);
  }
  platform_.readKey();  // any key, thrown away
  if (message.outcome == Outcome::Restart) {
    if (kind_ != HandlerKind::Guide) {
      platform_.clear();
    }
    throw EndProgram{};
  }
}

}  // namespace tx
