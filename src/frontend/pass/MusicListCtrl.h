#pragma once
// The music room: the game's music in a scrolling list of two columns.
// Choosing an entry plays it at once on the music channel (a voice entry
// plays its voice), moves the playing mark beside it with a 0.5 s fade-in
// and names it in the message line; choosing the entry already chosen
// changes nothing. The room plays no sound effects. B or the back button
// stops the voices, fades the room out and reports 0; the music goes on.
// The first opening plays entry 0; later ones put the cursor back on the
// music last chosen. Template "Prefabs/Pass/MusicList".
#include "frontend/pass/MusicItem.h"
#include "frontend/pass/PassListCtrl.h"

#include <vector>

namespace platform {
class Button;
class Image;
class Text;
} // namespace platform
class MusicListItem;

enum class MusicListType { NORMAL = 0, VOICE = 1, MAX = 2 };

class MusicListCtrl : public PassListCtrl {
public:
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Pass/MusicList";
    static constexpr const char* VOICE_TITLE = "--Voice List--";
    static constexpr const char* PLAYING_FORMAT_SUFFIX = "再生中...";
    static constexpr float inactiveScale = 1.0f;
    static constexpr float activeScale = 1.0f;
    static constexpr int columns = 2;
    static constexpr float startX = -256.0f;
    static constexpr float startY = -48.0f;
    static constexpr float stepX = 512.0f;
    static constexpr float stepY = -96.0f;
    static constexpr int BUILD_STEP = 8;
    static constexpr float VIEW_MARGIN = 24.0f;
    static constexpr float VIEW_OFFSET = 48.0f;
    static constexpr float MARK_OFFSET_X = -40.0f;
    static constexpr float MARK_FADE_SECONDS = 0.5f;
    using OnCreateDelegate = std::function<void(MusicListCtrl*)>;

    class MusicListCtrlLoader : public platform::Component {
    public:
        const char* TypeName() const override { return "MusicListCtrlLoader"; }
    };

    const char* TypeName() const override { return "MusicListCtrl"; }
    static void RegisterTemplateType();
    static void Create(platform::SceneObject* parent, const std::vector<MusicItem>& mData, MusicListType type,
                       OnCreateDelegate createCallback);

    void StartMenu(EndCallback a);
    void Resume(EndCallback a);
    void Cancel() override;
    void Select(int v);
    void Play(int i);
    void OnUpdateMarkDisp(float alpha);
    void SetCursor(int v) override;
    void SetEventTriggers() override;
    void DecideCursor() override;
    // Applies the creation type: a voice list shows its own header and title.
    void SetListType(MusicListType type);

    platform::WeakPtr<platform::SceneObject> itemBase;
    platform::WeakPtr<platform::Image> imageCursor;
    platform::WeakPtr<platform::Text> message;
    platform::WeakPtr<platform::SceneObject> mark;
    platform::WeakPtr<platform::SceneObject> caption, caption2;
    platform::WeakPtr<platform::Text> title;
    static inline std::vector<MusicItem> musicData;
    std::vector<platform::WeakPtr<platform::Button>> buttonList;
    int curBGMNo = -1;
    MusicListType listType = MusicListType::NORMAL;

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Routine Build();
    MusicListItem* ItemAt(int i) const;
    platform::Text* MarkLabel() const;
    void MoveTo(int row, int column);
};
