#pragma once
// One entry of the gallery grid: its button, thumbnail and label, the
// unlock state, its place in the grid, and the thumbnail's own material
// (kept to switch back to from the grey look).
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Button;
class Image;
class Material;
class Sprite;
class Text;
} // namespace platform

class GalleryListItem : public platform::Cloneable<GalleryListItem> {
public:
    static constexpr const char* LOCKED_NAME = "？？？？？？？？";

    const char* TypeName() const override { return "GalleryListItem"; }
    static void RegisterTemplateType();

    // Stores the state; an unlocked entry (st not 0) shows n and the
    // thumbnail at p (loaded at once with sync, else in the background),
    // a locked one the question marks. cb runs once the entry is done.
    void SetStatus(const std::string& n, const std::string& p, int t, int st, int c, int r,
                   std::function<void()> cb, bool sync);
    // null: the thumbnail's own material. The thumbnail is drawn tinted by
    // grayTint while it shows any other material.
    void SetMaterial(const std::shared_ptr<platform::Material>& m);

    platform::WeakPtr<platform::Button> Button;
    platform::WeakPtr<platform::Image> Thumbnail;
    platform::WeakPtr<platform::Text> Name;
    int TitleNo = 0;
    int Status = 0;
    int Column = 0;
    int Row = 0;
    std::shared_ptr<platform::Material> orgMat;
    platform::Color grayTint{0.4f, 0.4f, 0.4f, 1.0f};

    void RemapReferences(const platform::CloneMap& map) override;

private:
    void ShowThumbnail(std::shared_ptr<platform::Sprite> sprite, const std::string& path);
    platform::Routine LoadThumbnail(std::string path, std::function<void()> cb);
};
