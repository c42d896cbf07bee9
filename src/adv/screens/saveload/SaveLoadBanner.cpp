/*
 * Turns one save record into the three texts of a slot button. SetItem builds them with the two
 * static functions, which need no banner and can be called on their own.
 */
#include "adv/screens/saveload/SaveLoadBanner.h"

#include "adv/screens/chart/TitleInfoList.h"
#include "adv/screens/saveload/SaveLoadItem.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"
#include "platform/ui/Text.h"

#include <cstdio>

namespace Adv {

void SaveLoadBanner::RegisterTemplateType() {
    platform::TemplateRegistry::Register<SaveLoadBanner>(
        "SaveLoadBanner", [](SaveLoadBanner& b, const platform::PropertyReader& p) {
            p.ComponentRef("fileNo", b.fileNo);
            p.ComponentRef("dateTime", b.dateTime);
            p.ComponentRef("information", b.information);
        });
}

// Slot 2 gives "File.01" and slot 12 gives "File.11". The width is a minimum, so slot 101 gives
// "File.100" in full.
std::string SaveLoadBanner::FileName(int dataNo) {
    if (dataNo == 1) return "Auto Save";
    char s[24];
    std::snprintf(s, sizeof s, "File.%02d", dataNo - 1);
    return s;
}

std::string SaveLoadBanner::Information(const SaveLoadItem& item) {
    // A title of 0 or less marks an empty slot, whose line stays blank.
    if (item.TitleNo <= 0) return "";
    // A record naming a title beyond the table reads the empty entry's name
    // rather than another chapter's.
    const TitleInfo& info = TitleInfoList::Instance().Entry(item.TitleNo, item.ChapterNo);
    return std::to_string(item.TitleNo) + "章 " + info.Name + " " + item.Place;
}

// Each text is optional: one missing from the template is skipped and the others are still set.
void SaveLoadBanner::SetItem(const SaveLoadItem& item) {
    if (platform::Text* t = fileNo.Get()) t->SetText(FileName(item.DataNo));
    if (platform::Text* t = dateTime.Get()) t->SetText(item.Updated);
    if (platform::Text* t = information.Get()) t->SetText(Information(item));
}

} // namespace Adv
