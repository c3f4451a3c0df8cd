// The changed cells the terminal draws: for random screens one after the other, the cells
// sent for going from one to the next, applied to what the terminal showed, give the next
// screen, and they are only cells that differ from what it showed.
#include "platform/core/screen_changes.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>

namespace tx {
namespace {

using Rng = std::mt19937;
// What the terminal shows: the cells as the changes left them.
using TerminalCells = std::array<std::array<Cell, kCols>, kRows>;

int between(Rng& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

// Any colour of the model: the terminal's own (-1), the CGA colours and their blinking
// forms, on the terminal's own background or a CGA one.
Attr randomAttr(Rng& rng) {
  return Attr{static_cast<std::int8_t>(between(rng, -1, 31)),
              static_cast<std::int8_t>(between(rng, -1, 7))};
}

// Any code page 437 byte in any colour.
Cell randomCell(Rng& rng) {
  return Cell{static_cast<std::uint8_t>(between(rng, 0, 255)), randomAttr(rng)};
}

std::string randomBytes(Rng& rng, int max_length) {
  std::string bytes(static_cast<std::size_t>(between(rng, 0, max_length)), ' ');
  for (char& b : bytes) {
    b = static_cast<char>(between(rng, 0, 255));
  }
  return bytes;
}

Screen randomScreen(Rng& rng) {
  Screen screen;
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      screen.setCell(row, col, randomCell(rng));
    }
  }
  return screen;
}

TerminalCells randomTerminal(Rng& rng) {
  TerminalCells cells;
  for (auto& row : cells) {
    for (Cell& cell : row) {
      cell = randomCell(rng);
    }
  }
  return cells;
}

// Takes the changes for the first `rows` rows and applies them to `terminal`, checking that
// each place comes once and, unless everything is to be drawn, differs from what it showed.
// Returns how many cells were sent.
std::size_t drawChanges(ShownScreen& shown, Screen& screen, int rows, TerminalCells& terminal,
                        bool everything) {
  const std::vector<CellChange> changes = shown.takeChanges(screen, screen.takeDirtyRows(), rows);
  std::set<std::pair<int, int>> places;
  for (const CellChange& change : changes) {
    SCOPED_TRACE("cell (" + std::to_string(change.row) + ", " + std::to_string(change.col) + ")");
    EXPECT_TRUE(change.row >= 1 && change.row <= rows && change.col >= 1 && change.col <= kCols);
    if (change.row < 1 || change.row > rows || change.col < 1 || change.col > kCols) {
      continue;
    }
    EXPECT_TRUE(places.insert({change.row, change.col}).second) << "sent twice";
    Cell& was = terminal[change.row - 1][change.col - 1];
    EXPECT_TRUE(everything || was != change.cell) << "sent though the terminal shows it";
    was = change.cell;
  }
  return changes.size();
}

// The terminal shows the first `rows` rows of the screen; a report names the first cell
// that differs.
void expectShows(const TerminalCells& terminal, const Screen& screen, int rows) {
  for (int row = 1; row <= rows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      if (terminal[row - 1][col - 1] != screen.cell(row, col)) {
        ADD_FAILURE() << "the terminal differs from the screen at (" << row << ", " << col << ")";
        return;
      }
    }
  }
}

// The ways the programs change the screen between two renders.
struct Change {
  const char* what;
  void (*apply)(Screen& screen, Rng& rng, const Screen& saved);
};

const Change kChanges[] = {
    {"cells set, some to what they hold",
     [](Screen& screen, Rng& rng, const Screen&) {
       for (int n = between(rng, 1, 60); n > 0; --n) {
         const int row = between(rng, 1, kRows), col = between(rng, 1, kCols);
         screen.setCell(row, col,
                        between(rng, 0, 3) == 0 ? screen.cell(row, col) : randomCell(rng));
       }
     }},
    {"texts written in colours, wrapping, with clears and soft-key labels",
     [](Screen& screen, Rng& rng, const Screen&) {
       for (int n = between(rng, 1, 8); n > 0; --n) {
         if (between(rng, 0, 9) == 0) {
           screen.clear();
         }
         if (between(rng, 0, 5) == 0) {
           std::array<std::string, 10> labels;
           for (auto& label : labels) {
             label = randomBytes(rng, 6);
           }
           screen.setSoftKeys(labels);
         }
         screen.setAttr(randomAttr(rng));
         screen.locate(between(rng, 1, kRows), between(rng, 1, kCols));
         screen.write(randomBytes(rng, 120), between(rng, 0, 1) == 1);
       }
     }},
    {"another screen put back whole, with no rows of its own to draw",
     [](Screen& screen, Rng& rng, const Screen&) {
       Screen other = randomScreen(rng);
       other.takeDirtyRows();
       screen = other;
     }},
    {"the first screen put back",
     [](Screen& screen, Rng&, const Screen& saved) { screen = saved; }},
};

TEST(ScreenChanges, TheCellsSentTakeTheTerminalFromEachScreenToTheNext) {
  for (unsigned seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Rng rng(seed);
    Screen screen = randomScreen(rng);
    TerminalCells terminal = randomTerminal(rng);
    ShownScreen shown;
    // A new terminal is drawn whole.
    EXPECT_EQ(drawChanges(shown, screen, kRows, terminal, true), std::size_t{kRows * kCols});
    expectShows(terminal, screen, kRows);
    const Screen saved = screen;
    for (int step = 0; step < 6; ++step) {
      const Change& change = kChanges[between(rng, 0, std::size(kChanges) - 1)];
      SCOPED_TRACE(change.what);
      change.apply(screen, rng, saved);
      // Now and then a window of 24 rows, which leaves out row 25 until it shows it.
      const int rows = between(rng, 0, 2) == 0 ? kTextRows : kRows;
      drawChanges(shown, screen, rows, terminal, false);
      expectShows(terminal, screen, rows);
    }
  }
}

// Unchanged rows send nothing, also after writes that leave every cell as it was.
TEST(ScreenChanges, NothingIsSentForWritesThatChangeNothing) {
  Rng rng(7);
  Screen screen = randomScreen(rng);
  TerminalCells terminal = randomTerminal(rng);
  ShownScreen shown;
  drawChanges(shown, screen, kRows, terminal, true);
  EXPECT_EQ(drawChanges(shown, screen, kRows, terminal, false), 0u);
  screen.setAttr(screen.cell(3, 10).attr);
  screen.locate(3, 10);
  screen.write(std::string(1, static_cast<char>(screen.cell(3, 10).ch)), false);
  const Screen same = screen;
  screen = same;
  EXPECT_EQ(drawChanges(shown, screen, kRows, terminal, false), 0u);
}

// After a window change the terminal's cells are unknown: every cell of the rows it shows
// is sent, and row 25, left out of a window of 24 rows, once the window shows it.
TEST(ScreenChanges, AWindowChangeSendsEveryRowItShows) {
  Rng rng(11);
  Screen screen = randomScreen(rng);
  TerminalCells terminal = randomTerminal(rng);
  ShownScreen shown;
  drawChanges(shown, screen, kRows, terminal, true);
  terminal = randomTerminal(rng);
  shown.forget();
  EXPECT_EQ(drawChanges(shown, screen, kTextRows, terminal, true), std::size_t{kTextRows * kCols});
  expectShows(terminal, screen, kTextRows);
  EXPECT_EQ(drawChanges(shown, screen, kRows, terminal, true), std::size_t{kCols});
  expectShows(terminal, screen, kRows);
}

}  // namespace
}  // namespace tx
