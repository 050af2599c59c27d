#pragma once
// The commands a host link has sent lately, for tests, the runner and the state dump. Commands are
// numbered from the session's first (index 0), so a number taken earlier (`size()` as a mark) still
// names the same command later; only the newest `kKept` are held, so a long session does not grow
// without end. Reading a command no longer held throws std::out_of_range; loops start at
// `firstKept()`.
#include <cstddef>
#include <deque>
#include <stdexcept>
#include <string>

namespace engine {

struct HostCommand {
  std::string command;
  std::string parameter;
};

class SentCommands {
 public:
  static constexpr std::size_t kKept = 4096;

  void Add(HostCommand command) {
    kept_.push_back(std::move(command));
    if (kept_.size() > kKept) {
      kept_.pop_front();
      ++dropped_;
    }
  }

  // Every command sent this session, held or not.
  std::size_t size() const { return dropped_ + kept_.size(); }
  bool empty() const { return size() == 0; }
  // The number of the oldest command still held.
  std::size_t firstKept() const { return dropped_; }

  const HostCommand& operator[](std::size_t index) const {
    if (index < dropped_ || index >= size()) {
      throw std::out_of_range("host command " + std::to_string(index) + " is not held (held: " +
                              std::to_string(dropped_) + " to " + std::to_string(size()) + ")");
    }
    return kept_[index - dropped_];
  }
  const HostCommand& back() const { return (*this)[size() - 1]; }

  // The held commands, oldest first.
  auto begin() const { return kept_.begin(); }
  auto end() const { return kept_.end(); }

 private:
  std::deque<HostCommand> kept_;
  std::size_t dropped_ = 0;
};

}  // namespace engine
