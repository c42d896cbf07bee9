#include "adv/screens/memo/MemoScreens.h"

#include "adv/screens/memo/MemoTopScreen.h"

namespace Adv {

void MemoScreens::RegisterTemplateTypes() {
    MemoTopScreen::RegisterTemplateType();
}

} // namespace Adv
