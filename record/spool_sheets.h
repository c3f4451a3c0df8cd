// The Emergency Director's summary sheet beside each spooled Emergency Director form, as
// a PDF named like the form's with "_summary" (1990-06-15_2115_emergency-director_summary.pdf),
// drawn from the record entries as they are committed: from the projection's entry, and
// again with each off-centerline grid shown after it on the same road. The form viewer
// (txforms --summary) draws each sheet in a process of its own, handed the sheet's entries
// on its standard input and giving the PDF on its standard output, so that this process
// holds no drawing library; a thread of its own waits for the viewer, so that the run never
// waits for a sheet. A sheet is whole or absent: it takes its name only once written whole.
// A sheet that cannot be drawn is counted and said once, when the run ends.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "record/record_json.h"

namespace tx::record {

// Who draws the sheets and how they look: the form viewer's program file, and its options
// for the paper and ink of the spooled forms, their drill text and the plant's name.
struct SheetStyle {
  std::string forms_viewer;
  bool a4 = false;
  bool black = false;
  std::string drill_text{};
  std::string plant_name{};
};

class SpoolSheets {
 public:
  explicit SpoolSheets(SheetStyle style);
  // Waits for the sheets in hand.
  ~SpoolSheets();
  SpoolSheets(const SpoolSheets&) = delete;
  SpoolSheets& operator=(const SpoolSheets&) = delete;

  // An entry as committed. Returns at once: the sheet is drawn while the sheets' thread
  // waits for the viewer.
  void entry(const Json& entry);
  // Waits for the sheets in hand. The message for standard error when sheets could not be
  // drawn, else "".
  std::string finish();

  // The sheet's file beside a form's PDF.
  static std::string sheetFile(const std::string& form_pdf);

 private:
  struct Sheet {
    std::string file;
    std::string id;
    std::vector<Json> entries;  // the projection, then the grids shown after it
  };
  void draw(Sheet sheet);
  void work();
  void stop();

  const SheetStyle style_;
  std::optional<Sheet> current_;  // the projection whose grids may still come
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Sheet> waiting_;
  bool stopping_ = false;
  std::map<std::string, std::string> failures_;  // by file: why the last drawing failed
  int sheets_ = 0;
  std::thread worker_;
};

}  // namespace tx::record
