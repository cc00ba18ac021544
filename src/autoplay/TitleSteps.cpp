// The launch, the title and its policy, the account's download and the way into home.
#include "autoplay/Steps.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/VideoPlayer.h"
#include "framework/SceneStacker.h"
#include "net/API.h"
#include "screens/home/MessageBoxMultipleLoginBonus.h"
#include "screens/home/MessageBoxSingleLoginBonus.h"
#include "screens/title/MessageBoxUserPolicy.h"
#include "ui/LocalizedText.h"
#include "ui/MessageBoxManager.h"
#include "web/WebViewSceneController.h"

namespace game::autoplay {
namespace {

// Returns the first active box of the policy's type, or null when there is none or when the
// manager does not exist yet. AcceptPolicy can therefore poll it from frames before the box is up.
MessageBoxUserPolicy* PolicyBox() {
    MessageBoxManager* manager = MessageBoxManager::Instance();
    for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i)
        if (auto* box = dynamic_cast<MessageBoxUserPolicy*>(manager->GetMessageBoxAtIndex(i))) return box;
    return nullptr;
}

// The title's movie, when it plays, ended with a tap as a player ends it.
void EndTitleMovie(AutoPlayer& player) {
    // Without a movie the tap must be skipped: the same point would then be a tap on the title
    // itself.
    if (!player.Engine().Get<engine::Video>().IsFullScreenMoviePlaying()) return;
    player.TapPoint({10, 10}, "the title's movie (ends it)");
    // Checked straight after the tap with no wait in between, so the movie has to be over by the
    // time TapPoint returns.
    player.Expect(!player.Engine().Get<engine::Video>().IsFullScreenMoviePlaying(), "the movie to end at the tap");
}

}  // namespace

void LaunchToTitle(AutoPlayer& player) {
    player.WaitFor([&] { return player.ScreensAre({"Title"}); }, "the title after the logo");
    // The title starts its movie on its first frames, when it plays one.
    player.Frames(2);
    EndTitleMovie(player);
}

void AcceptPolicy(AutoPlayer& player) {
    player.Tap(player.Driver().Find("Title/Background"), "the title");
    // The box is looked up again after the wait, because the condition only reports that it is
    // there and keeps no pointer.
    player.WaitFor([] { return PolicyBox() != nullptr; }, "the user policy box");
    MessageBoxUserPolicy* box = PolicyBox();
    player.Tap(box->checkToggle->gameObject(), "the policy's \"agree\" toggle");
    player.Press(LocalizedText::GetText("OK"), "accepts the policy");
    player.WaitFor([&] { return player.ScreensAre({"Title", "StageSelect"}); }, "the tutorial's stage select");
}

void CreateAccountAndDownload(AutoPlayer& player) {
    // The prefix includes the line break, so the wait ends only on a message that has its heading
    // on one line and the code below it.
    player.WaitFor([&] { return player.FrontBoxMessage().starts_with("お問い合わせコード\n"); },
                   "the new account's reference code");
    // The text after the first line break is the code: "heading\nAB12" is noted as "AB12". The
    // wait above has already matched that line break, so find has one to return.
    player.Note("account made; " + player.FrontBoxMessage().substr(player.FrontBoxMessage().find('\n') + 1));
    player.Press(LocalizedText::GetText("OK"), "closes the reference code");
    player.WaitFor([&] { return player.HasButton("開始"); }, "the download box");
    player.Press("開始", "starts the download of the master data and bundles");
    player.WaitFor([&] { return player.Screen() == "AssetDownload"; }, "the download screen");
    // The limit is far above the 6000 given to the login chain, because this single wait spans the
    // whole download.
    player.WaitFor([&] { return player.ScreensAre({"Home"}); }, "home after the download", 200000);
}

void HomeWithLoginBonus(AutoPlayer& player) {
    player.WaitFor([&] { return player.ScreensAre({"Home"}) && player.Screens(1) == std::vector<std::string>{"HomeBackground"}; },
                   "home with its room");
    // Both flags outlive the single polls of the wait below. A poll closes at most one page or box
    // and returns false, so the next one looks at the screen afresh.
    bool bonus = false, notices = false;
    // Each box and page of the day's chain is closed with the back key as it comes; the chain ends with
    // the notice list.
    player.WaitFor(
        [&] {
            if (AutoPlayer::WebDialogOpen()) {
                const std::string url = AutoPlayer::WebDialogURL();
                // An address containing "topics?p=3" counts as a topic page; any other page is
                // taken for the notice list and lets the chain end.
                const bool topic = url.find("topics?p=") != std::string::npos;
                if (!topic) notices = true;
                player.BackKey(topic ? "closes the topic page " + url : "closes the notice list " + url);
                return false;
            }
            MessageBoxManager* manager = MessageBoxManager::Instance();
            const int count = player.OpenBoxCount();
            // While a box is still moving nothing is pressed. The poll then falls through to the
            // last test, which fails because the count is not 0.
            if (count > 0 && player.Settled()) {
                // The box in front has the highest index: with three open, index 2.
                MessageBox* box = manager->GetMessageBoxAtIndex(count - 1);
                if (dynamic_cast<MessageBoxMultipleLoginBonus*>(box)) {
                    bonus = true;
                    player.BackKey("closes the login bonus calendar");
                } else if (auto* single = dynamic_cast<MessageBoxSingleLoginBonus*>(box)) {
                    bonus = true;
                    player.BackKey("closes the login bonus \"" + single->Message() + "\"");
                } else if (!player.FrontBoxButtons().empty()) {
                    player.Tap(player.FrontBoxButtons().front(), "the first button of the box");
                } else {
                    player.BackKey("closes the box");
                }
                return false;
            }
            // An empty screen is not enough, since there can be a gap between two pages of the
            // chain; the notice list must have been seen too.
            return notices && count == 0 && AutoPlayer::NetworkIdle() && player.Settled();
        },
        "the day's login chain to end with the notice list", 6000);
    player.Expect(bonus, "a login bonus on the first home of the day");
}

void EnterHomeFromTitle(AutoPlayer& player) {
    LaunchToTitle(player);
    player.Tap(player.Driver().Find("Title/Background"), "the title");
    // Home can be in front while requests still run, so the network has to be idle as well before
    // the step ends.
    player.WaitFor([&] { return player.ScreensAre({"Home"}) && AutoPlayer::NetworkIdle(); }, "home after the synchronisation");
}

void EnterHomeOffline(AutoPlayer& player) {
    // Set before the launch so that the title and the way home already run without a network. The
    // step does not set it back, so the steps after it start offline too.
    player.Engine().Get<engine::Device>().internetReachability = engine::NetworkReachability::NotReachable;
    player.Note("the device reports no network");
    LaunchToTitle(player);
    player.Tap(player.Driver().Find("Title/Background"), "the title");
    player.WaitFor([&] { return player.ScreensAre({"Home"}); }, "home without the network");
    // Thirty frames give a late box time to open; counting at once could pass before it appears.
    player.Frames(30);
    player.Expect(player.OpenBoxCount() == 0, "no box on the offline home");
}

}  // namespace game::autoplay
