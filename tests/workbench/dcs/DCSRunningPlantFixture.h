#pragma once

// The workbench with water running from a source through a half-open control
// valve into a sink, and a DCS page to operate it from with the mouse: the
// page canvas, the operator's value and choice entries, one run-timer step at
// a time.

#include "tests/workbench/diagram/PMDViewFixture.h"

#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/NewDCSViewConfgDlg.h"
#include "dcs/ui/SetDoubleValueDlg.h"
#include "dcs/ui/SetModeValueDlg.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "dcs/ui/SimuDCSLinkView.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSource.h"
#include "engine/flow/SimuValve.h"
#include "engine/thermo/MaterialPhaseState.h"
#include "tests/dcs/HaldrinTestState.h"
#include "tests/workbench/NextModalDialog.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class DCSRunningPlantTest : public PMDViewTest {
protected:
    static constexpr int kPage = 0;

    // Who writes the valve's opening.
    explicit DCSRunningPlantTest(int openingControlType) : m_openingControlType(openingControlType) {}

    void AddModules(ProjectModuleFlags& modules) override { modules.Set(ProjectModule::Dcs); }

    void SetUp() override
    {
        CHaldrinState::SetActiveSectionNumber(0);
        CHaldrinState::SetActiveDocNumber(0);
        CHaldrinState::SetAlarmEnable(0);
        PMDViewTest::SetUp();
        BuildPlant();
        BeforeThePageOpens();
        WhenNextModalOpens<CNewDCSViewConfgDlg>([](CNewDCSViewConfgDlg& dialog) {
            QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
        });
        Frame()->FindCommandAction(ID_DCS_ADD_PAGE)->trigger();
        ASSERT_NE(PageView(), nullptr);
    }
    void TearDown() override
    {
        Frame()->OnCmdMsg(ID_STOP, nullptr);
        PMDViewTest::TearDown();
    }
    // What a test adds to the project before its first DCS page opens.
    virtual void BeforeThePageOpens() {}

    static CSimuProperty* PropertyNamed(CBaseSimuObject& object, const char* name)
    {
        for (CSimuProperty* property : object.GetPropertySet()) {
            if (property->GetName() == name)
                return property;
        }
        ADD_FAILURE() << name;
        return nullptr;
    }

    static CSimuDCSDoc* Page() { return CHaldrin::GetDCSDocumentManager()->FindPage(kPage); }
    static CSimuDCSLinkView* PageView() { return Page() ? Page()->GetPageView() : nullptr; }
    // A double-click on the shape's middle, with Ctrl to configure.
    void DoubleClick(CFODrawShape& shape, Qt::KeyboardModifiers keys = {})
    {
        const CRect box = shape.GetSnapRect();
        const CPoint middle((box.left + box.right) / 2, (box.top + box.bottom) / 2);
        const QPoint at = ToQPoint(PageView()->FOLPtoDP(middle));
        QTest::mouseDClick(PageView()->GetCanvasViewport(), Qt::LeftButton, keys, at);
    }
    // One step as the run timer gives it, and the page's repaint after it
    // (where the instruments read their items and evaluate alarms).
    void Step()
    {
        Frame()->OnTimer(kRunTimerId);
        QApplication::processEvents();
    }

    // The operator's next value entry types the text and executes it.
    static void AnswerValueEntry(const char* typed)
    {
        WhenNextModalOpens<CSetDoubleValueDlg>([typed](CSetDoubleValueDlg& entry) {
            entry.ValueEdit().setText(typed);
            QTest::mouseClick(&entry.ExecButton(), Qt::LeftButton);
        });
    }
    // The operator's next choice picks the first (0) or second option.
    static void AnswerChoice(int choice)
    {
        WhenNextModalOpens<CSetModeValueDlg>([choice](CSetModeValueDlg& entry) {
            QAbstractButton& option = choice == 0 ? entry.FirstOption() : entry.SecondOption();
            QTest::mouseClick(&option, Qt::LeftButton, {}, QPoint(6, option.height() / 2));
            QTest::mouseClick(&entry.ExecButton(), Qt::LeftButton);
        });
    }

    ScopedHaldrinState m_state;
    CSimuValve* m_valve = nullptr;
    CSimuStream* m_stream = nullptr;
    CSimuProperty* m_opening = nullptr;
    CSimuProperty* m_massFlow = nullptr;

private:
    static constexpr UINT kWater = 3;

    // Water fed at 2 bar through the half-open control valve.
    void BuildPlant()
    {
        CFODrawShape* source = Drop(615, CPoint(100, 200));
        CFODrawShape* valve = Drop(1321, CPoint(260, 200));
        CFODrawShape* sink = Drop(616, CPoint(420, 200));
        DrawPipe(PortOf(source, -1), PortOf(valve, 1));
        DrawPipe(PortOf(valve, -1), PortOf(sink, 1));
        auto* feed = dynamic_cast<CSimuSource*>(dynamic_cast<CPMDDeviceShape*>(source)->GetDevice());
        m_valve = dynamic_cast<CSimuValve*>(dynamic_cast<CPMDDeviceShape*>(valve)->GetDevice());
        ASSERT_TRUE(feed && m_valve);
        feed->SetPressure(200000.0);
        feed->SetPhaseMaterialFraction(Engine()->GetSimuMaterial(kWater), MATERIAL_PHASE_LIQUID, 1.0);
        m_stream = PortOf(sink, 1)->GetConnPoint()->GetLinkStream();
        ASSERT_NE(m_stream, nullptr);
        m_opening = PropertyNamed(*m_valve, "阀门开度");
        m_opening->SetData(50.0);
        m_opening->SetControlType(m_openingControlType);
        m_massFlow = PropertyNamed(*m_stream, "质量流量");
    }

    int m_openingControlType;
};
