/*
 * Turns each request for the host into a command name and one parameter string, and sends the pair
 * through a single exit, ClientCell. The Control overloads fill in defaults and pick a route; the
 * route logs the command, stores the callback in the ClientIdeMessage receiver when an answer is
 * expected, and then sends. Video, text and path answers have one slot each, so a new request
 * replaces the callback before it, while picture and channel callbacks queue in order. With no
 * receiver in the scene the callback is lost but the command still goes out.
 */
#include "host/client_ide_system.h"

#include <charconv>
#include <deque>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/host_link.h"
#include "host/client_ide_message.h"

namespace deckhand {
namespace {

// The index is the command code, so the order must not change: 3 gives OpenMusic. A command added
// at the end also needs the upper bound 8 raised in both AudioCommandName and IS_AUDIO_CLIENT.
const char* const kAudioCommands[] = {"", "PlayMusic", "PlaySound", "OpenMusic", "OpenSound",
                                      "StopMusic", "StopSound", "PauseMusic", "PauseSound"};

std::string CellLine(const char* colour, const std::string& name, const std::string& parameter) {
  return std::string("<color=") + colour + "> ============== Cell: " + name + " , parame: " + parameter +
         " ============ </color>";
}

// The answer to a command sent while no receiver exists has nowhere to go.
ClientIdeMessage* Receiver(const std::string& name) {
  // Null is a normal result here: callers test for it, skip storing the callback and go on to
  // send.
  ClientIdeMessage* r = ClientIdeMessage::Instance();
  if (!r) engine::Log::Warning("no host receiver in the scene: the answer to " + name + " is dropped");
  return r;
}

// The shortest text that reads back as the same float ("0", "1.5", "1234567"); six significant
// digits would round long values.
std::string DefaultNumber(float v) {
  // to_chars ignores the locale, so the decimal sign is always a point, and it picks the shorter
  // of plain and exponent form: 100000 becomes "1e+05". The 32 bytes are enough for a float
  // written this way.
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

void ClientIdeSystem::Control(const std::string& name) { IS_HOST_CLIENT(name, "", nullptr); }
void ClientIdeSystem::Control(const std::string& name, const std::string& parameter) {
  IS_HOST_CLIENT(name, parameter, nullptr);
}
// The prefix makes a separate command name: "ADShowVideo" with `test` set goes out as
// "TestADShowVideo". A string literal converts to bool in preference to std::string, so the const
// char* overload in the header must stay for literals to arrive as text.
void ClientIdeSystem::Control(const std::string& name, bool test) {
  IS_HOST_CLIENT(test ? "Test" + name : name, "", nullptr);
}
void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, bool test) {
  IS_HOST_CLIENT(test ? "Test" + name : name, parameter, nullptr);
}
void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, VideoCallback callback) {
  IS_HOST_CLIENT(name, parameter, std::move(callback));
}
void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, bool test,
                              VideoCallback callback) {
  IS_HOST_CLIENT(test ? "Test" + name : name, parameter, std::move(callback));
}
void ClientIdeSystem::Control(const std::string& name, int index) {
  IS_HOST_CLIENT(name, std::to_string(index), nullptr);
}
void ClientIdeSystem::Control(const std::string& name, TextCallback callback) {
  Is_HOST_RPK_YSVAL(name, std::move(callback));
}
void ClientIdeSystem::Control(const std::string& name, PathsCallback callback) {
  IS_HOST_AB_PATH(name, "", std::move(callback));
}
void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, ImageCallback callback) {
  IS_HOST_CLIENT_IMG(name, parameter, std::move(callback));
}
void ClientIdeSystem::Control(const std::string& name, int parameter, ImageCallback callback) {
  IS_HOST_CLIENT_IMG(name, std::to_string(parameter), std::move(callback));
}
void ClientIdeSystem::Control(const std::string& name, ChannelCallback callback) {
  IS_HOST_CLIENT_CHANNEL(name, "", std::move(callback));
}
void ClientIdeSystem::Control(const std::string& name, const std::string& parameter, ChannelCallback callback) {
  IS_HOST_CLIENT_CHANNEL(name, parameter, std::move(callback));
}

// The shorter audio forms fill the missing fields with an empty string, true and zero times, so
// Control(3) sends OpenMusic with "_true_0_0".
void ClientIdeSystem::Control(int code) { IS_AUDIO_CLIENT(code, "", true, 0, 0); }
void ClientIdeSystem::Control(int code, bool res) { IS_AUDIO_CLIENT(code, "", res, 0, 0); }
void ClientIdeSystem::Control(int code, const std::string& res) { IS_AUDIO_CLIENT(code, res, true, 0, 0); }
void ClientIdeSystem::Control(int code, const std::string& res, bool loop) { IS_AUDIO_CLIENT(code, res, loop, 0, 0); }
void ClientIdeSystem::Control(int code, const std::string& res, bool /*loop*/, float openTime, float duration) {
  IS_AUDIO_CLIENT(code, res, true, openTime, duration);
}

