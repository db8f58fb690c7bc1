/*
 * Runs the coefficient dialogs of the component functors through one common set of checks. A table
 * pairs each dialog with its caption and the texts a new component shows; the loop opens it, types
 * into the fields and closes it with Cancel or OK. Whether something was stored is judged by
 * opening another dialog over the same functor and reading its fields. Two further tests use a
 * single functor to check refused input and a ratio of zero.
 */
#include "engine/dialogs/CoefficientDialogs.h"
#include "engine/thermo/DensityFunctor.h"
#include "engine/thermo/PhaseEquilibriumFunctor.h"
#include "platform/afx/PromptService.h"
#include "tests/engine/dialogs/DialogDriving.h"
#include "tests/support/ComponentFunctors.h"
#include "tests/support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

namespace {

// Reads the fields in the order of Edits(), the same order the tables and the typing code rely on.
QStringList EditTexts(const CCoefficientConfgDlg& dialog)
{
    QStringList texts;
    for (const QLineEdit* edit : dialog.Edits())
        texts << edit->text();
    return texts;
}

// Runs the dialog while handle drives it; the DoModal result.
int RunDialog(CCoefficientConfgDlg& dialog, std::function<void(CCoefficientConfgDlg&)> handle)
{
    // The handler is queued first because DoModal blocks until the dialog closes.
    WhenNextModalOpens<CCoefficientConfgDlg>(std::move(handle));
    return dialog.DoModal();
}

// A dialog over one of a new component's functors.
struct DialogCase {
    const char* caption;
    // Builds a new dialog on each call, so its fields show what the functor holds at that moment.
    // This is how the loop tells stored values from typed ones.
    std::function<std::unique_ptr<CCoefficientConfgDlg>(ComponentFunctors&)> open;
    // The edits of a new component, in template order.
    QStringList shown;
};

const DialogCase kDialogs[] = {
    {"密度参数 Kg/m3", [](ComponentFunctors& f) { return std::make_unique<CDensityRegressionConfgDlg>(f.density); },
     {"1", "1", "1", "50", "100", "1", "50", "100", "1000"}},
    {"比热容参数 J/（mol·k)", [](ComponentFunctors& f) { return std::make_unique<CCPConfgDlg>(f.heatCapacity); },
     {"1", "1", "1", "1", "500", "1000", "1", "1", "1", "1", "0", "500", "1000", "10"}},
    {"饱和蒸汽压 Kpa",
     [](ComponentFunctors& f) { return std::make_unique<CEquipRegressionFunctorConfgDlg>(f.vapourPressure); },
     {"1", "1", "1", "50", "100"}},
    {"焓参数  J/mol", [](ComponentFunctors& f) { return std::make_unique<CEnthalpyRegressionFunctorConfgDlg>(f.enthalpy); },
     {"1", "1", "50", "100", "1", "1", "1", "50", "100", "100"}},
    {"活度系数", [](ComponentFunctors& f) { return std::make_unique<CActivityRegressionConfgDlg>(f.activity); },
     {"1", "0", "0", "0", "0", "0", "0", "50", "100"}},
    {"亨利系数", [](ComponentFunctors& f) { return std::make_unique<CHenryRegressionConfgDlg>(f.henry); },
     {"1", "1", "1", "1", "50", "100"}},
    {"相平衡系数", [](ComponentFunctors& f) { return std::make_unique<CPhaseEquipConfgDlg>(f.phaseEquilibrium); },
     {"1", "1"}},
};

TEST(CoefficientDialogsTest, ShowTheFunctorsValuesAndStoreEveryFieldOnOkNoneOnCancel)
{
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.caption);
        // New functors for each case, so values stored through one dialog cannot reach the next.
        ComponentFunctors functors;
        auto shown = c.open(functors);
        EXPECT_EQ(shown->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(EditTexts(*shown), c.shown);

        // Rising values keep every range's low end below its high end.
        QStringList typed;
        // Fields get 0.5, 1.5, 2.5 and so on. The defaults in the table are whole numbers, so each
        // typed text differs from its default and a field that was not stored is noticed.
        for (int n = 0; n < c.shown.size(); ++n)
            typed << QString::number(n + 0.5);
        const auto typeAll = [&](CCoefficientConfgDlg& open) {
            for (int n = 0; n < typed.size(); ++n)
                TypeInto(*open.Edits()[static_cast<std::size_t>(n)], typed[n]);
        };

        EXPECT_EQ(RunDialog(*shown, [&](CCoefficientConfgDlg& open) {
                      typeAll(open);
                      Click(open.CancelButton());
                  }),
                  IDCANCEL);
        // Read from a second dialog, since the cancelled one still holds the typed texts.
        EXPECT_EQ(EditTexts(*c.open(functors)), c.shown) << "cancel stores nothing";

        // Opened anew, so that this run starts from the functor's values and not from the
        // cancelled edits.
        auto confirmed = c.open(functors);
        EXPECT_EQ(RunDialog(*confirmed, [&](CCoefficientConfgDlg& open) {
                      typeAll(open);
                      Click(open.OkButton());
                  }),
                  IDOK);
        EXPECT_EQ(EditTexts(*c.open(functors)), typed) << "OK stores every field";
    }
}

TEST(CoefficientDialogsTest, ANonNumberOrAnInvertedRangeKeepsTheDialogOpenAndStoresNothing)
{
    struct Case {
        const char* what;
        int edit;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"no number", 0, "1,5", "“A”的“1,5”不是数字，请输入数字！"},
        {"inverted range", 3, "120", "“温度范围℃”的下限大于上限，请修改！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompts prompts;
        CDensityRegressionFunctor density;
        CDensityRegressionConfgDlg dialog(density);
        bool stayedOpen = false;
        const int result = RunDialog(dialog, [&](CCoefficientConfgDlg& open) {
            // A valid change goes into another field first. It must not be stored either when a
            // different field is refused.
            TypeInto(*open.Edits()[1], "7");
            TypeInto(*open.Edits()[static_cast<std::size_t>(c.edit)], c.text);
            Click(open.OkButton());
            stayedOpen = open.isVisible();
            // The refused OK leaves the dialog open, so Cancel is needed to end the modal loop.
            Click(open.CancelButton());
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, CString(c.message));
        // Edit 1 is m_b; the 7 typed there was fine by itself, yet the old 1.0 remains.
        EXPECT_EQ(density.m_b, 1.0) << "nothing is stored";
        EXPECT_EQ(density.m_liquidTmin, 50.0);
    }
}

TEST(CoefficientDialogsTest, ARaffinateRatioOfZeroIsTakenAndGivesTheFunctorsNoDataValue)
{
    CSimplePhaseEquilibriumFunctor functor;
    CPhaseEquipConfgDlg dialog(functor);
    ASSERT_EQ(RunDialog(dialog,
                  [](CCoefficientConfgDlg& open) {
                      TypeInto(*open.Edits()[1], "0");
                      Click(open.OkButton());
                  }),
              IDOK);
    EXPECT_EQ(functor.m_facs.b, 0.0);
    // With b at zero the functor answers 1e20 instead of a ratio, so the dialog may accept the
    // zero.
    EXPECT_EQ(functor.Calculate(25.0, 0), 1e20);
}

} // namespace
