/*
 * Shows one party page and saves changes of its name. Initialize clones the member slots and
 * connects the name field, and has to run before SetData, which fills only slots that exist. The
 * page works on its own copy of the party in `data`; Rename changes that copy, writes it to the
 * database and takes the change back if the write fails.
 */
#include "screens/roster/PartyView.h"

#include <string>

#include "data/DatabaseAccess.h"
#include "data/DatabaseException.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "screens/roster/PartyNameText.h"

namespace game {

void PartyView::Initialize() {
    if (initialized) return;
    initialized = true;
    if (slotTemplate) {
        // The template itself stays hidden; each clone is switched on after it has been named and
        // scaled.
        slotTemplate->gameObject()->SetActive(false);
        engine::Transform* parent = slotsParent ? slotsParent.Get() : slotTemplate->transform()->parent();
        for (int place = 0; place < UserParty::MaxPartyMemberCount; ++place) {
            PartyFollowerView* slot = engine::Instantiate(slotTemplate.Get(), parent);
            if (!slot) continue;
            slot->gameObject()->name = "Slot" + std::to_string(place);
            slot->transform()->localScale = {1, 1, 1};
            slot->gameObject()->SetActive(true);
            slot->Initialize(place);
            partyFollowers.emplace_back(slot);
        }
    }
    if (nameInputField) {
        // Halves of surrogate pairs are refused, so characters beyond the basic plane never get in.
        nameInputField->onValidateInput = [](const std::string&, int, char16_t c) -> char16_t {
            return c >= 0xD800 && c <= 0xDFFF ? char16_t{0} : c;
        };
        engine::Ref<PartyView> self(this);
        nameInputField->onEndEdit += [self](std::string text) {
            if (self) self->Rename(text);
        };
    }
}

void PartyView::Rename(const std::string& entered) {
    if (!data) return;
    const std::string trimmed = PartyNameText::Trim(entered);
    if (!trimmed.empty()) {
        // Trimming comes before the cut, so leading blanks do not use up the length. Escaping
        // comes after it, so the limit counts what the player typed and no escape sequence is cut
        // in half.
        const std::string kept = PartyNameText::Left(trimmed, UserParty::MaxPartyNameLength);
        const std::string previous = data->userParty.name;
        data->userParty.name = UserParty::Escape(kept);
        engine::Log::Info("PartyName: " + kept + " -> " + data->userParty.name);
        // Stays false both when Update reports failure and when it throws, so one check covers the
        // two.
        bool saved = false;
        try {
            saved = DatabaseAccess::Update(data->userParty);
        } catch (const DatabaseException& e) {
            engine::Log::Error(std::string("the party name was not saved: ") + e.what());
        }
        // A name that was not written is not shown as the party's: the field goes back to the stored one.
        if (!saved) data->userParty.name = previous;
    }
    // Runs for an empty entry too, which puts the stored name back in place of the blanks.
    if (nameInputField) nameInputField->SetTextWithoutNotify(UserParty::Unescape(data->userParty.name));
}

void PartyView::SetData(const std::optional<PartyViewData>& value) {
    // The data is kept even for an inactive party, whose page is hidden and whose slots are not
    // refilled.
    data = value;
    const bool shown = data && data->userParty.is_active;
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
    if (!shown) return;
    for (const auto& slot : partyFollowers) {
        if (!slot) continue;
        // A slot without a matching member gets the empty value instead of being skipped, so each
        // refill reaches it. If two members share a place, the first is taken.
        std::optional<PartyFollowerViewData> member;
        for (const PartyFollowerViewData& candidate : data->partyFollowers)
            if (candidate.Place() == slot->Place()) {
                member = candidate;
                break;
            }
        slot->SetData(member, false);
    }
    if (nameInputField) nameInputField->SetTextWithoutNotify(UserParty::Unescape(data->userParty.name));
    if (numberText) numberText->SetText(std::to_string(data->userParty.number));
}

void PartyView::SetDataFromPartyNumber(int partyNumber) {
    try {
        SetData(PartyViewData::MakeFromUserParty(UserParty::GetFromPartyNumber(partyNumber)));
    } catch (const DatabaseException& e) {
        // After a failed read SetData is not called, so the page keeps what it showed before.
        engine::Log::Error(std::string("the party was not read: ") + e.what());
    }
}

}  // namespace game
