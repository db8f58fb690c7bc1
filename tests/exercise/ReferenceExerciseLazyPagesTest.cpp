// The exercise's DCS pages are built as they are first shown: opening builds
// the frame of the page it shows and of no other; a page's first showing
// builds its frame, titled and with its console as opening built one; the
// pages share one tool box, shown in each page as that page last showed it;
// and a run, a save and a reopen with pages never shown end as they end with
// every page's frame built, as opening built them before.

#include "tests/exercise/ReferenceExerciseCopyTest.h"

#include "controllogic/SLRandomSequence.h"
#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/DCSAlarmReacordManager.h"
#include "dcs/DCSAlarmRecord.h"
#include "dcs/DCSPageKey.h"
#include "dcs/HaldrinState.h"
#include "dcs/UINameManager.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/GuideDlg.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/SimuDCSBoxBar.h"
#include "dcs/ui/SimuDCSChildFrame.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/TextImgButton.h"
#include "dcs/ui/ViewSwitchConsole.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/diagramkit/FODataModel.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <vector>

namespace {

CDCSDocumentManager& Pages() { return *CHaldrin::GetDCSDocumentManager(); }

// The keys of the pages whose frame is built.
std::vector<int> BuiltPages()
{
    std::vector<int> built;
    for (int key : Pages().GetKeys()) {
        if (Pages().FindPage(key)->GetFirstView() != nullptr)
            built.push_back(key);
    }
    return built;
}

CSimuDCSChildFrame* FrameOf(int key)
{
    const CView* view = Pages().FindPage(key)->GetFirstView();
    return view ? dynamic_cast<CSimuDCSChildFrame*>(view->GetParentFrame()) : nullptr;
}

void Show(int key)
{
    CHaldrinState::SetActiveSectionNumber(DCSSectionIndexOf(key));
    CHaldrinState::SetActiveDocNumber(DCSPageIndexOf(key));
    Pages().ShowPage(key);
    QCoreApplication::processEvents();
}

// A page other than the one opening shows.
int AnotherPage()
{
    for (int key : Pages().GetKeys()) {
        if (key != CHaldrinState::GetActiveFormViewId())
            return key;
    }
    return -1;
}

// Every page's records, and the alarm states and lamps of every alarming
// shape of every page.
QString Alarms()
{
    QString text;
    QTextStream out(&text);
    for (int key : Pages().GetKeys()) {
        for (const CDCSAlarmRecord* record : CHaldrinState::GetAlarmRecordManager()->GetPageRecords(key))
            out << " record " << key << " " << ToQString(record->m_strTag) << " " << record->m_nKind << " "
                << record->m_bAcknowledged << " " << ToQString(record->m_strPageName);
        for (CFODrawShape* shape : Pages().FindPage(key)->GetModel()->GetFormObjects()) {
            if (const auto* alarms = dynamic_cast<const CBaseComponentWithAlarm*>(shape))
                out << " shape " << ToQString(alarms->m_strTag) << " " << alarms->m_nAlarmState
                    << alarms->m_nWarningState << alarms->m_nAlarmLamp << alarms->m_nWarningLamp;
        }
    }
    return text;
}

// The DCS module's pages as the project file holds them.
QByteArray StoredPages()
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        Pages().Store(archive);
    }
    const std::vector<BYTE>& bytes = file.GetData();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

class ReferenceExerciseLazyPagesTest : public ReferenceExerciseCopyTest {
protected:
    // What a run leaves: the file saved after it, the alarms, the shown
    // console's lamps and the step guide's rows.
    struct Outcome {
        QByteArray saved;
        QString alarms;
        std::vector<int> lamps;
        int guideRows = 0;
        QByteArray pages;
    };

    // The file reopened, every page's frame built when asked, and saved:
    // what it writes. Its pages must read as they were written.
    QByteArray ReopenAndSave(const QByteArray& saved, bool buildEveryPage)
    {
        Project()->SetModified(false);
        QFile copy(ToQString(PathOf("exercise.vrex")));
        EXPECT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
        copy.write(saved);
        copy.close();
        EXPECT_NE(m_app.OpenDocumentFile(PathOf("exercise.vrex")), nullptr);
        if (buildEveryPage) {
            for (int key : Pages().GetKeys())
                Pages().FindPage(key)->GetOrBuildFrame();
        }
        const QByteArray pages = StoredPages();
        Project()->SetModified(true);
        EXPECT_EQ(Project()->Save(), 1);
        EXPECT_TRUE(copy.open(QIODevice::ReadOnly));
        return pages + copy.readAll();
    }

