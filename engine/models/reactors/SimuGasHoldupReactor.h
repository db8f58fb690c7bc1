#pragma once

// A copper-catalyst reactor whose contents are one gas holdup, fed at port 0
// and drawn at port 1: the methanol reactor and the shift converter. It
// holds the gas and the catalyst, lets the product line carry off no more
// than the gas, rates its species on the gas volume, shows its temperature,
// pressure and gas composition, takes the species of its reactions into the
// gas when the reaction dialog closes with OK, and reads and writes what
// both records share: the outlet pressure (from version 1) and the record's
// end (the holdup, the properties, the reactions and, from version 2, the
// catalyst).

#include "engine/core/SimuMaterialHoldup.h"
#include "engine/models/reactors/SimuCopperCatalystReactor.h"

#include <cstdint>

class CSimuProperty;

class CSimuGasHoldupReactor : public CSimuCopperCatalystReactor, public CSimuMaterialHoldup {
    DECLARE_DYNAMIC(CSimuGasHoldupReactor)

public:
    enum GasPort { kFeed = 0, kProduct = 1 };

    // The reaction dialog; on OK the tables follow, the species enter the
    // gas and the composition shows them.
    void DoParameterConfigure() override;
    // The gas and the catalyst.
    void AddHeldMoles(MaterialSet& tally) override;
    // The product line carries off at most the gas; the feed line brings no
    // more gas than presses it up to the feed's drive.
    void LimitOutflows(double dt) override;

protected:
    using CSimuCopperCatalystReactor::CSimuCopperCatalystReactor;

    // mol of gas held, the volume it fills (m3) and its temperature (C).
    virtual double GasMoles() const = 0;
    virtual double GasVolume() const = 0;
    virtual double GasTemperature() const = 0;

    // The device's properties, then "温度" and "压力" (bind indexes 2 and 3)
    // bound to those values and the gas composition, read-only, at that
    // bind index under that caption; false without an engine, when there
    // is nothing more to add.
    bool CreateGasStateProperties(double& temperature, double& pressure, UINT compositionIndex,
                                  const CString& compositionCaption);
    // Each species' concentration in that gas volume (m3), mol/m3: as a gas
    // species, else as a catalyst species, else 0.
    void CalSpeciesConcentration(double volume);
    // The outlet pressure of a record of that version; one before version
    // 1 has none and takes the holdup's pressure.
    void LoadOutletPressure(CArchive& ar, std::int32_t version, double pressure);
    // The holdup, the properties, the reactions and the catalyst.
    void StoreRecordEnd(CArchive& ar);
    // The same, the catalyst from version 2 on; then the port table and
    // the species tables again.
    void LoadRecordEnd(CArchive& ar, std::int32_t version);

    CSimuProperty* m_compositionProperty = nullptr;
};
