// Placeholder until the terminal implementation lands.
#include "platform/terminal.h"
namespace tx {
struct TerminalPlatform::Impl {};
TerminalPlatform::TerminalPlatform(const TerminalSettings& s) : settings_(s) {}
TerminalPlatform::~TerminalPlatform() = default;
void TerminalPlatform::print(std::string_view) {}
bool TerminalPlatform::programFileExists(std::string_view) { return false; }
std::optional<std::string> TerminalPlatform::readRecord(std::string_view, int, int) { return {}; }
std::int64_t TerminalPlatform::nowMicros() { return 0; }
std::int64_t TerminalPlatform::bytesSent() const { return 0; }
std::optional<Key> TerminalPlatform::waitRawKey(std::int64_t, bool) { return {}; }
void TerminalPlatform::render() {}
std::time_t TerminalPlatform::wallClock() { return 0; }
void TerminalPlatform::sound(const std::vector<Note>&) {}
void TerminalPlatform::flushRawInput() {}
int terminationSignal() { return 0; }
}  // namespace tx
