#pragma once

// A flash tower's flash section keeps the gas it does not separate
// dissolved in its liquid. Holding no liquid (nothing at its scale,
// CHolderScale), it has only its volume to keep gas in: never more than
// its volume holds as an ideal gas at its pressure and temperature.

#include <string>
#include <vector>

class CMarvoltSimuEngine;
class CSimuFlashTower;

class CFlashSectionGasRoom {
public:
    // The plant's flash towers are read here.
    explicit CFlashSectionGasRoom(CMarvoltSimuEngine& engine);

    // Every flash section holding, without liquid, more gas than its volume
    // holds, described. Call it after every tick.
    std::vector<std::string> GasPastTheirRoom() const;

private:
    std::vector<CSimuFlashTower*> m_towers;
};

// Asserts that no flash section holds, without liquid, more gas than its
// volume holds.
void ExpectNoFlashSectionGasPastItsRoom(const CFlashSectionGasRoom& room, int tick);
