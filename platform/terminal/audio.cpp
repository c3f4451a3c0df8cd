// The machine's audio output: square waves of the speaker's notes through PulseAudio or
// ALSA, whichever library the machine has, loaded at run time. A background thread opens
// the device when the first note comes and sounds the queue; with no library or no device
// the output is silent. The caller never waits, and nothing is printed to the terminal.
#include "platform/terminal/audio.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/square_wave.h"

namespace tx {
namespace {

constexpr int kSampleRate = 48000;
// Samples handed to the device at a time (10 ms), so that the end of the run never waits
// long for a note to finish.
constexpr std::size_t kChunkSamples = 480;
// A bound on the queue; the platform paces the notes, so it is never reached in use.
constexpr std::size_t kMaxQueuedNotes = 4096;

void* openLibrary(const char* name) {
  return dlopen(name, RTLD_NOW | RTLD_LOCAL);
}

template <typename F>
F symbol(void* library, const char* name) {
  return reinterpret_cast<F>(dlsym(library, name));
}

// A sound device that takes mono signed 16-bit samples at kSampleRate.
class Device {
 public:
  virtual ~Device() = default;
  // Blocks until the device has taken the samples; false when it no longer works.
  virtual bool write(const std::int16_t* samples, std::size_t count) = 0;
  // Lets what was written play out, so that the device may rest.
  virtual void drain() = 0;
};

// PulseAudio through its simple API (libpulse-simple). The library stays loaded for the
// rest of the run.
class PulseDevice final : public Device {
 public:
  static std::unique_ptr<Device> open() {
    void* lib = openLibrary("libpulse-simple.so.0");
    if (!lib) {
      return nullptr;
    }
    auto create = symbol<NewFn>(lib, "pa_simple_new");
    auto write = symbol<WriteFn>(lib, "pa_simple_write");
    auto drain = symbol<DrainFn>(lib, "pa_simple_drain");
    auto release = symbol<FreeFn>(lib, "pa_simple_free");
    if (!create || !write || !drain || !release) {
      return nullptr;
    }
    const SampleSpec spec{kSampleS16le, kSampleRate, 1};
    // About 40 ms in the server's buffer, and playback starting as soon as data comes.
    const std::uint32_t deflt = static_cast<std::uint32_t>(-1);
    const BufferAttr attr{deflt, kSampleRate * 2 / 25, 0, deflt, deflt};
    int error = 0;
    void* stream = create(nullptr, "PERSONAL TORVEX", kStreamPlayback, nullptr, "speaker", &spec,
                          nullptr, &attr, &error);
    if (!stream) {
      return nullptr;
    }
    return std::unique_ptr<Device>(new PulseDevice(stream, write, drain, release));
  }

  ~PulseDevice() override { release_(stream_); }

  bool write(const std::int16_t* samples, std::size_t count) override {
    int error = 0;
    return write_(stream_, samples, count * sizeof(std::int16_t), &error) >= 0;
  }

  void drain() override {
    int error = 0;
    drain_(stream_, &error);
  }

 private:
  struct SampleSpec {
    int format;
    std::uint32_t rate;
    std::uint8_t channels;
  };
  struct BufferAttr {
    std::uint32_t maxlength, tlength, prebuf, minreq, fragsize;
  };
  static constexpr int kStreamPlayback = 1;
  static constexpr int kSampleS16le = 3;
  using NewFn = void* (*)(const char*, const char*, int, const char*, const char*,
                          const SampleSpec*, const void*, const BufferAttr*, int*);
  using WriteFn = int (*)(void*, const void*, std::size_t, int*);
  using DrainFn = int (*)(void*, int*);
  using FreeFn = void (*)(void*);

  PulseDevice(void* stream, WriteFn w, DrainFn d, FreeFn f)
      : stream_(stream), write_(w), drain_(d), release_(f) {}

  void* stream_;
  WriteFn write_;
  DrainFn drain_;
  FreeFn release_;
};

// ALSA's default device (libasound). Its error messages are silenced: they would land on
// the curses screen.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

class AlsaDevice final : public Device {
 public:
  static std::unique_ptr<Device> open() {
    void* lib = openLibrary("libasound.so.2");
    if (!lib) {
      return nullptr;
    }
    auto set_error_handler = symbol<SetErrorHandlerFn>(lib, "snd_lib_error_set_handler");
    auto open_pcm = symbol<OpenFn>(lib, "snd_pcm_open");
    auto nonblock = symbol<NonblockFn>(lib, "snd_pcm_nonblock");
    auto set_params = symbol<SetParamsFn>(lib, "snd_pcm_set_params");
    Fns f{symbol<WriteiFn>(lib, "snd_pcm_writei"), symbol<RecoverFn>(lib, "snd_pcm_recover"),
          symbol<PcmFn>(lib, "snd_pcm_drain"), symbol<PcmFn>(lib, "snd_pcm_prepare"),
          symbol<PcmFn>(lib, "snd_pcm_close")};
    if (!set_error_handler || !open_pcm || !nonblock || !set_params || !f.writei || !f.recover ||
        !f.drain || !f.prepare || !f.close) {
      return nullptr;
    }
    set_error_handler(quietAlsa);
    void* pcm = nullptr;
    // Opened without blocking, so that a busy device fails at once instead of waiting.
    if (open_pcm(&pcm, "default", kStreamPlayback, kNonblock) < 0) {
      return nullptr;
    }
    if (nonblock(pcm, 0) < 0 ||
        set_params(pcm, kFormatS16le, kAccessRwInterleaved, 1, kSampleRate, 1, 50000) < 0) {
      f.close(pcm);
      return nullptr;
    }
    return std::unique_ptr<Device>(new AlsaDevice(pcm, f));
  }

