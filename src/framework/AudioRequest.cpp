/*
 * Turns parsed JSON into sound requests and request groups, and answers tag lookups. Both FromJson
 * methods read and check the fields into locals and assign the members only after the last check,
 * so a failed read returns false with a reason in error and leaves the object as it was. On
 * success an optional field that was left out gets its default, even when the object held another
 * value before.
 */
#include "framework/AudioRequest.h"

#include <algorithm>

namespace game {

namespace {

// A clip from {"name", "length"}; false with a reason when the JSON is not one.
bool ReadClip(const nlohmann::json& j, const char* field, std::shared_ptr<const engine::AudioClip>& clip,
              std::string& error) {
    // The order of the tests matters: indexing a const JSON object needs the key to exist, so
    // contains goes before it. A clip without a length passes, while one whose length is the text
    // "3" is refused.
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        (j.contains("length") && !j["length"].is_number())) {
        error = std::string("\"") + field + "\" must be a clip {\"name\", \"length\"}";
        return false;
    }
    clip = std::make_shared<const engine::AudioClip>(engine::AudioClip::FromJson(j));
    return true;
}

}  // namespace

// The comparison is exact and case-sensitive: "bgm" does not match "BGM".
bool AudioRequest::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool AudioRequest::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a sound request is a JSON object";
        return false;
    }
    auto keyIt = json.find("key");
    // The end iterator must be ruled out before it is dereferenced, and is_string must hold before
    // get, which throws on another type. An empty key is refused like a missing one.
    if (keyIt == json.end() || !keyIt->is_string() || keyIt->get<std::string>().empty()) {
        error = "a sound request needs a \"key\"";
        return false;
    }
    auto clipIt = json.find("audioClip");
    if (clipIt == json.end()) {
        error = "a sound request needs an \"audioClip\"";
        return false;
    }
    std::shared_ptr<const engine::AudioClip> body, intro;
    if (!ReadClip(*clipIt, "audioClip", body, error)) return false;
    // A null lead-in means none and leaves intro empty. A null audioClip fails instead, because
    // ReadClip accepts only objects.
    if (auto it = json.find("introAudioClip"); it != json.end() && !it->is_null())
        if (!ReadClip(*it, "introAudioClip", intro, error)) return false;

    float newVolume = 1;
    // Unlike the lead-in and the tags, a null volume is an error, since null is not a number.
    if (auto it = json.find("volume"); it != json.end()) {
        if (!it->is_number()) {
            error = "\"volume\" must be a number";
            return false;
        }
        newVolume = it->get<float>();
    }
    bool newLoop = false;
    if (auto it = json.find("loop"); it != json.end()) {
        if (!it->is_boolean()) {
            error = "\"loop\" must be true or false";
            return false;
        }
        newLoop = it->get<bool>();
    }
    int type = 0;
    if (auto it = json.find("exclusiveType"); it != json.end()) {
        // The integer test also refuses 1.0 and true. The range test keeps the later cast on a
        // declared enum value: 2 passes, 3 fails.
        if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 2) {
            error = "\"exclusiveType\" must be 0 (None), 1 (Replay) or 2 (CancelNewRequest)";
            return false;
        }
        type = it->get<int>();
    }
    std::vector<std::string> newTags;
    if (auto it = json.find("tags"); it != json.end() && !it->is_null()) {
        // The elements are tested only once the value is known to be an array. An empty list
        // passes and gives no tags; one number among texts refuses the whole request.
        if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const auto& t) { return t.is_string(); })) {
            error = "\"tags\" must be a list of texts";
            return false;
        }
        newTags = it->get<std::vector<std::string>>();
    }

    key = keyIt->get<std::string>();
    audioClip = std::move(body);
    introAudioClip = std::move(intro);
    volume = newVolume;
    loop = newLoop;
    exclusiveType = static_cast<AudioRequestExclusiveType>(type);
    tags = std::move(newTags);
    return true;
}

bool AudioRequestGroup::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a sound request group is a JSON object";
        return false;
    }
    auto keyIt = json.find("key");
    if (keyIt == json.end() || !keyIt->is_string() || keyIt->get<std::string>().empty()) {
        error = "a sound request group needs a \"key\"";
        return false;
    }
    std::vector<std::string> uris;
    // A missing or null list still makes a valid group, with no URIs. Otherwise order and
    // duplicates are kept as written.
    if (auto it = json.find("requestAssetURIs"); it != json.end() && !it->is_null()) {
        if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const auto& u) { return u.is_string(); })) {
            error = "\"requestAssetURIs\" must be a list of texts";
            return false;
        }
        uris = it->get<std::vector<std::string>>();
    }
    key_ = keyIt->get<std::string>();
    requestAssetURIs_ = std::move(uris);
    return true;
}

}  // namespace game
