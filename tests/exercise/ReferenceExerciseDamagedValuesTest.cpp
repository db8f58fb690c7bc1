// A copy of the reference exercise whose stored values cannot be (not
// finite, or beyond what any field holds and any save writes) is a damaged
// file: the workbench
// refuses it with the damaged-file message and keeps the open project. The
// large values that stand for an open limit stay accepted.

#include "tests/workbench/WorkbenchFixture.h"

#include "tests/support/exercise/ReferenceExercise.h"

#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/PIDModuleParameters.h"
#include "dcs/ui/DCSDocumentManager.h"
#include "dcs/ui/DataInstrumentShape.h"
#include "dcs/ui/Haldrin.h"
#include "dcs/ui/PIDControllerShape.h"
#include "dcs/ui/SimuDCSDataModel.h"
#include "dcs/ui/SimuDCSDoc.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/flow/SimuValve.h"
#include "workbench/VelmoraDoc.h"

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

class ReferenceExerciseDamagedValuesTest : public WorkbenchTest {
protected:
    static CSimuValve& Valve(const char* caption)
    {
        for (CSimuConnDevice* device : GetCurrentProject()->GetEngine()->GetSimuDeviceList())
            if (auto* valve = dynamic_cast<CSimuValve*>(device); valve && device->GetCaption() == caption)
                return *valve;
        throw std::logic_error(std::string("no valve ") + caption);
    }
    static PIDModuleParameters& Controller(const char* tag)
    {
        PIDModuleParameters* record = GetModuleParameterCenter()->GetPIDModuleParameterFromDCS(tag);
        if (record == nullptr)
            throw std::logic_error(std::string("no controller ") + tag);
        return *record;
    }
    // The first shape of the kind on the first DCS page.
    template <typename Shape>
    static Shape& First()
    {
        for (CFODrawShape* shape : CHaldrin::GetDCSDocumentManager()->FindPage(0)->GetDataModel()->GetFormObjects())
            if (auto* found = dynamic_cast<Shape*>(shape))
                return *found;
        throw std::logic_error("no such shape on the first page");
    }
    // The exercise with one stored value changed, saved under this name.
    void SaveExerciseWith(const CString& path, const std::function<void()>& change)
    {
        ASSERT_NE(m_app.OpenDocumentFile(ReferenceExerciseFile()), nullptr);
        change();
        ASSERT_TRUE(m_app.SaveProjectAs(path));
        ASSERT_TRUE(m_app.CloseProject());
    }
    // The exercise saved with a field at a value found once in the file,
    // then that value's bytes damaged into another no save writes.
    void DamageExerciseAt(const CString& path, const std::function<void(double)>& set, double damaged)
    {
        const double marker = 1234567.890625;
        SaveExerciseWith(path, [&] { set(marker); });
        QByteArray bytes = ReadFile(path);
        const QByteArray found(reinterpret_cast<const char*>(&marker), sizeof marker);
        const qsizetype at = bytes.indexOf(found);
        ASSERT_GE(at, 0);
        ASSERT_EQ(bytes.indexOf(found, at + 1), -1);
        bytes.replace(at, sizeof damaged, reinterpret_cast<const char*>(&damaged), sizeof damaged);
        WriteFile(path, bytes);
    }
};

TEST_F(ReferenceExerciseDamagedValuesTest, AStoredValueThatCannotBeIsADamagedFile)
{
    struct Field {
        const char* name;
        std::function<void(double)> set;
    };
    const Field fields[] = {
        {"a valve's flow coefficient", [](double v) { Valve("FV201").SetKv(v); }},
        {"a controller's output", [](double v) { Controller("LIC201").OP = v; }},
        {"an instrument's bar scale", [](double v) { First<CDataInstrumentShape>().m_dBarHigh = v; }},
    };
    for (const Field& field : fields) {
        for (const double value : {std::numeric_limits<double>::quiet_NaN(), 1e308, -1e308}) {
            SCOPED_TRACE(testing::Message() << field.name << " " << value);
            const CString damaged = PathOf("损坏.vrex");
            DamageExerciseAt(damaged, field.set, value);
            NewProject("在用");
            const std::size_t shown = Prompts().Messages().size();

            EXPECT_EQ(m_app.OpenDocumentFile(damaged), nullptr);
            ASSERT_EQ(Prompts().Messages().size(), shown + 1);
            EXPECT_GE(Prompts().Messages().back().text.Find("已损坏"), 0) << Prompts().Messages().back().text.GetString();
            ASSERT_NE(Project(), nullptr);
            EXPECT_EQ(Project()->GetDocument()->GetPathName(), PathOf("在用.vrex"));
            ASSERT_TRUE(m_app.CloseProject());
        }
    }
}

TEST_F(ReferenceExerciseDamagedValuesTest, TheValuesThatStandForAnOpenLimitOpen)
{
    const CString path = PathOf("开放限值.vrex");
    SaveExerciseWith(path, [] {
        First<CDataInstrumentShape>().m_dHighHighLimit = 1e20;
        First<CDataInstrumentShape>().m_dLowLowLimit = -1e20;
        First<CPIDControllerShape>().m_dHighLimit = 1e20;
    });
    ASSERT_NE(m_app.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(First<CDataInstrumentShape>().m_dHighHighLimit, 1e20);
    EXPECT_EQ(First<CDataInstrumentShape>().m_dLowLowLimit, -1e20);
    EXPECT_EQ(First<CPIDControllerShape>().m_dHighLimit, 1e20);
}

} // namespace
