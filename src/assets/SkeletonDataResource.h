#pragma once
#include <memory>
#include <string>

#include "engine/Resources.h"
#include "engine/Skeleton.h"

namespace game {

// A character's skeleton data as an asset: a bundle entry of the type "skeleton" (or a built-in
// resource "<path>.json") in the skeletal stand-in's form (engine/Skeleton.h). Load it with
// Asset::LoadAsync<SkeletonDataResource>; the data is shared with whoever takes it.
class SkeletonDataResource : public engine::DataAsset {
public:
    bool FromJson(const nlohmann::json& json, std::string& error) override;

    const std::shared_ptr<const engine::SkeletonData>& GetSkeletonData() const { return data; }

private:
    std::shared_ptr<const engine::SkeletonData> data;
};

}  // namespace game
