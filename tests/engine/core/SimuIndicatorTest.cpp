/*
 * Checks instruments that show a property belonging to another object. An indicator is given the
 * ID of the property it watches; GetData looks that property up, applies the configured deviation
 * or fault, limits the result to the instrument's range and leaves it in the indicator's own
 * property 0. The first fixture points plain indicators at a numeric property of one shared
 * target. The second adds a material holder with two composition properties, from which a material
 * indicator picks the share of one named material. The copy and archive tests look at settings and
 * reading together.
 */
#include "engine/core/SimuIndicator.h"
#include "engine/core/SimuIndicatorOfMaterial.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/FlowTestSupport.h"

#include <cmath>
#include <cstdint>

namespace {

// Owns the target that the indicators watch. The indicators themselves come from the engine and
// are used through raw pointers that the tests do not delete.
class IndicatorTest : public FlowNetworkTest {
protected:
    IndicatorTest()
    {
        target = std::make_unique<CTestSimuObject>(Engine().GenerateNewObjectID(), std::vector<UINT>{1});
        target->Create();
        target->GetPropertyByIndex(0)->SetUnitString("kPa");
    }
    // The cast is unchecked, so the type passed in must be an indicator type. A caller that casts
    // the result further down, as On does, must ask for the matching type.
    CSimuIndicator* NewIndicator(SIMUOBJECT_TYPE type = SIMUOBJECT_INDICATOR)
    {
        return static_cast<CSimuIndicator*>(Engine().CreateSimuIndicatorByTypeID(type));
    }
    // A plain indicator on the target, range 0..100.
    CSimuIndicator* Reading(double value, int faultIndex = -1, int faultType = 0)
    {
        CSimuIndicator* indicator = NewIndicator();
        indicator->SetSimuGlobalProperty_ID(target->GetPropertyByIndex(0)->GetID());
        indicator->SetFaultType(faultType);
        indicator->SetFaultIndex(faultIndex);
        // The target is shared by the whole test: setting its value here also changes what
        // indicators made by earlier calls will read next.
        target->Value(0) = value;
        return indicator;
    }

