#pragma once

// Walks the configuration dialogs of every module as the user reaches them:
// whatever a dialog changes in the project marks it as an edit on a canvas
// does. Taken with OK, a change shows " *" on the main window (and on the
// window of the diagram it changed), so closing asks and Ctrl+S saves it;
// cancelled, or left without a change, the dialog marks nothing.

#include "tests/workbench/EveryDiagramFixture.h"
#include "tests/workbench/NextModalDialog.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuProperty.h"
#include "platform/diagramkit/QtBridge.h"
#include "plclink/PlcLinkConfig.h"
#include "workbench/diagram/shapes/PMDEquipmentShape.h"

#include <QDialog>
#include <QPushButton>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

// One dialog as the user reaches it: what it edits is placed in the project
// first, then the dialog opens as a user opens it, over that window.
struct DialogCase {
    // Its name in EveryDialogClass.
    const char* dialogClass;
    // Places what the dialog edits; the document a change shows in, or
    // null where only the project is marked.
    std::function<CDocument*()> place;
    // Opens the dialog as the user does, calling arm just before the
    // dialog is asked for.
    std::function<void(const std::function<void()>& arm)> open;
    // Arms the handler of the dialog the next open shows: it changes one
    // field (or none) and takes or cancels.
    std::function<void(bool change, bool take)> arm;
    // What it does is done at once, closed by any way (a list acknowledging
    // alarms): a change marks the project whichever way it is left.
    bool actsAtOnce = false;
    // Where the screen is saved, when screenshots are asked for, after the
    // change is taken.
    const char* screenshot = nullptr;
    // Set by an opener Within a window: whether the project was marked once
    // the dialog had ended, that window still open.
    std::shared_ptr<std::optional<bool>> markedWithinItsWindow = nullptr;
};

// Clicks the dialog's button of one of the texts; false when it has none.
inline bool ClickButtonOf(QDialog& dialog, std::initializer_list<const char*> texts)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        for (const char* text : texts) {
            if (button->isVisible() && button->text().remove(QLatin1Char('&')) == QString::fromUtf8(text)) {
                button->click();
                return true;
            }
        }
    }
    return false;
}

// Ends the dialog as the user does: its OK or its cancel button, else what
// they stand for.
template <typename Dialog>
void TakeOrCancel(Dialog& dialog, bool /*changed*/, bool take)
{
    if (take) {
        if (!ClickButtonOf(dialog, {"确定", "OK", "执行", "Exec"}))
            dialog.accept();
    } else if (!ClickButtonOf(dialog, {"取消", "Cancel"})) {
        dialog.reject();
    }
}

// The handler of a dialog: change (when asked), then end it by finish
// (OK or cancel unless given).
template <typename Dialog>
std::function<void(bool, bool)> Arm(std::function<void(Dialog&)> change,
                                    std::function<void(Dialog&, bool changed, bool take)> finish = TakeOrCancel<Dialog>)
{
    return [change, finish](bool changed, bool take) {
        WhenNextModalOpens<Dialog>([change, finish, changed, take](Dialog& dialog) {
            if (changed)
                change(dialog);
            finish(dialog, changed, take);
            if (dialog.isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog.done(QDialog::Rejected);
            }
        });
    };
}

// A dialog reached from inside another (outer), which is taken unchanged
// once the inner one has ended: the inner one's change reaches the project
// only through the outer one.
using DialogOpener = std::function<void(const std::function<void()>& arm)>;

template <typename Outer>
DialogOpener Inside(std::function<void(Outer&, const std::function<void()>& arm)> openInner,
                    std::function<void()> openOuter)
{
    return [openInner, openOuter](const std::function<void()>& arm) {
        WhenNextModalOpens<Outer>([openInner, arm](Outer& outer) {
            openInner(outer, arm);
            outer.accept();
            if (outer.isVisible()) {
                ADD_FAILURE() << "the outer dialog refused to close";
                outer.done(QDialog::Rejected);
            }
        });
        openOuter();
    };
}

class DialogMarksTest : public EveryDiagramTest {
public:
    // The cases of each module, made once the project is there.
    std::vector<DialogCase> DcsCases();
    std::vector<DialogCase> ControlLogicCases();
    std::vector<DialogCase> ScoringCases();
    std::vector<DialogCase> EngineCases();
    std::vector<DialogCase> ProcessDiagramCases();
    std::vector<DialogCase> TrendCases();
    std::vector<DialogCase> PlcLinkCases();
    std::vector<DialogCase> WorkbenchCases();

