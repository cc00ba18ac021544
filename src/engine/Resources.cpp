/*
 * Turns a resource path into a loaded engine object, from a registered C++ builder or from a file
 * under the root folder, and keeps the result so later loads get the same object. A load checks
 * the path, looks in loaded_, asks the ResourceRegistry, and then, for the kinds that have files,
 * goes through FindFile. Template JSON is built recursively by BuildObject, which sets component
 * fields through the setters held in DataFields; the from_json overloads convert the values.
 * Failures below the load methods travel up as an error string or an exception, and the load
 * methods turn them into a logged warning and null.
 */
#include "engine/Resources.h"

#include "engine/VideoPlayer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Configuration.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/VideoPlayer.h"

namespace engine {

namespace fs = std::filesystem;

// ---- JSON forms of the value types

namespace {
// Must run before the callers index into j, because they read j[0] and onwards without checks of
// their own. What it throws inside a DataFields setter is caught in ApplyFields and becomes the
// reason in the template's warning.
void RequireNumbers(const nlohmann::json& j, size_t n, const char* what) {
    if (!j.is_array() || j.size() != n)
        throw std::invalid_argument(std::string(what) + " needs an array of " + std::to_string(n) + " numbers");
    for (auto& v : j)
        if (!v.is_number()) throw std::invalid_argument(std::string(what) + " needs numbers");
}
}  // namespace

void from_json(const nlohmann::json& j, Vector2& v) {
    RequireNumbers(j, 2, "a Vector2");
    v = Vector2(j[0].get<float>(), j[1].get<float>());
}
void from_json(const nlohmann::json& j, Vector3& v) {
    RequireNumbers(j, 3, "a Vector3");
    v = Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}
void from_json(const nlohmann::json& j, Color& c) {
    // Only an array of exactly 3 is held to 3; anything else is held to 4. So [1, 0, 0] passes and
    // gets alpha 1, while [1, 0] fails with a message asking for 4 numbers.
    RequireNumbers(j, j.is_array() && j.size() == 3 ? 3 : 4, "a Color");
    c = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f);
}
void from_json(const nlohmann::json& j, Rect& r) {
    RequireNumbers(j, 4, "a Rect");
    r = Rect(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>());
}

// ---- DataFields

DataFields::DataFields() {
    Register<Transform, Vector3>("localPosition", &Transform::localPosition);
    Register<Transform, Vector3>("localEulerAngles", &Transform::localEulerAngles);
    Register<Transform, Vector3>("localScale", &Transform::localScale);
    // Find matches the component's own type name and does not go on to a base type, so the names
    // shared with Transform have to be registered again for RectTransform.
    Register<RectTransform, Vector3>("localPosition", &RectTransform::localPosition);
    Register<RectTransform, Vector3>("localEulerAngles", &RectTransform::localEulerAngles);
    Register<RectTransform, Vector3>("localScale", &RectTransform::localScale);
    Register<RectTransform, Vector2>("anchorMin", &RectTransform::anchorMin);
    Register<RectTransform, Vector2>("anchorMax", &RectTransform::anchorMax);
    Register<RectTransform, Vector2>("pivot", &RectTransform::pivot);
    Register<RectTransform, Vector2>("anchoredPosition", &RectTransform::anchoredPosition);
    Register<RectTransform, Vector2>("sizeDelta", &RectTransform::sizeDelta);
    Register<VideoPlayer, std::shared_ptr<const VideoClip>>("clip", &VideoPlayer::clip);
    Register<VideoPlayer, bool>("playOnAwake", &VideoPlayer::playOnAwake);
    Register<VideoPlayer, bool>("isLooping", &VideoPlayer::isLooping);
    Register<VideoPlayer, float>("playbackSpeed", &VideoPlayer::playbackSpeed);
}

DataFields& DataFields::Instance() {
    // Built on the first call, so the constructor's registrations are in place before any Find or
    // outside Register can reach the table.
    static DataFields fields;
    return fields;
}

