// The title's other states and keys: the quit box behind the back key, the contact box and its mail, the
// privacy-policy page, and a transfer in progress.
#include "TitleTestSupport.h"
#include "screens/title/ContactUsTitleState.h"
#include "screens/title/MessageBoxContactUs.h"
#include "screens/title/MessageBoxUserPolicy.h"
#include "engine/WebView.h"
#include "net/Mailer.h"
#include "web/WebViewSceneController.h"

namespace title_tests {
namespace {

using game::DatabaseAccess;

// Searches the open boxes anew on each call and gives null when there is no manager or no such
// box. Tests can therefore use it both to find the box and to wait until it has gone.
game::MessageBoxContactUs* ContactBox() {
    auto* manager = game::MessageBoxManager::Instance();
    for (int i = 0; manager && i < manager->ActiveMessageBoxCount(); ++i)
        if (auto* box = dynamic_cast<game::MessageBoxContactUs*>(manager->GetMessageBoxAtIndex(i))) return box;
    return nullptr;
}

// A missing component counts as inactive. The check covers the parents as well, so an element
// inside a hidden group is inactive even if its own flag is set.
bool Active(engine::Component* component) { return component && component->gameObject()->activeInHierarchy(); }

class TitleStates : public TitleTest {};

TEST_F(TitleStates, TheOpeningMovieEndsByItselfAfterItsLengthAndPlaysAgainOnEveryAppearance) {
    StartRun("Title");
    ASSERT_TRUE(RunUntil([this] { return Title() && Title()->CurrentState() == States::Idle && run->Settled(); }));
    ASSERT_TRUE(Video().IsFullScreenMoviePlaying());
    int frames = 0;
    // The counter goes up with each check of the condition. Accepted are 151 to 181: a movie cut
    // short fails the first bound, one that runs on fails the second. The cancelled flag then
    // rules out that something stopped it.
    ASSERT_TRUE(RunUntil([&] {
        ++frames;
        return !Video().IsFullScreenMoviePlaying();
    }));
    // Six seconds from the call, some of which went by while the screen changed.
    EXPECT_GT(frames, 150);
    EXPECT_LE(frames, 181);
    EXPECT_FALSE(Video().FullScreenMovies().back().cancelled);
    ASSERT_EQ(Video().FullScreenMovies().size(), 1u);

    // Into the tutorial's stage select and back: the title appears again with its movie, in Idle.
    game::Prefs::Set(game::PrefsKeys::DidAcceptUserPolicy, true);
    // With the policy already accepted, the tap passes the policy box and goes on to the stage
    // select.
    TapBackground();
    ASSERT_TRUE(RunUntil(
        [this] { return Screens() == std::vector<std::string>{"Title", "StageSelect"} && run->Settled(); }));
    EXPECT_EQ(Title()->CurrentState(), States::Immigration);
    run->stacker->Pop(2);
    ASSERT_TRUE(RunUntil([this] { return Screens() == std::vector<std::string>{"Title"} && run->Settled(); }));
    // The title was left in Immigration, so finding Idle shows that appearing again resets the
    // state. The second entry in the movie list proves a new playback, not the first one
    // continued.
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
    EXPECT_EQ(Video().FullScreenMovies().size(), 2u);
    EXPECT_TRUE(Video().IsFullScreenMoviePlaying());
    EXPECT_FALSE(run->driver.input().multiTouchEnabled());
}

TEST_F(TitleStates, TheBackKeyShowsTheQuitBoxWhoseNoClosesItAndWhoseYesQuits) {
    StartOnTitle();
    run->driver.PressBackKey();
    ASSERT_TRUE(RunUntilBoxes({kQuitBox})) << ::testing::PrintToString(OpenBoxes());
    Press("いいえ");
    ASSERT_TRUE(RunUntilBoxes({}));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
    EXPECT_FALSE(Engine().Get<engine::Device>().QuitRequested());

    // Back in Idle after a visit to the contact box, the key still reaches the title.
    Press("お問い合わせ");
    ASSERT_NE(ContactBox(), nullptr);
    Press("×");
    ASSERT_TRUE(RunUntilBoxes({}));
    run->driver.PressBackKey();
    ASSERT_TRUE(RunUntilBoxes({kQuitBox}));
    // The device records the request without ending the process, which is why the test can still
    // read it afterwards.
    Press("はい");
    EXPECT_TRUE(Engine().Get<engine::Device>().QuitRequested());
}

// The same key has two meanings depending on whether a box is open, so it is pressed twice: the
// first press closes the policy box, and only the second, in Idle, brings up the quit box.
TEST_F(TitleStates, AnOpenBoxTakesTheBackKeyBeforeTheTitle) {
    StartOnTitle();
    TapBackground();
    ASSERT_EQ(Title()->CurrentState(), States::UserPolicy);
    run->driver.PressBackKey();
    // The cancelable policy box closes; the title returns to Idle and shows no quit box.
    ASSERT_TRUE(RunUntilBoxes({}));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
    run->driver.PressBackKey();
    EXPECT_TRUE(RunUntilBoxes({kQuitBox}));
}

TEST_F(TitleStates, TheContactBoxShowsTheCodeAndItsSendButtonOpensTheMail) {
    PrepareAccount();
    if (HasFatalFailure()) return;
    StartOnTitle();
    const std::string code = DatabaseAccess::SelectFrom<game::User>().ToList().front().reference_code;
    Press("お問い合わせ");
    game::MessageBoxContactUs* box = ContactBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Title()->CurrentState(), States::ContactUs);
    EXPECT_TRUE(Active(box->ReferenceCode()));
    EXPECT_TRUE(Active(box->ReferenseCodeTitle()));
    EXPECT_EQ(box->ReferenceCode()->text, code);
    EXPECT_EQ(box->ReferenseCodeTitle()->text, "あなたのお問い合わせコード");
    EXPECT_EQ(box->ReferenceCodeMemo()->text, "お問い合わせのコードは必ずメモして、大切に保管してください。");

