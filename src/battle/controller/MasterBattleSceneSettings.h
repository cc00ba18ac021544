#pragma once
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "framework/JsonFields.h"

namespace game {

class BattleSceneSettings;

// A ready-made battle as a data asset: {"settings": {...}} with the settings in the form of a stored
// battle (the settings classes' field names as keys; "consts" is not read). The tutorial battle is
// one (TutorialPath). Settings() reads a fresh copy every time, with the content's constants, so that
// no battle changes what the next one starts from.
class MasterBattleSceneSettings : public engine::DataAsset {
public:
    static constexpr const char* TutorialPath = "Battle/TutorialBattleSceneSettings";

    bool FromJson(const nlohmann::json& json, std::string& error) override;

    // A new settings object of the asset, its constants those of the content; null when the asset
    // holds none.
    std::shared_ptr<BattleSceneSettings> Settings() const;

    // The asset at that resource path (the same object on every call); null, with a warning, when
    // there is none or it does not read.
    static const MasterBattleSceneSettings* Load(const std::string& path);

private:
    ojson settings;
};

}  // namespace game
