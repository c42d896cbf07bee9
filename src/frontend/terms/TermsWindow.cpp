/*
 * Fills a dialog with the terms text and hands control back to the caller at its end. Show builds
 * the window and calls SetData, which keeps the callback, loads the text, makes the window
 * transparent and starts SetUpScroll. That routine sizes the label and the scrolled content to the
 * text, trims the view to whole rows and, a frame later, opens the window with a fade. Delete runs
 * the callback and then the base class's removal.
 */
#include "frontend/terms/TermsWindow.h"

#include "common/resources/ManagedResources.h"
#include "frontend/terms/InquiryMail.h"
#include "platform/app/Device.h"
#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/resources/TextAsset.h"
#include "platform/scene/SceneObject.h"
#include "platform/template/PropertyReader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMethods.h"

#include <algorithm>
#include <cmath>

void TermsWindow::RegisterTemplateType() {
    RegisterDialogType<TermsWindow>("TermsWindow", [](TermsWindow& w, const platform::PropertyReader& p) {
        p.ObjectRef("_scrollObjOrigin", w._scrollObjOrigin);
        p.ComponentRef("_scrollRect", w._scrollRect);
        p.ObjectRef("_scrollContent", w._scrollContent);
    });
    platform::UiMethods::Register<TermsWindow>("TermsWindow", "OnClickCancel",
                                               [](TermsWindow& w, const std::string&) { w.OnClickCancel(); });
    platform::UiMethods::Register<TermsWindow>("TermsWindow", "OnClickInquiry",
                                               [](TermsWindow& w, const std::string&) { w.OnClickInquiry(); });
}

TermsWindow* TermsWindow::Show(Callback callback) {
    // The cast gives null both when nothing was created and when the window is of another type, so
    // one test covers both.
    auto* w = dynamic_cast<TermsWindow*>(PopupWindow::Create(TEMPLATE_PATH));
    if (!w) {
        ADV_LOG(Warn) << "terms: template " << TEMPLATE_PATH << " could not be built";
        // The caller waits for the window to go; it never came.
        if (callback) callback();
        return nullptr;
    }
    w->SetData(std::move(callback));
    return w;
}

void TermsWindow::SetData(Callback callback) {
    _callback = std::move(callback);
    auto text = Common::ManagedResources::Load<platform::TextAsset>(TERMS_TEXT);
    // A missing text does not stop the window: the setup goes on with _termsTxt as it was.
    if (text)
        _termsTxt = std::string(text->text());
    else
        ADV_LOG(Warn) << "terms: text " << TERMS_TEXT << " is missing";
    platform::CanvasGroup* g = TakeCanvasGroup();
    // The window blocks the pointer while still transparent, so the screen below takes no clicks
    // while the text is being laid out.
    g->SetAlpha(0);
    g->SetBlocksRaycasts(true);
    StartRoutine(SetUpScroll());
}

platform::Routine TermsWindow::SetUpScroll() {
    platform::SceneObject* label = _scrollObjOrigin.Get();
    platform::SceneObject* content = _scrollContent.Get();
    platform::ScrollRect* view = _scrollRect.Get();
    if (label && content) {
        label->SetParent(content);
        label->SetLocalScale({1, 1, 1});
        if (auto* text = label->GetComponent<platform::Text>()) {
            text->SetText(_termsTxt);
            // The size is read after SetText because it depends on the text. Label and content
            // both take it, and FitWholeRows derives its row height from it.
            const platform::Vec2 size{text->preferredWidth(), text->preferredHeight()};
            if (auto* rect = platform::RectTransform::Of(label)) rect->SetSizeDelta(size);
            // The content takes the label's size, so the view scrolls over
            // the whole text.
            if (auto* rect = platform::RectTransform::Of(content)) rect->SetSizeDelta(size);
            if (view) {
                view->SetMovementType(platform::ScrollMovementType::Clamped);
                view->gameObject()->SetActive(true);
                view->SetVertical(true);
                auto* viewRect = platform::RectTransform::Of(view->gameObject());
                // A text no wider than the view needs no sideways scrolling; for a wider one the
                // template's setting stays.
                if (viewRect && size.x <= viewRect->sizeDelta().x) view->SetHorizontal(false);
                view->SetNormalizedPosition({0, 1});
                FitWholeRows(*view, *label, size.y);
            }
        }
    }
    co_await platform::NextFrame{};
    OpenWithFade();
}

void TermsWindow::FitWholeRows(platform::ScrollRect& view, platform::SceneObject& label, float textHeight) {
    // Rows are the line breaks plus one, so a break at the very end counts as one more, empty row.
    const float rows = static_cast<float>(std::count(_termsTxt.begin(), _termsTxt.end(), '\n') + 1);
    auto* viewRect = platform::RectTransform::Of(view.gameObject());
    auto* labelRect = platform::RectTransform::Of(&label);
    if (!viewRect || !labelRect || textHeight <= 0) return;
    const float row = textHeight / rows;
    const float top = -labelRect->anchoredPosition().y; // the label's inset from the content's top
    const platform::Vec2 box = viewRect->sizeDelta();
    // With a view 510 high, an inset of 20 and rows of 32, 490 / 32 rounds down to 15 rows, and
    // the new height is 20 + 15 * 32 = 500.
    const float whole = std::floor((box.y - top) / row);
    // A view too low for a single row keeps its size and its scroll step.
    if (whole < 1) return;
    // The view's top edge stays; its bottom edge moves up to the end of the
    // last whole row, and a wheel notch scrolls by one row.
    const float height = top + whole * row;
    const platform::Vec2 at = viewRect->anchoredPosition();
    // Moving up by half the lost height holds the top edge when the pivot is at mid-height:
    // shrinking from 510 to 500 moves the view up by 5.
    viewRect->SetAnchoredPosition({at.x, at.y + (box.y - height) / 2});
    viewRect->SetSizeDelta({box.x, height});
    view.SetScrollSensitivity(row);
}

void TermsWindow::OnClickCancel() {
    if (_isActive) Close();
}

void TermsWindow::OnClickInquiry() {
    const std::string address = platform::Settings::Instance().GetString("supportMail");
    platform::Device::OpenURL(InquiryMail::Link(address, platform::Device::Model(),
                                                platform::Device::OperatingSystem(),
                                                platform::Device::ApplicationVersion()));
}

void TermsWindow::Delete() {
    if (_callback) {
        // The local copy owns the callable while it runs, so a change to _callback from inside the
        // call cannot destroy it. The window object is still there at this point, as the base
        // class's Delete comes after.
        Callback cb = std::move(_callback);
        cb();
    }
    PopupWindow::Delete();
}
