/*
 * Fills one condition row and switches it on; scene references left unset are skipped, and mark
 * and highlight follow the same flag.
 */
#include "screens/roster/EvolutionConditionView.h"

namespace game {

void EvolutionConditionView::SetData(const std::string& titleText, const std::string& bodyText, bool checked) {
    gameObject()->SetActive(true);
    if (title) title->text = titleText;
    if (text) text->text = bodyText;
    if (check) check->gameObject()->SetActive(checked);
    if (innerBackground) innerBackground->gameObject()->SetActive(checked);
}

}  // namespace game
