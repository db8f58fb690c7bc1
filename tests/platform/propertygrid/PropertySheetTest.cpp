/*
 * Runs a modal sheet of pages and checks the order in which it calls them as tabs change and the
 * sheet closes. The pages write each call into one shared log, so a single comparison covers both
 * the order and the calls that must not happen. A page is set up when first shown, and one never
 * shown is told nothing.
 */
#include "platform/afx/PromptService.h"
#include "platform/propertygrid/PropertyPage.h"
#include "platform/propertygrid/PropertySheet.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include <memory>
#include <string>

namespace {

// A page that logs what the sheet tells it and refuses to be left while
// told to.
class LoggingPage : public CPropertyPage {
public:
    // The log is held by reference and has to outlive the page, so the tests declare it first.
    LoggingPage(const char* caption, std::string& log) : CPropertyPage(caption), m_log(log) {}

    bool refuseLeaving = false;

protected:
    void OnInitPage() override { Note("init"); }
    void OnSetActive() override { Note("active"); }
    bool OnKillActive() override
    {
        Note(refuseLeaving ? "refuse" : "leave");
        return !refuseLeaving;
    }
    void OnOK() override { Note("ok"); }
    void OnCancel() override { Note("cancel"); }

private:
    void Note(const char* what) { m_log += GetCaption().str() + ":" + what + " "; }

    std::string& m_log;
};

// Runs the sheet and drives it once its event loop runs.
int RunSheet(CPropertySheet& sheet, std::function<void()> drive)
{
    // DoModal blocks until the sheet closes, so the driving code is queued beforehand and runs
    // inside its event loop. It must close the sheet, or the call would not return.
    QTimer::singleShot(0, std::move(drive));
    return sheet.DoModal();
}

TEST(PropertySheetTest, APageThatRefusesToBeLeftKeepsTheSheetOnItForTabsAndOk)
{
    std::string log;
    auto general = std::make_unique<LoggingPage>("通用", log);
    auto axes = std::make_unique<LoggingPage>("坐标轴", log);
    auto curves = std::make_unique<LoggingPage>("曲线", log);
    CPropertySheet sheet("Properties");
    for (CPropertyPage* page : {general.get(), axes.get(), curves.get()})
        sheet.AddPage(page);
    ASSERT_EQ(sheet.TabBar().count(), 3);
    EXPECT_EQ(sheet.TabBar().tabText(1), QString::fromUtf8("坐标轴"));

    const int result = RunSheet(sheet, [&] {
        general->refuseLeaving = true;
        sheet.TabBar().setCurrentIndex(1);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(sheet.TabBar().currentIndex(), 0) << "the tab goes back to the refusing page";
        // OK asks the active page first as well, which gives the second "refuse" in the log, and
        // the sheet stays open.
        sheet.OkButton().click();
        EXPECT_TRUE(sheet.isVisible());

        general->refuseLeaving = false;
        sheet.TabBar().setCurrentIndex(1);
        EXPECT_EQ(sheet.GetActivePage(), axes.get());
        sheet.OkButton().click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(log, "通用:init 通用:active 通用:refuse 通用:refuse 通用:leave 坐标轴:init 坐标轴:active "
                   "坐标轴:leave 通用:ok 坐标轴:ok ")
        << "a page never shown hears nothing";
}

TEST(PropertySheetTest, CancelTellsTheShownPagesAndThePagesOutliveTheSheet)
{
    std::string log;
    auto general = std::make_unique<LoggingPage>("通用", log);
    auto curves = std::make_unique<LoggingPage>("曲线", log);
    {
        CPropertySheet sheet("属性");
        sheet.AddPage(general.get());
        sheet.AddPage(curves.get());
        // Chosen before the sheet runs, so the first page is never shown and stays out of the log.
        // Index 2 is past the last of the two pages.
        ASSERT_TRUE(sheet.SetActivePage(1));
        EXPECT_FALSE(sheet.SetActivePage(2));
        EXPECT_EQ(RunSheet(sheet, [&] { sheet.CancelButton().click(); }), IDCANCEL);
        EXPECT_EQ(curves->GetSheet(), &sheet);
    }
    // Cancel does not ask the page whether it may be left: no "leave" comes before "cancel".
    EXPECT_EQ(log, "曲线:init 曲线:active 曲线:cancel ");
    EXPECT_EQ(curves->GetSheet(), nullptr);
    // A Qt parent deletes its children, so the page must be free of the sheet for its unique_ptr
    // to be the only owner.
    EXPECT_EQ(curves->parentWidget(), nullptr);
}

} // namespace
