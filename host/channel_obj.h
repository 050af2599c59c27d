/*
 * Holds the channel record as plain data with defaults, together with the name tables of its two
 * enums. The channel reader fills the record and searches the EnumNames tables, and the components
 * read its flags to decide what they show.
 */
#pragma once
// The channel configuration the host sends: which store the game came through and which
// buttons, icons and insets the interface shows.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/setting_codecs.h"

namespace deckhand {

// The values count up from Null = 0, so vivo is 1 and oppo is 7. The reader accepts these numbers
// as text, so a member inserted in the middle changes what a numeric message means.
enum class Channel : std::int32_t {
  Null = 0, vivo, huawei, huawei_o, huawei_blank, test, xiaomi, oppo, honor, honor_o, douyin, douyin_rpk,
  vivo_rpk, vivo_o_rpk, oppo_rpk, oppo_o_rpk, xiaomi_rpk, xiaomi_o_rpk, huawei_rpk, huawei_o_rpk, honor_rpk,
  honor_o_rpk, google, g233, wx, ohmo, other
};

// Null is the last member here, 7, and 0 is Android. A zeroed Platform would therefore read as
// Android, so ChannelObj sets Null explicitly.
enum class Platform : std::int32_t { Android = 0, Ios, WebGL, Ohmo, Rpk, Ohter, Pc, Null };

struct ChannelObj {
  Channel initChannel = Channel::Null;
  std::string mail;
  bool moreGames = false;
  bool ysclBtn = false;
  bool showMail = false;
  bool showAdIcon = false;
  bool showLogout = false;
  bool showExit = false;
  bool showSideCard = false;
  Platform platform = Platform::Null;
  // One flag for each item of the "entrance" text, in the same order.
  std::vector<bool> entranceArr;
  std::string SCIauthor;
  std::string SCInumber;
  std::int32_t AGE = 0;
  std::int32_t safeSize = 0;

  bool IsOppoFamily() const {
    return initChannel == Channel::oppo || initChannel == Channel::oppo_rpk || initChannel == Channel::oppo_o_rpk;
  }
};

}  // namespace deckhand

// The reader searches this table for names and for numbers, so a member left out of it can be read
// by neither.
template <>
struct engine::EnumNames<deckhand::Channel> {
  using C = deckhand::Channel;
  static constexpr std::pair<C, const char*> values[] = {
      {C::Null, "Null"}, {C::vivo, "vivo"}, {C::huawei, "huawei"}, {C::huawei_o, "huawei_o"},
      {C::huawei_blank, "huawei_blank"}, {C::test, "test"}, {C::xiaomi, "xiaomi"}, {C::oppo, "oppo"},
      {C::honor, "honor"}, {C::honor_o, "honor_o"}, {C::douyin, "douyin"}, {C::douyin_rpk, "douyin_rpk"},
      {C::vivo_rpk, "vivo_rpk"}, {C::vivo_o_rpk, "vivo_o_rpk"}, {C::oppo_rpk, "oppo_rpk"},
      {C::oppo_o_rpk, "oppo_o_rpk"}, {C::xiaomi_rpk, "xiaomi_rpk"}, {C::xiaomi_o_rpk, "xiaomi_o_rpk"},
      {C::huawei_rpk, "huawei_rpk"}, {C::huawei_o_rpk, "huawei_o_rpk"}, {C::honor_rpk, "honor_rpk"},
      {C::honor_o_rpk, "honor_o_rpk"}, {C::google, "google"}, {C::g233, "g233"}, {C::wx, "wx"},
      {C::ohmo, "ohmo"}, {C::other, "other"}};
};

template <>
struct engine::EnumNames<deckhand::Platform> {
  using P = deckhand::Platform;
  // The names are compared case-sensitively with the message text, so each spelling is part of the
  // format, "Ohter" included.
  static constexpr std::pair<P, const char*> values[] = {{P::Android, "Android"}, {P::Ios, "Ios"},
                                                         {P::WebGL, "WebGL"},     {P::Ohmo, "Ohmo"},
                                                         {P::Rpk, "Rpk"},         {P::Ohter, "Ohter"},
                                                         {P::Pc, "Pc"},           {P::Null, "Null"}};
};
