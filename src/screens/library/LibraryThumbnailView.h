#pragma once
// One character thumbnail of the library: the picture, the hidden-character picture for a form
// without a resource path, the tint of a chain the player has not registered and the NEW label.
// The list uses it as a button, the detail screen's step row as a toggle.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/Graphic.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "framework/ComponentBase.h"
#include "screens/library/LibraryData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Toggle;
class ToggleGroup;
}  // namespace engine

namespace game {

// Pictures by skeleton path, an empty picture for a path that could not be loaded.
using ThumbnailCache = std::map<std::string, std::shared_ptr<engine::Sprite>>;

class LibraryThumbnailView : public ComponentBase {
    ENGINE_COMPONENT(LibraryThumbnailView)

public:
    static constexpr engine::Color GET_COLOR{1, 1, 1, 1};
    static constexpr engine::Color NOT_GET_COLOR{90 / 255.0f, 90 / 255.0f, 90 / 255.0f, 1};

    engine::Ref<engine::Button> thumbnailBtn;
    engine::Ref<engine::Toggle> thumbnailToggle;
    engine::Ref<engine::Image> thumbnail;
    engine::Ref<engine::GameObject> hideSprite;
    engine::Ref<engine::GameObject> newIcon;

    std::function<void(int dataIndex)> OnThumbnailClickCallback;
    std::function<void(int dataIndex)> OnThumbnailChangeCallback;
    std::function<void(const std::string& path, std::shared_ptr<engine::Sprite> picture)> OnLoadThumnbnailCallback;

    void SetData(const LibraryDataPtr& entry, int dataIndex, const ThumbnailCache* cache);
    void SetDataButton(const LibraryDataPtr& entry, int dataIndex, std::function<void(int)> clickCallback,
                       std::function<void(const std::string&, std::shared_ptr<engine::Sprite>)> loadCallback,
                       const ThumbnailCache* cache);
    void SetDataToggle(const LibraryDataPtr& entry, int dataIndex, engine::ToggleGroup* group,
                       std::function<void(int)> changeCallback);
    void SetThumbnail(const std::string& path, const ThumbnailCache* cache);
    void ChangeThumbnailColor(bool isActive);
    void ChangeNewIcon(bool isNew);
    void ChangeToggleActive(bool isActive);
    engine::Toggle* GetToggle() const { return thumbnailToggle.Get(); }
    int DataIndex() const { return dataIndex_; }
    // The path whose picture the view waits for or shows.
    const std::string& ShownPath() const { return shownPath_; }

protected:
    void Awake() override;

private:
    int dataIndex_ = 0;
    std::string shownPath_;
};

}  // namespace game
