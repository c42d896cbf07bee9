/*
 * Fills one grid entry from its unlock state and switches its thumbnail between its own look and a
 * greyed one. SetStatus comes first: it writes the label and, for an unlocked entry, gets the
 * picture at once or through LoadThumbnail, both ending in ShowThumbnail. That call records
 * orgMat, which SetMaterial later compares with and falls back to.
 */
#include "frontend/pass/GalleryListItem.h"

#include "common/resources/ManagedResources.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void GalleryListItem::RegisterTemplateType() {
    platform::TemplateRegistry::Register<GalleryListItem>(
        "GalleryListItem", [](GalleryListItem& c, const platform::PropertyReader& p) {
            p.ComponentRef("Button", c.Button);
            p.ComponentRef("Thumbnail", c.Thumbnail);
            p.ComponentRef("Name", c.Name);
            c.grayTint = p.Color("grayTint", c.grayTint);
        });
}

void GalleryListItem::RemapReferences(const platform::CloneMap& map) {
    Button = map.Remap(Button);
    Thumbnail = map.Remap(Thumbnail);
    Name = map.Remap(Name);
}

void GalleryListItem::SetStatus(const std::string& n, const std::string& p, int t, int st, int c, int r,
                                std::function<void()> cb, bool sync) {
    TitleNo = t;
    Status = st;
    Column = c;
    Row = r;
    // With st 0 no picture is requested and orgMat stays as it was; cb still runs, before the call
    // returns, so a caller counting finished entries is not left waiting.
    if (st == 0) {
        if (platform::Text* label = Name.Get()) label->SetText(LOCKED_NAME);
        if (cb) cb();
        return;
    }
    if (platform::Text* label = Name.Get()) label->SetText(n);
    if (!sync) {
        StartRoutine(LoadThumbnail(p, std::move(cb)));
        return;
    }
    ShowThumbnail(Common::ManagedResources::Load<platform::Sprite>(p), p);
    if (cb) cb();
}

void GalleryListItem::ShowThumbnail(std::shared_ptr<platform::Sprite> sprite, const std::string& path) {
    platform::Image* thumb = Thumbnail.Get();
    if (!thumb) return;
    // A thumbnail that cannot be loaded keeps the template's picture rather
    // than showing a bare rectangle.
    if (sprite)
        thumb->SetSprite(std::move(sprite));
    else
        ADV_LOG(Warn) << "gallery: thumbnail " << path << " could not be loaded";
    orgMat = thumb->material();
}

// path and cb are taken by value because the coroutine lives on after SetStatus has returned, when
// the string behind its reference p may be gone.
platform::Routine GalleryListItem::LoadThumbnail(std::string path, std::function<void()> cb) {
    auto request = Common::ManagedResources::LoadAsync<platform::Sprite>(path);
    while (!request->isDone()) co_await platform::NextFrame{};
    ShowThumbnail(request->assetAs<platform::Sprite>(), path);
    if (cb) cb();
}

void GalleryListItem::SetMaterial(const std::shared_ptr<platform::Material>& m) {
    platform::Image* thumb = Thumbnail.Get();
    if (!thumb) return;
    const std::shared_ptr<platform::Material>& target = m ? m : orgMat;
    if (thumb->material() != target) thumb->SetMaterial(target);
    // The tint follows the material, not the argument: passing orgMat itself gives plain white
    // just as null does.
    thumb->SetTint(target == orgMat ? platform::Color{1, 1, 1, 1} : grayTint);
}
