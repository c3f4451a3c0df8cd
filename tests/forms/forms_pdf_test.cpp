// The form viewer's PDF: sheets, sheet sizes, the text on them (pdftotext), colours and the
// print font; and the txforms command on files, standard input and damaged streams.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/version.h"
#include "forms/escp_stream.h"
#include "forms/pdf_render.h"
#include "forms/text_render.h"
#include "tests/forms_raster.h"
#include "tests/forms_run_program.h"
#include "tests/forms_streams.h"
#include "tests/support/files.h"
#include "tests/support/pdf_text.h"
#include "tests/support/screen_check.h"

namespace tx::forms {
namespace {

namespace f = tx::test::forms;
using f::runProgram;

using test::PdfWord;
using test::ScratchFolder;

// The stream is a temporary, so it is closed and its bytes are handed over before the function
// returns; the programs run on the file next therefore find it whole. Binary mode keeps CR LF and
// control bytes as given.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string fixture(const std::string& name) {
  return test::fixtureText("forms/" + name);
}

// What pdfinfo says after "label:".
std::string pdfInfo(const std::string& pdf_path, const std::string& label) {
  const auto run = runProgram({"pdfinfo", pdf_path});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string key = label + ":";
  // Goes through the output line by line and compares the key only at the start of a line, colon
  // included, so that "Pages:" cannot match inside another line or on "Page size:".
  for (std::size_t at = 0; at < run.out.size();) {
    // find gives npos on a last line without a newline; the smaller of the two then ends that line
    // at the end of the output.
    const std::size_t end = std::min(run.out.find('\n', at), run.out.size());
    if (run.out.compare(at, key.size(), key) == 0) {
      // A label with nothing after it makes the search stop at the newline, which is end itself,
      // or run to npos; both fail the test below and give an empty string instead of text from the
      // next line.
      const std::size_t value = run.out.find_first_not_of(" \t", at + key.size());
      return value < end ? run.out.substr(value, end - value) : "";
    }
    at = end + 1;
  }
  return "";
}

// The printed characters in reading order, without any blank: the PDF's text and the
// plain text of a form compare this way whatever the spacing of double-width letters.
std::string inkOnly(const std::string& text) {
  // The degree sign takes more than one byte in UTF-8. It is folded to the letter o on both sides
  // of a comparison, so a text that has the sign and one that has an o there count as equal.
  const std::string degree = "°";
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, degree.size(), degree) == 0) {
      out += 'o';
      // The loop's own ++i steps over the last byte of the sign, so only the others are skipped
      // here.
      i += degree.size() - 1;
    } else if (text[i] != ' ' && text[i] != '\n' && text[i] != '\f') {
      out += text[i];
    }
  }
  return out;
}

// Carries one form kind into each TEST_P case through GetParam(). The plain TEST cases under the
// same suite name do not use this class and run once, whatever the list of kinds holds.
class FormPdf : public testing::TestWithParam<f::FormKind> {};

