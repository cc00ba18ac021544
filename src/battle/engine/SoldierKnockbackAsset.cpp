/*
 * Turns JSON into knockback paths and lets other JSON data name one by its resource path. FromJson
 * fills the asset, Load fetches the asset through the engine's resources, and the serializer at
 * the end calls Load for a field. FromJson reports failure by its result and error text, the
 * serializer by an exception.
 */
#include "battle/engine/SoldierKnockbackAsset.h"

#include "engine/AnimationCurve.h"
#include "engine/Engine.h"

namespace game {

bool SoldierKnockbackAsset::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "a knockback is a JSON object";
        return false;
    }
    try {
        // The default stands in only for a missing key; a value of the wrong type throws and ends
        // in the catch below as the error text.
        std::string kind = json.value("kind", std::string("AnimationCurve"));
        float duration = json.value("duration", 0.0f);
        if (kind == "Hold") {
            auto hold = std::make_shared<SoldierKnockback>();
            hold->SetDuration(duration);
            knockback = std::move(hold);
            return true;
        }
        if (kind != "AnimationCurve") {
            error = "unknown knockback kind " + kind;
            return false;
        }
        // Built in a local pointer and handed over last, so a failure on the way leaves the
        // asset's knockback as it was.
        auto curveKnockback = std::make_shared<AnimationCurveKnockback>();
        curveKnockback->SetDuration(duration);
        curveKnockback->SetDistance(json.value("distance", 0.0f));
        curveKnockback->SetMaxHeight(json.value("maxHeight", 0.0f));
        if (auto it = json.find("heightCurve"); it != json.end()) {
            auto curve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::FromJson(*it));
            // The function holds a share of the curve, which keeps it alive after this scope ends.
            curveKnockback->SetHeightCurve([curve](float progress) { return curve->Evaluate(progress); });
        }
        knockback = std::move(curveKnockback);
        return true;
    } catch (const std::exception& ex) {
        error = ex.what();
        return false;
    }
}

std::shared_ptr<const SoldierKnockback> SoldierKnockbackAsset::Load(const std::string& path) {
    auto* asset = engine::Engine::Current().Get<engine::Resources>().Load<SoldierKnockbackAsset>(path);
    return asset ? asset->knockback : nullptr;
}

}  // namespace game

void nlohmann::adl_serializer<std::shared_ptr<const game::SoldierKnockback>>::from_json(
    const nlohmann::json& j, std::shared_ptr<const game::SoldierKnockback>& knockback) {
    // Null is a valid choice and is handled before the string conversion, which would throw on it.
    if (j.is_null()) {
        knockback = nullptr;
        return;
    }
    std::string path = j.get<std::string>();
    knockback = game::SoldierKnockbackAsset::Load(path);
    if (!knockback) throw std::runtime_error("no knockback at \"" + path + "\"");
}
