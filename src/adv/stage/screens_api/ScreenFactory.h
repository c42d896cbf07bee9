#pragma once
// How the stage creates the selection screens and notebook parts without
// knowing their classes: the screens layer hands in one factory at start-up,
// and the stage calls it by the screens' own Create operations.
//
// A background Create returns at once and calls cb with the new screen once
// its template has loaded (from a temporary loader object that then goes
// away); MemoTopCtrl and MemoTabCtrl are made at once. The pointer passed to
// cb is owned by its scene object under parent.
//
// A screen this build does not have: the factory says so in the debug log
// and calls cb with null; the stage then answers the choice with its back
// item, so the script never waits for ever (the made-at-once forms return
// null).
#include "adv/stage/screens_api/SelectCallbacks.h"

#include <memory>

namespace platform {
class SceneObject;
} // namespace platform

namespace Adv {

class AdvGame;
class ItemCtrl;
class MemoCharCtrl;
class MemoDiagramCtrl;
class MemoResearchCtrl;
class MemoTabCtrl;
class MemoTopCtrl;
class UseItemCtrl;

class ScreenFactory {
public:
    using Parent = platform::SceneObject;

    virtual ~ScreenFactory() = default;

    // The root command menu, at anchored position (x - 873, y).
    virtual void CreateSelectCtrl(int k, Parent* parent, float x, float y, bool centering, AdvGame* engine,
                                  OnCreateDelegate<SelectCtrl> cb) = 0;
    // The text list, at (x + 300, y + 174), or (x, y + 174) when centring.
    virtual void CreateScrollSelectCtrl(int k, Parent* parent, float x, float y, bool centering, AdvGame* engine,
                                        OnCreateDelegate<SelectCtrl> cb) = 0;
    // The name list, at (-708, -64).
    virtual void CreateCharCtrl(int k, Parent* parent, OnCreateDelegate<SelectCtrl> cb) = 0;
    // top: the notebook frame while it is open, else none.
    virtual void CreateItemCtrl(int k, Parent* parent, AdvGame* engine, MemoTopCtrl* top,
                                OnCreateDelegate<ItemCtrl> cb) = 0;
    virtual void CreateLookCtrl(int k, Parent* parent, AdvGame* engine, OnCreateDelegate<SelectCtrl> cb) = 0;
    // The map (MapInfo row MapNo with a button per destination) and the
    // touch pointer (kinds 14 and 18, kept inside the engine's touch
    // rectangle) are plain selection screens to the stage.
    virtual void CreateMapCtrl(int k, Parent* parent, AdvGame* engine, OnCreateDelegate<SelectCtrl> cb) = 0;
    virtual void CreateTouchCtrl(int k, Parent* parent, AdvGame* engine, OnCreateDelegate<SelectCtrl> cb) = 0;
    // itemCtrl: the inventory page the panel belongs to, or none.
    virtual void CreateUseItemCtrl(int k, Parent* parent, ItemCtrl* itemCtrl, OnCreateDelegate<UseItemCtrl> cb) = 0;

    // Made at once from the built-in template; cb (when given) before returning.
    virtual MemoTopCtrl* CreateMemoTopCtrl(Parent* parent, AdvGame* engine, OnCreateDelegate<MemoTopCtrl> cb) = 0;
    virtual MemoTabCtrl* CreateMemoTabCtrl(int k, Parent* parent, MemoTopCtrl* top, OnCreateDelegate<MemoTabCtrl> cb) = 0;
    virtual void CreateMemoCharCtrl(int k, Parent* parent, AdvGame* engine, MemoTopCtrl* top,
                                    OnCreateDelegate<MemoCharCtrl> cb) = 0;
    virtual void CreateMemoResearchCtrl(int k, Parent* parent, AdvGame* engine, MemoTopCtrl* top,
                                        OnCreateDelegate<MemoResearchCtrl> cb) = 0;
    virtual void CreateMemoDiagramCtrl(int k, Parent* parent, AdvGame* engine, MemoTopCtrl* top,
                                       OnCreateDelegate<MemoDiagramCtrl> cb) = 0;

    // The factory the screens layer handed in; null until then.
    static ScreenFactory* Instance() { return instance_.get(); }
    static void SetInstance(std::unique_ptr<ScreenFactory> factory) { instance_ = std::move(factory); }

private:
    static inline std::unique_ptr<ScreenFactory> instance_;
};

} // namespace Adv
