#pragma once
// The kind of a selection screen; it decides which screen class shows a
// choice. Kinds travel as plain ints (script operands, callbacks).
#include <string>

namespace Adv {

struct SelectKind {
    enum Value : int {
        NORMAL = 0,
        INVENTORY = 1,
        PERSON = 2,
        SUIRI = 3,
        MAP = 4,
        USEITEM = 5,
        ROOT = 6,
        PHOTO = 7,
        TRAILER = 8,
        AKASATA = 9,
        SAKUHIN = 10,
        CHARACTER = 11,
        DECIDE = 12,
        CH_DISP = 13,
        TOUCH = 14,
        TPSROOT = 15,
        TPSNORMAL = 16,
        ARROW = 17,
        TOUCH_EX = 18,
        LOOK = 19,
        RESEARCH = 20,
        MEMO = 21,
        DIAGRAM = 22,
        MAX = 23,
    };

    // The enumeration name ("ROOT"); a number outside the kinds in decimal,
    // as a general-format enumeration name reads. Part of a list's signature.
    static std::string Name(int kind);
};

} // namespace Adv
