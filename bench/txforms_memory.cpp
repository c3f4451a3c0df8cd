// The memory and time txforms takes on hostile printer streams: the largest resident size
// (getrusage of the child), the wall time, the exit status and the last line it says.
// Run: build/bench/bench_txforms_memory [FOLDER]  (FOLDER for the streams, default /tmp).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/child_run.h"

namespace {

namespace fs = std::filesystem;

struct Stream {
  const char* name;
  std::string piece;  // written `times` times
  long times;
  std::string tail;
};

void writeStream(const fs::path& path, const Stream& s) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (long i = 0; i < s.times; ++i) {
    out << s.piece;
  }
  out << s.tail;
}

std::string lastLine(const fs::path& path) {
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line)) {
    last = line;
  }
  return last;
}

// Runs txforms with the stream on its standard input; prints one row of figures.
void measure(const std::vector<std::string>& args, const fs::path& input, const fs::path& err,
             const char* name) {
  if (const auto run = tx::bench::runChild(args, input, err)) {
    std::printf("%-30s %-7s %8.1f MB %7.2f s  status %d  \"%s\"\n", name, args[1].c_str(),
                run->max_rss_mb, run->seconds, run->status, lastLine(err).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = argc > 1 ? argv[1] : "/tmp";
  const fs::path input = folder / "txforms-bench.prn";
  const fs::path err = folder / "txforms-bench.err";
  const fs::path pdf = folder / "txforms-bench.pdf";
  const fs::path text = folder / "txforms-bench.txt";
  const fs::path spool = folder / "txforms-bench-spool";
  // This is 1048576, so `100 * mb` one-byte pieces make a stream of 104857600 bytes.
  const long mb = 1 << 20;
  const Stream streams[] = {
      {"100 MB of TAB", "\t", 100 * mb, ""},
      {"10 MB of TAB, then a letter", "\t", 10 * mb, "x"},
      {"100 MB of line feeds", "\n", 100 * mb, ""},
      {"a megabyte of form feeds", "\f", mb, ""},
      {"100 MB of letters", "x", 100 * mb, ""},
  };
  std::printf("%-30s %-7s %11s %9s\n", "stream", "mode", "max RSS", "time");
  for (const auto& s : streams) {
    writeStream(input, s);
    measure({TXFORMS_EXE, "--pdf", pdf.string(), "--text", text.string()}, input, err, s.name);
    measure({TXFORMS_EXE, "--spool", spool.string()}, input, err, s.name);
  }
  for (const auto& f : {input, err, pdf, text}) {
    fs::remove(f);
  }
  fs::remove_all(spool);
}
