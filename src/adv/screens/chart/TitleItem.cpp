/*
 * Binds a thumbnail to its template fields, remembers the picture's first material in Awake, and
 * lets callers swap that material or toggle the clear mark. Unbound references make the setters do
 * nothing.
 */
#include "adv/screens/chart/TitleItem.h"

#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Image.h"

namespace Adv {

void TitleItem::RegisterTemplateType() {
    platform::TemplateRegistry::Register<TitleItem>("TitleItem", [](TitleItem& t, const platform::PropertyReader& p) {
        t.TitleNo = p.Int("TitleNo", t.TitleNo);
        p.ComponentRef("thumbnailOn", t.thumbnailOn);
        p.ComponentRef("clearMark", t.clearMark);
    });
}

void TitleItem::Awake() {
    if (platform::Image* pic = thumbnailOn.Get()) orgMat = pic->material();
}

// Passing null restores orgMat, so Awake must have run before a caller relies on that. An
// unchanged material is not set again.
void TitleItem::SetMaterial(std::shared_ptr<platform::Material> m) {
    platform::Image* pic = thumbnailOn.Get();
    if (!pic) return;
    std::shared_ptr<platform::Material> use = m ? std::move(m) : orgMat;
    if (pic->material() != use) pic->SetMaterial(std::move(use));
}

void TitleItem::SetClearMarkVisble(bool b) {
    if (platform::Image* mark = clearMark.Get()) mark->gameObject()->SetActive(b);
}

} // namespace Adv