    // The exercise opened afresh from its copy, with every page's frame
    // built when asked (as opening built them before), run for a minute with
    // the page it opens with in front: one of its instruments alarms, the
    // alarm is acknowledged, the step guide opened, the trainee's steps
    // done and the alarm gone; then stopped and saved.
    Outcome WalkARun(bool buildEveryPage)
    {
        Project()->SetModified(false);
        const CString path = PathOf("exercise.vrex");
        QFile::remove(ToQString(path));
        EXPECT_TRUE(QFile::copy(ToQString(ReferenceExerciseFile()), ToQString(path)));
        EXPECT_NE(m_app.OpenDocumentFile(path), nullptr);
        if (buildEveryPage) {
            for (int key : Pages().GetKeys())
                EXPECT_NE(Pages().FindPage(key)->GetOrBuildFrame(), nullptr) << key;
        }
        const int shown = CHaldrinState::GetActiveFormViewId();
        CDataInstrumentShape* alarming = nullptr;
        for (CFODrawShape* shape : Pages().FindPage(shown)->GetModel()->GetFormObjects()) {
            if (alarming == nullptr)
                alarming = dynamic_cast<CDataInstrumentShape*>(shape);
        }
        EXPECT_NE(alarming, nullptr);
        const double high = alarming ? alarming->m_dHighLimit : 0.0;
        const double highHigh = alarming ? alarming->m_dHighHighLimit : 0.0;
        CViewSwitchConsole& console = *Pages().FindPage(shown)->GetConsole();
        Outcome outcome;
        EXPECT_EQ(Project()->Start(), 1);
        // The control logic's random block draws the same numbers in every
        // run (a start seeds it from the clock's second).
        SeedSLRandom(1);
        for (int tick = 1; tick <= 60; ++tick) {
            if (alarming && tick == 5)
                alarming->m_dHighLimit = alarming->m_dHighHighLimit = alarming->m_dBarLow;
            if (tick == 10)
                console.OnStepGuide();
            if (tick == 15)
                CHaldrinState::GetAlarmRecordManager()->AcknowledgeAllAlarmRecords(shown);
            if (tick == 30)
                DoTheStepActions(*Project());
            if (alarming && tick == 45) {
                alarming->m_dHighLimit = high;
                alarming->m_dHighHighLimit = highHigh;
            }
            Project()->OnTick();
            QCoreApplication::processEvents();
            if (tick % 10 == 0)
                outcome.alarms += QString("\n%1:").arg(tick) + Alarms();
        }
        for (int lamp = 0; lamp < kDCSPagesPerSection; ++lamp)
            outcome.lamps.push_back(console.GetAlarmLampState(lamp) * 10 + console.GetWarningLampState(lamp));
        outcome.guideRows = console.GetGuideDlg() ? console.GetGuideDlg()->Grid().GetRows() : -1;
        Project()->Stop();
        outcome.pages = StoredPages();
        EXPECT_EQ(Project()->Save(), 1);
        QFile saved(ToQString(path));
        EXPECT_TRUE(saved.open(QIODevice::ReadOnly));
        outcome.saved = saved.readAll();
        return outcome;
    }
};

