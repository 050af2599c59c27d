/*
 * Runs the pipe protocol with two threads beside the one that calls Poll and Transmit. The reader
 * cuts input into lines, decodes them and fills incoming_; Poll swaps that queue out and passes
 * the messages on to the base class. Transmit encodes commands into outgoing_, which the writer
 * empties in order. One mutex guards both queues, their byte counts and the flags, and it is
 * released around blocking reads, polls and writes. The threads do not log: they leave notes,
 * which Poll writes to the log.
 */
#include "engine/platform/pipe_host_link.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
// Pipes take a write of up to this without blocking once poll() reports room.
constexpr std::size_t kWriteChunk = 4096;
// Bounds how long the writer can sit on a full pipe before it looks at stop_ again.
constexpr int kPollMillis = 100;
constexpr double kShutdownFlushSeconds = 1.0;

// "20,971,519".
std::string Thousands(std::size_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: for 1234567 that is before
    // index 1 and index 4, giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string Excerpt(std::string_view s) {
  if (s.size() <= 64) return std::string(s);
  return std::string(s.substr(0, 64)) + "...";
}

}  // namespace

// A space is escaped only in names, because the first raw space in a line is what ends the name.
std::string PipeHostLink::Escape(std::string_view text, bool isName) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\0': out += "\\0"; break;
      case ' ':
        if (isName) out += "\\s";
        else out += ' ';
        break;
      default: out += c;
    }
  }
  return out;
}

bool PipeHostLink::Unescape(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\\') {
      out += c;
      continue;
    }
    // A backslash as the last character has nothing to escape, so the text is refused.
    if (++i == text.size()) return false;
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '0': out += '\0'; break;
      case 's': out += ' '; break;
      default: return false;
    }
  }
  return true;
}

// The name "a b" with the text "x y" becomes "a\sb x y" and a line feed. Empty text adds no
// separator, and DecodeLine reads such a line back as an empty payload.
std::string PipeHostLink::EncodeLine(const std::string& name, const std::string& text) {
  std::string line = Escape(name, true);
  if (!text.empty()) {
    line += ' ';
    line += Escape(text, false);
  }
  line += '\n';
  return line;
}

bool PipeHostLink::DecodeLine(std::string_view line, HostMessage& out, std::string& error) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::size_t space = line.find(' ');
  // Without a space, find returns npos and substr takes the whole line as the name. Only the first
  // space separates; later ones belong to the text.
  std::string_view name = line.substr(0, space);
  std::string_view text = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  if (name.empty()) {
    error = "a line without a method name";
    return false;
  }
  // A failed Unescape can leave `out` partly filled, so callers must not use it after a false
  // result.
  if (!Unescape(name, out.method) || !Unescape(text, out.payload)) {
    error = "a bad escape (only \\\\ \\n \\r \\t \\0 \\s are known) in the line starting '" + Excerpt(line) + "'";
    return false;
  }
  return true;
}

PipeHostLink::PipeHostLink(int inFd, int outFd, bool ownsOut) : in_(inFd), out_(outFd), ownsOut_(ownsOut) {
  if (pipe2(wake_, O_CLOEXEC) != 0) {
    wake_[0] = wake_[1] = -1;
    Log::Error(std::string("host pipe: no wake-up pipe (") + std::strerror(errno) + "); the reader stops only at end of input");
  }
  // The threads start last, once wake_ has its final values, because ReadLoop reads it without the
  // lock.
  reader_ = std::thread([this] { ReadLoop(); });
  writer_ = std::thread([this] { WriteLoop(); });
}

std::unique_ptr<PipeHostLink> PipeHostLink::ForStandardStreams() {
  // Text still in stdio's buffer must go out before the descriptor changes, or it would end up on
  // standard error.
  std::fflush(stdout);
  // The 3 is the lowest number the copy may get, which keeps it clear of the three standard
  // descriptors.
  int out = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  if (out < 0) {
    Log::Error(std::string("host pipe: standard output cannot be kept for the protocol: ") + std::strerror(errno));
    return std::make_unique<PipeHostLink>(STDIN_FILENO, STDOUT_FILENO, false);
  }
  // Stray prints must not turn into commands.
  dup2(STDERR_FILENO, STDOUT_FILENO);
  return std::make_unique<PipeHostLink>(STDIN_FILENO, out, true);
}

PipeHostLink::~PipeHostLink() {
  // Flushing comes before stop_ is set: until then the writer keeps retrying a slow host, while
  // afterwards it gives up at the first poll that finds no room.
  Flush(kShutdownFlushSeconds);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  outReady_.notify_all();
  if (wake_[1] >= 0) {
    char b = 1;
    [[maybe_unused]] ssize_t n = write(wake_[1], &b, 1);
  }
  if (reader_.joinable()) {
    // Without a wake-up pipe the reader only ends at end of input; do not wait for that.
    if (wake_[1] >= 0) reader_.join();
    else reader_.detach();
  }
  // The writer must have ended before out_ is closed, since it polls and writes that descriptor
  // without the lock.
  if (writer_.joinable()) writer_.join();
  if (wake_[0] >= 0) close(wake_[0]);
  if (wake_[1] >= 0) close(wake_[1]);
  if (ownsOut_) close(out_);
}