// Null when either the type or the field is unknown. The pointer refers into a std::map, whose
// elements do not move, so registering other fields leaves it valid.
const DataFields::Setter* DataFields::Find(std::string_view typeName, std::string_view fieldName) const {
    auto t = setters_.find(typeName);
    if (t == setters_.end()) return nullptr;
    auto f = t->second.find(fieldName);
    return f == t->second.end() ? nullptr : &f->second;
}

// ---- ResourceRegistry

ResourceRegistry& ResourceRegistry::Instance() {
    static ResourceRegistry registry;
    return registry;
}

void ResourceRegistry::RegisterTemplate(std::string path, TemplateBuilder builder) {
    // Registering a path again replaces its builder. Objects that Resources has already loaded are
    // not rebuilt until they are unloaded.
    templates_[std::move(path)] = std::move(builder);
}

void ResourceRegistry::RegisterAsset(std::string path, AssetBuilder builder) {
    assets_[std::move(path)] = std::move(builder);
}

// One path may have both a template and an asset builder, and both go. This touches only the
// builders: what they already made stays loaded in Resources.
void ResourceRegistry::Unregister(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end()) templates_.erase(it);
    if (auto it = assets_.find(path); it != assets_.end()) assets_.erase(it);
}

// The pointer is into the map and dies with the entry on Unregister, so callers copy the builder
// before running it.
const ResourceRegistry::TemplateBuilder* ResourceRegistry::FindTemplate(std::string_view path) const {
    auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

const ResourceRegistry::AssetBuilder* ResourceRegistry::FindAsset(std::string_view path) const {
    auto it = assets_.find(path);
    return it == assets_.end() ? nullptr : &it->second;
}

// ---- ResourceRequest

bool ResourceRequest::Run() {
    // A null result counts as failure. The asset is held by a handle, not owned, so asset() reads
    // null once the asset is destroyed, even after a successful load.
    asset_ = Ref<Object>(load_ ? load_() : nullptr);
    return static_cast<bool>(asset_);
}

// ---- template files

namespace {

bool ReadFile(const std::string& file, std::string& out) {
    // Binary mode keeps the bytes as they are on disk, with no newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    // Tests the file stream, not ss: copying an empty file sets the fail bit on ss, yet it is a
    // successful read of an empty string.
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

// Applies {"field": value, ...} to a component; false with a reason when a field is unknown or
// its value does not fit.
bool ApplyFields(Component& c, const nlohmann::json& fields, std::string& error) {
    if (!fields.is_object()) {
        error = std::string("the fields of ") + c.GetTypeName() + " are not an object";
        return false;
    }
    // The default nlohmann object is sorted by key, so setters run in alphabetical order and not
    // in file order: "anchorMax" is set before "pivot" wherever they stand. Fields set before a
    // failure stay set; the caller discards the whole template.
    for (auto& [name, value] : fields.items()) {
        const DataFields::Setter* set = DataFields::Instance().Find(c.GetTypeName(), name);
        if (!set) {
            error = std::string("unknown field ") + c.GetTypeName() + "." + name;
            return false;
        }
        try {
            (*set)(c, value);
        } catch (const std::exception& ex) {
            error = std::string("field ") + c.GetTypeName() + "." + name + ": " + ex.what();
            return false;
        }
    }
    return true;
}

template <class V>
bool Optional(const nlohmann::json& j, const char* key, V& out, std::string& error) {
    // A missing key is success and leaves the caller's default in out. A key that is present must
    // convert: "name": null is an error, not a request for the default.
    auto it = j.find(key);
    if (it == j.end()) return true;
    try {
        out = it->get<V>();
        return true;
    } catch (const std::exception& ex) {
        error = std::string("\"") + key + "\": " + ex.what();
        return false;
    }
}

// Builds one object of a template file under `parent` (a template root when parent is null).
GameObject* BuildObject(const nlohmann::json& j, Transform* parent, const std::string& defaultName, std::string& error) {
    // Failure is reported through error, not through the result. Null means that nothing was
    // created; after creation, a failure returns the partly built object so that LoadTemplate can
    // destroy it from the root.
    if (!j.is_object()) {
        error = "an object of a template is not a JSON object";
        return nullptr;
    }
    std::string name = defaultName;
    bool ui = false, active = true;
    // Read before anything is created, since name and ui choose the factory call below and a
    // failure here leaves nothing to clean up.
    if (!Optional(j, "name", name, error) || !Optional(j, "ui", ui, error) || !Optional(j, "active", active, error))
        return nullptr;
    GameObject* g = !parent ? GameObject::CreateTemplate(name, ui)
                    : ui    ? GameObject::CreateUI(name, parent)
                            : GameObject::Create(name, parent);
    if (!Optional(j, "tag", g->tag, error) || !Optional(j, "layer", g->layer, error)) return g;
    // The transform's actual type name selects the allowed fields, so "anchorMin" is accepted only
    // where that type is RectTransform.
    if (auto t = j.find("transform"); t != j.end() && !ApplyFields(*g->transform(), *t, error)) return g;
    if (auto cs = j.find("components"); cs != j.end()) {
        if (!cs->is_array()) {
            error = "\"components\" is not an array";
            return g;
        }
        for (auto& cj : *cs) {
            std::string type;
            if (!cj.is_object() || !Optional(cj, "type", type, error) || type.empty()) {
                // Optional has already given a reason when "type" has the wrong kind; this message
                // covers an entry that is not an object and a missing or empty type.
                if (error.empty()) error = "a component without \"type\"";
                return g;
            }
            Component* c = g->AddComponent(type);
            if (!c) {
                error = "unknown component type " + type;
                return g;
            }
            bool enabled = true;
            if (!Optional(cj, "enabled", enabled, error)) return g;
            c->SetEnabled(enabled);
            if (auto f = cj.find("fields"); f != cj.end() && !ApplyFields(*c, *f, error)) return g;
        }
    }
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array()) {
            error = "\"children\" is not an array";
            return g;
        }
        for (auto& cj : *ch) {
            // The result is not needed because the child is already attached to its parent. Only
            // error tells whether it failed, which works because error is empty until the first
            // failure and every failure ends the build.
            BuildObject(cj, g->transform(), "GameObject", error);
            if (!error.empty()) return g;
        }
    }
    // Applied last, once the components and children exist; an object that failed has returned
    // before this.
    g->SetActive(active);
    return g;
}

}  // namespace