    Press("メールを送る");
    // Looks the box up again instead of using the pointer from above, which must not be relied on
    // once the box closes.
    ASSERT_TRUE(RunUntil([] { return ContactBox() == nullptr; }));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
    const auto& urls = Engine().Get<engine::Device>().openedUrls;
    ASSERT_EQ(urls.size(), 1u);
    // The expected link comes from Mailer itself, so this alone would accept a wrong address. The
    // two checks after it pin down the recipient and the presence of the account's code in the
    // body.
    EXPECT_EQ(urls[0], game::Mailer::Link(""));
    EXPECT_TRUE(urls[0].starts_with("mailto:support@example.test?"));
    EXPECT_NE(game::Mailer::Body("").find(code), std::string::npos);
}

TEST_F(TitleStates, WithoutAnAccountTheContactBoxSaysTheCodeComesAfterTheFirstStage) {
    StartOnTitle();
    EXPECT_FALSE(Active(Title()->ReferenceCodeText()));
    Press("お問い合わせ");
    game::MessageBoxContactUs* box = ContactBox();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(Active(box->ReferenceCode()));
    EXPECT_FALSE(Active(box->ReferenseCodeTitle()));
    // Without a code the memo line stays visible and carries the explanation, while the code and
    // its heading are hidden.
    EXPECT_TRUE(Active(box->ReferenceCodeMemo()));
    EXPECT_EQ(box->ReferenceCodeMemo()->text,
              "最初のステージをクリアするとお問い合わせコードが発行されます。\nコードが発行されていなくてもお問い合わせはできます。");
    // The cancel button closes it without a mail.
    Press("×");
    ASSERT_TRUE(RunUntil([] { return ContactBox() == nullptr; }));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
    EXPECT_TRUE(Engine().Get<engine::Device>().openedUrls.empty());
    // Idle again: the background enters the game.
    TapBackground();
    EXPECT_EQ(Title()->CurrentState(), States::UserPolicy);
}

TEST_F(TitleStates, ThePrivacyPolicyOpensTheLocalPageAndLeavesTheStateAlone) {
    StartOnTitle();
    Press("プライバシーポリシー");
    auto* webView = run->stacker->FindSceneController<game::WebViewSceneController>();
    ASSERT_NE(webView, nullptr);
    ASSERT_TRUE(RunUntil([&] { return webView->IsMessageBoxShow(); }));
    // The page asked for is the one packaged with the application.
    const std::string page = "file:///android_asset/Policy/policy.html";
    // The request for the page may come later than the box, so this waits too. The search includes
    // inactive views and looks at the addresses asked for, not at whether the page was loaded.
    EXPECT_TRUE(RunUntil([&] {
        for (auto* view : webView->gameObject()->GetComponentsInChildren<engine::EmbeddedWebView>(true))
            for (const std::string& url : view->requestedUrls())
                if (url == page) return true;
        return false;
    }));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
}

TEST_F(TitleStates, OfflineTheTransferButtonShowsTheNotConnectedBoxAndStaysInIdle) {
    StartOnTitle([this] { SetOffline(run->engine); });
    Press("データ引き継ぎ");
    ASSERT_TRUE(RunUntilBoxes({kNotConnectedBox}));
    EXPECT_EQ(Title()->CurrentState(), States::Idle);
    // Closing the box and tapping the background shows that the refused transfer left the title
    // usable.
    Press("OK");
    ASSERT_TRUE(RunUntilBoxes({}));
    TapBackground();
    EXPECT_EQ(Title()->CurrentState(), States::UserPolicy);
}

// The account exists, and its code is shown, but the transfer mark overrides the usual way in: the
// tap ends in the Transfer state with a box that the back key cannot dismiss.
TEST_F(TitleStates, WithATransferInProgressTheRepairButtonIsHiddenAndATapDoesNotEnterTheGame) {
    PrepareAccount();
    if (HasFatalFailure()) return;
    StartOnTitle([] { game::Prefs::Set(game::PrefsKeys::IsTransferProcessing, true); });
    EXPECT_FALSE(Active(Title()->RepairDataButton()));
    EXPECT_TRUE(Active(Title()->ReferenceCodeText()));
    TapBackground();
    // The tap leads to the transfer's pending box, not into the game.
    Step(30);
    EXPECT_EQ(Title()->CurrentState(), States::Transfer);
    EXPECT_EQ(Screens(), std::vector<std::string>{"Title"});
    ASSERT_EQ(OpenBoxes().size(), 1u);
    EXPECT_EQ(OpenBoxes().back().title, "機種変更手続き中です");
    EXPECT_FALSE(OpenBoxes().back().cancelable);
}

TEST_F(TitleStates, TheTermsOfUseForTheHomeMenuShowOverTheOpenBoxWithoutTheToggleAndCloseWithOK) {
    StartOnTitle();
    Press("お問い合わせ");
    ASSERT_NE(ContactBox(), nullptr);
    game::MessageBoxUserPolicy::ShowTermsOfUse();
    auto* manager = game::MessageBoxManager::Instance();
    ASSERT_EQ(manager->ActiveMessageBoxCount(), 2);
    // Index 1 is the box opened later, above the contact box. The cast also confirms its type.
    auto* terms = dynamic_cast<game::MessageBoxUserPolicy*>(manager->GetMessageBoxAtIndex(1));
    ASSERT_NE(terms, nullptr);
    EXPECT_EQ(terms->Title(), "規約文");
    EXPECT_FALSE(Active(terms->checkToggle.Get()));
    // In this form there is no toggle to tick, so OK has to be usable from the start.
    EXPECT_TRUE(terms->okButton->interactable());
    Press("OK");
    // One box must remain, and it has to be the contact box: OK may close the terms but not what
    // lies beneath them.
    ASSERT_TRUE(RunUntil([&] { return manager->ActiveMessageBoxCount() == 1 && run->Settled(); }));
    EXPECT_NE(ContactBox(), nullptr);
    // Not the title's consent: nothing is stored.
    EXPECT_FALSE(game::Prefs::Get(game::PrefsKeys::DidAcceptUserPolicy));
    EXPECT_EQ(Title()->CurrentState(), States::ContactUs);
}

}  // namespace
}  // namespace title_tests
