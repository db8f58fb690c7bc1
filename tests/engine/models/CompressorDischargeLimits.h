#pragma once

// A compressor's greatest discharge temperature is a setting a hot inlet
// raises: a compressor does not cool its gas. It is raised only by the gas
// a tick ends with at its inlets, never by a value the engine tries within
// the tick (a fork pass, a pressure sweep, a loop round or a jump) and then
// leaves behind: it never stands above the greater of its setting when the
// run began and the hottest gas that stood at one of its inlets as a tick
// ended.

#include <string>
#include <vector>

class CMarvoltSimuEngine;
class CSimuConnDevice;
struct CompressorParameters;

class CCompressorDischargeLimits {
public:
    // The plant must be initialised; its compressors' settings are read here.
    explicit CCompressorDischargeLimits(CMarvoltSimuEngine& engine);

    // Every compressor whose greatest discharge temperature stands above
    // what its settings and the inlets the ticks ended with allow,
    // described. Call it after every tick.
    std::vector<std::string> RaisedPastTheirInlets();

private:
    struct Compressor {
        CSimuConnDevice* device = nullptr;
        CompressorParameters* parameters = nullptr;
        double allowed = 0.0; // C
    };
    std::vector<Compressor> m_compressors;
};

// Asserts that no compressor's greatest discharge temperature was raised
// past what its inlets brought.
void ExpectNoCompressorLimitRaisedPastItsInlets(CCompressorDischargeLimits& limits, int tick);
