/*
 * Turns a kind number into text from a table that lists the names in enumeration order, starting
 * at 0.
 */
#include "adv/engine/screens_api/SelectKind.h"

namespace Adv {

std::string SelectKind::Name(int kind) {
    static const char* const names[] = {
        "NORMAL",  "INVENTORY", "PERSON", "SUIRI",     "MAP",     "USEITEM",  "ROOT",    "PHOTO",
        "TRAILER", "AKASATA",   "SAKUHIN", "CHARACTER", "DECIDE",  "CH_DISP",  "TOUCH",   "TPSROOT",
        "TPSNORMAL", "ARROW",   "TOUCH_EX", "LOOK",     "RESEARCH", "MEMO",    "DIAGRAM", "MAX",
    };
    // MAX has a name as well: 23 gives "MAX", while 24 gives "24".
    if (kind >= 0 && kind <= MAX) return names[kind];
    return std::to_string(kind);
}

} // namespace Adv
