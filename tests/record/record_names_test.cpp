// Names of the file system in the record and the key log: any bytes a Linux name may hold
// are written as JSON text and read back to the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "record/key_log.h"
#include "record/key_log_reader.h"
#include "record/name_text.h"
#include "tests/support/files.h"

namespace tx::record {
namespace {

TEST(RecordNames, AreEscapedWhereTheyAreNotUtf8AndReadBackToTheSameBytes) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"/home/op/.local/state/torvex", "/home/op/.local/state/torvex"},
      {"/home/op/Entw\xFC rfe", "/home/op/Entw\\xFC rfe"},  // Latin-1
      {"/home/op/Entwürfe", "/home/op/Entwürfe"},
      {"forms:\xC3", "forms:\\xC3"},                                // cut short
      {"\xE2\x80\x80\xED\xA0\x80", "\xE2\x80\x80\\xED\\xA0\\x80"},  // a surrogate
      {"C:\\x41", "C:\\x5Cx41"},                                    // reads as an escape
      {"C:\\temp\\x", "C:\\temp\\x"},                               // does not
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(escapedName(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(unescapedName(escapedName(c.bytes)), c.bytes) << c.bytes;
  }
}

TEST(RecordNames, AKeyLogOfAFolderAndPrinterThatAreNotUtf8ReadsBackTheSameBytes) {
  const std::filesystem::path dir = test::freshFolder("tx_record_names_test", "latin1");
  const std::string state = dir.string() + "/Zust\xE4nde";
  const std::string printer = "forms:Formul\xE4re --paper a4";
  std::string path;
  {
    KeyLog log(dir.string(), {"19900615T211500Z-7", 0, "3", printer, state, "v", "c"});
    log.key(Key::character('Y'), 1);
    path = log.finish("status 0", 2, {});
    ASSERT_EQ(log.failure(), "");
  }
  std::ifstream in(path);
  const KeyLogContents read = readKeyLog(in);
  EXPECT_EQ(read.header.files_dir, state);
  EXPECT_EQ(read.header.printer_setting, printer);
}

}  // namespace
}  // namespace tx::record
