// The menu's frame: the hidden trigger on real time, the columns, the fields, the status messages and
// the kept warnings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "DebugTestSupport.h"
#include "debug/DebugActionTitle.h"
#include "debug/DebugLogReceiver.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "net/APIRequestTrace.h"

namespace debugtest {
namespace {

using game::Debugging::DebugActionTitle;
using game::Debugging::LogType;

using DebugMenu = DebugRun;

// Compared as a whole with the first column, so the order counts too. The last cell is no section:
// pressing it closes the menu.
const std::vector<std::string> kSections = {"A:ユーザー情報", "B:API操作", "C:DB操作", "D:接続環境",
                                            "E:TimeScale操作", "F:DiagnosticsConsole起動", "G:Prefs操作", "終了"};

TEST_F(DebugMenu, FiveTapsWithinOneSecondOfRealTimeOpenItWhateverTheTimeScale) {
    // Four taps, then a wait past the window: the count starts again.
    TapTrigger(4);
    // A frame is 1/30 s, so 30 frames make one second and, with the time of the taps, pass the
    // window. The tap after it is the fifth in all but counts as the first of a new row.
    run->driver.Step(30);
    TapTrigger(1);
    EXPECT_FALSE(MenuOpen());
    // Lets the single tap expire as well, so that it does not count towards the next attempt.
    run->driver.Step(30);

    // With scaled time stopped the window still runs on real time, and five quick taps open it.
    Engine().SetTimeScale(0);
    TapTrigger(4);
    run->driver.Step(30);
    TapTrigger(1);
    EXPECT_FALSE(MenuOpen()) << "the window follows real time, not the stopped scaled time";
    // The lone tap before this must run out first, or the taps that follow would reach five too
    // early.
    run->driver.Step(30);
    TapTrigger();
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(Columns(), std::vector<std::string>{"デバッグメニュー"});
    EXPECT_EQ(Cells(0), kSections);
    // Its flash does not fade while scaled time stands still.
    run->driver.Step(30);
    // A full second of real frames has passed with the scale at 0, and the flash is still at full
    // strength.
    EXPECT_EQ(debugger->trigger->raycastTarget->color.a, 1.0f);
    Engine().SetTimeScale(1);
    // 16 frames are about 0.53 s of scaled time, within which the flash has to fade out
    // completely.
    run->driver.Step(16);
    EXPECT_EQ(debugger->trigger->raycastTarget->color.a, 0.0f);

    ASSERT_TRUE(run->Press("終了"));
    EXPECT_FALSE(MenuOpen());
}

// A template that asks for one tap, or none, opens the menu on every tap.
TEST_F(DebugMenu, ACountOfOneOrLessOpensItOnEveryTap) {
    for (int count : {1, 0, -3}) {
        SCOPED_TRACE(count);
        // The menu is still open from the round before, and a tap would then find it open already,
        // so it is closed first. The first round skips this.
        if (MenuOpen()) {
            ASSERT_TRUE(run->Press("終了"));
        }
        debugger->trigger->necessaryClickCount = count;
        TapTrigger(1);
        EXPECT_TRUE(MenuOpen());
        EXPECT_EQ(Columns(), std::vector<std::string>{"デバッグメニュー"});
        // The counter is back at 0 after opening, so no tap is carried over to the next time.
        EXPECT_EQ(debugger->trigger->currentClickCount, 0);
    }
}

TEST_F(DebugMenu, ChoosingACellReplacesTheColumnsToItsRight) {
    Open({"C:DB操作", DebugActionTitle::C12});
    EXPECT_EQ(Columns(), (std::vector<std::string>{"デバッグメニュー", "C:DB操作", "C12:経験値付与"}));
    // One cell for each of the edits C01 to C15.
    EXPECT_EQ(Cells(1).size(), 15u);

    // Another section closes the open form.
    Choose("G:Prefs操作");
    // Three columns become two: the form of C12 goes together with the section it belonged to.
    EXPECT_EQ(Columns(), (std::vector<std::string>{"デバッグメニュー", "G:Prefs操作"}));
    EXPECT_EQ(Cells(1), (std::vector<std::string>{DebugActionTitle::G01, DebugActionTitle::G02, DebugActionTitle::G03}));

    // The trigger while the menu is open rebuilds the first column alone.
    Choose(DebugActionTitle::G01);
    TapTrigger();
    EXPECT_EQ(Columns(), std::vector<std::string>{"デバッグメニュー"});
}

TEST_F(DebugMenu, FieldsReadAsThirtyTwoBitIntegersOrZero) {
    Open({"C:DB操作", DebugActionTitle::C12});
    // This pointer is kept through the loop, which is fine because typing into a field does not
    // replace the form.
    DebugActionPane* form = Form();
    ASSERT_NE(form, nullptr);
    struct Case {
        const char* typed;
        int value;
    };
    // Blanks around the number and a sign are accepted, but the rest of the text must be a whole
    // number, so "12a" and "1.5" give 0. One past the largest int gives 0 too and does not wrap to
    // a negative value.
    const Case cases[] = {{"42", 42}, {" -5 ", -5}, {"+7", 7}, {"12a", 0}, {"", 0}, {"2147483647", 2147483647},
                          {"2147483648", 0}, {"-2147483648", -2147483648}, {"1.5", 0}};
    for (const Case& c : cases) {
        Type("exp", c.typed);
        // Values are read by the field's number and typed by its title: 1 is the field titled exp.
        EXPECT_EQ(form->GetValue(1), c.value) << "\"" << c.typed << "\"";
    }
    EXPECT_EQ(form->GetValue(9), 0) << "an id without a field";
}

TEST_F(DebugMenu, ASuccessStaysThreeSecondsOfScaledTimeThenFadesAndAnErrorStays) {
    Open({"G:Prefs操作", DebugActionTitle::G01});
    DebugActionPane* form = Form();
    ASSERT_NE(form, nullptr);
    // Before the first run there is no message to see.
    EXPECT_EQ(form->NotificationAlpha(), 0.0f);
    EXPECT_EQ(Execute(), "処理成功");
    EXPECT_FALSE(StatusIsError());

    // 3 s of scaled time fully visible (frames of 1/30 s add up to 3 s at frame 91; the tap's frames
    // count too), then a fade of 0.5 s.
    run->driver.Step(87);
    EXPECT_EQ(form->NotificationAlpha(), 1.0f);
    // Two seconds of frames at scale 0 would end both the wait and the fade if the message ran on
    // real time.
    Engine().SetTimeScale(0);
    run->driver.Step(60);
    EXPECT_EQ(form->NotificationAlpha(), 1.0f) << "stopped scaled time holds the message";
    Engine().SetTimeScale(1);
    // The fade takes 15 frames from about frame 91. Ten more frames land inside it, and the ten
    // after those go past its end near frame 106.
    run->driver.Step(10);
    EXPECT_GT(form->NotificationAlpha(), 0.0f);
    EXPECT_LT(form->NotificationAlpha(), 1.0f);
    run->driver.Step(10);
    EXPECT_EQ(form->NotificationAlpha(), 0.0f);

    // Changing the section drops the old form, so its pointer is not used from here on and Form()
    // is asked again at the end.
    Choose("C:DB操作");
    Choose(DebugActionTitle::C14);
    Type("item_id", "-1");
    EXPECT_EQ(Execute(), "無効なitem_id");
    EXPECT_TRUE(StatusIsError());
    // 300 frames are 10 s, far beyond the 3.5 s after which a success has gone.
    run->driver.Step(300);
    EXPECT_EQ(Form()->NotificationAlpha(), 1.0f);
}

TEST_F(DebugMenu, TheUserPageShowsMaskedCredentialsHostsAndTheLastWarningsMasked) {
    auto& device = Engine().Get<engine::Device>();
    device.operatingSystem = "Linux 6";
    device.deviceName = "bench";
    device.deviceModel = "x86";
    // Holds a secret in two shapes, a header line and a JSON field, to see both masked in one
    // entry.
    engine::Log::Warning("upload refused\nAccess-Token: 0123456789abcdef\nform: {\"secret\": \"s3cr3t\"}");
    // Logged to show that the page leaves out kinds other than warnings and errors.
    engine::Log::Info("a plain line is never kept");
    Open({"A:ユーザー情報"});
    auto* pane = MessagePane();
    ASSERT_NE(pane, nullptr);
    const std::string text = pane->Message();

    const std::string token = Engine().Get<engine::CredentialStore>().Get("AccessToken");
    // The next check is built on this length: 60 stars and the last 4 characters.
    ASSERT_EQ(token.size(), 64u);
    EXPECT_NE(text.find("[ アクセストークン ]\n" + std::string(60, '*') + token.substr(60) + "\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find(token), std::string::npos);
    EXPECT_NE(text.find("\n\n[ 接続環境 ]\nAPI : " + Base() + "/api/\n"), std::string::npos) << text;
    EXPECT_NE(text.find("OS : Linux 6\nDeviceName : bench\nDeviceModel : x86\nAdvertisingID : \n"), std::string::npos);
    EXPECT_NE(text.find("\n\n[ 警告ログ ]\n["), std::string::npos) << text;
    // Names stay readable and a value becomes four stars whatever its length. The credentials at
    // the top of the page differ, with one star for each hidden character.
    EXPECT_NE(text.find("upload refused\nAccess-Token: ****\nform: {\"secret\": \"****\"}"), std::string::npos) << text;
    EXPECT_EQ(text.find("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos);
    EXPECT_EQ(text.find("a plain line"), std::string::npos);

    // The copy holds the masked text.
    ASSERT_TRUE(run->Press("コピー"));
    // Compared with the page's own text, so nothing hidden on the screen can get out through the
    // clipboard.
    EXPECT_EQ(Engine().Get<engine::Device>().clipboardText, text);
}

TEST_F(DebugMenu, WithoutCredentialsOrWarningsThePageShowsEmptyLinesAndNone) {
    Engine().Get<engine::CredentialStore>().DeleteAll();
    // Starting the game may already have logged warnings. The queue is emptied before the page is
    // opened, so that the page is built without any.
    debugger->logReceiver->logDataQueue.clear();
    Open({"A:ユーザー情報"});
    const std::string text = MessagePane()->Message();
    // rfind with position 0 tests the beginning of the text: an empty credential leaves an empty
    // line below its heading.
    EXPECT_EQ(text.rfind("[ シークレット ]\n\n\n[ アクセストークン ]\n\n\n[ バージョン ]\nClient : ", 0), 0u) << text;
    EXPECT_TRUE(text.ends_with("\n[ 警告ログ ]\n*** なし ***")) << text;
}

TEST(DebugMaskTest, CredentialsShowTheirLastFourCharacters) {
    EXPECT_EQ(Debugger::MaskCredential(std::string(36, 'a') + "wxyz"), std::string(36, '*') + "wxyz");
    // With four characters or fewer, showing the last four would reveal the whole value, so all of
    // it is starred. The length is kept, and an empty value stays empty.
    EXPECT_EQ(Debugger::MaskCredential("abcd"), "****");
    EXPECT_EQ(Debugger::MaskCredential("ab"), "**");
    EXPECT_EQ(Debugger::MaskCredential(""), "");
}

TEST(DebugLogReceiverTest, KeepsTheLastTenOfTheChosenKindsMasked) {
    engine::Engine engine;
    game::Debugging::DebugLogReceiver receiver;
    // The kinds listed are the ones kept, and 10 is the most entries held at once.
    receiver.StartReceiving({LogType::Assert, LogType::Error, LogType::Exception, LogType::Warning}, 10);
    // Eleven warnings, 0 to 10, for ten places: warning 0 is dropped and warning 1 becomes the
    // front.
    for (int i = 0; i < 11; ++i) receiver.LogMessageReceived("warning " + std::to_string(i), "", LogType::Warning);
    // A kind that was not chosen takes no place. Had it been queued, warning 1 would have been
    // pushed out and the front would be warning 2.
    receiver.LogMessageReceived("plain", "", LogType::Log);
    ASSERT_EQ(receiver.logDataQueue.size(), 10u);
    EXPECT_EQ(receiver.logDataQueue.front().Text, "warning 1");
    EXPECT_EQ(receiver.logDataQueue.back().Text, "warning 10");

    // Two more entries push out warnings 1 and 2. The first is handed over directly with a stack
    // text, the second goes through the engine's log, which has to reach the receiver by itself.
    receiver.LogMessageReceived("Cookie: CloudFront-Policy=abc; CloudFront-Signature=def", "at X", LogType::Exception);
    engine::Log::Error("GET https://cdn/x.json?token=t0k&Signature=s1g failed");
    const std::string text = receiver.GetString();
    EXPECT_NE(text.find("[E] "), std::string::npos);
    EXPECT_NE(text.find("\nCookie: ****\nat X\n"), std::string::npos) << text;
    EXPECT_NE(text.find("?token=****&Signature=****"), std::string::npos) << text;
    EXPECT_EQ(text.find("t0k"), std::string::npos);
    EXPECT_EQ(text.find("warning 2\n"), std::string::npos) << "the oldest went first";
}

// Each entry is stamped with the device's clock read in the device's own zone.
TEST(DebugLogReceiverTest, StampsEntriesWithTheDevicesLocalTime) {
    struct Case {
        const char* zone;
        const char* stamp;
    };
    // In POSIX zone strings the sign counts westwards: JST-9 is nine hours ahead of UTC, so 03:04
    // becomes 12:04, and EST5 is five behind, so it becomes 22:04 on the day before.
    const Case cases[] = {{"UTC0", "[W] 2026/01/02 03:04:05.6780\n"},
                          {"JST-9", "[W] 2026/01/02 12:04:05.6780\n"},
                          {"EST5", "[W] 2026/01/01 22:04:05.6780\n"}};
    std::string saved;
    // Copied into a string, since the pointer from getenv may no longer be good after setenv.
    if (const char* old = std::getenv("TZ")) saved = old;
    engine::Engine engine;
    // 2026-01-02 03:04:05.678 UTC.
    engine.SetWallClock([] { return engine::DateTime::FromUnixTimeMilliseconds(1767323045678); });
    for (const Case& c : cases) {
        setenv("TZ", c.zone, 1);
        // Makes the C library read TZ again. Without it the earlier zone could stay in use.
        tzset();
        // A new receiver for each zone, so that its text holds this one entry and can be compared
        // whole.
        game::Debugging::DebugLogReceiver receiver;
        receiver.StartReceiving({LogType::Warning}, 10);
        receiver.LogMessageReceived("late", "", LogType::Warning);
        EXPECT_EQ(receiver.GetString(), std::string(c.stamp) + "late\n\n") << c.zone;
    }
    // TZ belongs to the whole process, so it is put back for the tests that run after this one.
    if (saved.empty()) unsetenv("TZ");
    else setenv("TZ", saved.c_str(), 1);
    tzset();
}

TEST(DebugLogMaskTest, LogTextLosesEveryValueOfASecretName) {
    struct Case {
        const char* text;
        const char* masked;
    };
    // Covers JSON with and without spaces, header lines, where the value runs to the end of the
    // line, and URL parameters, where it ends at the next &. Neighbours such as n, Accept and x
    // keep their values, and text without a secret name comes back unchanged.
    const Case cases[] = {
        {R"({"access_token":"abc","n":1})", R"({"access_token":"****","n":1})"},
        {R"(form: {"transfer_password": "pw", "secret" : "x"})", R"(form: {"transfer_password": "****", "secret" : "****"})"},
        {"headers:\n  Api-Hash: 0f0f\n  Accept: json", "headers:\n  Api-Hash: ****\n  Accept: json"},
        {"Set-Cookie: a=b", "Set-Cookie: ****"},
        {"url?Key-Pair-Id=K1&Policy=P2&x=1", "url?Key-Pair-Id=****&Policy=****&x=1"},
        {"nothing secret here: 42", "nothing secret here: 42"},
    };
    for (const Case& c : cases) EXPECT_EQ(game::APIRequestTrace::MaskLogText(c.text), c.masked) << c.text;
}

}  // namespace
}  // namespace debugtest