    std::unique_ptr<CTestSimuObject> target;
};

TEST_F(IndicatorTest, TheReadingIsTheTargetWithDeviationAndFaultsClampedToTheRange)
{
    struct Case {
        double value;
        int faultIndex;
        int faultType;
        double reading;
    };
    // Fault index -1 means no fault. Without one, 150 is cut to 100 and -5 is raised to 0.
    // Deviation type 1 turns 50 into 60 and type 2 turns it into 40. Fault 5 pins the reading to
    // the upper limit, faults 2 and 6 give 0 here, and index 7, one past the last fault, leaves
    // the value alone.
    for (const Case& c : {Case{50, -1, 0, 50}, Case{150, -1, 0, 100}, Case{-5, -1, 0, 0}, Case{50, -1, 1, 60},
                          Case{50, -1, 2, 40}, Case{50, 0, 0, 60}, Case{50, 1, 0, 40}, Case{90, 0, 0, 100},
                          Case{50, 2, 0, 0}, Case{50, 5, 0, 100}, Case{50, 6, 0, 0}, Case{50, 7, 0, 50}}) {
        CSimuIndicator* indicator = Reading(c.value, c.faultIndex, c.faultType);
        EXPECT_DOUBLE_EQ(indicator->GetData(), c.reading)
            << "value " << c.value << " fault " << c.faultIndex << " type " << c.faultType;
        // Must follow the GetData call above, which brings the indicator's own property up to
        // date.
        EXPECT_DOUBLE_EQ(indicator->GetPropertyByIndex(0)->GetData(), c.reading);
    }
}

TEST_F(IndicatorTest, TheReadingPropertyTakesTheTargetsUnitAndAMissingTargetReadsTheLowLimit)
{
    CSimuIndicator* indicator = Reading(42.0);
    indicator->GetData();
    EXPECT_EQ(indicator->GetPropertyByIndex(0)->GetUnitString(), CString("kPa"));
    EXPECT_EQ(indicator->GetPropertyByIndex(0)->GetDataItemType(), 1);
    // No property has this ID. The low limit is raised to 10 so that the expected reading can be
    // told apart from a plain zero.
    indicator->SetSimuGlobalProperty_ID(99999);
    indicator->SetLowlimit(10.0);
    EXPECT_EQ(indicator->GetData(), 10.0);
}

TEST_F(IndicatorTest, AFrozenInstrumentHoldsItsLastReading)
{
    CSimuIndicator* indicator = Reading(30.0);
    // The reading has to be taken once before the fault is set, so that there is a 30 to hold.
    indicator->GetData();
    indicator->SetFaultIndex(CSimuIndicator::FAULT_FROZEN);
    target->Value(0) = 70.0;
    EXPECT_EQ(indicator->GetData(), 30.0);
    // A second read shows that the held value is not replaced by the target's 70 after the first
    // frozen read.
    EXPECT_EQ(indicator->GetData(), 30.0);
    indicator->SetFaultIndex(-1);
    EXPECT_EQ(indicator->GetData(), 70.0);
}

TEST_F(IndicatorTest, NoiseIsAWholeNumberWithinAFifthOfTheRange)
{
    CSimuIndicator* wide = Reading(50.0, CSimuIndicator::FAULT_NOISE);
    bool varied = false;
    // The range is 100 wide, so a fifth of it allows 20 either way. Around 50 that stays within 30
    // to 70, which means the range limits never cut the noise and hide its true size.
    for (int i = 0; i < 200; ++i) {
        const double noise = wide->GetData() - 50.0;
        EXPECT_GE(noise, -20.0);
        EXPECT_LE(noise, 20.0);
        EXPECT_EQ(noise, std::trunc(noise));
        varied = varied || noise != 0.0;
    }
    EXPECT_TRUE(varied);
    CSimuIndicator* narrow = Reading(2.5, CSimuIndicator::FAULT_NOISE);
    // A fifth of this range is 0.8. The only whole number within 0.8 of zero is zero itself, so
    // the noisy reading must stay exactly at 2.5.
    narrow->SetUpLimit(4.0);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(narrow->GetData(), 2.5);
}

TEST_F(IndicatorTest, EveryOfferedFaultChangesTheReading)
{
    for (SIMUOBJECT_TYPE type : {SIMUOBJECT_INDICATOR, SIMUOBJECT_INDICATOR_OF_MATERIAL}) {
        CSimuIndicator* indicator = NewIndicator(type);
        const std::vector<CString> faults = indicator->GetAllFaultDesList();
        ASSERT_EQ(faults.size(), 7u);
        EXPECT_EQ(indicator->GetFaultDesByIndex(0), CString("正向偏差"));
        // An index just past either end of the list gives an empty name instead of failing.
        EXPECT_EQ(indicator->GetFaultDesByIndex(7), CString());
        EXPECT_EQ(indicator->GetFaultDesByIndex(-1), CString());
    }
    CSimuIndicator* plain = NewIndicator();
    EXPECT_EQ(plain->GetFaultDesByIndex(5), CString("指示上限值"));
    CSimuIndicator* material = NewIndicator(SIMUOBJECT_INDICATOR_OF_MATERIAL);
    EXPECT_EQ(material->GetFaultDesByIndex(6), CString("仪表下限值升高"));
    for (int fault = 0; fault < 7; ++fault) {
        // Noise may happen to draw zero and a frozen reading depends on an earlier one, so a
        // single read cannot be relied on to differ for these two.
        if (fault == CSimuIndicator::FAULT_NOISE || fault == CSimuIndicator::FAULT_FROZEN)
            continue; // shown above
        // The value 50 lies mid-range, so a shift in either direction or a jump to either limit
        // gives a different number.
        CSimuIndicator* indicator = Reading(50.0, fault);
        EXPECT_NE(indicator->GetData(), 50.0) << plain->GetFaultDesByIndex(fault);
    }
}

TEST_F(IndicatorTest, CopyTakesTheSettingsAndTheCurrentReading)
{
    CSimuIndicator* source = Reading(25.0, -1, 1);
    source->SetCaption("PI");
    source->SetTag("PI-7");
    source->SetUnitText("MPa");
    CSimuIndicator* copy = NewIndicator();
    copy->CopyParameters(*source);
    // The copy's caption gets a suffix while its tag stays the same.
    EXPECT_EQ(copy->GetCaption(), CString("PI新的复制"));
    EXPECT_EQ(copy->GetTag(), CString("PI-7"));
    EXPECT_EQ(copy->GetSimuGlobalProperty_ID(), source->GetSimuGlobalProperty_ID());
    EXPECT_EQ(copy->GetFaultType(), 1);
    EXPECT_EQ(copy->GetUnitText(), CString("MPa"));
    // Neither indicator was read with GetData in this test, yet the copy already shows the
    // deviated value: type 1 adds a fifth, so 25 becomes 30, just as 50 becomes 60 in the table
    // above.
    EXPECT_EQ(copy->GetPropertyByIndex(0)->GetData(), 30.0);
}

TEST_F(IndicatorTest, AVersionZeroRecordKeepsTheLastReadingAtZero)
{
    // Each operand's type fixes how many bytes go into the record. Changing one, such as BYTE to
    // int, would shift the fields after it and the load would misread them.
    const std::vector<BYTE> versionZero = StoreBytes([](CArchive& ar) {
        ar << std::int32_t{0} << DWORD{77} << CString("TI-1") << BYTE{1};
        ar << std::int32_t{0} << DWORD{5} << CString("TI-1") << 100.0 << 0.0 << std::int32_t{0} << CString("℃");
        ar << 30.0 << std::int32_t{0};
    });
    const std::unique_ptr<CSimuIndicator> indicator = LoadNew<CSimuIndicator>(versionZero);
    ASSERT_EQ(indicator->GetPropertyCount(), 1u);
    EXPECT_EQ(indicator->GetID(), 77u);
    EXPECT_EQ(indicator->GetTag(), CString("TI-1"));
    EXPECT_EQ(indicator->GetUnitText(), CString("℃"));
    EXPECT_EQ(indicator->GetPropertyByIndex(0)->GetData(), 30.0);
    // The 30 from the record reached the visible property but not the value held for a frozen
    // instrument, so freezing straight after loading reads 0.
    indicator->SetFaultIndex(CSimuIndicator::FAULT_FROZEN);
    EXPECT_EQ(indicator->GetData(), 0.0);
}

class MaterialIndicatorTest : public IndicatorTest {
protected:
    MaterialIndicatorTest()
    {
        // The liquid entries are set before the liquid composition is fetched for the first
        // property below. Methanol gets different shares in the two phases, so a reading taken
        // from the wrong phase shows up.
        holder.SetPhaseMaterialFraction(Material(WATER), MATERIAL_PHASE_LIQUID, 0.9);
        holder.SetPhaseMaterialFraction(Material(METHANOL), MATERIAL_PHASE_LIQUID, 0.1);
        holder.SetPhaseMaterialFraction(Material(METHANOL), MATERIAL_PHASE_GAS, 0.6);
        composition = std::make_unique<CSimuPropertyComposition>(Engine().GetnerateNewPropertyID(), 1, "组成",
                                                                 holder.GetPhaseComposition(MATERIAL_PHASE_LIQUID));
        phases = std::make_unique<CSimuPropertyListComposition>(Engine().GetnerateNewPropertyID(), 2, "组份",
                                                                holder.GetPhaseList());
        // Indicators find their property by ID through the engine, so both properties must be
        // registered before one can be read.
        Engine().RegisterProperty(composition.get());
        Engine().RegisterProperty(phases.get());
    }
    // The phase matters for a property that lists several phases; for the single composition it is
    // left at 0. The const_cast serves just the GetID call.
    CSimuIndicatorOfMaterial* On(const CSimuProperty& property, const char* material, int phase = 0)
    {
        auto* indicator = static_cast<CSimuIndicatorOfMaterial*>(NewIndicator(SIMUOBJECT_INDICATOR_OF_MATERIAL));
        indicator->SetSimuGlobalProperty_ID(const_cast<CSimuProperty&>(property).GetID());
        indicator->SetMaterialName(material);
        indicator->SetPhase(phase);
        return indicator;
    }
    // Materials are chosen by caption, so the tests take the text from the material itself to get
    // an exact match.
    CString Name(UINT id) const { return Material(id)->GetCaption(); }

