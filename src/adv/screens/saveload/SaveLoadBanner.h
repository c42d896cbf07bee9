#pragma once
// The texts of one slot button: its name ("Auto Save" for slot 1, else
// "File.NN" numbered from slot 2 as 01), the date and a line naming title,
// chapter and place.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"

#include <string>

namespace Adv {

class SaveLoadItem;

class SaveLoadBanner : public platform::Component {
public:
    const char* TypeName() const override { return "SaveLoadBanner"; }
    static void RegisterTemplateType();

    void SetItem(const SaveLoadItem& item);

    static std::string FileName(int dataNo);
    static std::string Information(const SaveLoadItem& item);

    platform::WeakPtr<platform::Text> fileNo;
    platform::WeakPtr<platform::Text> dateTime;
    platform::WeakPtr<platform::Text> information;
};

} // namespace Adv
