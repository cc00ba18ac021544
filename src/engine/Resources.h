#pragma once
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/AsyncOperation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

// A text resource: the bytes of a .txt, .json, .csv, .xml, .yaml or .bytes file.
class TextAsset : public Object {
public:
    std::string text;
    const std::string& bytes() const { return text; }
};

// Base of the data assets whose content is a JSON file "<path>.json" (settings assets, groups,
// descriptions). A subclass reads its fields in FromJson.
class DataAsset : public Object {
public:
    // Fills the asset; false, with a reason, when the JSON does not describe one.
    virtual bool FromJson(const nlohmann::json& json, std::string& error) {
        (void)json;
        error = "this kind of asset is not read from data files";
        return false;
    }
};

// Components' fields that the data files of object templates may set, by component type name and
// field name. Registering a field here also registers it as a named field (Component::GetField).
// The fields of Transform and RectTransform, and the clip, playOnAwake, isLooping and playbackSpeed of a
// VideoPlayer, are registered already.
class DataFields {
public:
    using Setter = std::function<void(Component&, const nlohmann::json&)>;  // throws when the JSON does not fit

    static DataFields& Instance();

    template <class T, class M>
    void Register(const char* fieldName, M T::*member) {
        TypeRegistry::Instance().RegisterField<T, M>(fieldName, member);
        setters_[std::string(T::TypeName)][fieldName] = [member](Component& c, const nlohmann::json& j) {
            static_cast<T&>(c).*member = j.get<M>();
        };
    }
    const Setter* Find(std::string_view typeName, std::string_view fieldName) const;

private:
    DataFields();
    std::map<std::string, std::map<std::string, Setter, std::less<>>, std::less<>> setters_;
};

// JSON forms of the engine's small value types: [x, y], [x, y, z], [r, g, b(, a)], [x, y, width, height].
void from_json(const nlohmann::json& j, Vector2& v);
void from_json(const nlohmann::json& j, Vector3& v);
void from_json(const nlohmann::json& j, Color& c);
void from_json(const nlohmann::json& j, Rect& r);

// Resources made by C++ code rather than read from files, by resource path. One registry per process.
class ResourceRegistry {
public:
    // Builds a template with GameObject::CreateTemplate and returns its root.
    using TemplateBuilder = std::function<GameObject*()>;
    using AssetBuilder = std::function<std::unique_ptr<Object>()>;

    static ResourceRegistry& Instance();

    void RegisterTemplate(std::string path, TemplateBuilder builder);
    void RegisterAsset(std::string path, AssetBuilder builder);
    void Unregister(std::string_view path);
    const TemplateBuilder* FindTemplate(std::string_view path) const;
    const AssetBuilder* FindAsset(std::string_view path) const;

private:
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
    std::map<std::string, AssetBuilder, std::less<>> assets_;
};

// A resource load that finishes on a later frame; asset() is the loaded asset, null when it failed.
class ResourceRequest : public AsyncOperation {
public:
    ResourceRequest(std::string path, std::function<Object*()> load) : path_(std::move(path)), load_(std::move(load)) {}
    Object* asset() const { return asset_.Get(); }
    const std::string& path() const { return path_; }

protected:
    bool Run() override;

private:
    std::string path_;
    std::function<Object*()> load_;
    Ref<Object> asset_;
};

// The built-in resources: files under one root folder (by default "content/resources", or the
// configuration value "resources_dir", i.e. the environment variable CLIENT_RESOURCES_DIR) and the
// resources of the ResourceRegistry. A resource is named by its path under the root without the
// file's extension, with or without the prefix "resources:///". A path must stay inside the root:
// absolute paths, "..", "." and empty parts, backslashes and paths whose file leads outside the
// root through a link are refused. A load that fails yields null and logs a warning.
//
// Kinds that Load<T> gives:
//   TextAsset    a registered text, else the first of "<path>.txt", ".json", ".csv", ".xml", ".yaml",
//                ".bytes"
//   GameObject   an object template: the registered builder, else the template file "<path>.json"
//                (below); clone it with Instantiate
//   a component  that component on the root of the template of the path
//   DataAsset    a registered asset of that type, else a new T filled from "<path>.json"
//   other Object a registered asset of that type
// Loaded assets are kept and the same object is given to every load, until UnloadAsset.
//
// Template files: one object per JSON object, every key optional:
//   {"name": "Box", "ui": true, "active": true, "tag": "", "layer": 5,
//    "transform": {"localPosition": [0, 0, 0]},
//    "components": [{"type": "Image", "enabled": true, "fields": {"fillAmount": 0.5}}],
//    "children": [ ...objects... ]}
// Component types are the registered type names; fields are those of DataFields. A file naming an
// unknown type or field, or a value of the wrong kind, yields no template.
class Resources : public Service {
public:
    static constexpr std::string_view Scheme = "resources:///";

