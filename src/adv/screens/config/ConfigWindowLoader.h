#pragma once
// Carries the background load of the settings dialog's template on a
// temporary object; it removes itself once the dialog is built.
#include "adv/screens/config/ConfigWindow.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <string>

class ConfigWindowLoader : public platform::Component {
public:
    const char* TypeName() const override { return "ConfigWindowLoader"; }
    platform::Routine Load(std::string path, ConfigWindow::OnCloseDelegate onClose,
                           ConfigWindow::OnLoadDelegate onLoad);
};
