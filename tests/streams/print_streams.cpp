// Prints each kind of form the form viewer reads, as the programs print it when run on the
// headless platform with a printer: one printer stream a file, written into the folder named
// on the command line. The build runs it before the viewer's tests, which read the files.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/print_roads.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  for (const tx::test::PrintRoad& road : tx::test::kPrintRoads) {
    tx::test::Road r;
    road.keys(r);
    const std::string bytes = r.run(road.program).platform.printed;
    // Every form ends with its form feed (on a line of its own after the plume copies): a
    // road that no longer reaches the end of its form must not give a stream.
    const std::size_t feed = bytes.rfind('\f');
    if (feed == std::string::npos || bytes.size() - feed > 3) {
      std::fprintf(stderr, "%s: %s: the road did not print a whole form\n", argv[0],
                   road.stream_file);
      return 1;
    }
    const std::string path = std::string(argv[1]) + "/" + road.stream_file;
    std::ofstream out(path, std::ios::binary);
    if (!(out << bytes) || !out.flush()) {
      std::fprintf(stderr, "%s: %s not written\n", argv[0], path.c_str());
      return 1;
    }
  }
  return 0;
}
