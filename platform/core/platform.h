// The platform layer: every service the programs use (console, keyboard and its events,
// timer, pauses, clock, printer, print screen, speaker, program files), behind one class.
//
// The base class holds what both implementations share: the screen model, the key queue,
// function-key and timer events, pauses, typed entry and the clock offset. A terminal
// implementation and a headless one (tests, scripted runs) supply the raw primitives.
// Events are delivered inside platform calls, between two steps of a program.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/drives.h"
#include "platform/core/faults.h"
#include "platform/core/keys.h"
#include "platform/core/music.h"
#include "platform/core/screen.h"

namespace tx {

// A pause count is about 0.1 ms: 11,342 is about 1.1 seconds.
constexpr std::int64_t kMicrosPerPauseCount = 100;

class Platform {
 public:
  Platform();
  virtual ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // --- Console -------------------------------------------------------------------------
  // The screen model as it stands; it changes only through the calls below.
  const Screen& screen() const { return screen_; }
  // Puts back a screen kept before (a copy of screen()), cursor and colours included.
  void restoreScreen(const Screen& saved);
  // Counts the screen's cell writes since the last call (Screen::takeWriteCount).
  long takeScreenWriteCount() { return screen_.takeWriteCount(); }
  void clear();
  void locate(int row, int col);
  // Writes code page 437 bytes at the cursor; `end_line` moves to the next row after.
  void write(std::string_view cp437, bool end_line);
  // Colours by CGA number; a negative argument leaves that colour as it is.
  void setColour(int fg, int bg = -1, int border = -1);
  // The terminal's own colours and border again, as before any colour was set.
  void setDefaultColours();
  // While it lives, writes may change the colour and move the cursor; afterwards both are
  // as they were (a timer or function-key event drawing between two program steps).
  class KeptColourAndCursor {
   public:
    explicit KeptColourAndCursor(Platform& platform)
        : platform_(platform),
          attr_(platform.screen_.attr()),
          row_(platform.screen_.row()),
          col_(platform.screen_.col()) {}
    ~KeptColourAndCursor() {
      platform_.screen_.setAttr(attr_);
      platform_.screen_.locate(row_, col_);
    }
    KeptColourAndCursor(const KeptColourAndCursor&) = delete;
    KeptColourAndCursor& operator=(const KeptColourAndCursor&) = delete;

   private:
    Platform& platform_;
    Attr attr_;
    int row_;
    int col_;
  };
  void setSoftKeys(const std::array<std::string, 10>& labels);

  // --- Keyboard and events ---------------------------------------------------------------
  // Waits for one keystroke and returns it as a one-character text (no echo).
  std::string readKey();
  // Waits for one keystroke, a function key included: a function key with a bound event
  // runs its event as ever, one without is returned (held function keys give nothing).
  Key readAnyKey();
  // The next keystroke if one is waiting, else the empty text.
  std::string pollKey();
  // Typed entry at the cursor: echo, Backspace, Enter. Returns the line as code page 437.
  std::string typedLine();
  // Throws away every keystroke typed ahead.
  void discardTypeAhead();
  // Binds function key `n` (1 to 10) to a handler that runs between two program steps;
  // an empty handler turns the event off. Handlers may leave by throwing.
  void bindFunctionKey(int n, std::function<void()> handler);
  void armTimer(double seconds, std::function<void()> handler);
  // A timer whose event may stand for several periods at once: `handler(periods)`. Where
  // the platform knows that no key comes for a while (the headless one, between two
  // scripted keys), one event serves every period of that stretch, since nothing of the
  // periods between is seen; the terminal calls it for each period with 1.
  void armBatchedTimer(double seconds, std::function<void(std::int64_t periods)> handler);
  void disarmTimer();
  bool timerArmed() const { return static_cast<bool>(timer_handler_); }
  // Called by the run-time between two programs: no handler of the old program survives.
  void dropEvents();
  // While it lives, a function key gives nothing, as one without a bound event does.
  class HeldFunctionKeys {
   public:
    explicit HeldFunctionKeys(Platform& platform)
        : platform_(platform), was_(platform.function_keys_held_) {
      platform.function_keys_held_ = true;
    }
    ~HeldFunctionKeys() { platform_.function_keys_held_ = was_; }
    HeldFunctionKeys(const HeldFunctionKeys&) = delete;
    HeldFunctionKeys& operator=(const HeldFunctionKeys&) = delete;

   private:
    Platform& platform_;
    bool was_;
  };

  // An idle wait of `count` pause steps (kMicrosPerPauseCount each); events are served.
  void pause(std::int64_t count);
  // An idle wait in seconds, for sound and timed displays.
  void idle(double seconds);
  // An idle wait of up to `micros` that ends as soon as the timer event has run: one
  // wake-up a timer step. Returns whether the timer event ran.
  bool idleUntilTimer(std::int64_t micros);

