/*
 * Checks how resources are found, loaded, kept and released, against a folder of real files that
 * the fixture writes anew for each test. Texts and data assets come from files or from factories
 * in ResourceRegistry; object templates come from JSON files or from registered builders, and are
 * then cloned with Instantiate. The registries are singletons that outlive a test, so the tests
 * that register paths unregister them at their end. Asynchronous requests finish only while the
 * engine steps, so those tests advance frames before they look at results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

// Counts the live objects that hold one.
struct LiveCount {
    // Shared by all instances, so a test compares it with a value taken beforehand rather than
    // with zero.
    static inline int live = 0;
    LiveCount() { ++live; }
    // Copies have to count as well, since their destructors count down: one object and its copy
    // give 2, then 1, then 0. With the implicit copy constructor the count would end at -1.
    LiveCount(const LiveCount&) { ++live; }
    ~LiveCount() { --live; }
};

// Has one registered field for each kind of value the template files below set: integer, float,
// string, list and colour. The LiveCount member makes a leaked instance visible, and awoken tells
// a running component from one that sits in a template.
class Gauge : public Component {
    ENGINE_COMPONENT(Gauge)
    LiveCount count;
    int level = 0;
    float fill = 0;
    std::string caption;
    std::vector<int> steps;
    Color tint;
    bool awoken = false;

protected:
    void Awake() override { awoken = true; }
};

class Host : public Component {
    ENGINE_COMPONENT(Host)
};

// A data asset that can refuse its document. The text put in error when FromJson returns false
// reaches the log, where a test looks for it.
class Settings : public DataAsset {
public:
    std::vector<std::string> names;
    int number = 0;
    bool FromJson(const nlohmann::json& j, std::string& error) override {
        // Asked first because at() throws on a missing key. A document that is not an object also
        // ends here, as contains() is false for it.
        if (!j.contains("names")) {
            error = "no names";
            return false;
        }
        names = j.at("names").get<std::vector<std::string>>();
        // The number is optional: a document without it gives 0, which is not an error.
        number = j.value("number", 0);
        return true;
    }
};

// The folder is declared before the engine, so it is constructed first and destroyed last, and the
// engine never outlives the folder object that its root was taken from.
struct Fixture : testing::Test {
    // Runs for each test while DataFields and TypeRegistry persist, so the same registrations are
    // made repeatedly in one process.
    Fixture() {
        DataFields::Instance().Register<Gauge>("level", &Gauge::level);
        DataFields::Instance().Register<Gauge>("fill", &Gauge::fill);
        DataFields::Instance().Register<Gauge>("caption", &Gauge::caption);
        DataFields::Instance().Register<Gauge>("steps", &Gauge::steps);
        DataFields::Instance().Register<Gauge>("tint", &Gauge::tint);
        // Template files name their components by type, so "Gauge" has to be known here before any
        // of them is loaded.
        TypeRegistry::Instance().RegisterType<Gauge>();
        folder.Write("Texts/Hello.txt", "こんにちは\n");
        folder.Write("Data/Table.csv", "key,text\nA,\"x,y\"\n");
        folder.Write("Data/Doc.json", R"({"names": ["a", "b"], "number": 7})");
        // Well-formed JSON that FromJson refuses, unlike Broken.json below, which ends in the
        // middle of a value and already fails to parse.
        folder.Write("Data/BadDoc.json", R"({"number": 7})");
        folder.Write("Broken.json", R"({"name": )");
        resources().SetRoot(folder.Path());
        // Log checks must see only what the test itself causes, not messages from the setup or an
        // earlier test.
        Log::Clear();
    }
    Resources& resources() { return engine.Get<Resources>(); }

    TempFolder folder;
    Engine engine;
};

using ResourcesTest = Fixture;

}  // namespace

TEST_F(ResourcesTest, TextFilesLoadByPathWithOrWithoutTheSchemeAndOnce) {
    TextAsset* hello = resources().Load<TextAsset>("Texts/Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text, "こんにちは\n");
    EXPECT_EQ(hello->name, "Hello");
    EXPECT_EQ(resources().Load<TextAsset>("resources:///Texts/Hello"), hello);
    // Both spellings lead to the same kept asset, so the second call reads nothing and the count
    // stays at 1.
    EXPECT_EQ(resources().loadCount(), 1);

    TextAsset* csv = resources().Load<TextAsset>("resources:///Data/Table");
    ASSERT_NE(csv, nullptr);
    EXPECT_EQ(csv->text, "key,text\nA,\"x,y\"\n");
    ASSERT_NE(resources().Load<TextAsset>("Data/Doc"), nullptr);
    // Asked for as text, a JSON file is handed over unparsed, so its key names can be found in it.
    EXPECT_NE(resources().Load<TextAsset>("Data/Doc")->text.find("names"), std::string::npos);
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
    // A file outside the root, reachable by ".." and through a link inside the root.
    TempFolder outside;
    outside.Write("secret.txt", "outside");
    // The extension is left off, as in every load path, so the refusal comes from where the path
    // leads and not from a wrong file name.
    std::string rel = std::filesystem::relative(outside / "secret", folder.Path()).string();
    // Neither link path contains "..", so the text alone does not show that they lead outside; the
    // link has to be resolved.
    std::filesystem::create_symlink(outside / "secret.txt", folder / "Link.txt");
    std::filesystem::create_directory_symlink(outside.Path(), folder / "LinkedDir");

    // Besides paths that lead outside, the list has other spellings of a file that does exist,
    // such as "Texts//Hello", and paths that name no file. One resource thus has one accepted
    // path, apart from the optional scheme.
    for (const std::string& path : std::vector<std::string>{rel, "../secret", "Texts/../../secret", "/etc/passwd", outside / "secret",
                             "resources:///../secret", "Texts//Hello", "./Texts/Hello", "Texts/./Hello",
                             "Texts\\Hello", "", "Texts/", "Link", "LinkedDir/secret"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(resources().Load<TextAsset>(path), nullptr);
        EXPECT_EQ(resources().Load<Settings>(path), nullptr);
        EXPECT_EQ(resources().Load<GameObject>(path), nullptr);
    }
    // Refused paths do not count as loads.
    EXPECT_EQ(resources().loadCount(), 0);
    EXPECT_TRUE(Resources::IsValidPath("Texts/Hello"));
    // Two dots inside a longer name are ordinary characters; only a whole ".." segment climbs.
    EXPECT_TRUE(Resources::IsValidPath("a..b/c"));
}

TEST_F(ResourcesTest, MissingOrInvalidResourcesYieldNull) {
    EXPECT_EQ(resources().Load<TextAsset>("Texts/Nothing"), nullptr);
    // Parses, but FromJson returns false, so the half-filled asset is not handed out.
    EXPECT_EQ(resources().Load<Settings>("Data/BadDoc"), nullptr);
    EXPECT_EQ(resources().Load<Settings>("Broken"), nullptr);
    EXPECT_EQ(resources().Load<GameObject>("Broken"), nullptr);
    EXPECT_EQ(resources().Load<Gauge>("Nothing"), nullptr);
    EXPECT_TRUE(Log::Contains("Texts/Nothing"));
    EXPECT_TRUE(Log::Contains("no names"));
}

TEST_F(ResourcesTest, AsyncLoadsCallBackOnALaterFrame) {
    std::vector<std::string> calls;
    auto ok = resources().LoadAsync<TextAsset>("Texts/Hello", [&](TextAsset* t) {
        calls.push_back(t ? t->text : "null");
    });
    auto missing = resources().LoadAsync<TextAsset>("Texts/Nothing", [&](TextAsset* t) {
        calls.push_back(t ? t->text : "null");
    });
    // A refused path still gives an operation, and its callback waits for the step like the
    // others.
    auto refused = resources().LoadAsync<Settings>("../x", [&](Settings* s) { calls.push_back(s ? "?" : "refused"); });
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(ok->isDone());
    engine.Step(0.1f);
    // One step finishes all three, in the order they were started, and failures call back with
    // null.
    EXPECT_EQ(calls, (std::vector<std::string>{"こんにちは\n", "null", "refused"}));
    EXPECT_TRUE(ok->succeeded());
    EXPECT_EQ(ok->asset(), resources().Load<TextAsset>("Texts/Hello"));
    EXPECT_FALSE(missing->succeeded());
    EXPECT_EQ(missing->asset(), nullptr);

    // A task awaits a request; a callback added after the end runs at once.
    long long resumedAt = -1;
    Settings* doc = nullptr;
    // The captures live in the lambda object and not in the coroutine's frame, so body must stay
    // alive until the task has ended.
    auto body = [&]() -> Task<> {
        auto request = Engine::Current().Get<Resources>().LoadAsync<Settings>("Data/Doc", {}, 2);
        co_await *request;
        resumedAt = Time::frameCount();
        doc = dynamic_cast<Settings*>(request->asset());
    };
    GameObject::Create("Host")->AddComponent<Host>()->StartCoroutine(body());
    engine.Run(3, 0.1f);
    // The request is made after frame 1 with 2 as its last argument, and the task goes on in frame
    // 3.
    EXPECT_EQ(resumedAt, 3);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(doc->number, 7);
    bool late = false;
    ok->OnCompleted([&](AsyncOperation&) { late = true; });
    EXPECT_TRUE(late);
}

TEST_F(ResourcesTest, RegisteredTemplatesAreClonedIntoTheActiveScene) {
    int built = 0;
    // The builder holds a reference to the local counter, so it must be unregistered before this
    // test returns.
    ResourceRegistry::Instance().RegisterTemplate("Test/Meter", [&] {
        ++built;
        GameObject* t = GameObject::CreateTemplate("Meter");
        t->AddComponent<Gauge>()->level = 3;
        GameObject::Create("Needle", t->transform())->AddComponent<Gauge>()->level = 4;
        return t;
    });
    GameObject* t = resources().Load<GameObject>("resources:///Test/Meter");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsTemplate());
    EXPECT_FALSE(t->GetComponent<Gauge>()->awoken);  // a template never runs
    // Asking for a component gives the one on the kept template, so the builder does not run
    // again.
    EXPECT_EQ(resources().Load<Gauge>("Test/Meter"), t->GetComponent<Gauge>());
    EXPECT_EQ(built, 1);

    GameObject* clone = Instantiate(t);
    EXPECT_EQ(clone->name, "Meter(Clone)");
    EXPECT_TRUE(clone->GetComponent<Gauge>()->awoken);
    EXPECT_EQ(clone->transform()->Find("Needle")->GetComponent<Gauge>()->level, 4);

    // Unloading destroys the template (not its clones); the next load builds it again.
    Ref<GameObject> ref(t);
    resources().UnloadAsset(t);
    // A Ref turns false once its object is destroyed, whereas the plain pointer t must not be used
    // from here on.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(clone->IsDestroyed());
    EXPECT_NE(resources().Load<GameObject>("Test/Meter"), nullptr);
    EXPECT_EQ(built, 2);
    ResourceRegistry::Instance().Unregister("Test/Meter");
}

TEST_F(ResourcesTest, TemplateFilesSetComponentsFieldsAndChildren) {
    // The root has no "name", so it takes that of the file, Panel. "ui" decides whether an object
    // gets a RectTransform.
    folder.Write("UI/Panel.json", R"({
        "ui": true, "layer": 5, "tag": "Panel",
        "transform": {"sizeDelta": [300, 200], "anchorMin": [0, 1], "localScale": [2, 2, 1]},
        "components": [{"type": "Gauge", "fields": {"level": 2, "fill": 0.25, "caption": "ゲージ",
                        "steps": [1, 2, 3], "tint": [1, 0.5, 0, 1]}}],
        "children": [
            {"name": "Off", "active": false, "components": [{"type": "Gauge", "enabled": false}]},
            {"name": "Label", "ui": true, "transform": {"anchoredPosition": [10, -5]}}
        ]})");
    GameObject* t = resources().Load<GameObject>("UI/Panel");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "Panel");
    GameObject* g = Instantiate(t);
    ASSERT_NE(g->rectTransform(), nullptr);
    EXPECT_EQ(g->layer, 5);
    EXPECT_EQ(g->tag, "Panel");
    EXPECT_FLOAT_EQ(g->rectTransform()->sizeDelta.x, 300);
    EXPECT_FLOAT_EQ(g->rectTransform()->anchorMin.y, 1);
    EXPECT_FLOAT_EQ(g->transform()->localScale.x, 2);
    auto* gauge = g->GetComponent<Gauge>();
    EXPECT_EQ(gauge->level, 2);
    EXPECT_FLOAT_EQ(gauge->fill, 0.25f);
    EXPECT_EQ(gauge->caption, "ゲージ");
    EXPECT_EQ(gauge->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(gauge->tint.g, 0.5f);
    ASSERT_EQ(g->transform()->childCount(), 2);
    GameObject* off = g->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(off->activeSelf());
    // The component's own flag, read apart from the inactive state of its object.
    EXPECT_FALSE(off->GetComponent<Gauge>()->enabled());
    GameObject* label = g->transform()->GetChild(1)->gameObject();
    ASSERT_NE(label->rectTransform(), nullptr);
    EXPECT_FLOAT_EQ(label->rectTransform()->anchoredPosition.x, 10);
}

TEST_F(ResourcesTest, TemplateFilesWithUnknownPartsYieldNoTemplate) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // The baseline for the leak check: a Gauge may already have been made when a later field or
    // child is refused.
    int before = LiveCount::live;
    // In order: an unknown type, an unknown field, a value of the wrong type, two numbers where
    // three are needed, and a mistake inside a child, which must fail the whole template.
    for (auto c : {Case{R"({"components": [{"type": "NoSuchType"}]})", "NoSuchType"},
                   Case{R"({"components": [{"type": "Gauge", "fields": {"nope": 1}}]})", "Gauge.nope"},
                   Case{R"({"components": [{"type": "Gauge", "fields": {"level": "high"}}]})", "Gauge.level"},
                   Case{R"({"transform": {"localPosition": [1, 2]}})", "localPosition"},
                   Case{R"({"children": [{"components": [{"type": "Gauge", "fields": {"tint": 3}}]}]})", "tint"}}) {
        SCOPED_TRACE(c.json);
        // The same path is used for each case, so a failed load must not be remembered: the next
        // one has to read the new text.
        folder.Write("Bad.json", c.json);
        Log::Clear();
        EXPECT_EQ(resources().Load<GameObject>("Bad"), nullptr);
        EXPECT_TRUE(Log::Contains(c.reason));
    }
    // Nothing half-built is left behind.
    EXPECT_EQ(LiveCount::live, before);
}

TEST_F(ResourcesTest, UnloadedAssetsAreReadAgainAndUnusedAssetReleaseIsCounted) {
    TextAsset* first = resources().Load<TextAsset>("Texts/Hello");
    Ref<TextAsset> ref(first);
    resources().UnloadAsset(first);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(resources().IsLoaded("Texts/Hello"));
    ASSERT_NE(resources().Load<TextAsset>("Texts/Hello"), nullptr);
    // The count is of actual loads, so reading again after the unload makes it 2.
    EXPECT_EQ(resources().loadCount(), 2);

    auto op = resources().UnloadUnusedAssets();
    // Counted when asked for, though the operation finishes only in the next step.
    EXPECT_EQ(resources().unloadUnusedAssetsCount(), 1);
    EXPECT_FALSE(op->isDone());
    engine.Step(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(resources().IsLoaded("resources:///Texts/Hello"));
}

TEST_F(ResourcesTest, RegisteredAssetsComeBeforeFilesAndMustBeOfTheKindAskedFor) {
    ResourceRegistry::Instance().RegisterAsset("Data/Doc", [] {
        auto s = std::make_unique<Settings>();
        // The file says 7, so 42 shows which source was used.
        s->number = 42;
        return s;
    });
    ASSERT_NE(resources().Load<Settings>("Data/Doc"), nullptr);
    EXPECT_EQ(resources().Load<Settings>("Data/Doc")->number, 42);
    // The registered asset is a Settings, so a request for text passes over it. Both kinds can be
    // loaded under one path.
    EXPECT_EQ(resources().Load<TextAsset>("Data/Doc")->name, "Doc");  // the file is still text
    ResourceRegistry::Instance().RegisterAsset("Data/Other", [] { return std::make_unique<TextAsset>(); });
    EXPECT_EQ(resources().Load<Settings>("Data/Other"), nullptr);
    ResourceRegistry::Instance().Unregister("Data/Doc");
    ResourceRegistry::Instance().Unregister("Data/Other");
}

TEST_F(ResourcesTest, ARegisteredTextComesBeforeTheFileAndIsKept) {
    ResourceRegistry::Instance().RegisterAsset("Data/Doc", [] {
        auto text = std::make_unique<TextAsset>();
        text->text = "registered";
        return text;
    });
    ResourceRegistry::Instance().RegisterAsset("Data/Only", [] {
        auto text = std::make_unique<TextAsset>();
        text->text = "no file";
        return text;
    });
    TextAsset* doc = resources().Load<TextAsset>("resources:///Data/Doc");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->text, "registered");
    // The factory sets no name; it comes from the last part of the path.
    EXPECT_EQ(doc->name, "Doc");
    EXPECT_EQ(resources().Load<TextAsset>("Data/Doc"), doc);
    ASSERT_NE(resources().Load<TextAsset>("Data/Only"), nullptr);
    EXPECT_EQ(resources().Load<TextAsset>("Data/Only")->text, "no file");
    ResourceRegistry::Instance().Unregister("Data/Doc");
    ResourceRegistry::Instance().Unregister("Data/Only");
}
