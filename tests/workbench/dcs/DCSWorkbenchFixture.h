#pragma once

// The workbench offscreen with a new project holding the engine and the
// simulated DCS, and the hands of a user on the DCS pages: the menu, the
// page consoles and the page canvases.

#include "tests/dcs/HaldrinTestState.h"
#include "tests/workbench/NextModalDialog.h"
#include "tests/workbench/WorkbenchFixture.h"

#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/NewDCSViewConfgDlg.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "dcs/ui/TextImgButton.h"
#include "dcs/ui/ViewSwitchConsole.h"
#include "platform/diagramkit/QtBridge.h"
#include "platform/ui/FrameWnd.h"
#include "workbench/CommandIds.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

class DCSWorkbenchTest : public WorkbenchTest {
protected:
    void SetUp() override
    {
        WorkbenchTest::SetUp();
        // The module state outlives projects: every test starts on page 1.1
        // with alarms off.
        CHaldrinState::SetActiveSectionNumber(0);
        CHaldrinState::SetActiveDocNumber(0);
        CHaldrinState::SetAlarmEnable(0);
        ASSERT_NO_FATAL_FAILURE(ShowFrame(1280, 860));
        ASSERT_TRUE(m_app.CreateProject(DcsSettings("仿DCS装置")));
        ASSERT_NE(Dcs(), nullptr);
    }

    NewProjectSettings DcsSettings(const char* name) const
    {
        NewProjectSettings settings = Settings(name);
        settings.modules.Set(ProjectModule::Dcs);
        return settings;
    }
    CHaldrin* Dcs() const { return Project()->GetDcs(); }
    static CDCSDocumentManager* Pages() { return CHaldrin::GetDCSDocumentManager(); }
    static CSimuDCSDoc* Page(int key) { return Pages() ? Pages()->FindPage(key) : nullptr; }
    static CViewSwitchConsole* Console(int key) { return Page(key) ? Page(key)->GetConsole() : nullptr; }
    static CSimuDCSLinkView* View(int key) { return Page(key) ? Page(key)->GetPageView() : nullptr; }
    static CFrameWnd* PageFrame(int key) { return View(key) ? View(key)->GetParentFrame() : nullptr; }

    // "添加DCS画面" from the menu, choosing section and page (1-based).
    void AddPage(int section, int page)
    {
        WhenNextModalOpens<CNewDCSViewConfgDlg>([section, page](CNewDCSViewConfgDlg& dialog) {
            dialog.SectionCombo().setCurrentIndex(section - 1);
            dialog.PageCombo().setCurrentIndex(page - 1);
            QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
        });
        Frame()->FindCommandAction(ID_DCS_ADD_PAGE)->trigger();
    }
    // The keys whose page frame is shown (a page not shown yet has none).
    static std::vector<int> VisibleKeys()
    {
        std::vector<int> keys;
        for (const int key : Pages()->GetKeys()) {
            if (CFrameWnd* frame = PageFrame(key); frame != nullptr && frame->IsWindowVisible())
                keys.push_back(key);
        }
        return keys;
    }
    static void Click(QWidget& widget) { QTest::mouseClick(&widget, Qt::LeftButton); }

    // A right click on the page canvas; inMenu gets its menu while it is
    // open (it is closed afterwards when inMenu left it open).
    static void WithPageMenu(int key, const std::function<void(QMenu&)>& inMenu)
    {
        QTimer::singleShot(0, [inMenu] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            inMenu(*menu);
            menu->close();
        });
        QWidget* canvas = View(key)->GetCanvasViewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(40, 40), canvas->mapToGlobal(QPoint(40, 40)));
        QApplication::sendEvent(canvas, &event);
    }
    // The item of the page menu ("修改名称" and its items are searched too).
    static QAction* FindMenuItem(QMenu& menu, const char* item)
    {
        for (QAction* action : menu.findChildren<QAction*>()) {
            if (action->text() == QString::fromUtf8(item))
                return action;
        }
        return nullptr;
    }
    // Whether the page menu offers the item enabled.
    static bool PageMenuOffers(int key, const char* item)
    {
        bool enabled = false;
        WithPageMenu(key, [item, &enabled](QMenu& menu) {
            const QAction* action = FindMenuItem(menu, item);
            enabled = action != nullptr && action->isEnabled();
        });
        return enabled;
    }
    // A right click on the page canvas, choosing an item of its menu.
    // beforeChoosing arms the handler of a dialog the item opens.
    void ChooseFromPageMenu(int key, const char* item, const std::function<void()>& beforeChoosing = {})
    {
        WithPageMenu(key, [item, beforeChoosing](QMenu& menu) {
            QAction* action = FindMenuItem(menu, item);
            menu.close();
            if (action == nullptr || !action->isEnabled()) {
                ADD_FAILURE() << "no enabled menu item " << item;
                return;
            }
            if (beforeChoosing)
                beforeChoosing();
            action->trigger();
        });
    }

    ScopedHaldrinState m_state;
};
