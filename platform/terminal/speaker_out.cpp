// The speaker's output on a terminal.
#include "platform/terminal/speaker_out.h"

#include <utility>

namespace tx {

SpeakerOut::SpeakerOut(SoundOutput output, std::function<void()> ring_bell)
    : output_(output), ring_bell_(std::move(ring_bell)) {
  if (output_ == SoundOutput::Speaker) {
    audio_ = openAudio();
  }
}

void SpeakerOut::play(const std::vector<Note>& notes, std::int64_t now_us) {
  switch (output_) {
    case SoundOutput::Speaker:
      audio_->play(notes);
      // The standard beep also rings the terminal's bell, so that a wrong key is heard
      // where the machine has no audio output.
      if (notes.size() == 1 && notes[0].kind == Note::Kind::Beep) {
        ring_bell_();
      }
      break;
    case SoundOutput::Bell:
      for (const Note& n : notes) {
        bells_.add(n, now_us);
      }
      ringDue(now_us);
      break;
    case SoundOutput::Off:
      break;
  }
}

void SpeakerOut::ringDue(std::int64_t now_us) {
  bool rang = false;
  while (bells_.takeDue(now_us)) {
    rang = true;
  }
  if (rang) {
    ring_bell_();
  }
}

std::int64_t SpeakerOut::untilNextRing(std::int64_t now_us) const {
  return bells_.untilNext(now_us);
}

}  // namespace tx
