// Silent audio output, until a real output is chosen at run time.
#include "platform/audio.h"

namespace tx {
namespace {
class SilentAudio final : public AudioOut {
 public:
  void play(const std::vector<Note>&) override {}
};
}  // namespace

std::unique_ptr<AudioOut> openAudio() { return std::make_unique<SilentAudio>(); }

}  // namespace tx
