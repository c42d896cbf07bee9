/*
 * Displays one password slot: the template binds the label and the mark, and SetStatus writes the
 * status and text into them.
 */
#include "frontend/password/PasswordListItem.h"

#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Password {

void PasswordListItem::RegisterTemplateType() {
    platform::TemplateRegistry::Register<PasswordListItem>(
        "PasswordListItem", [](PasswordListItem& c, const platform::PropertyReader& p) {
            p.ComponentRef("word", c.word);
            p.ComponentRef("mark", c.mark);
            c.Status = p.Int("Status", c.Status);
        });
}

// Status 0 gives the stars without a mark, 1 the text alone, 2 the text with the mark. An unbound
// label or mark is passed over.
void PasswordListItem::SetStatus(int st, const std::string& t) {
    Status = st;
    if (platform::Text* w = word.Get()) w->SetText(st <= 0 ? HIDDEN_WORD : t);
    if (platform::Image* m = mark.Get()) m->gameObject()->SetActive(st >= 2);
}

} // namespace Password
