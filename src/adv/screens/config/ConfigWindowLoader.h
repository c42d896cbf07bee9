#pragma once
// Hosts the background load of the settings dialog's template on the
// temporary "Loader" object, which goes once the dialog exists.
#include "common/dialog/PopupWindowLoader.h"

class ConfigWindowLoader : public Common::PopupWindowLoader {
public:
    const char* TypeName() const override { return "ConfigWindowLoader"; }
};