    using CaseMaker = std::vector<DialogCase> (DialogMarksTest::*)();
    static constexpr CaseMaker kModules[] = {
        &DialogMarksTest::DcsCases,    &DialogMarksTest::ControlLogicCases,   &DialogMarksTest::ScoringCases,
        &DialogMarksTest::EngineCases, &DialogMarksTest::ProcessDiagramCases, &DialogMarksTest::TrendCases,
        &DialogMarksTest::PlcLinkCases, &DialogMarksTest::WorkbenchCases};

protected:
    // The case of a dialog reached from a window that acts as its dialogs
    // end (a faceplate, the monitor): once the dialog has ended and the
    // window is back in its event loop, the project must be marked already
    // as the case expects; then the window is closed.
    template <typename Window>
    DialogCase WithinItsWindow(const char* dialogClass, std::function<CDocument*()> place,
                               std::function<void(Window&, const std::function<void()>& arm)> openInner,
                               std::function<void()> openWindow, std::function<void(bool, bool)> arm)
    {
        const auto marked = std::make_shared<std::optional<bool>>();
        DialogOpener open = [this, openInner, openWindow, marked](const std::function<void()>& armInner) {
            WhenNextModalOpens<Window>([this, openInner, armInner, marked](Window& window) {
                openInner(window, armInner);
                QCoreApplication::processEvents();
                *marked = Project()->IsModified();
                window.accept();
                if (window.isVisible()) {
                    ADD_FAILURE() << "the window refused to close";
                    window.done(QDialog::Rejected);
                }
            });
            openWindow();
        };
        return {dialogClass, std::move(place), std::move(open), std::move(arm), false, nullptr, marked};
    }

    // The project with every module, DCS page 1.1 and its diagrams.
    void CreateProjectWithEveryModule(const char* name);

    // Walks each case of the module in a new project: unchanged and
    // changed, cancelled and taken.
    void Walk(CaseMaker casesOfModule);

    // A shape of the kit type on DCS page 1.1, beside those placed before.
    template <typename Shape>
    Shape* PlaceOnPage(UINT type)
    {
        CFODataModel& model = *Page(0)->GetModel();
        const int column = model.GetShapeCount() % 8;
        const int row = model.GetShapeCount() / 8;
        CRect box(20 + 100 * column, 20 + 100 * row, 100 + 100 * column, 100 + 100 * row);
        return dynamic_cast<Shape*>(model.AddShapeByType(type, box));
    }
    // Answers the question "是否保留所做的修改？" a dialog asks when it is
    // left with a change but not by OK: 否 drops the change.
    template <typename Dialog>
    std::function<void(Dialog&, bool, bool)> DroppingWhenCancelled()
    {
        return [this](Dialog& dialog, bool changed, bool take) {
            if (!take && changed)
                Prompts().Answer(IDNO);
            TakeOrCancel(dialog, changed, take);
        };
    }
    // The process diagram, a shape of the kit type placed on it, and a
    // double-click on a device's picture with the keys of the action.
    CDocument* ProcessDiagram() const { return m_diagrams[0].view->GetDocument(); }
    CFODrawShape* PlaceOnProcessDiagram(UINT kitType);
    void DoubleClickForAction(CFODrawShape& shape, PMDDblClickAction action) const;
    // The places and openings of cases on the process diagram: each case
    // places a shape there, and its dialog opens with a double-click on the
    // shape placed last, with the keys of the case's action.
    struct ProcessDiagramShapes {
        std::function<CDocument*()> Place(UINT kitType) const;
        DialogOpener DoubleClickFor(PMDDblClickAction action) const;

        DialogMarksTest* test;
        std::shared_ptr<CFODrawShape*> placed = std::make_shared<CFODrawShape*>(nullptr);
    };
    // The valve on the process diagram (placed at the first call) whose
    // opening the simulated DCS operates.
    CSimuConnDevice& PlantValve();
    CSimuProperty& PlantValveOpening();
    // The PLC link's configuration.
    CPlcLinkConfig PlcConfig() const;
    void SetPlcConfig(const CPlcLinkConfig& config) const;

    // Double-clicks the shape on its view, with the keys held.
    static void DoubleClick(CFODrawView& view, const CFODrawShape& shape, Qt::KeyboardModifiers keys = {})
    {
        view.GetParentFrame()->ActivateFrame();
        const CPoint middle = shape.GetSnapRect().CenterPoint();
        QTest::mouseDClick(view.GetCanvasViewport(), Qt::LeftButton, keys, ToQPoint(view.FOLPtoDP(middle)));
    }

    static bool TitleMarked(const QWidget& window) { return window.windowTitle().contains(QStringLiteral(" *")); }

    CFODrawView* ControlLogicView() const { return m_diagrams[1].view; }
    CFODrawView* RuleDiagramView() const { return m_diagrams[2].view; }

private:
    // The main window with the window of the document a change shows in
    // inside it, both titled with the mark, as the screen shows them.
    void ShowTheMarks(CDocument* document, const char* fileName) const;

    std::vector<Diagram> m_diagrams;
    CSimuConnDevice* m_plantValve = nullptr;
};
