#pragma once
// Where the engine and a few screens announce achievements. This system has
// no achievement service, so the operations do nothing; the identifiers and
// the reporting points stay so that one can be plugged in.
#include "platform/scene/Component.h"

namespace Common {

class AchievementManager : public platform::Component {
public:
    static constexpr int ACHIEVEMENT_ID_SMOKE_OSK = 1;
    static constexpr int ACHIEVEMENT_ID_SMOKE_TOWA = 2;
    static constexpr int ACHIEVEMENT_ID_SMOKE_ZEPA = 3;
    static constexpr int ACHIEVEMENT_ID_RECEIVE_OFFER = 4;
    static constexpr int ACHIEVEMENT_ID_OPEN_MEMO = 5;
    static constexpr int ACHIEVEMENT_ID_OPEN_BAG = 6;
    static constexpr int ACHIEVEMENT_ID_PASSWORD = 7;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE04 = 8;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE06 = 9;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE07 = 10;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE08 = 11;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE11 = 12;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE12 = 13;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE14 = 14;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE16 = 15;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE18 = 16;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE19 = 17;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE25 = 18;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE26 = 19;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE27 = 20;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_TITLE29 = 21;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_ALL_OLD_TITLES = 22;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_ALL_NEW_TITLES = 23;
    static constexpr int ACHIEVEMENT_ID_COMPLETE_ALL_PASSWORDS = 24;

    // The single reporter on its own kept scene object "AchievementManager";
    // made on the first call, and again if that object is gone.
    static AchievementManager* Instance();

    // Hooks for a platform achievement service; without effect here.
    void Initialize() {}
    void Register() {}
    void Achieve(int achievementId) { (void)achievementId; }

    const char* TypeName() const override { return "AchievementManager"; }
};

} // namespace Common
