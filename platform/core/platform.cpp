// The shared part of the platform layer: screen writes, key queue, events, pauses, clock.
#include "platform/core/platform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/clock.h"

namespace tx {

Platform::Platform() = default;
Platform::~Platform() = default;

// --- Console ---------------------------------------------------------------------------

void Platform::restoreScreen(const Screen& saved) {
  screen_ = saved;
  service();
}

void Platform::clear() {
  screen_.clear();
  service();
}

void Platform::locate(int row, int col) {
  screen_.locate(row, col);
}

void Platform::write(std::string_view cp437, bool end_line) {
  screen_.write(cp437, end_line);
  service();
}

void Platform::setColour(int fg, int bg, int border) {
  Attr a = screen_.attr();
  if (fg >= 0) {
    a.fg = static_cast<std::int8_t>(fg & 31);
  }
  if (bg >= 0) {
    a.bg = static_cast<std::int8_t>(bg & 7);
  }
  screen_.setAttr(a);
  if (border >= 0) {
    screen_.setBorder(border & 15);
  }
}

void Platform::setDefaultColours() {
  screen_.setAttr(Attr{});
  screen_.setBorder(-1);
}

void Platform::setSoftKeys(const std::array<std::string, 10>& labels) {
  screen_.setSoftKeys(labels);
  service();
}

// --- Events ----------------------------------------------------------------------------

void Platform::bindFunctionKey(int n, std::function<void()> handler) {
  if (n >= 1 && n <= 10) {
    fkey_handlers_[n - 1] = std::move(handler);
  }
}

void Platform::armTimer(double seconds, std::function<void()> handler) {
  armBatchedTimer(seconds, [handler = std::move(handler)](std::int64_t) { handler(); });
  timer_batched_ = false;
}

void Platform::armBatchedTimer(double seconds, std::function<void(std::int64_t)> handler) {
  timer_period_us_ = std::max<std::int64_t>(1, static_cast<std::int64_t>(seconds * 1e6));
  timer_due_us_ = nowMicros() + timer_period_us_;
  timer_handler_ = std::move(handler);
  timer_batched_ = true;
}

void Platform::disarmTimer() {
  timer_handler_ = nullptr;
}

void Platform::dropEvents() {
  for (auto& h : fkey_handlers_) {
    h = nullptr;
  }
  timer_handler_ = nullptr;
  held_fkeys_.clear();
  in_event_ = false;
}

void Platform::handleRaw(const Key& k) {
  if (on_raw_key && k.kind != Key::Kind::Resize) {
    on_raw_key(k, nowMicros());
  }
  switch (k.kind) {
    case Key::Kind::Char:
      queue_.push_back(k);
      break;
    case Key::Kind::Resize:
      render();
      break;
    case Key::Kind::Function: {
      // A function key without a bound event gives nothing, as an empty soft key did,
      // unless any key is being read. Nor does one while function keys are held (a
      // printer fault screen).
      if (function_keys_held_) {
        break;
      }
      if (!fkey_handlers_[k.fn - 1]) {
        if (reading_any_key_) {
          queue_.push_back(k);
        }
        break;
      }
      if (in_event_) {
        held_fkeys_.push_back(k.fn);  // served in turn once the running handler has ended
        break;
      }
      runEvent(fkey_handlers_[k.fn - 1]);  // a copy: the handler may rebind keys while it runs
      break;
    }
  }
}

std::int64_t Platform::timeToTimer() {
  // While a handler runs the timer waits for it to end: no wake-up for it meanwhile (a
  // wait inside a handler would otherwise spin once the timer is due).
  if (!timer_handler_ || in_event_) {
    return -1;
  }
  return std::max<std::int64_t>(0, timer_due_us_ - nowMicros());
}

void Platform::runTimerIfDue(std::int64_t until_us) {
  if (!timer_handler_ || in_event_ || nowMicros() < timer_due_us_) {
    return;
  }
  // The next due time moves by the period, not from the moment this step is served, so
  // that late wake-ups do not add up; periods missed altogether are skipped.
  timer_due_us_ += timer_period_us_;
  const std::int64_t now = nowMicros();
  if (timer_due_us_ <= now) {
    timer_due_us_ += ((now - timer_due_us_) / timer_period_us_ + 1) * timer_period_us_;
  }
  // The periods due while no key can come, up to the end of the wait, in this one event:
  // the time passes to the last of them, as it would have passed event by event.
  std::int64_t periods = 1;
  if (timer_batched_) {
    const std::int64_t reach = std::min(until_us - now, quietMicros());
    const std::int64_t to_next = timer_due_us_ - now;
    if (reach >= to_next) {
      const std::int64_t more = (reach - to_next) / timer_period_us_ + 1;
      passQuietly(to_next + (more - 1) * timer_period_us_);
      timer_due_us_ += more * timer_period_us_;
      periods += more;
    }
  }
  ++timer_runs_;
  const std::function<void(std::int64_t)> handler = timer_handler_;  // it may disarm itself
  runEvent([&handler, periods] { handler(periods); });
}

// An event handler runs to completion with further events held back: function keys that
// arrive meanwhile (a burst of F2 over a slow link, F3 during a timer step) are served in
// turn afterwards, each by the handler bound when its turn comes. A handler may leave by
// throwing (a chain), which lets events through again; keys still held are served at the
// next service, or go with the program's other events.
void Platform::runEvent(std::function<void()> handler) {
  runHandler(handler);
  serveHeldKeys();
}

void Platform::runHandler(const std::function<void()>& handler) {
  in_event_ = true;
  try {
    handler();
  } catch (...) {
    in_event_ = false;
    throw;
  }
  in_event_ = false;
}

void Platform::serveHeldKeys() {
  while (!in_event_ && !held_fkeys_.empty()) {
    const std::function<void()> handler = fkey_handlers_[held_fkeys_.front() - 1];
    held_fkeys_.pop_front();
    if (handler) {
      runHandler(handler);
    }
  }
}

// One render a service, after the events: a write's rows are drawn once, with whatever
// its events drew.
void Platform::service() {
  serveHeldKeys();
  while (auto k = waitRawKey(0, false)) {
    handleRaw(*k);
  }
  runTimerIfDue(nowMicros());
  render();
}

// Idles for `micros`, taking keys into the queue and serving events on the way.
bool Platform::waitFor(std::int64_t micros, bool until_timer) {
  const std::int64_t end = nowMicros() + micros;
  const std::int64_t runs_before = timer_runs_;
  auto timerRan = [&] { return timer_runs_ != runs_before; };
  service();
  while (!(until_timer && timerRan())) {
    std::int64_t left = end - nowMicros();
    if (left <= 0) {
      break;
    }
    std::int64_t t = timeToTimer();
    std::int64_t step = t >= 0 ? std::min(left, t) : left;
    if (auto k = waitRawKey(step, false)) {
      handleRaw(*k);
    }
    runTimerIfDue(end);
    render();
  }
  return timerRan();
}

void Platform::pause(std::int64_t count) {
  waitFor(std::max<std::int64_t>(0, count) * kMicrosPerPauseCount);
}

void Platform::idle(double seconds) {
  waitFor(static_cast<std::int64_t>(seconds * 1e6));
}

bool Platform::idleUntilTimer(std::int64_t micros) {
  return waitFor(std::max<std::int64_t>(0, micros), true);
}

// --- Keyboard --------------------------------------------------------------------------

std::optional<Key> Platform::takeQueued(bool any) {
  while (!queue_.empty()) {
    const Key k = queue_.front();
    queue_.pop_front();
    if (any || k.kind == Key::Kind::Char) {
      return k;
    }
  }
  return std::nullopt;
}

Key Platform::readQueued(bool any) {
  service();
  for (;;) {
    if (auto k = takeQueued(any)) {
      return *k;
    }
    if (auto k = waitRawKey(timeToTimer(), true)) {
      handleRaw(*k);
    }
    // A key waiting in the queue is read before the timer's next period.
    runTimerIfDue(queue_.empty() ? std::numeric_limits<std::int64_t>::max() : nowMicros());
    render();
  }
}

std::string Platform::readKey() {
  return std::string(1, static_cast<char>(readQueued(false).ch));
}

Key Platform::readAnyKey() {
  // Ends with the read, also when an event leaves by throwing.
  struct Reading {
    bool& flag;
    ~Reading() { flag = false; }
  } reading{reading_any_key_};
  reading_any_key_ = true;
  return readQueued(true);
}

std::string Platform::pollKey() {
  service();
  if (auto k = takeQueued(false)) {
    return std::string(1, static_cast<char>(k->ch));
  }
  return {};
}

std::string Platform::typedLine() {
  std::string line;
  const int start_row = screen_.row();
  const int start_col = screen_.col();
  for (;;) {
    auto ch = static_cast<std::uint8_t>(readKey()[0]);
    if (ch == kEnter) {
      screen_.endLine();
      service();
      return line;
    }
    if (ch == kBackspace || ch == 127) {
      if (!line.empty()) {
        line.pop_back();
        int col = start_col + static_cast<int>(line.size());
        screen_.locate(start_row, col);
        screen_.write(" ", false);
        screen_.locate(start_row, col);
      }
    } else if (ch >= 32 && start_col + static_cast<int>(line.size()) <= kCols) {
      // The line ends at column 80: no wrap, nothing written outside the row.
      line += static_cast<char>(ch);
      screen_.locate(start_row, start_col + static_cast<int>(line.size()) - 1);
      screen_.write(std::string(1, static_cast<char>(ch)), false);
    }
    // Other control characters and keys past the end of the row are ignored.
    service();
  }
}

void Platform::discardTypeAhead() {
  flushRawInput();
  while (auto k = waitRawKey(0, false)) {
    if (k->kind != Key::Kind::Char) {
      handleRaw(*k);
    }
  }
  queue_.clear();
}

// --- Speaker ---------------------------------------------------------------------------

void Platform::beep() {
  playNotes({kBeep}, false);
}

void Platform::tone(double hz, double ticks) {
  // In the foreground mode a tone first waits for the sound before it, as SOUND did.
  if (!music_.background) {
    waitFor(sound_busy_until_us_ - nowMicros());
  }
  playNotes({Note{hz, std::max(0.0, ticks) / 18.2}}, true);
}

namespace {
// The background queue holds about 32 notes; a full queue holds the program up.
constexpr std::size_t kBackgroundQueueNotes = 32;
}  // namespace

void Platform::queueNote(const Note& n) {
  const std::int64_t start = std::max(nowMicros(), sound_busy_until_us_);
  sound_busy_until_us_ = start + std::llround(std::max(0.0, n.seconds) * 1e6);
  queued_note_ends_us_.push_back(sound_busy_until_us_);
  sound({n});
}

void Platform::queueNotes(const std::vector<Note>& notes, bool background) {
  for (const Note& n : notes) {
    if (background) {
      for (;;) {
        while (!queued_note_ends_us_.empty() && queued_note_ends_us_.front() <= nowMicros()) {
          queued_note_ends_us_.pop_front();
        }
        if (queued_note_ends_us_.size() < kBackgroundQueueNotes) {
          break;
        }
        waitFor(queued_note_ends_us_.front() - nowMicros());
      }
    }
    queueNote(n);
  }
}

void Platform::playNotes(const std::vector<Note>& notes, bool background) {
  queueNotes(notes, background);
  if (!background) {
    waitFor(sound_busy_until_us_ - nowMicros());
  }
}

std::vector<Note> Platform::musicNotes(std::string_view music) {
  // Tempo, length, octave and articulation carry over from string to string; a string
  // without "MB" plays in the foreground.
  music_.background = false;
  return parseMusic(music, music_);
}

void Platform::play(std::string_view music) {
  const std::vector<Note> notes = musicNotes(music);  // sets the mode
  playNotes(notes, music_.background);
}

void Platform::playThenPause(std::string_view music, std::int64_t count) {
  const std::vector<Note> notes = musicNotes(music);  // sets the mode
  queueNotes(notes, music_.background);
  const std::int64_t sounding_us =
      music_.background ? 0 : std::max<std::int64_t>(0, sound_busy_until_us_ - nowMicros());
  waitFor(sounding_us + std::max<std::int64_t>(0, count) * kMicrosPerPauseCount);
}

void Platform::tonesThenPause(const std::vector<Tone>& tones, std::int64_t count) {
  // In the foreground mode each tone waits for the sound before it: the program would go
  // on as the last one begins. In the background mode a full queue holds it up, one tone
  // at a time.
  if (music_.background) {
    for (const Tone& t : tones) {
      tone(t.hz, t.ticks);
    }
    pause(count);
    return;
  }
  std::int64_t goes_on_us = nowMicros();
  for (const Tone& t : tones) {
    goes_on_us = std::max(goes_on_us, sound_busy_until_us_);
    queueNote(Note{t.hz, std::max(0.0, t.ticks) / 18.2});
  }
  waitFor(goes_on_us - nowMicros() + std::max<std::int64_t>(0, count) * kMicrosPerPauseCount);
}

// --- Clock -----------------------------------------------------------------------------

std::time_t Platform::shownTime() {
  return wallClock() + clock_offset_s_;
}

namespace {
std::tm brokenDown(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}
}  // namespace

std::string Platform::dateText() {
  std::tm tm = brokenDown(shownTime());
  return formatDate({tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday});
}

std::string Platform::timeText() {
  std::tm tm = brokenDown(shownTime());
  return formatTime({tm.tm_hour, tm.tm_min, tm.tm_sec});
}

void Platform::setDate(std::string_view text) {
  auto d = parseDateText(text);
  if (!d) {
    throw RunError{kIllegalFunctionCall};
  }
  std::tm tm = brokenDown(shownTime());
  tm.tm_year = d->year - 1900;
  tm.tm_mon = d->month - 1;
  tm.tm_mday = d->day;
  tm.tm_isdst = -1;
  clock_offset_s_ = std::mktime(&tm) - wallClock();
}

void Platform::setTime(std::string_view text) {
  auto t = parseTimeText(text);
  if (!t) {
    throw RunError{kIllegalFunctionCall};
  }
  std::tm tm = brokenDown(shownTime());
  tm.tm_hour = t->hour;
  tm.tm_min = t->minute;
  tm.tm_sec = t->second;
  tm.tm_isdst = -1;
  clock_offset_s_ = std::mktime(&tm) - wallClock();
}

// --- Printer ---------------------------------------------------------------------------

std::string Platform::screenCopyBytes() const {
  std::string bytes;
  for (int r = 1; r <= kRows; ++r) {
    bytes += screen_.rowBytes(r) + "\r\n";
  }
  return bytes;
}

void Platform::printScreen() {
  print(screenCopyBytes());
}

}  // namespace tx
