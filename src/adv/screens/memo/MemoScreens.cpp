/*
 * Registers the notebook's template component types in one call, which has to come before their
 * templates are loaded. MemoTabScreen is not among them because it is made without a template.
 */
#include "adv/screens/memo/MemoScreens.h"

#include "adv/screens/memo/DiagramWorkScene.h"
#include "adv/screens/memo/MemoCharScreen.h"
#include "adv/screens/memo/MemoDiagramScreen.h"
#include "adv/screens/memo/MemoResearchScreen.h"
#include "adv/screens/memo/MemoTopScreen.h"

namespace Adv {

void MemoScreens::RegisterTemplateTypes() {
    MemoTopScreen::RegisterTemplateType();
    MemoResearchScreen::RegisterTemplateType();
    MemoCharScreen::RegisterTemplateType();
    MemoDiagramScreen::RegisterTemplateType();
    DiagramWorkScene::RegisterTemplateType();
}

} // namespace Adv
