/*
 * Gathers the fixed texts and numbers used on the host link. Senders pass a name to
 * ClientIdeSystem::Control as the command, some with a text or a callback beside it. Changing a
 * text here changes what is sent, whatever the constant is called.
 */
#pragma once
// Command names and codes of the host link.
namespace deckhand::ClientIde {

inline constexpr const char* Img = "CustomizeImg";
inline constexpr const char* Interstitial = "ADInterstitial";
inline constexpr const char* Video = "ADShowVideo";
inline constexpr const char* NativeNt = "ADShowNativeNt";
inline constexpr const char* Native = "ADShowNative";
// The text, not the constant's name, is what is sent, so its spelling has to stay as it is.
inline constexpr const char* iconNative = "showIconNavtive";
inline constexpr const char* HideNative = "ADHideNative";
inline constexpr const char* Quit = "ADShowQuit";
inline constexpr const char* MoreExciting = "ADShowMoreExciting";
inline constexpr const char* Yscl = "YinSiZhengCe";
inline constexpr const char* YsclVal = "YinSiZhengCeVal";
inline constexpr const char* Alert = "ADShowAlert";
inline constexpr const char* Toast = "ADShowTost";
inline constexpr const char* TestNative = "TestADShowNative";
inline constexpr const char* TestInterstitial = "TestADInterstitial";
inline constexpr const char* TestVideo = "TestADShowVideo";
// ClientIdeMessage::Awake sends the same text as a literal, so the two must change together.
inline constexpr const char* Ready = "onReady";
// Sent with a ChannelCallback by AdShowView and by the channel toggles.
inline constexpr const char* ChannelInfo = "onChannelInfo";
inline constexpr const char* Logout = "onLogout";
inline constexpr const char* ABPath = "onAbPath";
inline constexpr const char* ReqOperate = "onReqOperate";
inline constexpr const char* onSideBar = "onShowSideCardView";
inline constexpr const char* onInit = "onInit";
inline constexpr const char* EnterGame = "onEnterGame";
inline constexpr const char* vibShort = "onVibrateShort";
inline constexpr const char* vibLong = "onVibrateLong";

// Audio command codes.
inline constexpr int PlayMusic = 1;
// Odd codes act on music and even codes on sound, in pairs: 1 and 2 play, 7 and 8 pause.
inline constexpr int PlaySound = 2;
inline constexpr int SetMusic = 3;
inline constexpr int SetSound = 4;
inline constexpr int StopMusic = 5;
inline constexpr int StopSound = 6;
inline constexpr int PauseMusic = 7;
inline constexpr int PauseSound = 8;

}  // namespace deckhand::ClientIde

namespace deckhand::QOperate {
inline constexpr const char* LBR = "Lucky bag rain";
inline constexpr const char* RP = "Random props";
}  // namespace deckhand::QOperate
