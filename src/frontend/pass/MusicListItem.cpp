/*
 * Holds one entry's number, state and texts; SetStatus stores them and writes the label.
 */
#include "frontend/pass/MusicListItem.h"

#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Text.h"

void MusicListItem::RegisterTemplateType() {
    platform::TemplateRegistry::Register<MusicListItem>(
        "MusicListItem",
        [](MusicListItem& c, const platform::PropertyReader& p) { p.ComponentRef("Title", c.Title); });
}

void MusicListItem::RemapReferences(const platform::CloneMap& map) { Title = map.Remap(Title); }

void MusicListItem::SetStatus(int no, int st, const std::string& t, bool b, const std::string& d) {
    No = no;
    Status = st;
    // With st 0 the label shows question marks, yet No, IsVoice and Description still take the
    // values given.
    if (platform::Text* label = Title.Get()) label->SetText(st != 0 ? t : LOCKED_TITLE);
    IsVoice = b;
    Description = d;
}
