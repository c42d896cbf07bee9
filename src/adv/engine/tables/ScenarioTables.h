#pragma once
// Loads every per-chapter table at chapter start, in the engine's order.
namespace Adv {

class ScenarioTables {
public:
    // Background, character, item, notebook-people, place-plate, map,
    // map-destination, face, animation and (for this title) diagram tables.
    // The title configuration is read on its own first use, not here.
    static void LoadForChapter(int title);
};

} // namespace Adv
