#include "common/dialog/DialogTemplateTypes.h"

#include "common/dialog/LoadingView.h"
#include "common/dialog/PopupWindow.h"

namespace Common {

void DialogTemplateTypes::RegisterAll() {
    PopupWindow::RegisterTemplateTypes();
    LoadingView::RegisterTemplateType();
}

} // namespace Common
