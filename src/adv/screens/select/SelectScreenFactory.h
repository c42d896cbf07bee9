#pragma once
// The screens layer's factory of selection screens, handed to the stage at
// start-up (Install). It builds the root command menu, the text list and
// the name list from their templates in the background; the kinds whose
// screens this build does not have are refused in the debug log and
// answered with null, which the stage turns into the choice's back item.
#include "adv/stage/screens_api/ScreenFactory.h"

namespace Adv {

class SelectScreenFactory : public ScreenFactory {
public:
    // Registers the template types of the selection screens and makes this
    // the factory the stage uses.
    static void Install();
    static void RegisterTemplateTypes();

    void CreateSelectCtrl(int k, Parent* parent, float x, float y, bool centering, AdvGame* engine,
                          OnCreateDelegate<SelectCtrl> cb) override;
    void CreateScrollSelectCtrl(int k, Parent* parent, float x, float y, bool centering, AdvGame* engine,
                                OnCreateDelegate<SelectCtrl> cb) override;
    void CreateCharCtrl(int k, Parent* parent, OnCreateDelegate<SelectCtrl> cb) override;
    void CreateItemCtrl(int k, Parent* parent, AdvGame* engine, MemoTopCtrl* top,
                        OnCreateDelegate<ItemCtrl> cb) override;
    void CreateLookCtrl(int k, Parent* parent, AdvGame* engine, OnCreateDelegate<SelectCtrl> cb) override;
    void CreateMapCtrl(int k, Parent* parent, AdvGame* engine, OnCreateDelegate<SelectCtrl> cb) override;
    void CreateTouchCtrl(int k, Parent* parent, AdvGame* engine, OnCreateDelegate<SelectCtrl> cb) override;
    void CreateUseItemCtrl(int k, Parent* parent, ItemCtrl* itemCtrl, OnCreateDelegate<UseItemCtrl> cb) override;
    MemoTopCtrl* CreateMemoTopCtrl(Parent* parent, AdvGame* engine, OnCreateDelegate<MemoTopCtrl> cb) override;
    MemoTabCtrl* CreateMemoTabCtrl(int k, Parent* parent, MemoTopCtrl* top, OnCreateDelegate<MemoTabCtrl> cb) override;
    void CreateMemoCharCtrl(int k, Parent* parent, AdvGame* engine, MemoTopCtrl* top,
                            OnCreateDelegate<MemoCharCtrl> cb) override;
    void CreateMemoResearchCtrl(int k, Parent* parent, AdvGame* engine, MemoTopCtrl* top,
                                OnCreateDelegate<MemoResearchCtrl> cb) override;
    void CreateMemoDiagramCtrl(int k, Parent* parent, AdvGame* engine, MemoTopCtrl* top,
                               OnCreateDelegate<MemoDiagramCtrl> cb) override;
};

} // namespace Adv
