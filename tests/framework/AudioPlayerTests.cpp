/*
 * Tests the audio player through its pool of sources and the DSP clock, from single requests to
 * groups loaded from resources. A play looks up a registered request, applies its exclusive type
 * and tag limits, takes free sources and starts them; the engine's record of starts is then
 * compared with the expected source, clip, time and volume. Requests are counted by reference, so
 * groups that share a key can come and go separately. The log and the installed
 * AudioPlayerServices outlive a test, so the fixture clears the one and resets the other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/ClickAudio.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"
#include "engine/UITestDriver.h"

using namespace game;
using engine::AudioSystem;
using engine::Engine;

namespace {

constexpr float kFrame = 1.0f / 30;

// Builds a request with a clip made in memory. An empty intro leaves introAudioClip null, which is
// how a request without a lead-in looks to the player; introLength is then ignored.
AudioRequest MakeRequest(std::string key, std::string clip, float length, std::vector<std::string> tags,
                         bool loop = false, AudioRequestExclusiveType type = AudioRequestExclusiveType::None,
                         std::string intro = {}, float introLength = 0, float volume = 1) {
    AudioRequest r;
    r.key = std::move(key);
    r.audioClip = std::make_shared<engine::AudioClip>(engine::AudioClip{std::move(clip), length});
    if (!intro.empty())
        r.introAudioClip = std::make_shared<engine::AudioClip>(engine::AudioClip{std::move(intro), introLength});
    r.volume = volume;
    r.loop = loop;
    r.exclusiveType = type;
    r.tags = std::move(tags);
    return r;
}

// Gives a test its own engine and a player with ten sources on the SystemManager object. engine is
// a member, so it exists before the constructor body creates objects in it.
class AudioPlayerTest : public testing::Test {
protected:
    AudioPlayerTest() {
        engine::Log::SetEnabled(true);
        // Log entries outlive a test, so they are cleared here; otherwise Log::Contains could
        // match a warning from an earlier one.
        engine::Log::Clear();
        auto* system = engine::GameObject::Create("SystemManager");
        player = system->AddComponent<AudioPlayer>();
        player->Initialize(10);
        t0 = engine.Get<AudioSystem>().dspTime();
    }
    // Without this reset a held loader from one test would serve the groups of the next.
    ~AudioPlayerTest() override { AudioPlayerServices::Installed().RequestAssets = nullptr; }

    // Steps frames until `seconds` of DSP time have passed since the test began.
    void RunUntil(double seconds) {
        while (engine.Get<AudioSystem>().dspTime() - t0 < seconds - 1e-9) engine.Step(kFrame);
    }
    const std::vector<AudioSystem::Play>& Played() { return engine.Get<AudioSystem>().Played(); }
    // Index i is the position in the pool and matches the number in the name AudioSource0,
    // AudioSource1 and so on; at() throws if it is too large.
    engine::AudioSource* Source(size_t i) { return player->AudioSourceDataList().at(i).Source.Get(); }

    Engine engine;
    AudioPlayer* player = nullptr;
    double t0 = 0;
};

// ---- the play rules on the DSP clock

struct PlayStep {
    double at;  // DSP seconds after the start
    std::string key;
    bool skipIntro = false;
};
struct Start {
    std::string source;
    std::string clip;
    double start;  // DSP seconds after the start
    float volume;
    bool loop;
};
// One scenario for the rules test: the plays are made in order of time, then the starts are
// compared one by one and the keys are read at checkAt. checkAt must not lie before the last play,
// since the clock only runs forward.
struct PlayCase {
    const char* name;
    std::vector<PlayStep> plays;
    std::vector<Start> starts;            // every source start, in order
    double checkAt;                       // when the playing keys are read
    std::vector<std::string> playing;     // keys playing then
    std::vector<std::string> notPlaying;  // keys not playing then
    size_t poolSize = 10;
};

std::vector<PlayStep> Repeat(const std::string& key, int times, double at = 0) {
    return std::vector<PlayStep>(static_cast<size_t>(times), PlayStep{at, key});
}

std::vector<Start> HitStarts(int count, double at) {
    std::vector<Start> starts;
    for (int i = 0; i < count; ++i)
        starts.push_back({"AudioSource" + std::to_string(i), "004_attack", at, 0.8f, false});
    return starts;
}

const std::vector<PlayCase>& PlayCases() {
    // Built once on first use; the returned reference stays valid for the rest of the run.
    // Expected volumes are the request's own times the tag's, which the test sets to 0.5 for BGM
    // and 0.8 for SE.
    static const std::vector<PlayCase> cases = [] {
        std::vector<PlayCase> c;
        // The body takes AudioSource0 and the lead-in AudioSource1, but the lead-in is recorded
        // first. The lead-in lasts 2.5 s, so the body is scheduled for 0 + 2.5. At 3.0 the body is
        // the part that plays.
        c.push_back({"a lead-in starts at once on a second source and the body follows it without a gap",
                     {{0, "BGM_003"}},
                     {{"AudioSource1", "003_home_intro", 0, 0.5f, false}, {"AudioSource0", "003_home", 2.5, 0.5f, true}},
                     3.0,
                     {"BGM_003"},
                     {}});
        c.push_back({"skipping the lead-in starts the body at once on one source",
                     {{0, "BGM_003", true}},
                     {{"AudioSource0", "003_home", 0, 0.5f, true}},
                     0.1,
                     {"BGM_003"},
                     {}});
        // At 1.0 the body of BGM_003 is still waiting for 2.5, so stopping just the audible
        // lead-in would let it start over the new music. Its start stays in the record, although
        // it is cancelled, and AudioSource0 is free for BGM_002.
        c.push_back({"a new BGM stops the lead-in and the body of the playing one at once",
                     {{0, "BGM_003"}, {1.0, "BGM_002"}},
                     {{"AudioSource1", "003_home_intro", 0, 0.5f, false},
                      {"AudioSource0", "003_home", 2.5, 0.5f, true},
                      {"AudioSource0", "002_download", 1.0, 0.5f, true}},
                     4.0,
                     {"BGM_002"},
                     {"BGM_003"}});
        // The clip lasts 0.5 s. The first play would be over at 0.6, but the restart at 0.2 runs
        // to 0.7, so the key still plays at the check.
        c.push_back({"a Replay request played while playing restarts from the beginning",
                     {{0, "SE_052"}, {0.2, "SE_052"}},
                     {{"AudioSource0", "052_transition", 0, 0.8f, false},
                      {"AudioSource0", "052_transition", 0.2, 0.8f, false}},
                     0.6,
                     {"SE_052"},
                     {}});
        // The check at 0.45 tells the outcomes apart: the first play ends at 0.4, while a restart
        // at 0.2 would have lasted until 0.6.
        c.push_back({"a CancelNewRequest request played while playing is ignored",
                     {{0, "SE_032"}, {0.2, "SE_032"}},
                     {{"AudioSource0", "032_refuse", 0, 0.8f, false}},
                     0.45,
                     {},
                     {"SE_032"}});
        c.push_back({"a CancelNewRequest request played after its first play ended plays",
                     {{0, "SE_032"}, {0.5, "SE_032"}},
                     {{"AudioSource0", "032_refuse", 0, 0.8f, false}, {"AudioSource0", "032_refuse", 0.5, 0.8f, false}},
                     0.6,
                     {"SE_032"},
                     {}});
        // The request's own volume is 0.5, times 0.8 for SE gives 0.4. The first source is busy
        // until 0.5, so the play at 0.1 takes the second.
        c.push_back({"requests without an exclusive type overlap on distinct sources, at their own volume",
                     {{0, "SE_001"}, {0.1, "SE_001"}},
                     {{"AudioSource0", "001_decide", 0, 0.4f, false}, {"AudioSource1", "001_decide", 0.1, 0.4f, false}},
                     0.45,
                     {"SE_001"},
                     {}});
        {
            // Eleven plays give ten starts, as the limit of BattleHit is 10 and the eleventh is
            // cancelled. The clip lasts 0.3 s, so at 0.4 the sources are free and the play added
            // below uses AudioSource0 again.
            PlayCase hits{"with ten BattleHit sources playing an eleventh hit is refused; after they end the next plays",
                          Repeat("SE_004", 11),
                          HitStarts(10, 0),
                          0.1,
                          {"SE_004"},
                          {}};
            hits.plays.push_back({0.4, "SE_004"});
            hits.starts.push_back({"AudioSource0", "004_attack", 0.4, 0.8f, false});
            c.push_back(hits);
        }
        {
            // Ten plays of SE_001 fill the pool. BGM_003 needs two sources, one for the body and
            // one for the lead-in, so two are added and the pool ends at 12.
            PlayCase grow{"the pool grows by one source for each one missing when all ten are busy",
                          Repeat("SE_001", 10),
                          {},
                          0.1,
                          {"SE_001", "BGM_003"},
                          {},
                          12};
            for (int i = 0; i < 10; ++i)
                grow.starts.push_back({"AudioSource" + std::to_string(i), "001_decide", 0, 0.4f, false});
            grow.plays.push_back({0, "BGM_003"});
            grow.starts.push_back({"AudioSource11", "003_home_intro", 0, 0.5f, false});
            grow.starts.push_back({"AudioSource10", "003_home", 2.5, 0.5f, true});
            c.push_back(grow);
        }
        c.push_back({"a key that is not registered plays nothing", {{0, "SE_999"}}, {}, 0.1, {}, {"SE_999"}});
        return c;
    }();
    return cases;
}

TEST(AudioPlayerRules, PlaysFollowTheExclusiveTypesTagLimitsLeadInsAndThePool) {
    for (const PlayCase& c : PlayCases()) {
        SCOPED_TRACE(c.name);
        // The objects below belong to this engine, so no pool, clock or record of starts carries
        // over between cases.
        Engine e;  // a fresh world for each case
        auto* system = engine::GameObject::Create("SystemManager");
        auto* p = system->AddComponent<AudioPlayer>();
        p->Initialize(10);
        p->SetTagVolume("BGM", 0.5f);
        p->SetTagVolume("SE", 0.8f);
        // Override stops the playing music to make room; CancelNewRequest refuses the new hit
        // instead.
        p->SetTagLimit("BGM", 1, TagLimitType::Override);
        p->SetTagLimit("BattleHit", 10, TagLimitType::CancelNewRequest);
        p->AddRequest(MakeRequest("BGM_003", "003_home", 40, {"BGM"}, true, AudioRequestExclusiveType::None,
                                  "003_home_intro", 2.5f));
        p->AddRequest(MakeRequest("BGM_002", "002_download", 30, {"BGM"}, true));
        p->AddRequest(MakeRequest("SE_001", "001_decide", 0.5f, {"SE"}, false, AudioRequestExclusiveType::None, {},
                                  0, 0.5f));
        p->AddRequest(MakeRequest("SE_052", "052_transition", 0.5f, {"SE"}, false, AudioRequestExclusiveType::Replay));
        p->AddRequest(
            MakeRequest("SE_032", "032_refuse", 0.4f, {"SE"}, false, AudioRequestExclusiveType::CancelNewRequest));
        p->AddRequest(MakeRequest("SE_004", "004_attack", 0.3f, {"SE", "BattleHit"}));

        auto& audio = e.Get<AudioSystem>();
        const double start = audio.dspTime();
        // Moves the clock in steps of 0.1 s. The 1e-9 allows for rounding in the summed time,
        // which could otherwise add a frame and delay the next play by 0.1 s.
        auto runUntil = [&](double seconds) {
            while (audio.dspTime() - start < seconds - 1e-9) e.Step(0.1f);
        };
        for (const PlayStep& step : c.plays) {
            runUntil(step.at);
            p->Play(step.key, step.skipIntro);
        }
        runUntil(c.checkAt);

        const auto& played = audio.Played();
        // Has to stop the test on a mismatch, because the loop reads c.starts with indexes taken
        // from played.
        ASSERT_EQ(played.size(), c.starts.size());
        for (size_t i = 0; i < played.size(); ++i) {
            SCOPED_TRACE("start " + std::to_string(i));
            EXPECT_EQ(played[i].source, c.starts[i].source);
            EXPECT_EQ(played[i].clip, c.starts[i].clip);
            EXPECT_NEAR(played[i].startDspTime - start, c.starts[i].start, 1e-6);
            EXPECT_FLOAT_EQ(played[i].volume, c.starts[i].volume);
            EXPECT_EQ(played[i].loop, c.starts[i].loop);
        }
        for (const auto& key : c.playing) EXPECT_TRUE(p->IsPlaying(key)) << key;
        for (const auto& key : c.notPlaying) EXPECT_FALSE(p->IsPlaying(key)) << key;
        EXPECT_EQ(p->AudioSourceDataList().size(), c.poolSize);
        // Never more than the one BGM request playing (its lead-in and body count as two sources).
        auto bgm = p->FindPlayingRequestsByTag("BGM");
        // front() is evaluated inside the loop, so a case without music does not touch the empty
        // list.
        for (const auto& r : bgm) EXPECT_EQ(r->key, bgm.front()->key);
    }
}

TEST_F(AudioPlayerTest, PlayingAKeyThatIsNotRegisteredOnlyWarns) {
    player->Play("SE_999");
    player->Play("");
    EXPECT_TRUE(engine::Log::Contains("\"SE_999\"はロードされていません。"));
    EXPECT_TRUE(engine::Log::Contains("\"\"はロードされていません。"));
    EXPECT_TRUE(Played().empty());
}

TEST_F(AudioPlayerTest, ALaterTagCancelsAfterAnEarlierOverrideHasStoppedItsSources) {
    player->SetTagLimit("Voice", 1, TagLimitType::Override);
    player->SetTagLimit("Busy", 1, TagLimitType::CancelNewRequest);
    player->AddRequest(MakeRequest("VOICE_A", "a", 5, {"Voice"}));
    player->AddRequest(MakeRequest("BUSY", "b", 5, {"Busy"}));
    player->AddRequest(MakeRequest("VOICE_B", "c", 5, {"Voice", "Busy"}));
    player->Play("VOICE_A");
    player->Play("BUSY");
    // VOICE_B is checked tag by tag in the order of its list: Voice first stops VOICE_A, then
    // Busy, which BUSY fills, refuses the new play. The earlier stop is not undone, so VOICE_A and
    // VOICE_B are both silent.
    player->Play("VOICE_B");
    EXPECT_FALSE(player->IsPlaying("VOICE_A"));  // stopped by the override of "Voice"
    EXPECT_TRUE(player->IsPlaying("BUSY"));
    EXPECT_FALSE(player->IsPlaying("VOICE_B"));  // refused by "Busy"
    EXPECT_EQ(Played().size(), 2u);
}

// ---- registration

TEST_F(AudioPlayerTest, ARequestStaysRegisteredUntilItsLastReferenceIsRemoved) {
    player->AddRequest(MakeRequest("SE_002", "002_cancel", 10, {"SE"}));
    // Raises the count of SE_002 to 2 without replacing its clip.
    player->AddRequest(MakeRequest("SE_002", "other_clip", 10, {"SE"}));  // the first one stays in use
    player->Play("SE_002");
    EXPECT_EQ(Played().back().clip, "002_cancel");

    player->RemoveRequest("SE_002");
    // The count went from 2 to 1, so the request is still registered and its source goes on.
    EXPECT_TRUE(player->IsPlaying("SE_002"));
    player->Play("SE_002");
    EXPECT_EQ(Played().size(), 2u);

    // The count reaches 0: the request is dropped and both sources that play it are stopped.
    player->RemoveRequest("SE_002");
    EXPECT_FALSE(player->IsPlaying("SE_002"));
    EXPECT_EQ(Source(0)->clip, nullptr);  // stopped sources lose their clip and request
    EXPECT_EQ(player->AudioSourceDataList()[0].Request, nullptr);
    player->Play("SE_002");
    EXPECT_EQ(Played().size(), 2u);
    EXPECT_TRUE(engine::Log::Contains("\"SE_002\"はロードされていません。"));

    player->RemoveRequest("SE_002");  // unregistered: nothing
    player->RemoveRequestGroup("NoSuchGroup");
    player->Stop("NoSuchKey");
    player->StopTag("NoSuchTag");
}

// ---- stopping and finding

TEST_F(AudioPlayerTest, StoppingAndFindingCountOnlySourcesThatArePlaying) {
    player->AddRequest(MakeRequest("BGM_003", "003_home", 60, {"BGM"}, true));
    player->AddRequest(MakeRequest("SE_001", "001_decide", 0.5f, {"SE"}));
    // With SE listed twice, a lookup by tag returns this request twice, as it goes by tag entries.
    player->AddRequest(MakeRequest("SE_TWICE", "twice", 5, {"SE", "Hit", "SE"}));
    player->Play("BGM_003");
    player->Play("SE_001");
    player->Play("SE_TWICE");

    auto se = player->FindPlayingRequestsByTag("SE");
    ASSERT_EQ(se.size(), 3u);  // once per matching tag entry, in pool order
    EXPECT_EQ(se[0]->key, "SE_001");
    EXPECT_EQ(se[1]->key, "SE_TWICE");
    EXPECT_EQ(se[2]->key, "SE_TWICE");

    RunUntil(0.6);  // SE_001 has ended on its own: it keeps its request but no longer counts
    EXPECT_NE(player->AudioSourceDataList()[1].Request, nullptr);
    EXPECT_FALSE(player->IsPlaying("SE_001"));
    EXPECT_EQ(player->FindPlayingRequestsByTag("SE").size(), 2u);

    player->StopTag("Hit");
    EXPECT_FALSE(player->IsPlaying("SE_TWICE"));
    EXPECT_TRUE(player->IsPlaying("BGM_003"));
    EXPECT_EQ(Source(2)->clip, nullptr);

    player->StopAll();
    EXPECT_FALSE(player->IsPlaying("BGM_003"));
    EXPECT_EQ(Source(0)->clip, nullptr);
    EXPECT_EQ(player->AudioSourceDataList()[0].Request, nullptr);
    // The source that ended by itself was not playing, so StopAll left its request alone.
    EXPECT_NE(player->AudioSourceDataList()[1].Request, nullptr);

    // StopAll freed AudioSource0, and the search for a free source starts at the front of the
    // pool.
    player->Play("SE_001");  // the next play takes the first source again
    EXPECT_EQ(Played().back().source, "AudioSource0");
}

// ---- volumes

TEST_F(AudioPlayerTest, VolumesAreTheRequestsTimesTheMasterTimesItsTagsAndChangeAtOnce) {
    player->AddRequest(MakeRequest("BGM_003", "003_home", 60, {"BGM"}, true, AudioRequestExclusiveType::None, {},
                                   0, 0.5f));
    player->AddRequest(MakeRequest("SE_001", "001_decide", 0.5f, {"SE"}));
    player->AddRequest(MakeRequest("SE_LOUD", "loud", 60, {"SE", "Loud"}, false, AudioRequestExclusiveType::None,
                                   {}, 0, 0.25f));
    EXPECT_FLOAT_EQ(player->GetTagVolume("BGM"), 1.0f);  // a tag without a volume reads 1
    EXPECT_FLOAT_EQ(player->GetTagVolume(std::vector<std::string>{}), 1.0f);
    player->SetTagVolume("BGM", 0.6f);
    player->Play("BGM_003");
    player->Play("SE_001");
    // The request's 0.5 times the master's 1 times 0.6 for BGM.
    EXPECT_FLOAT_EQ(Source(0)->volume(), 0.3f);
    EXPECT_FLOAT_EQ(Source(1)->volume(), 1.0f);

    RunUntil(1.0);  // SE_001 has ended: it keeps its old volume
    // The master volume is limited to 0 to 1, so 1.5 is stored as 1 and -0.2 as 0.
    player->SetMasterVolume(1.5f);
    EXPECT_FLOAT_EQ(player->MasterVolume(), 1.0f);
    player->SetMasterVolume(-0.2f);
    EXPECT_FLOAT_EQ(player->MasterVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Source(0)->volume(), 0.0f);
    EXPECT_FLOAT_EQ(Source(1)->volume(), 1.0f);
    player->SetMasterVolume(0.5f);
    // 0.5 times 0.5 times 0.6. The volume is worked out from the factors anew; scaling the current
    // value would have stayed at 0 after the master was 0.
    EXPECT_FLOAT_EQ(Source(0)->volume(), 0.15f);

    // Tag volumes are stored unclamped and multiply.
    player->SetMasterVolume(1);
    player->SetTagVolume("Loud", 2.0f);
    player->SetTagVolume("SE", 0.9f);
    EXPECT_FLOAT_EQ(player->GetTagVolume("Loud"), 2.0f);
    // Volumes of several tags are multiplied: 0.9 times 2.0 is 1.8, and with the request's 0.25
    // the play below gets 0.45.
    EXPECT_FLOAT_EQ(player->GetTagVolume(std::vector<std::string>{"SE", "Loud"}), 1.8f);
    player->Play("SE_LOUD");
    EXPECT_FLOAT_EQ(Played().back().volume, 0.45f);
}

// ---- set-up

TEST_F(AudioPlayerTest, InitializeStartsAFreshPoolWithOneListener) {
    // Leaves a request, a tag volume and a playing source behind, so the second Initialize has
    // something to reset.
    player->AddRequest(MakeRequest("BGM_003", "003_home", 60, {"BGM"}, true));
    player->SetTagVolume("BGM", 0.2f);
    player->Play("BGM_003");
    ASSERT_NE(player->Listener(), nullptr);
    EXPECT_EQ(player->Listener()->gameObject(), player->gameObject());
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(Source(i)->gameObject()->Parent(), player->gameObject());
        EXPECT_FALSE(Source(i)->playOnAwake);
    }

    engine::AudioSource* old = Source(0);
    player->Initialize(3);
    EXPECT_FALSE(old->isPlaying());
    EXPECT_EQ(player->AudioSourceDataList().size(), 3u);
    EXPECT_FLOAT_EQ(player->MasterVolume(), 1.0f);
    EXPECT_TRUE(player->AudioRequests().empty());
    EXPECT_FLOAT_EQ(player->GetTagVolume("BGM"), 1.0f);
    // The old sources leave the hierarchy by the end of a frame, so the children are counted after
    // a step.
    engine.Step(kFrame);
    EXPECT_EQ(player->gameObject()->Children().size(), 3u);
    EXPECT_EQ(engine.Get<AudioSystem>().listenerCount(), 1);
}

// ---- groups

// Request assets that arrive only when the test lets them.
class HeldRequestAssets : public AudioRequestAssets {
public:
    // Entries stay in the list after delivery, so an index keeps naming the same load for the
    // whole test.
    struct Pending {
        std::string uri;
        std::function<void(const AudioRequest*)> callback;
    };
    void LoadAsync(const std::string& uri, std::function<void(const AudioRequest*)> callback) override {
        loads.push_back(uri);
        pending.push_back({uri, std::move(callback)});
    }
    void Unload(const std::string& uri) override { unloads.push_back(uri); }
    // Delivers the pending load at `index` with the request (null: a failed load).
    void Deliver(size_t index, const AudioRequest* request) {
        // Copied first, because the callback could start another load and so move the entries of
        // pending.
        auto p = pending.at(index);
        p.callback(request);
    }

    std::vector<std::string> loads, unloads;
    std::vector<Pending> pending;
};

TEST_F(AudioPlayerTest, BuiltInGroupsLoadTheirMembersOnALaterFrameAndOnlyOnce) {
    auto& resources = engine.Get<engine::Resources>();
    auto* group = resources.Load<AudioRequestGroup>("resources:///AudioRequestGroups/BuiltinSE/CommonSE");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Key(), "BuiltinCommonSE");
    player->AddRequestGroup(*group);
    resources.UnloadAsset(group);  // the player keeps its own copy

    player->Play(AudioRequestNames::SE(2));  // not arrived yet
    EXPECT_TRUE(engine::Log::Contains("\"SE_002\"はロードされていません。"));
    engine.Step(kFrame);
    player->Play(AudioRequestNames::SE(2));
    EXPECT_TRUE(player->IsPlaying("SE_002"));
    EXPECT_EQ(Played().back().clip, "002_cancel");
    // The player keeps which URI gave which key, since a group lists URIs while requests are
    // counted by key.
    EXPECT_EQ(player->AudioAssetURIAndKeyDictionary().at("resources:///AudioRequests/SE_002/SE_002"), "SE_002");

    // Added again under the same key: nothing is loaded and no count rises.
    const int loads = resources.loadCount();
    auto* again = resources.Load<AudioRequestGroup>("resources:///AudioRequestGroups/BuiltinSE/CommonSE");
    player->AddRequestGroup(*again);
    engine.Run(3, kFrame);
    EXPECT_EQ(resources.loadCount(), loads + 1);  // only the group file itself was read again
    for (const auto& [key, data] : player->AudioRequests()) EXPECT_EQ(data.ReferenceCount, 1) << key;

    player->RemoveRequestGroup("BuiltinCommonSE");
    EXPECT_FALSE(player->IsPlaying("SE_002"));
    EXPECT_TRUE(player->AudioRequests().empty());
    EXPECT_FALSE(player->HasRequestGroup("BuiltinCommonSE"));
    // With the count at 0 the request asset itself is unloaded as well, not just the entry in the
    // player.
    EXPECT_FALSE(resources.IsLoaded("resources:///AudioRequests/SE_002/SE_002"));
}

TEST_F(AudioPlayerTest, RequestsSharedByTwoGroupsSurviveTheRemovalOfOne) {
    auto held = std::make_shared<HeldRequestAssets>();
    // Has to be installed before a group is added, as that is when the loads are started.
    AudioPlayerServices::Installed().RequestAssets = held;
    AudioRequest battle = MakeRequest("BGM_004", "004_battle2", 90, {"BGM"}, true);
    AudioRequest battle3 = MakeRequest("BGM_005", "005_battle3", 80, {"BGM"}, true);
    player->AddRequestGroup(AudioRequestGroup("BuiltinBattleBGM", {"resources:///AudioRequests/BGM_004/BGM_004"}));
    player->AddRequestGroup(
        AudioRequestGroup("AssetBundleBattleBGM", {"assetbundle:///AudioRequests/BGM_004/004_battle2",
                                                   "assetbundle:///AudioRequests/BGM_005/005_battle3"}));
    // Indexes follow the order of the calls: 0 is the built-in BGM_004, 1 the bundled BGM_004 and
    // 2 BGM_005.
    ASSERT_EQ(held->pending.size(), 3u);
    // Members arrive in any order.
    held->Deliver(2, &battle3);
    held->Deliver(1, &battle);
    held->Deliver(0, &battle);
    // Two URIs gave the same key, so each arrival counted one reference.
    EXPECT_EQ(player->AudioRequests().at("BGM_004").ReferenceCount, 2);

    player->Play("BGM_004");
    player->RemoveRequestGroup("BuiltinBattleBGM");
    EXPECT_TRUE(player->IsPlaying("BGM_004"));
    // The count drops from 2 to 1 and the music goes on, but the URI of the removed group is
    // unloaded at once.
    EXPECT_EQ(held->unloads, std::vector<std::string>{"resources:///AudioRequests/BGM_004/BGM_004"});

    player->RemoveRequestGroup("AssetBundleBattleBGM");
    EXPECT_FALSE(player->IsPlaying("BGM_004"));
    EXPECT_TRUE(player->AudioRequests().empty());
    EXPECT_EQ(held->unloads.size(), 3u);
}

TEST_F(AudioPlayerTest, MembersArrivingAfterTheirGroupWasRemovedAreNotRegistered) {
    auto held = std::make_shared<HeldRequestAssets>();
    AudioPlayerServices::Installed().RequestAssets = held;
    AudioRequest se = MakeRequest("SE_101", "101_attack_fire", 0.5f, {"SE", "BattleHit"});
    AudioRequest se2 = MakeRequest("SE_102", "102_attack_water", 0.5f, {"SE", "BattleHit"});
    AudioRequestGroup group("AssetBundleBattleSE", {"assetbundle:///AudioRequests/SE_101/101_attack_fire",
                                                    "assetbundle:///AudioRequests/SE_102/102_attack_water"});
    player->AddRequestGroup(group);
    held->Deliver(0, &se);
    player->RemoveRequestGroup("AssetBundleBattleSE");  // SE_102 has not arrived
    // Both URIs are unloaded, including the one whose load has not been answered.
    EXPECT_EQ(held->unloads, group.RequestAssetURIs());
    // The group is gone, so this arrival must not register SE_102; nothing would remove it again.
    held->Deliver(1, &se2);
    EXPECT_TRUE(player->AudioRequests().empty());

    // Added again: only the new registration's arrivals count; a failed load is skipped.
    player->AddRequestGroup(group);
    // The same group is registered again, so its key alone can't tell old arrivals from new ones.
    // Loads 0 and 1 belong to the first registration, 2 and 3 to the second.
    held->Deliver(1, &se2);  // the late arrival of the first registration
    EXPECT_TRUE(player->AudioRequests().empty());
    held->Deliver(2, nullptr);
    held->Deliver(3, &se2);
    EXPECT_TRUE(engine::Log::Contains("could not be loaded"));
    ASSERT_EQ(player->AudioRequests().size(), 1u);
    player->RemoveRequestGroup("AssetBundleBattleSE");
    EXPECT_TRUE(player->AudioRequests().empty());
}

// ---- the game's content

struct ContentGroup {
    const char* uri;
    const char* key;
};
// The order matters: the test of stored volumes takes entries 0 and 1 as the common music and the
// common effects.
const ContentGroup kBuiltinGroups[] = {
    {"resources:///AudioRequestGroups/BuiltinBGM/CommonBGM", "BuiltinCommonBGM"},
    {"resources:///AudioRequestGroups/BuiltinSE/CommonSE", "BuiltinCommonSE"},
    {"resources:///AudioRequestGroups/BuiltinBGM/BattleBGM", "BuiltinBattleBGM"},
    {"resources:///AudioRequestGroups/BuiltinSE/BattleSE", "BuiltinBattleSE"},
};

TEST_F(AudioPlayerTest, TheBuiltInGroupsHoldEverySoundTheGamePlaysWithItsTags) {
    auto& resources = engine.Get<engine::Resources>();
    for (const auto& g : kBuiltinGroups) {
        auto* group = resources.Load<AudioRequestGroup>(g.uri);
        ASSERT_NE(group, nullptr) << g.uri;
        EXPECT_EQ(group->Key(), g.key);
        player->AddRequestGroup(*group);
    }
    engine.Step(kFrame);

    const std::vector<int> music = {2, 3, 4, 7};
    const std::vector<int> effects = {1,  2,  3,  4,  5,  13, 14, 17, 19, 20, 22, 23, 24, 25,
                                      26, 28, 29, 30, 31, 32, 37, 38, 40, 45, 46, 50, 51, 52};
    const std::vector<int> hits = {4, 5, 37, 38};
    const auto& requests = player->AudioRequests();
    for (int id : music) {
        auto it = requests.find(AudioRequestNames::BGM(id));
        ASSERT_NE(it, requests.end()) << id;
        EXPECT_TRUE(it->second.Request->HasTag("BGM")) << id;
        EXPECT_TRUE(it->second.Request->loop) << id;
    }
    for (int id : effects) {
        auto it = requests.find(AudioRequestNames::SE(id));
        ASSERT_NE(it, requests.end()) << id;
        EXPECT_TRUE(it->second.Request->HasTag("SE")) << id;
        // Compared as booleans, so an effect outside hits must lack the tag too; with it, it would
        // count towards the limit of BattleHit.
        EXPECT_EQ(it->second.Request->HasTag("BattleHit"), std::count(hits.begin(), hits.end(), id) > 0) << id;
        EXPECT_GT(it->second.Request->audioClip->length, 0) << id;
    }
}

TEST_F(AudioPlayerTest, StoredVolumesSetAtStartUpApplyToMusicAndEffects) {
    auto& prefs = engine.Get<engine::PlayerPrefs>();
    // Values stored earlier could include a SeVolume; the test needs that key absent so that the
    // default 1 is used.
    prefs.DeleteAll();
    prefs.SetFloat("BgmVolume", 0.3f);  // no "SeVolume": 1
    player->SetTagVolume("BGM", prefs.GetFloat("BgmVolume", 1));
    player->SetTagVolume("SE", prefs.GetFloat("SeVolume", 1));
    // Without this limit BGM_002 would play over BGM_003 and the check near the end would fail.
    player->SetTagLimit("BGM", 1, TagLimitType::Override);
    auto& resources = engine.Get<engine::Resources>();
    player->AddRequestGroup(*resources.Load<AudioRequestGroup>(kBuiltinGroups[0].uri));
    player->AddRequestGroup(*resources.Load<AudioRequestGroup>(kBuiltinGroups[1].uri));
    engine.Step(kFrame);

    player->Play(AudioRequestNames::BGM(3));  // with its lead-in
    player->Play(AudioRequestNames::SE(2));
    const auto& played = Played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "003_home_intro");
    EXPECT_FLOAT_EQ(played[0].volume, 0.3f);
    EXPECT_EQ(played[1].clip, "003_home");
    EXPECT_NEAR(played[1].startDspTime - played[0].startDspTime, 3.2, 1e-6);
    EXPECT_FLOAT_EQ(played[2].volume, 1.0f);
    player->Play(AudioRequestNames::BGM(2));
    EXPECT_FALSE(player->IsPlaying("BGM_003"));
    EXPECT_TRUE(player->IsPlaying("BGM_002"));
}

TEST_F(AudioPlayerTest, AClickOnAnElementWithAClickSoundPlaysItsRequest) {
    player->AddRequest(MakeRequest("SE_002", "002_cancel", 0.4f, {"SE"}));
    engine.Get<engine::Device>().SetScreen(640, 1136);
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* canvas = engine::GameObject::CreateUI("Canvas");
    canvas->AddComponent<engine::Canvas>();
    // The press goes through the event system and needs this raycaster and an Image with a size to
    // hit the button.
    canvas->AddComponent<engine::GraphicRaycaster>();
    auto* button = engine::GameObject::CreateUI("CancelButton", canvas->transform());
    button->rectTransform()->sizeDelta = {200, 80};
    button->AddComponent<engine::Image>();
    auto* click = button->AddComponent<ClickAudio>();
    // The name is the one link set here between the button and the sound; the player is not handed
    // to ClickAudio.
    click->SetAudioRequestName(AudioRequestNames::SE(2));

    engine::UITestDriver driver(engine);
    ASSERT_TRUE(driver.Press(button));
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].clip, "002_cancel");
}

TEST(AudioRequestNames, KeysArePaddedToThreeDigits) {
    EXPECT_EQ(AudioRequestNames::SE(2), "SE_002");
    EXPECT_EQ(AudioRequestNames::BGM(3), "BGM_003");
    EXPECT_EQ(AudioRequestNames::SE(52), "SE_052");
    EXPECT_EQ(AudioRequestNames::SE(0), "SE_000");
    // Three digits are a minimum width, so longer numbers are kept whole.
    EXPECT_EQ(AudioRequestNames::BGM(1000), "BGM_1000");
    EXPECT_EQ(AudioRequestNames::SE(12345), "SE_12345");
}

}  // namespace
