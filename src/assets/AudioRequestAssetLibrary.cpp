/*
 * Forwards loads and unloads of audio requests to Asset while counting, per URI, the loads that
 * took a reference, so that Unload passes on no more releases than this object holds.
 */
#include "assets/AudioRequestAssetLibrary.h"

#include "assets/Asset.h"
#include "framework/AudioRequest.h"

namespace game {

void AudioRequestAssetLibrary::LoadAsync(const std::string& uri, std::function<void(const AudioRequest*)> callback) {
    const std::shared_ptr<Asset::AssetLoader> before = Asset::FindLoader(uri);
    const int countBefore = before ? before->ReferenceCount() : 0;
    Asset::LoadAsync<AudioRequest>(uri, [callback = std::move(callback)](AudioRequest* request) {
        if (callback) callback(request);
    });
    // The library takes a reference only for a load it accepts.
    const std::shared_ptr<Asset::AssetLoader> after = Asset::FindLoader(uri);
    // A different loader than before counts as accepted whatever its count; the same loader counts
    // only if its references rose, say from 2 to 3.
    if (after && (after != before || after->ReferenceCount() > countBefore)) ++references_[uri];
}

void AudioRequestAssetLibrary::Unload(const std::string& uri) {
    auto it = references_.find(uri);
    if (it == references_.end()) return;
    if (--it->second == 0) references_.erase(it);
    Asset::Unload(uri);
}

}  // namespace game
