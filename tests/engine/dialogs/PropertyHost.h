/*
 * Builds a test object in a fixed order: it fills its material data, creates each property around
 * the address of one of its own members, and registers them all at the end. Tests can then edit
 * through a property pointer or the dialog and read the result from the plain member. The fixture
 * loads the built-in materials before it makes the host, since the host's constructor looks up
 * water and nitrogen.
 */
#pragma once

// An engine published with the built-in components, and an object with one
// property of every class the property dialog edits, each bound to a member
// the tests read.

#include "engine/core/BaseQuorvel.h"
#include "engine/core/BaseSimuObject.h"
#include "engine/core/SimuPropertyBool.h"
#include "engine/core/SimuPropertyComboBox.h"
#include "engine/core/SimuPropertyComposition.h"
#include "engine/core/SimuPropertyCompositionSet.h"
#include "engine/core/SimuPropertyDouble.h"
#include "engine/core/SimuPropertyDoubleSet.h"
#include "engine/core/SimuPropertyEnum.h"
#include "engine/core/SimuPropertyListComposition.h"
#include "engine/core/SimuPropertyNumber.h"
#include "engine/core/SimuPropertyPercent.h"
#include "engine/core/SimuPropertyString.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMixPhaseMaterialHolder.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

// The properties are given addresses of this object's members, so a host has to stay where it was
// built; the fixture keeps it on the heap.
class PropertyHost : public CBaseSimuObject {
public:
    // The member initialisers below have run before this body starts, so the values and the name
    // tables are ready when the properties are given their addresses.
    explicit PropertyHost(CBaseQuorvel& engine) : CBaseSimuObject(engine.GetnerateNewPropertyID(), "反应器")
    {
        CSimuMaterial* water = engine.GetSimuMaterial(WATER);
        CSimuMaterial* nitrogen = engine.GetSimuMaterial(NITROGEN);
        // The fractions of each composition add up to 1: 0.6 + 0.4 here, 0.25 + 0.75 in feedA, and
        // nitrogen alone in feedB.
        composition = {{water, 0.6}, {nitrogen, 0.4}};
        contents.SetPhaseMaterialFraction(water, MATERIAL_PHASE_LIQUID, 1.0);
        feedA = {{water, 0.25}, {nitrogen, 0.75}};
        feedB = {{nitrogen, 1.0}};
        // Draws a new ID from the engine at each call, for the child properties too.
        const auto id = [&engine] { return engine.GetnerateNewPropertyID(); };

        pressureProperty = Add(std::make_unique<CSimuPropertyDouble>(id(), 1, "压力", &pressure), "Pa");
        percentProperty = Add(std::make_unique<CSimuPropertyPercent>(id(), 2, "开度", &opening), "%");
        boolProperty = Add(std::make_unique<CSimuPropertyBool>(id(), 3, "运行", &running), "");
        enumProperty = Add(std::make_unique<CSimuPropertyEnum>(id(), 4, "相态", &phaseState), "");
        optionProperty = Add(std::make_unique<CSimuPropertyComboBox>(id(), 5, "模式", &mode,
                                                                     std::vector<CString>{"手动", "自动"}),
                             "");
        textProperty = Add(std::make_unique<CSimuPropertyString>(id(), 6, "位号", &tag), "");
        numberProperty = Add(std::make_unique<CSimuPropertyNumber>(id(), 7, "台数", &count), "");
        auto* ownComposition = static_cast<CSimuPropertyComposition*>(
            Add(std::make_unique<CSimuPropertyComposition>(id(), 8, "进料组成", &composition), ""));
        // Runs after composition has been filled, so the property is handed the complete set.
        ownComposition->SyncWithMaterialSet(&composition);
        compositionProperty = ownComposition;
        listProperty = Add(std::make_unique<CSimuPropertyListComposition>(id(), 9, "组份", contents.GetPhaseList()), "");
        // The link goes both ways: the property is given the holder's phase list, and the holder
        // is given the property.
        contents.DoRegisterMixPCompostion(listProperty);
        doubleSetProperty =
            Add(std::make_unique<CSimuPropertyDoubleSet>(id(), 10, "系数", &coefficients), "kJ");
        auto* ownDoubleSet = static_cast<CSimuPropertyDoubleSet*>(doubleSetProperty);
        // Adds a child for "A" alone, under the name it has in coefficients; "B" is in the table
        // but gets no child here.
        ownDoubleSet->AddDoubleProperty(std::make_unique<CSimuPropertyDouble>(id(), 1, "A", nullptr));
        // Set after the child was added, when the member was still 0.0, so a test that reads
        // 1.23456 through the child sees the member's later value.
        coefficientA = 1.23456;
        compositionSetProperty =
            Add(std::make_unique<CSimuPropertyCompositionSet>(id(), 11, "进料", &feeds), "");
        // As with the coefficients, 甲 gets a child and 乙 is left without one.
        static_cast<CSimuPropertyCompositionSet*>(compositionSetProperty)
            ->AddCompositionProperty(std::make_unique<CSimuPropertyComposition>(id(), 1, "甲", nullptr));
        RegisterAllProperties();
    }

    // Hands ownership to AddProperty and returns the plain pointer, typed as the base class; the
    // constructor casts it back where it needs a derived method.
    CSimuProperty* Add(std::unique_ptr<CSimuProperty> property, const char* unit)
    {
        return AddProperty(std::move(property), unit, false);
    }
    using CBaseSimuObject::AddProperty;

    double pressure = 101325.0;
    double opening = 0.125;
    bool running = false;
    // The enum property is bound to a double, not to an integer.
    double phaseState = 9.0;
    // The second of the two options given to the combo box property.
    CString mode = "自动";
    CString tag = "R-101";
    int count = 3;
    MaterialSet composition;
    CSimuMixPhaseMaterialHolder contents;
    double coefficientA = 0.0;
    double coefficientB = 2.0;
    SimuNamedDoubles coefficients{{"A", &coefficientA}, {"B", &coefficientB}};
    MaterialSet feedA;
    MaterialSet feedB;
    SimuNamedCompositions feeds{{"甲", &feedA}, {"乙", &feedB}};

    // Borrowed pointers, set in the constructor; ownership went to AddProperty.
    CSimuProperty* pressureProperty;
    CSimuProperty* percentProperty;
    CSimuProperty* boolProperty;
    CSimuProperty* enumProperty;
    CSimuProperty* optionProperty;
    CSimuProperty* textProperty;
    CSimuProperty* numberProperty;
    CSimuProperty* compositionProperty;
    CSimuProperty* listProperty;
    CSimuProperty* doubleSetProperty;
    CSimuProperty* compositionSetProperty;
};

// The engine first, so that it outlives the host's properties.
class PropertyHostTest : public ::testing::Test {
protected:
    PropertyHostTest()
    {
        EnsureBuiltInContents(m_engine->GetSimuMaterialBank(), m_engine->GetEquationBank());
        host = std::make_unique<PropertyHost>(*m_engine);
    }

    CSimuMaterial* Material(UINT id) const { return m_engine->GetSimuMaterial(id); }
    CBaseQuorvel& Engine() const { return *m_engine; }

    PublishedEngine<> m_engine;
    std::unique_ptr<PropertyHost> host;
};
