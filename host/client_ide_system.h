#pragma once
// The sender: every module that wants something from the host calls one of these. Commands with
// an answer store their callback in the receiver before the command goes out.
#include <string>

#include "host/host_callbacks.h"

namespace deckhand {

class ClientIdeSystem {
 public:
  static void Control(const std::string& name);
  static void Control(const std::string& name, const std::string& parameter);
  static void Control(const std::string& name, const char* parameter) { Control(name, std::string(parameter)); }
  static void Control(const std::string& name, bool test);
  static void Control(const std::string& name, const std::string& parameter, bool test);
  static void Control(const std::string& name, const std::string& parameter, VideoCallback callback);
  static void Control(const std::string& name, const std::string& parameter, bool test, VideoCallback callback);
  static void Control(const std::string& name, int index);
  static void Control(const std::string& name, TextCallback callback);
  static void Control(const std::string& name, PathsCallback callback);
  static void Control(const std::string& name, const std::string& parameter, ImageCallback callback);
  static void Control(const std::string& name, int parameter, ImageCallback callback);
  static void Control(const std::string& name, ChannelCallback callback);
  static void Control(const std::string& name, const std::string& parameter, ChannelCallback callback);

  // Audio commands (the game itself sends none; kept for hosts that play audio).
  static void Control(int code);
  static void Control(int code, bool res);
  static void Control(int code, const std::string& res);
  static void Control(int code, const std::string& res, bool loop);
  static void Control(int code, const std::string& res, bool loop, float openTime, float duration);

  // The name of audio command `code`; "" outside 1..8.
  static std::string AudioCommandName(int code);
  static std::string AudioParameter(const std::string& str, bool open, float openTime, float duration);

 private:
  static void IS_HOST_CLIENT(const std::string& name, const std::string& parameter, VideoCallback callback);
  static void IS_HOST_AB_PATH(const std::string& name, const std::string& parameter, PathsCallback callback);
  static void IS_HOST_CLIENT_IMG(const std::string& name, const std::string& parameter, ImageCallback callback);
  static void IS_HOST_CLIENT_CHANNEL(const std::string& name, const std::string& parameter, ChannelCallback callback);
  static void Is_HOST_RPK_YSVAL(const std::string& name, TextCallback callback);
  static void IS_AUDIO_CLIENT(int code, const std::string& str, bool open, float openTime, float duration);
  static void ClientCell(const std::string& name, const std::string& parameter);
};

}  // namespace deckhand
