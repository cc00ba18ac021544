/*
 * Runs the credits from parsing to leaving. SceneDidLoad parses the two texts into lists shared by
 * the whole process and hands them to the roll and the figures. SceneDidAppear starts Run, which
 * waits for the figures' data, starts their animation and then starts AutoScroll, whose callback
 * pops the screen. SceneWillDisappear stops both tasks, so that a screen left early does not pop
 * again later. The coroutines hold a Ref to the controller and test it after their waits, because
 * the scene can be gone by then.
 */
#include "screens/credits/CreditSceneController.h"

#include <algorithm>
#include <charconv>

#include "engine/Engine.h"
#include "engine/ScrollRect.h"
#include "framework/AudioPlayer.h"
#include "framework/AudioRequestNames.h"
#include "framework/SceneStacker.h"

namespace game {

namespace {

// The lines of a text, split at any line break ("\r\n", "\n" or "\r").
std::vector<std::string_view> Lines(std::string_view text) {
    // Empty lines are kept, but a final break adds none: "a\n\nb\n" gives "a", "" and "b". The
    // views point into the text, which must outlive them.
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // A "\r\n" pair is skipped as one break. Taken as two it would add an empty line, which
        // the id list would turn into an extra id 0.
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

}  // namespace

std::vector<CreditDataConfig::CellData> CreditSceneController::ParseCreditData(std::string_view text) {
    std::vector<CreditDataConfig::CellData> rows;
    for (std::string_view line : Lines(text)) {
        std::vector<std::string_view> fields;
        size_t start = 0;
        while (true) {
            size_t end = line.find(SEPARATE, start);
            fields.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        // A line without a separator has one field and is dropped. "space|" has two, the second
        // one empty, and is kept. Fields after the second are ignored.
        if (fields.size() < 2) continue;
        CreditDataConfig::CellData row;
        row.DataType = CreditDataConfig::ToDataType(fields[0]);
        row.Content = std::string(fields[1]);
        if (row.DataType == CreditDataConfig::DataType::IMAGE) row.ImageType = CreditDataConfig::ToImageType(fields[1]);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<int> CreditSceneController::ParseCreditCharaIDs(std::string_view text) {
    std::vector<int> ids;
    for (std::string_view line : Lines(text)) {
        int id = 0;
        const char* end = line.data() + line.size();
        auto [next, error] = std::from_chars(line.data(), end, id);
        // The number must fill the whole line: "12x", an empty line or a value too large for int
        // becomes 0. The entry is still added, so the list has one id per line.
        if (error != std::errc() || next != end || line.empty()) id = 0;
        ids.push_back(id);
    }
    return ids;
}

void CreditSceneController::ResetLists() {
    creditDataList.clear();
    creditCharaDataList.clear();
    parseCount = 0;
}

void CreditSceneController::GetCreditList() {
    creditDataList = ParseCreditData(creditData);
    ++parseCount;
}

void CreditSceneController::GetCreditCharaList() {
    creditCharaDataList.clear();
    for (int id : ParseCreditCharaIDs(creditCharaData)) creditCharaDataList.push_back(Follower::GetFromID(id));
    ++parseCount;
}

engine::Task<> CreditSceneController::SceneDidLoad() {
    // An empty list counts as not parsed yet, so a text without usable rows is parsed again at
    // each load.
    if (creditDataList.empty()) GetCreditList();
    if (creditCharaDataList.empty()) GetCreditCharaList();
    if (CreditScrollView* view = creditScrollView.Get()) view->Initialize(creditDataList);
    if (CreditCharaAnimationController* characters = charaAnimationController.Get())
        characters->Initialize(creditCharaDataList);
    engine::Task<> base = MainSceneController::SceneDidLoad();
    co_await base;
}

engine::Task<> CreditSceneController::SceneWillAppear() {
    if (AudioPlayer* player = AudioPlayer::Instance()) player->Play(AudioRequestNames::BGM(MusicID), false);
    engine::Task<> base = MainSceneController::SceneWillAppear();
    co_await base;
}

engine::Task<> CreditSceneController::SceneDidAppear() {
    runTask = StartCoroutine(Run());
    engine::Task<> base = MainSceneController::SceneDidAppear();
    co_await base;
}

engine::Task<> CreditSceneController::Run() {
    engine::Ref<CreditSceneController> self(this);
    engine::Ref<CreditCharaAnimationController> characters = charaAnimationController;
    if (characters) {
        characters->SkeletonDataLoad();
        // The wait also ends when the figures are destroyed, since their flag could then no longer
        // be read.
        engine::WaitUntil loaded([characters] { return !characters || characters->IsInitSkeletonDataLoadComplete; });
        co_await loaded;
        if (!self) co_return;
        if (characters) characters->CharaAnimationStart();
    }
    // Started only now, so startWaitTime counts from the end of the figures' load and not from the
    // scene's appearance.
    scrollTask = StartCoroutine(AutoScroll([self] {
        if (!self) return;
        if (SceneStacker* stacker = SceneStacker::Instance()) stacker->Pop(2);
    }));
}

engine::Task<> CreditSceneController::AutoScroll(std::function<void()> endCallback) {
    engine::Ref<CreditSceneController> self(this);
    engine::WaitForSeconds starting(startWaitTime);
    co_await starting;
    float elapsed = 0;
    while (self && elapsed < self->autoScrollSpeed) {
        elapsed += engine::Engine::Current().deltaTime();
        // Position 1 is the top and 0 the bottom. With a length of 100 seconds, 25 elapsed seconds
        // give t = 0.25 and position 0.75. The clamp catches the last step, which can overshoot
        // the length.
        const float t = self->autoScrollSpeed > 0 ? std::clamp(elapsed / self->autoScrollSpeed, 0.0f, 1.0f) : 1.0f;
        if (CreditScrollView* view = self->creditScrollView.Get())
            if (engine::ScrollRect* area = view->GetScrollRect()) area->SetVerticalNormalizedPosition(1 - t);
        engine::NextFrame frame;
        co_await frame;
    }
    if (!self) co_return;
    engine::WaitForSeconds finishing(self->finishWaitTime);
    co_await finishing;
    if (self && endCallback) endCallback();
}

engine::Task<> CreditSceneController::SceneWillDisappear() {
    if (CreditCharaAnimationController* characters = charaAnimationController.Get())
        characters->IsCharaChangeAnimationPlay = false;
    // Stopping the run covers a departure during the figures' load, when the scroll has not been
    // started yet.
    StopCoroutine(runTask);
    StopCoroutine(scrollTask);
    engine::Task<> base = MainSceneController::SceneWillDisappear();
    co_await base;
}

}  // namespace game