void PipeHostLink::Note(std::string text) { notes_.push_back(std::move(text)); }

void PipeHostLink::Transmit(const HostCommand& command) {
  std::string line = EncodeLine(command.command, command.parameter);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // After a write failure the writer thread has ended, so anything queued now would stay there
    // for good.
    if (writeFailed_ || stop_) return;
    // outgoingBytes_ still includes the line being written, because WriteLoop subtracts it only
    // after the write.
    if (outgoingBytes_ + line.size() > kMaxPendingOutBytes) {
      if (!overflowNoted_) {
        overflowNoted_ = true;
        Note("host pipe: the host is not reading; commands are dropped until it catches up");
      }
      return;
    }
    // An accepted command arms the note again, so each new spell of overflow is reported once.
    overflowNoted_ = false;
    outgoingBytes_ += line.size();
    outgoing_.push_back(std::move(line));
  }
  outReady_.notify_one();
}

void PipeHostLink::Flush(double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  // An empty queue is not enough: WriteLoop removes a line before writing it, and writing_ covers
  // that gap.
  outDrained_.wait_for(lock, std::chrono::duration<double>(seconds),
                       [this] { return writeFailed_ || (outgoing_.empty() && !writing_); });
}

void PipeHostLink::EndRefusals() {
  // Poll may have reported part of the run already and set the count back to 0, so this tells only
  // what came since.
  if (refusing_ && moreRefused_ > 0) {
    Note("host pipe: ... and " + Thousands(moreRefused_) + (moreRefused_ == 1 ? " more line" : " more lines") +
         " refused");
  }
  refusing_ = false;
  moreRefused_ = 0;
}

void PipeHostLink::EndDrops() {
  if (dropping_) {
    Note("host pipe: " + Thousands(dropped_) + (dropped_ == 1 ? " message" : " messages") +
         " dropped while the incoming queue was full");
  }
  dropping_ = false;
  dropped_ = 0;
}

void PipeHostLink::Poll() {
  std::deque<HostMessage> messages;
  std::deque<std::string> notes;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A run of refusals ends after a second without one (good lines between refused ones do not
    // end it: random bytes are both), and says its count every 10 s while it goes on.
    const auto now = std::chrono::steady_clock::now();
    if (refusing_ && now - lastRefusal_ >= kRefusalQuiet) {
      EndRefusals();
    } else if (refusing_ && moreRefused_ > 0 && now - countedFrom_ >= kRefusalCountEvery) {
      Note("host pipe: ... and " + Thousands(moreRefused_) + (moreRefused_ == 1 ? " more line" : " more lines") +
           " refused so far");
      moreRefused_ = 0;
      countedFrom_ = now;
    }
    // A run of drops ends with a frame in which it did not go on.
    if (!droppedSincePoll_) EndDrops();
    droppedSincePoll_ = false;
    // Swapping keeps the lock short and makes room for the reader at once; the byte count must
    // return to 0 together with the queue it measures.
    messages.swap(incoming_);
    incomingBytes_ = 0;
    notes.swap(notes_);
  }
  // Logging and queueing happen after the lock is released, so they do not hold up the two
  // threads.
  for (auto& n : notes) Log::Warning(n);
  for (auto& m : messages) Enqueue(std::move(m));
}

void PipeHostLink::TakeLine(std::string_view line) {
  HostMessage message;
  std::string error;
  // Decoding a long line takes time, so it is done before the lock is taken.
  bool ok = DecodeLine(line, message, error);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!ok) {
    lastRefusal_ = std::chrono::steady_clock::now();
    if (refusing_) {
      ++moreRefused_;
    } else {
      refusing_ = true;
      // The counting interval starts with the first refusal, which is logged in full and not
      // included in moreRefused_.
      countedFrom_ = lastRefusal_;
      Note("host pipe: line refused: " + error);
    }
    return;
  }
  const std::size_t size = message.method.size() + message.payload.size();
  // Sizes are those of the unescaped name and text. With 4096 messages waiting, the next is
  // dropped however small it is.
  if (incoming_.size() >= kMaxIncomingMessages || incomingBytes_ + size > kMaxIncomingBytes) {
    droppedSincePoll_ = true;
    if (!dropping_) {
      dropping_ = true;
      Note("host pipe: " + Thousands(incoming_.size()) + " messages (" + std::to_string(incomingBytes_ >> 20) +
           " MB) wait for the game, the most it keeps; further messages are dropped until it catches up");
    }
    ++dropped_;
    return;
  }
  incomingBytes_ += size;
  incoming_.push_back(std::move(message));
}