std::string ClientIdeSystem::AudioCommandName(int code) {
  if (code < 0 || code > 8) return "";
  return kAudioCommands[code];
}

// Fields are joined without escaping: "bgm", true, 0 and 1.5 give "bgm_true_0_1.5". An underscore
// inside `str` stays as it is, so the last three fields have to be found by counting from the end.
std::string ClientIdeSystem::AudioParameter(const std::string& str, bool open, float openTime, float duration) {
  return str + "_" + (open ? "true" : "false") + "_" + DefaultNumber(openTime) + "_" + DefaultNumber(duration);
}

void ClientIdeSystem::IS_HOST_CLIENT(const std::string& name, const std::string& parameter, VideoCallback callback) {
  engine::Log::Info(CellLine("#005aff", name, parameter));
  // Only these two names keep a callback; one passed with another name is dropped here. An empty
  // callback leaves the stored one in place.
  if (callback && (name == "ADShowVideo" || name == "TestADShowVideo")) {
    if (ClientIdeMessage* r = Receiver(name)) r->Action = std::move(callback);
  }
  ClientCell(name, parameter);
}

void ClientIdeSystem::IS_HOST_AB_PATH(const std::string& name, const std::string& parameter, PathsCallback callback) {
  engine::Log::Info(CellLine("#fbff00", name, parameter));
  // Stored before the send, so that an answer arriving while ClientCell runs already finds it. An
  // empty callback is stored too and clears the slot.
  if (ClientIdeMessage* r = Receiver(name)) r->ActionAb = std::move(callback);
  ClientCell(name, parameter);
}

namespace {
template <typename Callback>
void AwaitAnswer(ClientIdeMessage& receiver, std::deque<Callback>& waiting, Callback callback, const char* what) {
  // The new callback joins the back before the count is checked: a 65th makes the size 65, the
  // front one is destroyed without being called, and 64 remain. Empty callbacks also take a place,
  // since answers are matched by order.
  waiting.push_back(std::move(callback));
  if (waiting.size() <= ClientIdeMessage::kMaxWaitingAnswers) return;
  waiting.pop_front();
  // The flag is one per receiver, not one per queue: once pictures have caused the warning,
  // channel requests over the limit add no second one.
  if (!receiver.answersGivenUp) {
    receiver.answersGivenUp = true;
    const std::string most = std::to_string(ClientIdeMessage::kMaxWaitingAnswers);
    engine::Log::Warning(std::string("the host has not answered more than ") + most + " " + what +
                         " requests: the oldest is given up, as is each one past " + most + " from here (said once)");
  }
}
}  // namespace

void ClientIdeSystem::IS_HOST_CLIENT_IMG(const std::string& name, const std::string& parameter,
                                         ImageCallback callback) {
  engine::Log::Info(CellLine("#fbff11", name, parameter));
  if (ClientIdeMessage* r = Receiver(name)) AwaitAnswer(*r, r->ActionIMG, std::move(callback), "picture");
  ClientCell(name, parameter);
}

void ClientIdeSystem::IS_HOST_CLIENT_CHANNEL(const std::string& name, const std::string& parameter,
                                             ChannelCallback callback) {
  engine::Log::Info(CellLine("#fbff00", name, parameter));
  if (ClientIdeMessage* r = Receiver(name)) AwaitAnswer(*r, r->ActionCh, std::move(callback), "channel");
  ClientCell(name, parameter);
}

void ClientIdeSystem::Is_HOST_RPK_YSVAL(const std::string& name, TextCallback callback) {
  // The log line carries a fixed label where other commands show their parameter; the command
  // itself is sent with an empty one.
  engine::Log::Info("<color=#fbff00> ============== Cell: " + name + " , parame: 隐私政策内容 ============ </color>");
  if (ClientIdeMessage* r = Receiver(name)) r->ActionString = std::move(callback);
  ClientCell(name, "");
}

void ClientIdeSystem::IS_AUDIO_CLIENT(int code, const std::string& str, bool open, float openTime, float duration) {
  // Checked before the name lookup, which returns an empty name for a code out of range; that name
  // would otherwise be sent.
  if (code < 0 || code > 8) {
    engine::Log::Warning("audio command code " + std::to_string(code) + " is not 0 to 8: nothing sent");
    return;
  }
  std::string name = AudioCommandName(code);
  std::string parameter = AudioParameter(str, open, openTime, duration);
  engine::Log::Info(CellLine("#005aff", name, parameter));
  ClientCell(name, parameter);
}

void ClientIdeSystem::ClientCell(const std::string& name, const std::string& parameter) {
  engine::Host::Link().Send(name, parameter);
}

}  // namespace deckhand
