#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/engine/SoldierKnockback.h"
#include "engine/Resources.h"

namespace game {

// A knockback path as content: a data file under the built-in resources, for example
//   {"duration": 0.5, "distance": 1.2, "maxHeight": 0.6,
//    "heightCurve": {"keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}, {"time": 1, "value": 0}]}}
// ("kind": "Hold" makes a knockback that only holds the unit in place for its duration). The height
// curve is the engine's animation curve, evaluated at the progress.
class SoldierKnockbackAsset : public engine::DataAsset {
public:
    std::shared_ptr<const SoldierKnockback> knockback;

    bool FromJson(const nlohmann::json& json, std::string& error) override;

    // The knockback of the asset at that resource path; null (with a warning) when there is none.
    static std::shared_ptr<const SoldierKnockback> Load(const std::string& path);
};

}  // namespace game

// A knockback field of a template names its asset by resource path (null: none).
template <>
struct nlohmann::adl_serializer<std::shared_ptr<const game::SoldierKnockback>> {
    static void from_json(const nlohmann::json& j, std::shared_ptr<const game::SoldierKnockback>& knockback);
};
