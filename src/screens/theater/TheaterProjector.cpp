#include "screens/theater/TheaterProjector.h"

#include <memory>

#include "assets/Asset.h"
#include "engine/GameObject.h"
#include "engine/VideoPlayer.h"

namespace game {

engine::Task<> TheaterProjector::LoadContent(std::string uri, int contentID) {
    engine::Ref<TheaterProjector> self(this);
    auto done = std::make_shared<bool>(false);
    loadedAssetURIs.push_back(uri);
    Asset::LoadAsync<engine::GameObject>(uri, [self, contentID, done](engine::GameObject* movieTemplate) {
        *done = true;
        if (!self) return;
        Content content;
        if (movieTemplate) {
            engine::GameObject* movie = engine::Instantiate(movieTemplate, self->transform());
            movie->SetActive(false);
            content.object = movie;
            content.player = movie->GetComponentInChildren<engine::VideoPlayer>(true);
        }
        self->contents[contentID] = content;
    });
    engine::WaitUntil loaded([done] { return *done; });
    co_await loaded;
}

void TheaterProjector::Play(int contentID) {
    Finish();
    currentContentID = contentID;
    auto content = contents.find(contentID);
    if (content == contents.end() || !content->second.player) return;
    content->second.object->SetActive(true);
    engine::VideoPlayer* player = content->second.player.Get();
    player->isLooping = false;
    engine::Ref<TheaterProjector> self(this);
    player->loopPointReached += [self, contentID](engine::VideoPlayer*) {
        if (self && self->currentContentID == contentID) self->Finish();
    };
    player->Play();
    isPlaying = true;
}

void TheaterProjector::Finish() {
    auto content = contents.find(currentContentID);
    if (content != contents.end()) {
        if (content->second.player) content->second.player->Stop();
        if (content->second.object) content->second.object->SetActive(false);
    }
    isPlaying = false;
}

void TheaterProjector::OnDestroy() {
    for (const std::string& uri : loadedAssetURIs) Asset::Unload(uri);
    loadedAssetURIs.clear();
}

}  // namespace game