    // Declared before the two properties built on its contents, so it is destroyed after them.
    CSimuMixPhaseMaterialHolder holder;
    std::unique_ptr<CSimuPropertyComposition> composition;
    std::unique_ptr<CSimuPropertyListComposition> phases;
};

TEST_F(MaterialIndicatorTest, ShowsTheMaterialsPercentInACompositionOrOnePhase)
{
    EXPECT_NEAR(On(*composition, Name(WATER))->GetData(), 90.0, 1e-12);
    EXPECT_NEAR(On(*phases, Name(METHANOL), MATERIAL_PHASE_GAS)->GetData(), 60.0, 1e-12);
    EXPECT_NEAR(On(*phases, Name(METHANOL), MATERIAL_PHASE_LIQUID)->GetData(), 10.0, 1e-12);
    // From here on, a missing phase, an unknown material and a property that holds no composition
    // each read 0 rather than fail.
    EXPECT_EQ(On(*phases, Name(WATER), MATERIAL_PHASE_SOLID)->GetData(), 0.0);
    EXPECT_EQ(On(*composition, "没有这种物质")->GetData(), 0.0);
    EXPECT_EQ(On(*target->GetPropertyByIndex(0), Name(WATER))->GetData(), 0.0);
    EXPECT_EQ(On(*composition, Name(WATER))->GetPropertyByIndex(0)->GetUnitString(), CString("%"));
}

TEST_F(MaterialIndicatorTest, LimitFaultsNarrowTheRangeByAFifth)
{
    CSimuIndicatorOfMaterial* high = On(*composition, Name(WATER));
    // The fault lowers the upper limit from 100 to 80, so 90 percent water is cut to 80. The
    // opposite fault below raises the lower limit to 20 and lifts 10 percent methanol to 20.
    high->SetFaultIndex(CSimuIndicator::FAULT_UP_LIMIT);
    EXPECT_NEAR(high->GetData(), 80.0, 1e-12);
    CSimuIndicatorOfMaterial* low = On(*composition, Name(METHANOL));
    low->SetFaultIndex(CSimuIndicator::FAULT_LOW_LIMIT);
    EXPECT_NEAR(low->GetData(), 20.0, 1e-12);
    CSimuIndicatorOfMaterial* untouched = On(*composition, Name(METHANOL));
    // Only the limits move, not the measured value: 10 percent already lies below the lowered
    // limit of 80 and passes unchanged.
    untouched->SetFaultIndex(CSimuIndicator::FAULT_UP_LIMIT);
    EXPECT_NEAR(untouched->GetData(), 10.0, 1e-12);
}

TEST_F(MaterialIndicatorTest, SavingAndLoadingKeepsItsSettings)
{
    CSimuIndicatorOfMaterial* indicator = On(*phases, Name(METHANOL), MATERIAL_PHASE_GAS);
    indicator->SetTag("AI-3");
    indicator->SetUpLimit(80.0);
    // Brings the property to 60 before saving. The copy is checked without a GetData of its own,
    // so its 60 must come from the record.
    indicator->GetData();
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { indicator->Serialize(ar); });
    const std::unique_ptr<CSimuIndicatorOfMaterial> copy = LoadNew<CSimuIndicatorOfMaterial>(bytes);
    EXPECT_EQ(copy->GetID(), indicator->GetID());
    EXPECT_EQ(copy->GetTag(), CString("AI-3"));
    EXPECT_EQ(copy->GetMaterialName(), Name(METHANOL));
    EXPECT_EQ(copy->GetPhase(), MATERIAL_PHASE_GAS);
    EXPECT_EQ(copy->GetUpLimit(), 80.0);
    EXPECT_EQ(copy->GetPropertyByIndex(0)->GetID(), indicator->GetPropertyByIndex(0)->GetID());
    EXPECT_NEAR(copy->GetPropertyByIndex(0)->GetData(), 60.0, 1e-12);
}

} // namespace