// ---- Resources

Resources::~Resources() = default;

std::string Resources::Root() const {
    // The folder from SetRoot comes first, then the configuration, then the default, and an empty
    // value counts as unset. FindFile asks each time, so a new root affects the next file search
    // but not assets already loaded.
    if (!root_.empty()) return root_;
    if (auto configured = Configuration::Global().Get("resources_dir"); configured && !configured->empty())
        return *configured;
    return "content/resources";
}

std::string_view Resources::StripScheme(std::string_view path) {
    if (path.substr(0, Scheme.size()) == Scheme) path.remove_prefix(Scheme.size());
    return path;
}

bool Resources::IsValidPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    while (true) {
        size_t end = path.find('/', start);
        // Parts are compared whole, so "a..b" is accepted while "a/../b" is not. "ui//Box" and
        // "ui/" both fail on an empty part; the last part is tested too, because the end check
        // comes after.
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) return true;
        start = end + 1;
    }
}

std::optional<std::string> Resources::Checked(std::string_view path) const {
    std::string_view p = StripScheme(path);
    if (!IsValidPath(p)) {
        Log::Warning("resource path refused: \"" + std::string(path) + "\"");
        return std::nullopt;
    }
    // Cache keys and registry lookups use this form without the scheme, so both spellings of a
    // path reach the same entry.
    return std::string(p);
}

std::optional<std::string> Resources::FindFile(const std::string& path, std::string_view ext) const {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::path(Root()), ec);
    if (ec) return std::nullopt;
    // A trailing empty element would match nothing in the file's real path, and the comparison
    // below would then refuse every file.
    if (!root.has_filename()) root = root.parent_path();  // "dir/" names "dir"
    // The extension is appended, not replaced: "ui/Box.v2" with ".json" gives "ui/Box.v2.json".
    fs::path file = root / (path + std::string(ext));
    // A missing file is no error and logs nothing, which lets LoadText try one extension after
    // another.
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    // The file's real place must be inside the real root (no link leads out).
    fs::path real = fs::canonical(file, ec);
    if (ec) return std::nullopt;
    auto r = root.begin(), f = real.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == real.end() || *r != *f) {
            Log::Warning("resource file leads outside the resource folder: \"" + path + "\"");
            return std::nullopt;
        }
    return real.string();
}