  ~AlsaDevice() override { f_.close(pcm_); }

  bool write(const std::int16_t* samples, std::size_t count) override {
    while (count > 0) {
      long n = f_.writei(pcm_, samples, count);
      if (n < 0) {
        // An underrun after a pause in the music: prepare the device and go on.
        if (f_.recover(pcm_, static_cast<int>(n), 1) < 0) {
          return false;
        }
        continue;
      }
      samples += n;
      count -= static_cast<std::size_t>(n);
    }
    return true;
  }

  void drain() override {
    f_.drain(pcm_);
    f_.prepare(pcm_);
  }

 private:
  static constexpr int kStreamPlayback = 0;
  static constexpr int kNonblock = 1;
  static constexpr int kFormatS16le = 2;
  static constexpr int kAccessRwInterleaved = 3;
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandlerFn = int (*)(ErrorHandler);
  using OpenFn = int (*)(void**, const char*, int, int);
  using NonblockFn = int (*)(void*, int);
  using SetParamsFn = int (*)(void*, int, int, unsigned, unsigned, int, unsigned);
  using WriteiFn = long (*)(void*, const void*, unsigned long);
  using RecoverFn = int (*)(void*, int, int);
  using PcmFn = int (*)(void*);
  struct Fns {
    WriteiFn writei;
    RecoverFn recover;
    PcmFn drain;
    PcmFn prepare;
    PcmFn close;
  };

  AlsaDevice(void* pcm, Fns f) : pcm_(pcm), f_(f) {}

  void* pcm_;
  Fns f_;
};

std::unique_ptr<Device> openDevice() {
  if (auto d = PulseDevice::open()) {
    return d;
  }
  return AlsaDevice::open();
}

class SpeakerThread final : public AudioOut {
 public:
  SpeakerThread() : thread_([this] { run(); }) {}

  ~SpeakerThread() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  void play(const std::vector<Note>& notes) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (silent_) {
        return;
      }
      for (const Note& n : notes) {
        if (queue_.size() < kMaxQueuedNotes) {
          queue_.push_back(n);
        }
      }
    }
    wake_.notify_one();
  }

 private:
  // Waits for the next note; false when the output is to stop. A device that has sounded
  // gets a short grace for the next note (tones often come one at a time) and is then
  // drained, so that it rests between pieces of music.
  bool nextNote(Device* device, bool& sounding, Note& note) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto ready = [this] { return stop_ || !queue_.empty(); };
    while (!ready()) {
      if (device && sounding) {
        if (!wake_.wait_for(lock, std::chrono::milliseconds(20), ready)) {
          lock.unlock();
          device->drain();
          lock.lock();
          sounding = false;
        }
      } else {
        wake_.wait(lock, ready);
      }
    }
    if (stop_) {
      return false;
    }
    note = queue_.front();
    queue_.pop_front();
    return true;
  }

  void goSilent() {
    std::lock_guard<std::mutex> lock(mutex_);
    silent_ = true;
    queue_.clear();
  }

  void run() {
    std::unique_ptr<Device> device;
    bool tried = false;
    bool sounding = false;
    SquareWave wave(kSampleRate);
    std::vector<std::int16_t> samples;
    Note note;
    while (nextNote(device.get(), sounding, note)) {
      if (!tried) {
        tried = true;
        device = openDevice();
      }
      if (!device) {
        goSilent();
        continue;
      }
      samples.clear();
      wave.render(note, samples);
      for (std::size_t at = 0; at < samples.size() && !stopping(); at += kChunkSamples) {
        if (!device->write(samples.data() + at, std::min(kChunkSamples, samples.size() - at))) {
          device.reset();
          break;
        }
      }
      sounding = true;
    }
  }

  bool stopping() {
    std::lock_guard<std::mutex> lock(mutex_);
    return stop_;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Note> queue_;
  bool stop_ = false;
  bool silent_ = false;
  std::thread thread_;  // last: it starts once everything above is ready
};

}  // namespace

void BellSchedule::add(const Note& note, std::int64_t now_us) {
  const std::int64_t start_us = std::max(now_us, busy_until_us_);
  busy_until_us_ = start_us + static_cast<std::int64_t>(std::max(0.0, note.seconds) * 1e6);
  if (note.hz <= 0 || note.seconds <= 0) {
    return;  // a rest
  }
  if (start_us - last_ring_us_ < kBellGapUs) {
    return;
  }
  last_ring_us_ = start_us;
  rings_us_.push_back(start_us);
}

bool BellSchedule::takeDue(std::int64_t now_us) {
  if (rings_us_.empty() || rings_us_.front() > now_us) {
    return false;
  }
  rings_us_.pop_front();
  return true;
}

std::int64_t BellSchedule::untilNext(std::int64_t now_us) const {
  if (rings_us_.empty()) {
    return -1;
  }
  return std::max<std::int64_t>(0, rings_us_.front() - now_us);
}

std::unique_ptr<AudioOut> openAudio() {
  return std::make_unique<SpeakerThread>();
}

}  // namespace tx
