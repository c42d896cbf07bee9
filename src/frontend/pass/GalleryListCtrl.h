#pragma once
// The picture gallery: a scrolling grid of thumbnails, four to a row, one
// entry per table row. An entry shows its thumbnail and label once its
// unlock bit (bit i of "gallery0{i / 32}") is set, question marks
// otherwise; the cursor entry is drawn in its own colours, the others
// greyed. Keys move the cursor over precomputed neighbour tables (sound
// effect 3), the pointer hovers and clicks; A or a click opens an unlocked
// entry in the viewer (sound effect 1), a locked one does nothing. B or
// the back button fades the list out (sound effect 2) and reports 0; the
// list stays in the scene for the next opening. Template
// "Prefabs/Pass/GalleryList".
#include "frontend/pass/GalleryItem.h"
#include "frontend/pass/PassListCtrl.h"

#include <memory>
#include <vector>

namespace platform {
class Image;
class Material;
} // namespace platform
class GalleryImageCtrl;

enum class GalleryListType { NORMAL = 0, MOVIE = 1, NO_NOTICE = 2, MAX = 3 };

class GalleryListCtrl : public PassListCtrl {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Pass/GalleryList";
    static constexpr int columns = 4;
    static constexpr float startX = -624.0f;
    static constexpr float startY = -132.0f;
    static constexpr float stepX = 416.0f;
    static constexpr float stepY = -264.0f;
    static constexpr float stepYTitle = -128.0f;
    static constexpr int BUILD_STEP = 5;
    static constexpr float VIEW_MARGIN = 66.0f;
    static constexpr float VIEW_OFFSET = 132.0f;
    static constexpr float TOP_ROW_EXTRA = 128.0f;
    using OnCreateDelegate = std::function<void(GalleryListCtrl*)>;

    // The empty component of the temporary loader object.
    class GalleryListCtrlLoader : public platform::Component {
    public:
        const char* TypeName() const override { return "GalleryListCtrlLoader"; }
    };

    const char* TypeName() const override { return "GalleryListCtrl"; }
    static void RegisterTemplateType();
    static void Create(platform::SceneObject* parent, const std::vector<GalleryItem>& gData, GalleryListType type,
                       OnCreateDelegate createCallback);

    void StartMenu(EndCallback a);
    void Resume(EndCallback a);
    void Cancel() override;
    void DispImage(int i);
    void SetCursor(int v) override;
    // The up and down keys' cursor write: an entry of the top row brings
    // the space above it into view too.
    void SetCursorVertical(int v);
    void SetEventTriggers() override;
    void DecideCursor() override;

    platform::WeakPtr<platform::SceneObject> itemBase;
    platform::WeakPtr<platform::SceneObject> titleBase;
    platform::WeakPtr<GalleryImageCtrl> imageCtrl;
    platform::WeakPtr<platform::SceneObject> caption, caption2, notice;
    platform::WeakPtr<platform::Image> imageGray;
    static inline std::vector<GalleryItem> galleryData;
    std::vector<platform::WeakPtr<platform::SceneObject>> buttonList;
    int rows = 0;
    std::vector<int> cursorUpMat, cursorDownMat, cursorLeftMat, cursorRightMat;
    int curBGNo = -1;
    GalleryListType listType = GalleryListType::NORMAL;

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Routine Build();
    void BuildNeighbourTables();
    void ApplyLooks();
    std::shared_ptr<platform::Material> GrayMaterial() const;
    float EntryY(int i) const;
    bool ValidCursor() const { return cursor >= 0 && cursor < static_cast<int>(buttonList.size()); }
};