Object* Resources::Cached(const std::string& path, const std::type_info& type) const {
    // The type is part of the key, so one path can hold a TextAsset and a data asset side by side.
    // An entry whose template was destroyed elsewhere reads null, which counts as not loaded, and
    // the next load overwrites it.
    auto it = loaded_.find(Key(path, std::type_index(type)));
    return it == loaded_.end() ? nullptr : it->second.Get();
}

bool Resources::IsLoaded(std::string_view path) const {
    std::string p(StripScheme(path));
    for (auto& [key, entry] : loaded_)
        if (key.first == p && entry.Get()) return true;
    return false;
}

GameObject* Resources::LoadTemplate(std::string_view rawPath) {
    auto path = Checked(rawPath);
    if (!path) return nullptr;
    if (auto* cached = Cached(*path, typeid(GameObject))) return static_cast<GameObject*>(cached);
    GameObject* made = nullptr;
    // A registered builder shuts out the file: if it returns null, the load fails without looking
    // for "<path>.json".
    if (const auto* builder = ResourceRegistry::Instance().FindTemplate(*path)) {
        ++loadCount_;
        // Runs a copy, because a builder that registers or unregisters its own path would
        // otherwise replace or destroy the function while it is running.
        auto build = *builder;
        made = build();
        if (made && !made->IsTemplate()) {
            Log::Error("template builder of \"" + *path + "\" made an object that is not a template");
            made = nullptr;
        }
    } else if (auto file = FindFile(*path, ".json")) {
        ++loadCount_;
        std::string text;
        if (!ReadFile(*file, text)) {
            Log::Warning("resource \"" + *path + "\" cannot be read");
            return nullptr;
        }
        // With exceptions turned off, bad JSON comes back as a discarded value, which must be
        // tested before use.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        std::string error;
        // The last path part serves as the default name: "ui/Box" gives "Box", and "Box" stays as
        // it is.
        std::string name = path->substr(path->rfind('/') == std::string::npos ? 0 : path->rfind('/') + 1);
        made = j.is_discarded() ? nullptr : BuildObject(j, nullptr, name, error);
        if (j.is_discarded()) error = "not JSON";
        if (!error.empty()) {
            if (made) DestroyImmediate(made);
            Log::Warning("template \"" + *path + "\" is not valid: " + error);
            return nullptr;
        }
    }
    if (!made) {
        Log::Warning("template \"" + *path + "\" not found");
        return nullptr;
    }
    Entry e;
    // The entry holds only a handle to a template, unlike the other kinds, which it owns.
    // UnloadAsset therefore has to destroy templates explicitly.
    e.templ = Ref<GameObject>(made);
    loaded_[Key(*path, std::type_index(typeid(GameObject)))] = std::move(e);
    return made;
}