    explicit Resources(Engine& engine) : engine_(engine) {}
    ~Resources() override;

    void SetRoot(std::string folder) { root_ = std::move(folder); }
    std::string Root() const;

    // The path without the scheme prefix.
    static std::string_view StripScheme(std::string_view path);
    // Whether the path (without the scheme) is one that Resources accepts.
    static bool IsValidPath(std::string_view path);

    template <class T>
    T* Load(std::string_view path) {
        if constexpr (std::is_same_v<T, GameObject>) {
            return LoadTemplate(path);
        } else if constexpr (std::is_base_of_v<Component, T>) {
            GameObject* g = LoadTemplate(path);
            return g ? g->GetComponent<T>() : nullptr;
        } else if constexpr (std::is_same_v<T, TextAsset>) {
            return LoadText(path);
        } else if constexpr (std::is_base_of_v<DataAsset, T>) {
            return static_cast<T*>(LoadData(
                path, typeid(T), [](Object* o) { return dynamic_cast<T*>(o) != nullptr; },
                [] { return std::unique_ptr<DataAsset>(new T()); }));
        } else {
            static_assert(std::is_base_of_v<Object, T>, "resources are engine objects");
            return static_cast<T*>(LoadData(
                path, typeid(T), [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }, nullptr));
        }
    }

    // Loads on a later frame (`frames` on, at least 1) and then calls the callback with the asset,
    // or with null when it could not be loaded.
    template <class T>
    std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path, std::function<void(T*)> callback = {},
                                               int frames = 1) {
        auto request = std::make_shared<ResourceRequest>(
            std::string(path), [this, p = std::string(path)]() -> Object* { return Load<T>(p); });
        if (callback)
            request->OnCompleted([callback](AsyncOperation& op) {
                callback(dynamic_cast<T*>(static_cast<ResourceRequest&>(op).asset()));
            });
        return engine_.Get<AsyncOperations>().Start(request, frames);
    }

    // Forgets a loaded asset and destroys it (handles to it read null); the next load reads it
    // again. An object template is destroyed too; its instances stay.
    void UnloadAsset(Object* asset);
    // Releases the assets that nothing uses any more; finishes on a later frame. The engine cannot
    // tell which loaded assets are still in use, so it keeps them all; the calls are counted.
    AsyncOperationPtr UnloadUnusedAssets();
    int unloadUnusedAssetsCount() const { return unloadUnusedAssetsCount_; }

    // Loads that read a file or ran a builder (not those served from the loaded assets).
    int loadCount() const { return loadCount_; }
    // Whether an asset of the path is loaded now (of any kind).
    bool IsLoaded(std::string_view path) const;

private:
    struct Entry {
        std::unique_ptr<Object> owned;
        Ref<GameObject> templ;
        Object* Get() const { return owned ? owned.get() : static_cast<Object*>(templ.Get()); }
    };
    using Key = std::pair<std::string, std::type_index>;

    GameObject* LoadTemplate(std::string_view path);
    TextAsset* LoadText(std::string_view path);
    Object* LoadData(std::string_view path, const std::type_info& type, bool (*isA)(Object*),
                     std::function<std::unique_ptr<DataAsset>()> make);
    // The checked path without scheme, or nullopt (with a warning) when it is refused.
    std::optional<std::string> Checked(std::string_view path) const;
    // The file "<root>/<path><ext>" when it exists and lies inside the root.
    std::optional<std::string> FindFile(const std::string& path, std::string_view ext) const;
    Object* Cached(const std::string& path, const std::type_info& type) const;

    Engine& engine_;
    std::string root_;
    std::map<Key, Entry> loaded_;
    int loadCount_ = 0;
    int unloadUnusedAssetsCount_ = 0;
};

}  // namespace engine