  // --- Speaker ---------------------------------------------------------------------------
  void beep();
  // A tone of `hz` for `ticks` clock ticks of 1/18.2 s; it plays while the program goes on.
  // In the foreground music mode it first waits for the sound before it to end.
  void tone(double hz, double ticks);
  // Plays notes; a foreground play takes their time, a background one returns at once
  // unless the background queue is full.
  void playNotes(const std::vector<Note>& notes, bool background);
  // A PLAY string of the music macro notation. Tempo, length, octave, articulation and the
  // foreground or background mode persist from one string to the next, also for tone().
  void play(std::string_view music);
  // play(music) and then pause(count), in one wait: for a show that writes nothing between
  // a note and the pause after it, one wake-up instead of two.
  void playThenPause(std::string_view music, std::int64_t count);
  // tone(hz, ticks) for each tone in turn and then pause(count), in one wait: a siren of
  // short tones wakes the program once, not once a tone.
  struct Tone {
    double hz;
    double ticks;
  };
  void tonesThenPause(const std::vector<Tone>& tones, std::int64_t count);

  // --- Clock -----------------------------------------------------------------------------
  std::string dateText();  // "MM-DD-YYYY"
  std::string timeText();  // "HH:MM:SS"
  // Set the date or time the system shows for the rest of the run (never the machine's
  // clock). A text the clock cannot take throws RunError{kIllegalFunctionCall}.
  void setDate(std::string_view text);
  void setTime(std::string_view text);

  // --- Printer ---------------------------------------------------------------------------
  // Sends bytes to the printer; throws RunError{kDeviceTimeout} or {kOutOfPaper}.
  virtual void print(std::string_view bytes) = 0;
  // Copies the 25 rows of the screen to the printer as code page 437 bytes.
  void printScreen();
  // The bytes printScreen sends: each row, CR LF after it.
  std::string screenCopyBytes() const;

  // --- Program files ---------------------------------------------------------------------
  // The drives: program files ("TX_PROJ" on the current drive, "B:TX_PROJ" on B:) and the
  // records of data files on the current drive.
  virtual Drives& drives() = 0;

  // Microseconds of the run's monotonic clock (virtual in the headless implementation).
  virtual std::int64_t nowMicros() = 0;
  // Hears every keystroke as it comes in, with nowMicros() (the key log).
  std::function<void(const Key&, std::int64_t)> on_raw_key;

 protected:
  // Waits up to `timeout_us` (0: just look, negative: for ever) for a raw keystroke.
  // `reading` is set while the program waits for a keystroke rather than for time.
  virtual std::optional<Key> waitRawKey(std::int64_t timeout_us, bool reading) = 0;
  // Draws what changed of the screen model; called once a service and after every wait.
  virtual void render() = 0;
  // The rows of the screen model written since the last call: what render compares.
  RowSet takeWrittenRows() { return screen_.takeDirtyRows(); }
  // Seconds since the epoch of the machine's real clock (virtual in the headless one).
  virtual std::time_t wallClock() = 0;
  // Hands notes to the audio output.
  virtual void sound(const std::vector<Note>& notes) = 0;
  // Drains the implementation's own input buffer.
  virtual void flushRawInput() {}
  // How long no keystroke comes for certain (the idle time a script holds next); 0 where
  // one may come at any moment.
  virtual std::int64_t quietMicros() { return 0; }
  // Lets `micros` of that quiet time pass at once.
  virtual void passQuietly(std::int64_t /*micros*/) {}

  // Serves waiting raw keys and due timer events; renders.
  void service();

 private:
  void handleRaw(const Key& k);
  // The due timer event; a batched timer's may take the periods due up to `until_us` too.
  void runTimerIfDue(std::int64_t until_us);
  void runEvent(std::function<void()> handler);
  void runHandler(const std::function<void()>& handler);
  void serveHeldKeys();
  std::int64_t timeToTimer();
  // Returns whether the timer event ran meanwhile; `until_timer` ends the wait there.
  bool waitFor(std::int64_t micros, bool until_timer = false);
  // A note to the speaker after the sound before it; notes to it in turn, in the background
  // each once the queue has room.
  void queueNote(const Note& n);
  void queueNotes(const std::vector<Note>& notes, bool background);
  // The notes of a PLAY string, the mode foreground unless it says "MB".
  std::vector<Note> musicNotes(std::string_view music);
  std::time_t shownTime();
  // The first keystroke typed ahead; function keys only for `any`, others thrown away.
  std::optional<Key> takeQueued(bool any);
  Key readQueued(bool any);

  Screen screen_;
  // Keystrokes typed ahead; function keys only while readAnyKey waits.
  std::deque<Key> queue_;
  bool reading_any_key_ = false;
  std::array<std::function<void()>, 10> fkey_handlers_;
  std::function<void(std::int64_t)> timer_handler_;
  bool timer_batched_ = false;
  std::int64_t timer_period_us_ = 0;
  std::int64_t timer_due_us_ = 0;
  std::int64_t timer_runs_ = 0;
  bool in_event_ = false;
  std::deque<int> held_fkeys_;  // function keys that came while a handler ran
  bool function_keys_held_ = false;
  std::int64_t sound_busy_until_us_ = 0;
  std::deque<std::int64_t> queued_note_ends_us_;  // background notes not yet sounded
  MusicState music_;
  std::time_t clock_offset_s_ = 0;
};

}  // namespace tx
