/*
 * Asks the host for a rewarded video and acts on its answer: an alert when it was not watched,
 * otherwise the grant and then the optional success alert. While a grant runs, GrantingVideoReward
 * returns true to any code it calls.
 */
#include "ui/rewarded_video.h"

#include <utility>

#include "host/ad_show.h"
#include "host/client_ide.h"
#include "host/client_ide_system.h"

namespace deckhand {
namespace {
// A depth rather than a flag, so a grant nested in another does not end the outer one's state.
int grantDepth = 0;
// Counts a grant under way, also when it ends by an exception.
struct Granting {
  Granting() { ++grantDepth; }
  ~Granting() { --grantDepth; }
  Granting(const Granting&) = delete;
  Granting& operator=(const Granting&) = delete;
};
}  // namespace

bool GrantingVideoReward() { return grantDepth > 0; }

void ShowRewardedVideo(const RewardedVideo& video, std::function<void()> grant) {
  // The texts are copied into the callback because `video` may be a temporary that is gone before
  // the answer.
  ClientIdeSystem::Control(ClientIde::Video, video.reward, true,
                           VideoCallback([notWatched = video.notWatched, granted = video.granted,
                                          grant = std::move(grant)](bool watched) {
                             if (!watched) {
                               AdShow::AdAlert(notWatched.ch, notWatched.en);
                               return;
                             }
                             if (grant) {
                               Granting granting;
                               grant();
                             }
                             if (granted) AdShow::AdAlert(granted->ch, granted->en);
                           }));
}

}  // namespace deckhand
