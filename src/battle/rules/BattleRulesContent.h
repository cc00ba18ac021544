#pragma once

namespace game {

// Makes every component kind of the battle's content templates (soldier bodies, bases, their
// figures, status icons, timelines and the camera) and their template fields known to the
// engine's template files. Safe to call more than once.
void RegisterBattleRulesContentTypes();

}  // namespace game
