/*
 * Tests flash sections without liquid against the ideal gas law. The constructor gathers the
 * engine's flash towers once, and each check reads their state at that moment, so one object
 * serves a whole run. A tower added later is not looked at, and the towers must outlive the
 * object, which does not own them.
 */
#include "tests/engine/models/FlashSectionGasRoom.h"

#include "engine/core/HolderScale.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "engine/models/EquipmentConstants.h"
#include "engine/models/columns/SimuFlashTower.h"

#include <gtest/gtest.h>

#include <numbers>
#include <sstream>

namespace {

// The rounding the comparison allows, a share of the room.
constexpr double kFlashGasRoomRounding = 1e-9;

} // namespace

CFlashSectionGasRoom::CFlashSectionGasRoom(CMarvoltSimuEngine& engine)
{
    for (CSimuConnDevice* device : engine.GetSimuDeviceList())
        if (auto* tower = dynamic_cast<CSimuFlashTower*>(device))
            m_towers.push_back(tower);
}

std::vector<std::string> CFlashSectionGasRoom::GasPastTheirRoom() const
{
    std::vector<std::string> past;
    for (CSimuFlashTower* tower : m_towers) {
        const CHoldupFlashSection& section = tower->FlashSection();
        const double radius = tower->FlashSectionRadius();
        const double height = tower->FlashSectionHeight();
        // With liquid at the cylinder's scale the gas may be dissolved, so the volume sets no
        // bound and the tower is passed over.
        if (CHolderScale::Cylinder(radius, height).Holds(section.GetLiquidMoles()))
            continue;
        const double volume = std::numbers::pi * radius * radius * height;
        const double kelvin = section.GetTemperature() + equipment::kKelvin;
        // n = pV / RT: 1e5 Pa in 2 m3 at 27 C gives about 80 mol.
        const double room = section.GetPressure() * volume / (equipment::kGasConstant * kelvin);
        if (section.GetGasMoles() > room * (1.0 + kFlashGasRoomRounding)) {
            std::ostringstream text;
            text << tower->GetCaption().GetString() << " (" << tower->GetID() << "): flash section holds "
                 << section.GetGasMoles() << " mol gas and " << section.GetLiquidMoles()
                 << " mol liquid, its volume " << room << " mol of gas at " << section.GetPressure() << " Pa and "
                 << section.GetTemperature() << " C";
            past.push_back(text.str());
        }
    }
    return past;
}

void ExpectNoFlashSectionGasPastItsRoom(const CFlashSectionGasRoom& room, int tick)
{
    const std::vector<std::string> past = room.GasPastTheirRoom();
    // The text is built only on failure, so front() is never called on an empty list. The
    // assertion leaves this function, not the calling test.
    ASSERT_TRUE(past.empty()) << past.front() << " at tick " << tick;
}