TEST_F(ReferenceExerciseLazyPagesTest, APageNotYetShownHasNoFrameBuilt)
{
    const int opened = CHaldrinState::GetActiveFormViewId();
    ASSERT_GT(Pages().GetPageCount(), 1);
    EXPECT_EQ(BuiltPages(), std::vector<int>{opened});
    int pageFrames = 0;
    for (CMDIChildWnd* frame : Frame()->GetChildFrames())
        pageFrames += dynamic_cast<CSimuDCSChildFrame*>(frame) != nullptr ? 1 : 0;
    EXPECT_EQ(pageFrames, 1);

    // Its first showing builds its frame, and no other, titled as its page,
    // its console showing the section's pages with it marked.
    const int other = AnotherPage();
    Show(other);
    EXPECT_EQ(BuiltPages(), (std::vector<int>{std::min(opened, other), std::max(opened, other)}));
    CSimuDCSChildFrame* frame = FrameOf(other);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->GetWindowText(), CDCSDocumentManager::PageTitle(other));
    CViewSwitchConsole& console = *Pages().FindPage(other)->GetConsole();
    const int section = DCSSectionIndexOf(other);
    for (int page = 0; page < kDCSPagesPerSection; ++page) {
        const int key = DCSPageKey(section, page);
        EXPECT_EQ(console.PageButton(page).isVisibleTo(&console), Pages().FindPage(key) != nullptr) << key;
        EXPECT_EQ(ToCString(console.PageButton(page).text()), CHaldrinState::GetUINameManager()->GetUIName(key)) << key;
    }
    EXPECT_TRUE(FrameOf(opened)->isHidden());

    // A page changed before it was ever shown is marked in its frame's
    // title once it is built.
    const std::vector<int> keys = Pages().GetKeys();
    const auto third = std::find_if(keys.begin(), keys.end(), [&](int key) { return key != opened && key != other; });
    ASSERT_NE(third, keys.end());
    Pages().FindPage(*third)->SetModifiedFlag(true);
    Show(*third);
    EXPECT_EQ(FrameOf(*third)->GetWindowText(), CDCSDocumentManager::PageTitle(*third) + " *");
}

TEST_F(ReferenceExerciseLazyPagesTest, ThePagesShareOneToolBoxShownInEachAsItLastShowedThere)
{
    const int first = CHaldrinState::GetActiveFormViewId();
    const int second = AnotherPage();
    CSimuDCSChildFrame* firstFrame = FrameOf(first);
    firstFrame->ShowFileBar();
    CSimuDCSBoxBar* box = firstFrame->GetBoxBar();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isHidden());
    EXPECT_GT(box->GetPageCount(), 0);
    // Out of design mode, as the project opened: greyed.
    EXPECT_FALSE(box->IsActive());

    // The second page, in design mode, takes it hidden and not greyed.
    Pages().FindPage(second)->GetModel()->SetDesignMode(TRUE);
    Show(second);
    CSimuDCSChildFrame* secondFrame = FrameOf(second);
    EXPECT_EQ(secondFrame->GetBoxBar(), box);
    EXPECT_EQ(firstFrame->GetBoxBar(), nullptr);
    EXPECT_TRUE(box->isHidden());
    EXPECT_FALSE(secondFrame->FileBarState());
    EXPECT_TRUE(firstFrame->FileBarState());
    EXPECT_TRUE(box->IsActive());

    // Back on the first, shown and greyed again.
    Show(first);
    EXPECT_EQ(firstFrame->GetBoxBar(), box);
    EXPECT_FALSE(box->isHidden());
    EXPECT_FALSE(box->IsActive());

    // The page that holds it goes; the other takes it.
    Pages().DeletePage(first);
    QCoreApplication::processEvents();
    Show(second);
    EXPECT_EQ(secondFrame->GetBoxBar(), box);
    secondFrame->ShowFileBar();
    EXPECT_FALSE(box->isHidden());
}

TEST_F(ReferenceExerciseLazyPagesTest, ARunASaveAndAReopenWithPagesNeverShownEndAsWithEveryPageBuilt)
{
    const Outcome lazy = WalkARun(false);
    EXPECT_EQ(BuiltPages(), std::vector<int>{CHaldrinState::GetActiveFormViewId()});
    const Outcome built = WalkARun(true);
    EXPECT_NE(lazy.alarms.indexOf(" record "), -1) << "the run raises no alarm";
    EXPECT_GT(lazy.guideRows, 1);
    EXPECT_EQ(lazy.alarms, built.alarms);
    EXPECT_EQ(lazy.lamps, built.lamps);
    EXPECT_EQ(lazy.guideRows, built.guideRows);
    EXPECT_EQ(lazy.saved, built.saved);
    EXPECT_EQ(lazy.pages, built.pages);

    // Reopened, it builds the page it shows only, its pages read as they
    // were written, and saved again it writes what it writes with every
    // page built.
    const QByteArray lazyAgain = ReopenAndSave(lazy.saved, false);
    EXPECT_EQ(BuiltPages(), std::vector<int>{CHaldrinState::GetActiveFormViewId()});
    EXPECT_EQ(ReopenAndSave(lazy.saved, true), lazyAgain);
}

} // namespace
