#pragma once
// The dialog that says the cache was cleared; its button or the back button
// closes it, then the callback comes.
#include "common/dialog/CacheClearWindow.h"

namespace Common {

class CacheClearResultWindow : public PopupWindow {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/Common/Views/CacheClearResultWindow";

    const char* TypeName() const override { return "CacheClearResultWindow"; }

    // The result is not shown; the message is the template's. Null (logged)
    // without the template, after calling the callback.
    static CacheClearResultWindow* Show(CacheClearWindow::Result result, CacheClearWindow::Callback callback);

    void OnClickCancel();
    void Delete() override;

    static void RegisterTemplateType();

    CacheClearWindow::Callback _callback;

protected:
    void Update() override;
};

} // namespace Common