TextAsset* Resources::LoadText(std::string_view rawPath) {
    auto path = Checked(rawPath);
    if (!path) return nullptr;
    if (auto* cached = Cached(*path, typeid(TextAsset))) return static_cast<TextAsset*>(cached);
    // A registered text comes before the files; an asset of another kind registered at the path
    // leaves the text to the file.
    if (const auto* builder = ResourceRegistry::Instance().FindAsset(*path)) {
        auto build = *builder;
        std::unique_ptr<Object> made = build();
        // An asset of another kind is destroyed at the end of this block, is not counted in
        // loadCount_, and is built again at the next uncached text load.
        if (auto* text = dynamic_cast<TextAsset*>(made.get())) {
            ++loadCount_;
            if (text->name.empty())
                text->name = path->substr(path->rfind('/') == std::string::npos ? 0 : path->rfind('/') + 1);
            Entry e;
            e.owned = std::move(made);
            loaded_[Key(*path, std::type_index(typeid(TextAsset)))] = std::move(e);
            return text;
        }
    }
    // The order decides between files of the same name: with both notes.txt and notes.json,
    // "notes" gives the .txt. A file that is found but cannot be read ends the search.
    for (std::string_view ext : {".txt", ".json", ".csv", ".xml", ".yaml", ".bytes"}) {
        auto file = FindFile(*path, ext);
        if (!file) continue;
        ++loadCount_;
        auto asset = std::make_unique<TextAsset>();
        if (!ReadFile(*file, asset->text)) {
            Log::Warning("resource \"" + *path + "\" cannot be read");
            return nullptr;
        }
        asset->name = path->substr(path->rfind('/') == std::string::npos ? 0 : path->rfind('/') + 1);
        TextAsset* raw = asset.get();
        Entry e;
        e.owned = std::move(asset);
        loaded_[Key(*path, std::type_index(typeid(TextAsset)))] = std::move(e);
        return raw;
    }
    Log::Warning("text resource \"" + *path + "\" not found");
    return nullptr;
}

Object* Resources::LoadData(std::string_view rawPath, const std::type_info& type, bool (*isA)(Object*),
                            std::function<std::unique_ptr<DataAsset>()> make) {
    auto path = Checked(rawPath);
    if (!path) return nullptr;
    if (auto* cached = Cached(*path, type)) return cached;
    std::unique_ptr<Object> made;
    if (const auto* builder = ResourceRegistry::Instance().FindAsset(*path)) {
        ++loadCount_;
        auto build = *builder;
        made = build();
        // Load<T> casts the result to T without a check, so an object of another type must be
        // stopped here, before it is stored. This is also why a cached entry needs no second test.
        if (made && !isA(made.get())) {
            Log::Warning("resource \"" + *path + "\" is not of the kind asked for");
            return nullptr;
        }
    } else if (make) {
        if (auto file = FindFile(*path, ".json")) {
            ++loadCount_;
            std::string text;
            if (!ReadFile(*file, text)) {
                Log::Warning("resource \"" + *path + "\" cannot be read");
                return nullptr;
            }
            nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
            std::unique_ptr<DataAsset> asset = make();
            std::string error = j.is_discarded() ? "not JSON" : "";
            bool ok = false;
            if (error.empty()) {
                // FromJson may report failure by returning false or by throwing; both leave ok
                // false and end in the same warning.
                try {
                    ok = asset->FromJson(j, error);
                } catch (const std::exception& ex) {
                    error = ex.what();
                }
            }
            if (!ok) {
                Log::Warning("data asset \"" + *path + "\" is not valid: " + error);
                return nullptr;
            }
            made = std::move(asset);
        }
    }
    if (!made) {
        Log::Warning("resource \"" + *path + "\" not found");
        return nullptr;
    }
    // A name set by the builder or by FromJson is kept.
    if (made->name.empty()) made->name = path->substr(path->rfind('/') == std::string::npos ? 0 : path->rfind('/') + 1);
    Object* raw = made.get();
    Entry e;
    e.owned = std::move(made);
    // Stored under the type asked for, not the object's actual type. Asking for the same path as a
    // base and as a derived type makes two separate objects.
    loaded_[Key(*path, std::type_index(type))] = std::move(e);
    return raw;
}

void Resources::UnloadAsset(Object* asset) {
    if (!asset) return;
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
        // Matches by identity against the stored object. A component obtained from Load is not
        // itself stored, so passing it here does nothing; pass the template's GameObject.
        if (it->second.Get() != asset) continue;
        // The entry leaves the map before the asset is destroyed, so code that runs during
        // destruction no longer finds it there and cannot upset this iterator.
        Entry e = std::move(it->second);
        loaded_.erase(it);
        if (GameObject* t = e.templ.Get()) DestroyImmediate(t);
        return;  // an owned asset goes with the entry
    }
}

AsyncOperationPtr Resources::UnloadUnusedAssets() {
    ++unloadUnusedAssetsCount_;
    return engine_.Get<AsyncOperations>().Start(std::make_shared<AsyncOperation>());
}

}  // namespace engine
