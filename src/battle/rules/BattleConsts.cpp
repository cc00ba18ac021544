/*
 * Rolls treasure drops against a threshold table and reads the battle constants from JSON. Load
 * hands out the shared object that FromJson stored in the asset.
 */
#include "battle/rules/BattleConsts.h"

#include "battle/engine/BattleRandom.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace game {

TreasureStatus TreasureDropProbabilityTable::Roll() const {
    // With thresholds 5, 30 and 60, a draw of 4 is Great, 5 is Normal, 59 is Bad and 60 gives
    // none.
    int r = BattleRandom::Range(0, 100);
    if (r < great) return TreasureStatus::Great;
    if (r < normal) return TreasureStatus::Normal;
    if (r < bad) return TreasureStatus::Bad;
    return TreasureStatus::Not;
}

bool BattleConstsAsset::FromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_object()) {
        error = "the battle constants are a JSON object";
        return false;
    }
    try {
        // Parsing fills a new object, so a failure leaves the earlier constants untouched.
        auto read = std::make_shared<BattleConsts>();
        game::FromJson(ojson::parse(json.dump()), *read);
        consts = std::move(read);
        return true;
    } catch (const JsonFieldError& ex) {
        error = ex.what();
        return false;
    } catch (const nlohmann::json::exception& ex) {
        error = ex.what();
        return false;
    }
}

std::shared_ptr<BattleConsts> BattleConstsAsset::Load(const std::string& path) {
    auto* asset = engine::Engine::Current().Get<engine::Resources>().Load<BattleConstsAsset>(path);
    if (!asset || !asset->consts) {
        engine::Log::Warning("no battle constants at \"" + path + "\"");
        return nullptr;
    }
    return asset->consts;
}

}  // namespace game
