/*
 * Fills the template registry with the dialog kit's component types. The dialog classes register
 * themselves through their own static methods, while the two utility components are registered
 * here directly. The paged scroll view borrows the reader already stored under "ScrollRect", so
 * this has to run after that type is registered.
 */
#include "common/dialog/DialogTemplateTypes.h"

#include "common/dialog/CacheClearResultWindow.h"
#include "common/dialog/CacheClearWindow.h"
#include "common/dialog/EventTriggerHandler.h"
#include "common/dialog/LoadingView.h"
#include "common/dialog/LoadingWindow.h"
#include "common/dialog/NetworkErrorWindow.h"
#include "common/dialog/PopupWindow.h"
#include "common/dialog/ScrollRectSnap.h"
#include "platform/template/PropertyReader.h"
#include "platform/template/TemplateRegistry.h"

namespace Common {

void DialogTemplateTypes::RegisterAll() {
    using platform::PropertyReader;
    using platform::TemplateRegistry;
    PopupWindow::RegisterTemplateTypes();
    LoadingView::RegisterTemplateType();
    LoadingWindow::RegisterTemplateType();
    NetworkErrorWindow::RegisterTemplateType();
    CacheClearWindow::RegisterTemplateType();
    CacheClearResultWindow::RegisterTemplateType();
    TemplateRegistry::Register<Util::EventTriggerHandler>("EventTriggerHandler");
    // A paged view reads every scroll view property first (the interface
    // types register before this).
    const TemplateRegistry::Entry* scroll = TemplateRegistry::Find("ScrollRect");
    // The reader is copied out of the entry and captured by value, so the lambda below keeps no
    // pointer into the registry.
    auto readScroll = scroll ? scroll->read : nullptr;
    TemplateRegistry::Register<Util::ScrollRectSnap>(
        "ScrollRectSnap", [readScroll](Util::ScrollRectSnap& s, const PropertyReader& p) {
            // Inherited settings come first. If "ScrollRect" was not registered, the paged view
            // still registers but reads just its own fields.
            if (readScroll) readScroll(s, p);
            // Each read passes the field's present value as the fallback, so a property that the
            // template omits keeps the component's default.
            s.HWrapAround = p.Bool("HWrapAround", s.HWrapAround);
            s.VWrapAround = p.Bool("VWrapAround", s.VWrapAround);
            s.hIndex = p.Int("hIndex", s.hIndex);
            s.vIndex = p.Int("vIndex", s.vIndex);
            s.horizontalPages = p.Int("horizontalPages", s.horizontalPages);
            s.verticalPages = p.Int("verticalPages", s.verticalPages);
            s.hAutoTurnPage = p.Bool("hAutoTurnPage", s.hAutoTurnPage);
            s.hAutoTurnPageFrame = p.Int("hAutoTurnPageFrame", s.hAutoTurnPageFrame);
            s.Smooth = p.Float("Smooth", s.Smooth);
        });
}

} // namespace Common
