// The date and time entry and the check of the typed date.
#include "programs/start/clock_entry.h"

#include <string>

#include "platform/core/clock.h"

namespace tx {
namespace {

bool belowA(char c) {
  return static_cast<unsigned char>(c) < 'A';
}
bool separator(char c) {
  return c == '/' || c == '-';
}

// A refused date: the message, the typed line goes (all of it, however long), and the
// example is shown for a moment.
void refuseDate(Console& con, const TypedPlace& typed_date) {
  con.beep();
  con.line(14, 5, "INCORRECT ENTRY, TRY AGAIN");
  con.pause(8250);
  con.blank(12, 1, 29);
  con.eraseTyped(typed_date);
  con.pause(8250);
  con.blank(14, 5, 29);
  con.line(11, 1, "     Please enter 01/01/01. ");
  con.pause(8950);
  con.blank(12, 1, 29);
  con.blank(14, 10, 28);
}

// A date is taken only when it has the right shape and the clock can take it, so that a
// date such as 13/45/90 is asked again instead of reaching the error handler.
std::string enterDate(Console& con, TypedPlace& typed_date) {
  con.line(9, 1, "     What is the current date?");
  for (;;) {
    con.line(11, 1, "     Please enter mo/da/yr. ");
    std::string date = con.named("start.date").typedText(12, 1, "     Date:        ");
    typed_date = con.lastTyped();
    if (dateTextLooksRight(date) && parseDateText(date)) {
      return date;
    }
    refuseDate(con, typed_date);
  }
}

std::string enterTime(Console& con) {
  con.endLine();  // row 13: the cursor stands there after the date entry
  con.write(" What is the current time?  (military hours)");  // row 14
  con.write(" (Example:  9:15 if AM, 21:15 if PM.)");         // row 15
  con.endLine();                                              // row 16
  return con.named("start.time").typedText(17, 1, " Time: ");
}

}  // namespace

// A time the clock cannot take (25:00, 9:75) sends the operator back to the date entry
// with the date's refusal, the time question erased first; the clock is set only when
// both texts are good, the time first.
void enterDateAndTime(Console& con) {
  for (;;) {
    TypedPlace typed_date;
    const std::string date = enterDate(con, typed_date);
    const std::string time = enterTime(con);
    if (parseTimeText(time)) {
      con.attempt([&] { con.platform().setTime(time); });
      con.attempt([&] { con.platform().setDate(date); });
      return;
    }
    con.blank(14, 1, 45);
    con.blank(15, 1, 37);
    con.blank(17, 1, 30);
    con.eraseTyped();  // the time, however long
    refuseDate(con, typed_date);
  }
}

bool dateTextLooksRight(std::string_view date) {
  if (date.size() < 6) {
    return false;
  }
  auto character = [&](std::size_t n) { return date[n - 1]; };
  return belowA(date[date.size() - 2]) && separator(character(6)) && belowA(character(4)) &&
         separator(character(3)) && belowA(character(1));
}

}  // namespace tx
