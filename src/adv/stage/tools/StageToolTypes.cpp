/*
 * Gathers the tools' registrations behind one call; a new template tool needs its own line in
 * RegisterAll.
 */
#include "adv/stage/tools/StageToolTypes.h"

#include "adv/stage/tools/BpCtrl.h"
#include "adv/stage/tools/GradationTest.h"
#include "adv/stage/tools/TabakoCtrl.h"

namespace Adv {

void StageToolTypes::RegisterAll() {
    BpCtrl::RegisterTemplateType();
    TabakoCtrl::RegisterTemplateType();
    GradationTest::RegisterTemplateType();
}

} // namespace Adv
