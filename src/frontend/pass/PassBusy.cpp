/*
 * Passes show and hide requests on to the shared LoadingView, which is looked up anew on each call
 * rather than kept.
 */
#include "frontend/pass/PassBusy.h"

#include "common/dialog/LoadingView.h"

void PassBusy::ShowLater(float seconds) {
    if (Common::LoadingView* v = Common::LoadingView::Instance()) v->VisibleLater(seconds);
}

void PassBusy::Show() {
    if (Common::LoadingView* v = Common::LoadingView::Instance()) v->SetVisible(true);
}

void PassBusy::Hide() {
    if (Common::LoadingView* v = Common::LoadingView::Instance()) v->SetVisible(false);
}
