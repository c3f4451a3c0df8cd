// The error recovery handler and its per-program variants.
#include "common/error_handler.h"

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

void ErrorHandler::handle(int code) {
  if (kind_ == HandlerKind::Guide) {
    switch (code) {
      case 10:
        show(18, 23, "R E S T A R T   P R O G R A M");
        break;
      case 24:
        show(18, 23, "C H E C K   P R I N T E R");
        break;
      case 53:
        show(16, 23, "F I L E   N O T   F O U N D");
        show(18, 24, "C H E C K   D I S K");
        break;
      case 71:
        show(18, 23, "C H E C K   D I S K");
        break;
      default:
        show(18, 22, "U N R E C O V E R A B L E   E R R O R");
        show(20, 19, "O B T A I N   N E W   P R O G R A M   D I S K");
        break;
    }
  } else {
    platform_.clear();
    const bool proj = kind_ == HandlerKind::Proj;
    const bool calc_message =
        code == 11 && (kind_ == HandlerKind::Proj || kind_ == HandlerKind::Field);
    if (calc_message) {
      show(18, 15, "A VALUE ENTERED HAS CAUSED AN INVALID CALCULATION.");
      show(21, 23, "R E S T A R T   P R O G R A M");
    } else if ((code == 10 && kind_ != HandlerKind::Field && kind_ != HandlerKind::Basis) ||
               (proj && (code == 4 || code == 9))) {
      show(22, 23, "R E S T A R T  P R O G R A M");
    } else if (code == 53) {
      show(16, 24, "F I L E  N O T  F O U N D");
      show(18, 24, "C H E C K   D I S K");
    } else if (code == 24) {
      show(20, 24, "C H E C K  P R I N T E R");
      show(22, 15, "T H E N  P R E S S  A N Y  K E Y  T O  C O N T I N U E.");
    } else if (code == 27) {
      show(18, 2, "T U R N  O N  P R I N T E R  O R  R E S T A R T  P R O G R A M  &  S E L E C T");
      show(20, 22, "N O  P R I N T E R  O P T I O N");
      show(22, 10,
           kind_ == HandlerKind::Start
               ? "ONCE YOU TURN THE PRINTER ON, PRESS ANY KEY TO CONTINUE"
               : "ONCE YOU TURN THE PRINTER ON, PRESS ANY KEY TO CONTINUE.");
    } else if (code == 71) {
      show(18, 24, "D I S K  N O T  R E A D Y");
      show(20, 2, "C H E C K  D I S C,  T H E N  P R E S S  A N Y  K E Y  T O  C O N T I N U E.");
    } else {
      show(18, 22, "U N R E C O V E R A B L E  E R R O R");
      show(22, 19, "O B T A I N  N E W  P R O G R A M  D I S K.");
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
