#include "data/AssetBundle.h"

#include "data/DatabaseAccess.h"

namespace game {

namespace {

struct Cache {
    std::vector<std::shared_ptr<AssetBundle>> rows;
    bool loaded = false;
    // The opening of the database whose events the cache follows.
    unsigned followedOpening = 0;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace

bool AssetBundle::IsSameName(std::string_view otherName) const {
    auto it = sameNameCache.find(otherName);
    if (it != sameNameCache.end()) return it->second;
    bool same = name == ToLower(otherName);
    sameNameCache.emplace(std::string(otherName), same);
    return same;
}

void AssetBundle::CreateAssetBundles() {
    Cache& cache = TheCache();
    cache.rows.clear();
    for (AssetBundle& row : DatabaseAccess::SelectFrom<AssetBundle>().ToList())
        cache.rows.push_back(std::make_shared<AssetBundle>(std::move(row)));
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAssetBundles() {
    Cache& cache = TheCache();
    // Receivers belong to the database object: after a reopen the old receiver is gone, so the
    // list is read again and the new database's events are followed instead.
    if (!cache.loaded || cache.followedOpening != DatabaseAccess::OpeningCount()) {
        CreateAssetBundles();
        DatabaseAccess::AddEventReceiver<AssetBundle>([](const DatabaseEvent&) { CreateAssetBundles(); });
        cache.loaded = true;
        cache.followedOpening = DatabaseAccess::OpeningCount();
    }
    return cache.rows;
}

}  // namespace game
