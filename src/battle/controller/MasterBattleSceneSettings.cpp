/*
 * Keeps a ready-made battle as raw JSON and builds settings objects from it on demand. FromJson
 * reads the JSON once as a trial before keeping it, Load turns away an asset that holds none, and
 * Settings reads the kept JSON again for each caller, so what one battle changes in its settings
 * does not reach the next.
 */
#include "battle/controller/MasterBattleSceneSettings.h"

#include "battle/rules/BattleConsts.h"
#include "battle/rules/BattleSceneSettings.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {

bool MasterBattleSceneSettings::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object() || !json.contains("settings") || !json["settings"].is_object()) {
        error = "a ready-made battle is an object with the object \"settings\"";
        return false;
    }
    try {
        ojson read = ojson::parse(json["settings"].dump());
        // Read once here, so that a file that does not fit is refused at its load.
        BattleSceneSettings check;
        game::FromJson(read, check);
        // Reached only after the trial read has succeeded; a throw above leaves the member as it
        // was.
        settings = std::move(read);
        return true;
    } catch (const JsonFieldError& ex) {
        error = ex.what();
    } catch (const nlohmann::json::exception& ex) {
        error = ex.what();
    }
    return false;
}

std::shared_ptr<BattleSceneSettings> MasterBattleSceneSettings::Settings() const {
    if (!settings.is_object()) return nullptr;
    auto copy = std::make_shared<BattleSceneSettings>();
    game::FromJson(settings, *copy);
    copy->SetConsts(BattleConstsAsset::Load());
    return copy;
}

const MasterBattleSceneSettings* MasterBattleSceneSettings::Load(const std::string& path) {
    auto* asset = engine::Engine::Current().Get<engine::Resources>().Load<MasterBattleSceneSettings>(path);
    if (!asset || !asset->settings.is_object()) {
        engine::Log::Warning("no ready-made battle at \"" + path + "\"");
        return nullptr;
    }
    return asset;
}

}  // namespace game
