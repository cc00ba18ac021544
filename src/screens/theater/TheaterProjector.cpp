/*
 * Keeps movie instances in numbered slots and moves one of them at a time through playing, stopped
 * and finished. LoadContent fills a slot with a hidden instance and subscribes to its OnFinish;
 * Play shows it, and its end comes back through OnContentFinished. That handler compares the
 * sender with playingContent, so the moment at which playingContent changes decides whether an
 * ending loops, ends the show or merely hides the instance.
 */
#include "screens/theater/TheaterProjector.h"

#include <memory>

#include "assets/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace game {

void TheaterProjector::Initialize() {
    TheaterContent::RegisterFields();
    hasInitialized = true;
    contents.clear();
}

TheaterContent* TheaterProjector::Content(int id) const {
    auto found = contents.find(id);
    return found == contents.end() ? nullptr : found->second.Get();
}

engine::Task<> TheaterProjector::LoadContent(std::string uri, int id) {
    if (!hasInitialized) Initialize();
    // The projector may be destroyed while the load is awaited, hence the reference checked after
    // the wait. The flag and the template are shared with the callback, so they outlive this
    // coroutine if it is dropped.
    engine::Ref<TheaterProjector> self(this);
    auto loaded = std::make_shared<bool>(false);
    auto movieTemplate = std::make_shared<engine::Ref<engine::GameObject>>();
    // The reference stays held for the life of the process.
    Asset::LoadAsync<engine::GameObject>(uri, [loaded, movieTemplate](engine::GameObject* asset) {
        *movieTemplate = asset;
        *loaded = true;
    });
    engine::WaitUntil delivered([loaded] { return *loaded && !Asset::IsLoading(); });
    co_await delivered;
    if (!self) co_return;
    engine::GameObject* source = movieTemplate->Get();
    if (!source) {
        engine::Log::Warning("theater: the movie " + uri + " did not load");
        co_return;
    }
    engine::GameObject* instance = engine::Instantiate(source, transform());
    auto* content = instance->GetComponent<TheaterContent>();
    if (!content) {
        engine::Log::Warning("theater: the movie " + uri + " has no content");
        engine::Destroy(instance);
        co_return;
    }
    content->SetCamera(projectorCamera.Get());
    engine::Ref<TheaterContent> finished(content);
    content->OnFinish += [self, finished] {
        if (self && finished) self->OnContentFinished(finished.Get());
    };
    instance->SetActive(false);
    // The slot is written only after the checks above, so a failed load leaves contents unchanged.
    contents[id] = content;
}

void TheaterProjector::OnContentFinished(TheaterContent* content) {
    if (content != playingContent.Get()) {
        // Replaced by another movie: it neither starts again nor ends the projector's show.
        content->gameObject()->SetActive(false);
        return;
    }
    if (Loop) {
        content->Play();
        return;
    }
    if (TheaterContent* playing = playingContent.Get()) playing->gameObject()->SetActive(false);
    // Cleared before OnFinish is raised, so a subscriber can play another movie from there without
    // having it reset afterwards.
    playingContent = nullptr;
    OnFinish.Invoke();
}

void TheaterProjector::Play(int id) {
    if (!hasInitialized) Initialize();
    TheaterContent* content = Content(id);
    if (!content) return;
    if (IsPlaying()) {
        engine::Ref<TheaterContent> replaced = playingContent;
        // Cleared before Finish so that OnContentFinished sees a replaced movie; otherwise Loop
        // would restart it, or OnFinish would be raised. Playing the same slot again hides the
        // instance here, then shows it and starts it from 0.
        playingContent = nullptr;
        replaced->Finish();
    }
    playingContent = content;
    content->gameObject()->SetActive(true);
    content->Play();
}

void TheaterProjector::Stop() {
    if (!IsPlaying()) return;
    playingContent->Stop();
    playingContent->gameObject()->SetActive(false);
}

void TheaterProjector::Finish() {
    if (IsPlaying()) playingContent->Finish();
}

bool TheaterProjector::IsPlaying() const {
    const TheaterContent* content = playingContent.Get();
    return content && content->IsPlaying();
}

}  // namespace game
