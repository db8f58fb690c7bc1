#include "engine/core/MarvoltSimuEngine.h"
#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuObjectType.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/dialogs/PropertyValueRange.h"
#include "engine/dialogs/SimuObjectPropertyConfgDlg.h"
#include "engine/thermo/SimuEquationBank.h"
#include "platform/afx/Archive.h"
#include "platform/ui/DialogInputChecks.h"
#include "tests/engine/core/EngineTestSupport.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/ScriptedPrompts.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr int kLastTypeId = 52;

// Every device the engine creates by its type id.
std::vector<CSimuConnDevice*> OneOfEachDevice(CMarvoltSimuEngine& engine)
{
    std::vector<CSimuConnDevice*> devices;
    for (int type = 0; type <= kLastTypeId; ++type) {
        if (CSimuConnDevice* device = engine.CreateSimuDeviceByTypeID(static_cast<SIMUOBJECT_TYPE>(type))) {
            engine.AddSimuDevice(device);
            devices.push_back(device);
        }
    }
    return devices;
}

// The numbers a field takes at its ends and the texts just past them.
struct FieldLimits {
    double lowest;
    double highest;
    std::vector<std::string> past;
};

FieldLimits LimitsOf(CSimuProperty& property)
{
    const PropertyValueRange usable = UsableRangeOf(property);
    FieldLimits limits{std::max(usable.lowest, -kMaxStoredMagnitude), std::min(usable.highest, kMaxStoredMagnitude),
                       {"1e308", "-1e308", "inf", "nan"}};
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    for (const double past : {std::nextafter(limits.lowest, -kInfinity), std::nextafter(limits.highest, kInfinity)})
        limits.past.push_back(DecimalText(past).GetString());
    return limits;
}

// Types the text into the property's field and applies it.
void Apply(CSimuObjectPropertyConfgDlg& dialog, CSimuProperty& property, const std::string& text)
{
    dialog.Tree().setCurrentItem(dialog.FindItem(&property));
    dialog.ValueEdit().setText(QString::fromStdString(text));
    dialog.OnApply();
}

// Every number a plain number field of the property dialog takes is one a
// project file stores and the model can use: past either end it is refused
// with a message and the value stays; at its ends it is taken. A plant of
// every device holding the largest value of each field saves and reopens.
TEST(PropertyValueLimitsTest, EveryNumberFieldTakesWhatTheFileAndTheModelTakeAndRefusesTheRest)
{
    std::vector<BYTE> saved;
    {
        PublishedEngine<CMarvoltSimuEngine> engine;
        EnsureBuiltInContents(engine->GetSimuMaterialBank(), engine->GetEquationBank());
        int fields = 0;
        for (CSimuConnDevice* device : OneOfEachDevice(*engine)) {
            CSimuObjectPropertyConfgDlg dialog(*device);
            for (CSimuProperty* property : device->GetPropertySet()) {
                if (property->GetRuntimeClass() != RUNTIME_CLASS(CSimuPropertyDouble) || property->isReadOnly())
                    continue;
                ++fields;
                const std::string where = std::string(device->GetCaption().GetString()) + " " + property->GetName().GetString();
                const FieldLimits limits = LimitsOf(*property);
                {
                    // What a new device shows is taken back as it stands.
                    ScriptedPrompts prompts;
                    dialog.Tree().setCurrentItem(dialog.FindItem(property));
                    Apply(dialog, *property, dialog.ValueEdit().text().toStdString());
                    EXPECT_TRUE(prompts.Messages().empty()) << where << " " << dialog.ValueEdit().text().toStdString();
                }
                for (const std::string& past : limits.past) {
                    const double before = property->GetData();
                    ScriptedPrompts prompts;
                    Apply(dialog, *property, past);
                    EXPECT_EQ(property->GetData(), before) << where << " took " << past;
                    EXPECT_EQ(prompts.Messages().size(), 1u) << where << " " << past;
                }
                for (const double end : {limits.lowest, limits.highest}) {
                    ScriptedPrompts prompts;
                    Apply(dialog, *property, DecimalText(end).GetString());
                    EXPECT_EQ(property->GetData(), end) << where;
                    EXPECT_TRUE(prompts.Messages().empty()) << where;
                }
            }
        }
        EXPECT_GT(fields, 100);
        saved = StoreBytes([&](CArchive& ar) { engine->Serialize(ar); });
    }
    PublishedEngine<CMarvoltSimuEngine> reopened;
    EXPECT_NO_THROW(LoadBytes(saved, [&](CArchive& ar) { reopened->Serialize(ar); }));
}

} // namespace
