// The terms-of-use window from its real template and text, and its support
// mail link: percent-escaping as URI data, the body's lines, when the
// window takes input and when it reports that it has gone.
#include "frontend/terms/InquiryMail.h"
#include "frontend/terms/TermsWindow.h"
#include "platform/app/Device.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/ScreenSoundTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using platform::KeyCode;

namespace {

TEST(InquiryMail, EscapesEverythingButTheUnreservedCharactersAsUtf8) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~"},
        {" ", "%20"},
        {"\n", "%0A"},
        {"?&=#/:@+%", "%3F%26%3D%23%2F%3A%40%2B%25"},
        {"【", "%E3%80%90"},
        {"ä", "%C3%A4"},
        {"Ver : 1.0", "Ver%20%3A%201.0"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(InquiryMail::EscapeDataString(c.in), c.out) << c.in;
}

TEST(InquiryMail, TheLinkCarriesTheSubjectAndTheDeviceLinesEscaped) {
    EXPECT_EQ(InquiryMail::Body("Model X", "Linux 6.1", "1.0.0"),
              "\n\n\n----以下は変更しないでください----\n"
              "Device   : Model X\nOS       : Linux 6.1\nVer      : 1.0.0\n");
    // A value with link syntax in it stays data.
    const std::string link = InquiryMail::Link("help@example.com", "A&B?c=d", "OS", "2");
    EXPECT_EQ(link.rfind("mailto:help@example.com?subject=%E3%80%90Tarvessa%E3%80%91", 0), 0u) << link;
    EXPECT_NE(link.find("&body=%0A%0A%0A----"), std::string::npos);
    EXPECT_NE(link.find("Device%20%20%20%3A%20A%26B%3Fc%3Dd%0A"), std::string::npos) << link;
    EXPECT_EQ(link.find('&', link.find("&body=") + 1), std::string::npos) << "one & only";
}

class TermsWindowTest : public testsupport::ScreenSoundTest {
protected:
    void SetUp() override {
        ScreenSoundTest::SetUp();
        platform::Device::SetUrlOpener([this](const std::string& url) { links.push_back(url); });
    }
    void TearDown() override {
        platform::Device::SetUrlOpener(nullptr);
        ScreenSoundTest::TearDown();
    }
    std::vector<std::string> links;
};

TEST_F(TermsWindowTest, OpensAtTheTopTakesBOnlyOnceOpenAndReportsWhenGone) {
    int gone = 0;
    platform::WeakPtr<TermsWindow> w = TermsWindow::Show([&] { ++gone; });
    ASSERT_TRUE(w.Get());
    EXPECT_NE(w->_termsTxt.find("第1条"), std::string::npos);
    // The inquiry works during the fade-in, as often as pressed.
    w->OnClickInquiry();
    w->OnClickInquiry();
    EXPECT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].rfind("mailto:support@example.com?subject=", 0), 0u) << links[0];
    Frame();
    Key(KeyCode::Escape);
    w->OnClickCancel();
    EXPECT_FALSE(w->IsActive());
    ASSERT_TRUE(Until([&] { return w->IsActive(); }, 30));
    EXPECT_EQ(gone, 0);
    platform::ScrollRect* view = w->_scrollRect.Get();
    ASSERT_TRUE(view);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1) << "the top of the text";
    EXPECT_TRUE(view->vertical());
    EXPECT_FALSE(view->horizontal()) << "the text is no wider than the view";
    EXPECT_EQ(w->_scrollObjOrigin->parent(), w->_scrollContent.Get());
    // The view shows whole rows: below the label's inset its height is a
    // whole number of rows, and a wheel notch moves by one row.
    {
        const float lines = static_cast<float>(std::count(w->_termsTxt.begin(), w->_termsTxt.end(), '\n') + 1);
        const float row = platform::RectTransform::Of(w->_scrollObjOrigin.Get())->sizeDelta().y / lines;
        const float inset = -platform::RectTransform::Of(w->_scrollObjOrigin.Get())->anchoredPosition().y;
        const float rows = (platform::RectTransform::Of(view->gameObject())->sizeDelta().y - inset) / row;
        EXPECT_GT(rows, 5);
        EXPECT_NEAR(rows, std::round(rows), 0.01f);
        EXPECT_FLOAT_EQ(view->scrollSensitivity(), row);
    }
    Shot("terms_window");
    // Direction keys do nothing here.
    Key(KeyCode::DownArrow);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);

    Key(KeyCode::Escape);
    EXPECT_FALSE(w->IsActive());
    EXPECT_EQ(gone, 0) << "only once the frame has scaled down";
    ASSERT_TRUE(Until([&] { return gone > 0; }, 30));
    Frame();
    EXPECT_EQ(gone, 1);
    EXPECT_FALSE(w.Get());
}

TEST_F(TermsWindowTest, TheCloseButtonClosesOnceOpen) {
    int gone = 0;
    platform::WeakPtr<TermsWindow> w = TermsWindow::Show([&] { ++gone; });
    ASSERT_TRUE(Until([&] { return w->IsActive(); }, 30));
    // The close button at layout (-200, -400): screen (760, 940).
    Tap(760, 940);
    ASSERT_TRUE(Until([&] { return gone > 0; }, 30));
    EXPECT_EQ(gone, 1);
}

} // namespace
