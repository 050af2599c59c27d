// The host pipe's line format, two ways:
//  - round trip: the input's first NUL splits it into a method name and a text; encoded as the
//    game sends it, the line must decode to the same two (for any name that is not empty);
//  - the real reader: the whole input is written into a pipe read by a PipeHostLink; once it ends,
//    the link must have delivered exactly the lines that decode, in order, and nothing else.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/host_link.h"
#include "engine/platform/pipe_host_link.h"

namespace {

using engine::HostMessage;
using engine::PipeHostLink;

[[noreturn]] void Fault(const std::string& what) {
  std::fprintf(stderr, "pipe line fuzz: %s\n", what.c_str());
  std::abort();
}

void RoundTrip(std::string_view input) {
  std::size_t cut = input.find('\0');
  std::string name(input.substr(0, cut));
  std::string text = cut == std::string_view::npos ? std::string() : std::string(input.substr(cut + 1));
  if (name.empty()) return;
  std::string line = PipeHostLink::EncodeLine(name, text);
  if (line.empty() || line.back() != '\n' || line.find('\n') != line.size() - 1) Fault("an encoded line is not one line");
  HostMessage decoded;
  std::string error;
  if (!PipeHostLink::DecodeLine(std::string_view(line).substr(0, line.size() - 1), decoded, error)) {
    Fault("an encoded line does not decode: " + error);
  }
  if (decoded.method != name || decoded.payload != text) Fault("an encoded line decodes to something else");
}

// What the reader must deliver: each line (and a last one without its line end) that decodes.
// Inputs are far below the reader's line and queue caps, so nothing is dropped for size.
std::vector<HostMessage> Expected(std::string_view input) {
  std::vector<HostMessage> out;
  while (!input.empty()) {
    std::size_t end = input.find('\n');
    HostMessage m;
    std::string error;
    if (PipeHostLink::DecodeLine(input.substr(0, end), m, error)) out.push_back(std::move(m));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  return out;
}

// The reader's own line at the end of input; a refused line may quote any text, this one too, so
// only a whole line counts.
bool SawTheEnd(const engine::LogCapture& log) {
  for (const engine::LogLine& line : log.Lines()) {
    if (line.text == "host pipe: the host closed its output (end of input); no more messages") return true;
  }
  return false;
}

void ThroughTheReader(std::string_view input) {
  if (input.size() > PipeHostLink::kMaxIncomingMessages) input = input.substr(0, PipeHostLink::kMaxIncomingMessages);
  int toGame[2];
  if (pipe2(toGame, O_CLOEXEC) != 0) Fault("no pipe");
  int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
  std::vector<HostMessage> got;
  {
    engine::LogCapture log;
    PipeHostLink link(toGame[0], sink, true);
    link.receiver = [&got](const HostMessage& m) { got.push_back(m); };
    std::thread writer([&] {
      std::size_t at = 0;
      while (at < input.size()) {
        ssize_t n = write(toGame[1], input.data() + at, input.size() - at);
        if (n <= 0) Fault("writing into the pipe failed");
        at += static_cast<std::size_t>(n);
      }
      close(toGame[1]);
    });
    writer.join();
    // The reader notes the end of input; until then keep taking what it has.
    for (int i = 0; i < 20000 && !SawTheEnd(log); ++i) {
      link.Poll();
      link.DeliverQueued();
      if (!SawTheEnd(log)) usleep(100);
    }
    if (!SawTheEnd(log)) Fault("the reader never saw the end of input");
    link.Poll();
    link.DeliverQueued();
  }
  close(toGame[0]);

  std::vector<HostMessage> want = Expected(input);
  if (got.size() != want.size()) {
    Fault("the reader delivered " + std::to_string(got.size()) + " messages for " + std::to_string(want.size()) +
          " decodable lines");
  }
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (got[i].method != want[i].method || got[i].payload != want[i].payload) {
      Fault("message " + std::to_string(i) + " differs from its line");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetConsoleEnabled(false), true);
  (void)quiet;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  RoundTrip(input);
  ThroughTheReader(input);
  return 0;
}
