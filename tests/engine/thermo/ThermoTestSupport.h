#pragma once

// An engine published for a test, with the built-in component bank filled,
// and shortcuts to its components.

#include "engine/core/BaseQuorvel.h"
#include "engine/thermo/MaterialSet.h"
#include "engine/thermo/SimuEquationBank.h"
#include "engine/thermo/SimuMaterial.h"
#include "engine/thermo/SimuMaterialBank.h"
#include "tests/engine/core/BuiltInMaterialIds.h"
#include "tests/engine/core/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

class BuiltInBankTest : public ::testing::Test {
protected:
    BuiltInBankTest() { EnsureBuiltInContents(Bank(), m_engine->GetEquationBank()); }

    CSimuMaterialBank* Bank() const { return m_engine->GetSimuMaterialBank(); }
    CSimuEquationBank* Equations() const { return m_engine->GetEquationBank(); }
    CSimuMaterial* Material(UINT id) const { return Bank()->GetMaterialByID(id); }
    // A composition of built-in components by ID.
    MaterialSet Set(std::initializer_list<std::pair<UINT, double>> entries) const
    {
        MaterialSet set;
        for (const auto& [id, value] : entries) {
            set[Material(id)] = value;
        }
        return set;
    }

    PublishedEngine<> m_engine;
};