void PipeHostLink::ReadLoop() {
  std::string chunk(kReadChunk, '\0');
  for (;;) {
    pollfd fds[2] = {{in_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    // A count of 1 leaves the second entry out when there is no wake-up pipe.
    int ready = poll(fds, wake_[0] >= 0 ? 2 : 1, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      Note(std::string("host pipe: waiting for input failed: ") + std::strerror(errno));
      return;
    }
    // The wake-up is checked before the input, so a host that keeps sending cannot delay the
    // shutdown.
    if (wake_[0] >= 0 && (fds[1].revents & POLLIN)) return;
    if (fds[0].revents & POLLNVAL) {
      std::lock_guard<std::mutex> lock(mutex_);
      Note("host pipe: the input is not open; no more messages");
      return;
    }
    // A hang-up still leads to read(), which returns what is left in the pipe before it reports
    // the end with 0.
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    ssize_t n = read(in_, chunk.data(), chunk.size());
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      std::lock_guard<std::mutex> lock(mutex_);
      Note(std::string("host pipe: reading failed: ") + std::strerror(errno) + "; no more messages");
      return;
    }
    if (n == 0) {
      // A last line without its line end still counts.
      if (!partial_.empty() && !discarding_) TakeLine(partial_);
      std::lock_guard<std::mutex> lock(mutex_);
      EndRefusals();
      EndDrops();
      if (discarding_) {
        Note("host pipe: a line of " + std::to_string(discarded_) + " bytes refused (over " +
             std::to_string(kMaxLineBytes >> 20) + " MB)");
      }
      Note("host pipe: the host closed its output (end of input); no more messages");
      return;
    }
    std::string_view data(chunk.data(), static_cast<std::size_t>(n));
    while (!data.empty()) {
      std::size_t end = data.find('\n');
      std::string_view piece = data.substr(0, end);
      if (discarding_) {
        // The rest of an oversized line is counted but not stored, up to its line feed.
        discarded_ += piece.size();
      } else if (partial_.size() + piece.size() > kMaxLineBytes) {
        discarding_ = true;
        discarded_ = partial_.size() + piece.size();
        partial_.clear();
        partial_.shrink_to_fit();
      } else {
        partial_.append(piece);
      }
      // An unfinished piece waits in partial_ for the next read: "ab" followed by "c\nd" yields
      // the line "abc" and leaves "d".
      if (end == std::string_view::npos) break;
      if (discarding_) {
        std::lock_guard<std::mutex> lock(mutex_);
        Note("host pipe: a line of " + std::to_string(discarded_) + " bytes refused (over " +
             std::to_string(kMaxLineBytes >> 20) + " MB)");
        discarding_ = false;
        discarded_ = 0;
      } else {
        TakeLine(partial_);
        partial_.clear();
      }
      data.remove_prefix(end + 1);
    }
  }
}

void PipeHostLink::WriteLoop() {
  // A host that closed its input makes write() fail with EPIPE; the signal must not end the game.
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);

  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    outReady_.wait(lock, [this] { return stop_ || !outgoing_.empty(); });
    // Reached only with stop_ set. Lines still queued at that point are tried first, so stopping
    // does not discard them by itself.
    if (outgoing_.empty()) return;  // stopping, nothing left
    std::string line = std::move(outgoing_.front());
    outgoing_.pop_front();
    // Set under the same lock as the removal, so Flush cannot see an empty queue while this line
    // is unwritten.
    writing_ = true;
    lock.unlock();

    std::size_t at = 0;
    bool failed = false;
    std::string why;
    while (at < line.size()) {
      pollfd fd{out_, POLLOUT, 0};
      int ready = poll(&fd, 1, kPollMillis);
      if (ready < 0 && errno != EINTR) {
        failed = true;
        why = std::strerror(errno);
        break;
      }
      // Covers both a timeout and an interrupted poll; neither wrote anything, so the loop tries
      // again unless the link is stopping.
      if (ready <= 0) {
        std::lock_guard<std::mutex> g(mutex_);
        if (stop_) {  // the host stopped reading and the game is ending: give up
          failed = true;
          why = "the host does not read";
          break;
        }
        continue;
      }
      ssize_t n = write(out_, line.data() + at, std::min(kWriteChunk, line.size() - at));
      if (n < 0) {
        if (errno == EINTR || errno == EAGAIN) continue;
        failed = true;
        why = std::strerror(errno);
        break;
      }
      // A write may take fewer bytes than offered; the next round continues from here, so the line
      // goes out whole and in order.
      at += static_cast<std::size_t>(n);
    }

    lock.lock();
    writing_ = false;
    outgoingBytes_ -= line.size();
    if (failed) {
      writeFailed_ = true;
      Note("host pipe: commands can no longer be written (" + why + "); further commands are dropped");
      // Nothing will send these lines any more. Clearing them also makes the notification below
      // happen, which releases a waiting Flush.
      outgoing_.clear();
      outgoingBytes_ = 0;
    }
    if (outgoing_.empty()) outDrained_.notify_all();
    if (failed) return;
  }
}

}  // namespace engine