TEST_P(FormPdf, OneLetterSheetWithTheFormsText) {
  ScratchFolder dir;
  writeFile(dir.file("form.pdf"), renderPdf(readPrinterStream(GetParam().stream()), {}));
  EXPECT_EQ(pdfInfo(dir.file("form.pdf"), "Pages"), "1");
  EXPECT_EQ(pdfInfo(dir.file("form.pdf"), "Page size"), "612 x 792 pts (letter)");
  const auto text = runProgram({"pdftotext", "-layout", dir.file("form.pdf"), "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  // -layout spaces the words by their place on the sheet, which need not give the same number of
  // blanks as the text fixture, so only the ink and its order are compared.
  EXPECT_EQ(inkOnly(text.out), inkOnly(fixture(GetParam().text)));
}

// The kind's name becomes the end of the test's name. GoogleTest takes only letters, digits and
// underscores there, and no name twice, so a new entry in kFormsWithTexts has to keep to that.
INSTANTIATE_TEST_SUITE_P(EveryKind, FormPdf, testing::ValuesIn(f::kFormsWithTexts),
                         [](const testing::TestParamInfo<f::FormKind>& p) {
                           return std::string(p.param.name);
                         });

// Turns printer lines and columns, both counted from 1, into points on the Letter sheet and looks
// for each word there. The left edge follows from the width: (612 - 80 x 7.2) / 2 = 18 pt.
TEST(FormPdf, EveryCharacterStandsOnItsPrinterColumnAndLine) {
  ScratchFolder dir;
  writeFile(dir.file("form.pdf"), renderPdf(readPrinterStream(f::emergencyDirectorForm()), {}));
  const auto words = test::pdfWords(dir.file("form.pdf"));
  // 10 characters and 6 lines per inch; 80 columns centred on the 8.5-inch sheet, the first
  // line half an inch from the top.
  const double left_pt = 18, top_pt = 36, column_pt = 7.2, line_pt = 12;
  struct Place {
    std::string text;
    int line, column, columns;  // a double-width word takes two columns a letter
  };
  const std::vector<Place> places = {
      {"Date:", 3, 60, 5},     {"06-15-1990", 3, 67, 10},  {"EMERGENCY", 10, 27, 18},
      {"2.75E-03", 23, 17, 8}, {"4.55E+03", 23, 72, 8},    {"5.06E+02", 26, 72, 8},
      {"132000", 31, 65, 6},   {"E/SLIGHTLY", 33, 61, 10}, {"Affected", 33, 5, 8},
  };
  for (const auto& p : places) {
    const double centre = top_pt + (p.line - 1) * line_pt + line_pt / 2;
    // A text may stand several times on one line; the loop does not stop at the first match, so
    // the last one in the order of pdfWords is the one measured.
    const PdfWord* found = nullptr;
    for (const auto& w : words) {
      if (w.text == p.text && std::abs(w.yCentre() - centre) < 1.0) {
        found = &w;
      }
    }
    ASSERT_NE(found, nullptr) << p.text << " on line " << p.line;
    // For "EMERGENCY", nine double-width letters from column 27, the word runs from 18 + 26 x 7.2
    // = 205.2 pt to 18 + 44 x 7.2 = 334.8 pt. A wrong letter width would show in x_max even where
    // x_min is right.
    EXPECT_NEAR(found->x_min, left_pt + (p.column - 1) * column_pt, 0.2) << p.text;
    EXPECT_NEAR(found->x_max, left_pt + (p.column - 1 + p.columns) * column_pt, 0.2) << p.text;
  }
}

// Draws each form six times, on two papers with three drill texts, and measures the rendered
// pixels instead of the PDF's text boxes, so that rules and stamps count as well as letters.
TEST_P(FormPdf, EveryMarkFiveMillimetresInsideLetterAndA4) {
  ScratchFolder dir;
  const double five_mm_px = 5.0 / 25.4 * f::kRasterDpi;
  // Without a drill stamp, with one, and with one wider than the form.
  const std::string drills[] = {"", "EXERCISE \xE2\x80\x94 THIS IS A DRILL", std::string(120, 'W')};
  for (const Paper paper : {Paper::Letter, Paper::A4}) {
    for (const std::string& drill : drills) {
      PdfOptions options;
      options.paper = paper;
      options.drill_text = drill;
      writeFile(dir.file("form.pdf"), renderPdf(readPrinterStream(GetParam().stream()), options));
      const f::GreyImage image = f::renderGrey(dir.file("form.pdf"));
      const f::PixelBox ink = f::inkBox(image);
      // A blank picture has no margins to measure, so it has to fail here before the box is used.
      ASSERT_FALSE(ink.empty());
      const std::string where =
          std::string(paper == Paper::A4 ? "A4" : "Letter") + " drill \"" + drill + "\"";
      EXPECT_GE(ink.left, five_mm_px) << where;
      EXPECT_GE(ink.top, five_mm_px) << where;
      // Pixels are counted from 0, so the last column is width - 1 and the last row height - 1;
      // the 5 mm are taken off from there.
      EXPECT_LE(ink.right, image.width - 1 - five_mm_px) << where;
      EXPECT_LE(ink.bottom, image.height - 1 - five_mm_px) << where;
    }
  }
}

TEST(FormPdf, A4KeepsTheColumnsAndLinesNarrowerOnly) {
  // The Emergency Director form's table reaches column 80: on A4 its last digit ends 6 mm
  // from the right edge, its first label starts 6 mm from the left.
  ScratchFolder dir;
  PdfOptions a4;
  a4.paper = Paper::A4;
  writeFile(dir.file("form.pdf"), renderPdf(readPrinterStream(f::emergencyDirectorForm()), a4));
  const double width_pt = sheetSize(Paper::A4).width_pt;
  const double mm = 72 / 25.4;
  // The 80 columns share what is left between two margins of 6 mm: (595.276 - 34.016) / 80 is
  // about 7.016 pt a column, against 7.2 pt on Letter.
  const double column_pt = (width_pt - 12 * mm) / 80;
  const auto words = test::pdfWords(dir.file("form.pdf"));
  const PdfWord* last = nullptr;  // the rightmost hours of the 10-mile row
  for (const auto& w : words) {
    if (w.text == "5.06E+02" && std::abs(w.yCentre() - (36 + 25 * 12 + 6)) < 1.0 &&
        (last == nullptr || w.x_min > last->x_min)) {
      last = &w;
    }
  }
  ASSERT_NE(last, nullptr);
  // The value starts in column 72 and has eight characters, so it runs from 71 to 79 column widths
  // past the left margin: about 17.0 + 71 x 7.016 = 515.1 pt to 571.3 pt.
  EXPECT_NEAR(last->x_min, 6 * mm + 71 * column_pt, 0.2);
  EXPECT_NEAR(last->x_max, 6 * mm + 79 * column_pt, 0.2);
}

TEST(FormPdf, A4SheetsOnRequest) {
  ScratchFolder dir;
  PdfOptions a4;
  a4.paper = Paper::A4;
  writeFile(dir.file("form.pdf"), renderPdf(readPrinterStream(f::meteorologicalForm()), a4));
  EXPECT_EQ(pdfInfo(dir.file("form.pdf"), "Page size"), "595.276 x 841.89 pts (A4)");
}

TEST(FormPdf, OneSheetPerFormFeedAndALongFormGoesOnOverMoreSheets) {
  ScratchFolder dir;
  // The two forms bring their own form feeds; the one added here closes a page with nothing on it,
  // which must still come out as a sheet.
  const std::string three = f::meteorologicalForm() + f::emergencyDirectorForm() + "\f";
  writeFile(dir.file("three.pdf"), renderPdf(readPrinterStream(three), {}));
  EXPECT_EQ(pdfInfo(dir.file("three.pdf"), "Pages"), "3") << "the last one blank";

  std::string long_form;
  // One line more than two sheets hold, so the third sheet carries exactly one line and a sheet
  // that takes a line too many or too few is noticed.
  for (int i = 1; i <= 2 * linesPerSheet(Paper::Letter) + 1; ++i) {
    long_form += "line " + std::to_string(i) + "\r\n";
  }
  writeFile(dir.file("long.pdf"), renderPdf(readPrinterStream(long_form + "\f"), {}));
  EXPECT_EQ(pdfInfo(dir.file("long.pdf"), "Pages"), "3");
  const auto last = runProgram({"pdftotext", "-f", "3", "-l", "3", dir.file("long.pdf"), "-"});
  // inkOnly takes out the blank between "line" and its number, and the form feed pdftotext puts
  // after a page, so the expected text has neither.
  EXPECT_EQ(inkOnly(last.out), "line" + std::to_string(2 * linesPerSheet(Paper::Letter) + 1));
}

TEST(FormPdf, TheDrillTextOnEverySheetClearOfTheFormAndTheVersionInItsMetadata) {
  ScratchFolder dir;
  std::string long_form;
  // One line more than a sheet holds puts this page on two sheets; with the form after it that
  // makes three.
  for (int i = 1; i <= linesPerSheet(Paper::Letter) + 1; ++i) {
    long_form += "line " + std::to_string(i) + "\r\n";
  }
  // Three sheets: a long page over two, then the meteorological form.
  const std::string stream = long_form + "\f" + f::meteorologicalForm();
  PdfOptions drill;
  drill.drill_text = "EXERCISE \xE2\x80\x94 THIS IS A DRILL";
  writeFile(dir.file("drill.pdf"), renderPdf(readPrinterStream(stream), drill));
  ASSERT_EQ(pdfInfo(dir.file("drill.pdf"), "Pages"), "3");
  EXPECT_EQ(pdfInfo(dir.file("drill.pdf"), "Creator"), "txforms, " + versionText());

  // Twice on every sheet, in the half-inch margins above and below the form's lines.
  const auto run = runProgram({"pdftotext", "-bbox", dir.file("drill.pdf"), "-"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::size_t from = 0;
  for (int sheet = 1; sheet <= 3; ++sheet) {
    const std::size_t page = run.out.find("<page ", from);
    ASSERT_NE(page, std::string::npos) << "sheet " << sheet;
    const std::size_t next = run.out.find("<page ", page + 1);
    // On the last sheet next is npos, and the length is then far larger than what is left; substr
    // cuts it at the end of the output.
    const std::string one = run.out.substr(page, next - page);
    // One past this tag, or the next search would find the same page again.
    from = page + 1;
    std::vector<double> centres;
    // The stamp holds the word DRILL once, so each hit stands for one stamp.
    for (const auto& w : test::wordsOfBoxes(one)) {
      if (w.text == "DRILL") {
        centres.push_back(w.yCentre());
      }
    }
    ASSERT_EQ(centres.size(), 2u) << "sheet " << sheet;
    // Heights count down from the top edge: the first stamp has its middle in the top 36 pt, the
    // second below 792 - 36 = 756 pt. This relies on the words coming in order from top to bottom.
    EXPECT_LT(centres[0], 36.0) << "sheet " << sheet;
    EXPECT_GT(centres[1], 792.0 - 36.0) << "sheet " << sheet;
  }

  // The form's own text is as without the stamp.
  const auto text =
      runProgram({"pdftotext", "-f", "3", "-l", "3", "-layout", dir.file("drill.pdf"), "-"});
  // The stamp above is read first and the one below last, with the form's ink unbroken between
  // them. The bytes of the dash pass through inkOnly unchanged.
  EXPECT_EQ(inkOnly(text.out), "EXERCISE\xE2\x80\x94THISISADRILL" +
                                   inkOnly(fixture("meteorological.txt")) +
                                   "EXERCISE\xE2\x80\x94THISISADRILL");
}

TEST(FormPdf, ValuesInColourAndEverythingBlackOnRequest) {
  ScratchFolder dir;
  const auto stream = readPrinterStream(f::meteorologicalForm());
  writeFile(dir.file("colour.pdf"), renderPdf(stream, {}));
  PdfOptions black;
  black.black = true;
  writeFile(dir.file("black.pdf"), renderPdf(stream, black));
  // The coloured copy has to show that the counter sees colour at all; without it, the count of 0
  // for the black copy would prove little.
  EXPECT_GT(test::colouredPixels(dir.file("colour.pdf")), 100);
  EXPECT_EQ(test::colouredPixels(dir.file("black.pdf")), 0);
}

TEST(FormPdf, TheFontHasEveryCodePage437Character) {
  EXPECT_EQ(glyphsMissingFromFont(), std::vector<std::uint8_t>{});
}

// --- The txforms command --------------------------------------------------------------------

const std::string kTxforms = TXFORMS_EXE;

TEST(TxformsCommand, WritesTextToStandardOutputFromAFileOrStandardInput) {
  ScratchFolder dir;
  writeFile(dir.file("form.prn"), f::meteorologicalForm());
  const auto from_file = runProgram({kTxforms, dir.file("form.prn")});
  EXPECT_EQ(from_file.status, 0) << from_file.err;
  // The text output ends each page with a form feed, which the fixture does not hold, so it is
  // added here.
  EXPECT_EQ(from_file.out, fixture("meteorological.txt") + "\f");
  EXPECT_EQ(from_file.err, "");
  const auto from_stdin = runProgram({kTxforms}, f::meteorologicalForm());
  EXPECT_EQ(from_stdin.out, from_file.out);
}

TEST(TxformsCommand, WritesPdfAndTextFilesWithThePaperAsked) {
  ScratchFolder dir;
  const auto run = runProgram({kTxforms, "--pdf", dir.file("f.pdf"), "--text", dir.file("f.txt"),
                               "--paper", "a4", "--black", "-"},
                              f::emergencyDirectorForm());
  EXPECT_EQ(run.status, 0) << run.err;
  // With both outputs sent to files, nothing may reach standard output.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(test::fileBytes(dir.file("f.txt")), fixture("emergency-director.txt") + "\f");
  EXPECT_EQ(pdfInfo(dir.file("f.pdf"), "Page size"), "595.276 x 841.89 pts (A4)");
  EXPECT_EQ(test::colouredPixels(dir.file("f.pdf")), 0);
}

// Runs the same form with the settings file alone, then with an environment variable over it, then
// with options over the file, and last with a broken file. The env program sets the variables for
// the one run only, so the test's own environment stays as it was.
TEST(TxformsCommand, TheSettingsAreTheDefaultsThatItsOptionsOverride) {
  ScratchFolder dir;
  std::filesystem::create_directories(dir.file("config/torvex"));
  writeFile(dir.file("config/torvex/torvex.conf"),
            "paper = a4\ncolour = black\ndrill_text = SITE DRILL\n");
  const std::string config = "XDG_CONFIG_HOME=" + dir.file("config");
  const std::string form = f::emergencyDirectorForm();

  auto run = runProgram({"env", config, kTxforms, "--pdf", dir.file("set.pdf"), "-"}, form);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(pdfInfo(dir.file("set.pdf"), "Page size"), "595.276 x 841.89 pts (A4)");
  EXPECT_EQ(test::colouredPixels(dir.file("set.pdf")), 0);
  EXPECT_NE(runProgram({"pdftotext", dir.file("set.pdf"), "-"}).out.find("SITE DRILL"),
            std::string::npos);

  run = runProgram({"env", config, "TORVEX_DRILL_TEXT=VARIABLE DRILL", kTxforms, "--pdf",
                    dir.file("env.pdf"), "-"},
                   form);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(runProgram({"pdftotext", dir.file("env.pdf"), "-"}).out.find("VARIABLE DRILL"),
            std::string::npos);

  // Each option turns back one setting of the file: letter over a4, colour over black, and an
  // empty drill text over SITE DRILL. An empty value therefore means no stamp, not an option left
  // out.
  run = runProgram({"env", config, kTxforms, "--pdf", dir.file("opt.pdf"), "--paper", "letter",
                    "--colour", "--drill-text", "", "-"},
                   form);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(pdfInfo(dir.file("opt.pdf"), "Page size"), "612 x 792 pts (letter)");
  EXPECT_GT(test::colouredPixels(dir.file("opt.pdf")), 0);
  EXPECT_EQ(runProgram({"pdftotext", dir.file("opt.pdf"), "-"}).out.find("DRILL"),
            std::string::npos);

  // A bad settings line stops it before anything is written.
  writeFile(dir.file("config/torvex/torvex.conf"), "paper = a4\ncolor = black\n");
  run = runProgram({"env", config, kTxforms, "--pdf", dir.file("bad.pdf"), "-"}, form);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "txforms: " + dir.file("config/torvex/torvex.conf") + ":2: unknown key \"color\"\n");
  EXPECT_FALSE(std::filesystem::exists(dir.file("bad.pdf")));
  // The version is still given while the settings file is the broken one, so a bad line in it does
  // not stop this option.
  run = runProgram({"env", config, kTxforms, "--version"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, versionText() + "\n");

  run = runProgram({kTxforms, "--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, versionText() + "\n");
}

TEST(TxformsCommand, UnknownAndTruncatedSequencesAreSkippedCountedAndNotFatal) {
  ScratchFolder dir;
  // A form with a stray unknown escape, a bad colour byte, a bell, and a stream cut off in
  // the middle of a colour sequence.
  const std::string damaged = std::string("\x1bX") +
                              "Date: 06-15-1990\x07\r\n\x1br\x09"
                              "A\r\n\f" +
                              "B\r\n\x1br";
  // The damaged literal is split after \x09 because the A that follows is a hexadecimal digit and
  // would otherwise be read as part of the escape.
  const auto run = runProgram({kTxforms, "--pdf", dir.file("d.pdf"), "--text", "-"}, damaged);
  EXPECT_EQ(run.status, 0);
  // The text around the damage is kept, and the last page, which has no form feed of its own, is
  // still written and closed with one.
  EXPECT_EQ(run.out, "Date: 06-15-1990\nA\n\fB\n\f");
  // The 8 bytes are 2 for the unknown escape, 1 for the bell, 3 for the colour sequence with its
  // bad byte, and 2 for the sequence cut off at the end.
  EXPECT_EQ(run.err, "txforms: skipped 8 unknown bytes\n");
  EXPECT_EQ(pdfInfo(dir.file("d.pdf"), "Pages"), "2");
}

TEST(TxformsCommand, RefusesWhatItCannotDo) {
  ScratchFolder dir;
  struct Refusal {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string says;
  };
  // Status 2 stands for a command line that cannot be accepted, status 1 for a run that fails on
  // its files or its input. dir.file("") names the scratch folder itself, which gives the "Is a
  // directory" cases.
  const std::vector<Refusal> refusals = {
      {{kTxforms, dir.file("missing.prn")}, "", 1, "cannot be read"},
      {{kTxforms, "--paper", "a5"}, "x", 2, "unknown paper a5"},
      {{kTxforms, "--pdf"}, "x", 2, "--pdf needs a value"},
      {{kTxforms, "--lp"}, "x", 2, "go with --spool"},
      {{kTxforms, "--spool", dir.file("s"), "file.prn"}, "x", 2, "reads standard input"},
      {{kTxforms, "a.prn", "b.prn"}, "", 2, "unexpected argument b.prn"},
      {{kTxforms}, "\r\n\r\n", 1, "holds no form"},
      {{kTxforms, "--pdf", dir.file("no/such/dir/f.pdf")}, "x", 1, "cannot be written"},
      {{kTxforms, dir.file("missing.prn")}, "", 1, "cannot be read: No such file or directory"},
      {{kTxforms, dir.file("")}, "", 1, "cannot be read: Is a directory"},
      {{kTxforms, "--pdf", dir.file("no/such/dir/f.pdf")},
       "x",
       1,
       "f.pdf cannot be written: No such file or directory"},
      {{kTxforms, "--text", dir.file("")}, "x", 1, "cannot be written: Is a directory"},
      {{kTxforms, "--pdf", "-", "--text", "-"}, "x", 2, "cannot both be standard output"},
      {{kTxforms, "--retry"}, "x", 2, "go with --spool"},
  };
  for (const auto& r : refusals) {
    const auto run = runProgram(r.args, r.input);
    EXPECT_EQ(run.status, r.status) << r.args.back();
    // Only a part of the message is looked for, since the full text can hold the path of a scratch
    // folder.
    EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
  }
}

TEST(TxformsCommand, AFileNotWrittenWholeIsNotLeftBehind) {
  ScratchFolder dir;
  // The PDF's own path can be written; it is the text that fails, its target being a folder. The
  // failure of one output must not leave the other behind.
  const auto run = runProgram({kTxforms, "--pdf", dir.file("f.pdf"), "--text", dir.file("")},
                              f::meteorologicalForm());
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("f.pdf")));
}

// A device that cannot take the output is reported and left as it is: only a regular file
// that was not written whole is taken back. The device is a node of the full device made in
// the test's own folder, so that a fault never touches the machine's /dev/full.
TEST(TxformsCommand, ADeviceThatFailsIsNeverRemoved) {
  ScratchFolder dir;
  const std::string device = dir.file("full");
  // Making a device node takes a privilege that an ordinary user does not have on Linux, so the
  // test is skipped there and not failed.
  if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
    GTEST_SKIP() << "no device node can be made here";
  }
  const auto run = runProgram({kTxforms, "--text", device}, f::meteorologicalForm());
  EXPECT_EQ(run.status, 1);
  // The device can be opened; it is the write that fails, so the error has to be noticed after the
  // output has been opened.
  EXPECT_NE(run.err.find("full cannot be written: No space left on device"), std::string::npos)
      << run.err;
  struct stat after {};
  ASSERT_EQ(::stat(device.c_str(), &after), 0);
  // The node must still be a device: neither removed nor replaced by a regular file of the same
  // name.
  EXPECT_TRUE(S_ISCHR(after.st_mode));
}

TEST(TxformsCommand, StopsAfterTheMostPagesOfARunAndSaysSo) {
  ScratchFolder dir;
  // Each form feed alone makes a blank page, so this is one page too many. The round brackets
  // matter: in braces the count would be taken as a character.
  const std::string form_feeds(kMostPagesPerRun + 1, '\f');
  const auto run =
      runProgram({kTxforms, "--pdf", dir.file("f.pdf"), "--text", dir.file("f.txt")}, form_feeds);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "txforms: the stream holds more than " + std::to_string(kMostPagesPerRun) +
                         " pages; the pages after them are not read\n");
  // The run ends with status 1, yet both files stay and hold all the pages up to the limit.
  EXPECT_EQ(test::fileBytes(dir.file("f.txt")), std::string(kMostPagesPerRun, '\f'));
  EXPECT_EQ(pdfInfo(dir.file("f.pdf"), "Pages"), std::to_string(kMostPagesPerRun));
}

TEST(TxformsCommand, CharactersPastTheLineAreLeftOutAndCounted) {
  // The tabs push the print position past the last column, so x and y are left out and counted,
  // while the tabs are not. The CR LF brings the position back, and z prints as usual.
  const auto run = runProgram({kTxforms}, std::string(100000, '\t') + "xy\r\nz\r\n\f");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "\nz\n\f");
  EXPECT_EQ(run.err, "txforms: skipped 2 characters past column 136\n");
}

}  // namespace
}  // namespace tx::forms
