/*
 * Sets, clears and stores the streams passed between a column's trays and pools. Both carrying
 * functions end in the same setters, the one for a single phase first building a one-entry list,
 * and the write and read functions mirror each other field by field.
 */
#include "engine/models/columns/InternalStream.h"

#include "engine/core/SimuStream.h"
#include "platform/afx/Archive.h"

#include <cstdint>

// The stream's phase state is left as it was; only the reset and the read set it.
void CarryOnInternalStream(CSimuStream& stream, double moles, double mass, double temperature,
                           const MixPMaterialSet& contents)
{
    stream.SetMoleFlow(moles);
    stream.SetMassFlow(mass);
    stream.SetTemperature(temperature);
    stream.CopyMixPMaterialSet(&contents);
}

void CarryPhaseOnInternalStream(CSimuStream& stream, double moles, double mass, double temperature,
                                MaterialSet& composition, MaterialPhaseState phase)
{
    MixPMaterialSet contents;
    // The entry holds the address of the caller's composition, which must therefore outlive the
    // call below.
    if (!composition.empty())
        contents.push_back({phase, &composition, 1.0});
    CarryOnInternalStream(stream, moles, mass, temperature, contents);
}

void ResetInternalStream(CSimuStream& stream, double temperature, MaterialPhaseState phaseState)
{
    stream.SetMoleFlow(0.0);
    stream.SetMassFlow(0.0);
    stream.SetTemperature(temperature);
    stream.SetPhaseState(phaseState);
    stream.ClearMixPMaterialSet();
}

void WriteInternalStream(CArchive& ar, CSimuStream* stream)
{
    // The phase state is stored with a fixed width of 32 bits, and the reader must take the fields
    // in this order.
    ar << stream->MoleFlow() << stream->MassFlow() << stream->Temperature()
       << static_cast<std::int32_t>(stream->PhaseState());
    stream->SaveMixPMaterialSet(ar);
}

void ReadInternalStream(CArchive& ar, CSimuStream* stream)
{
    double moleFlow = 0.0;
    double massFlow = 0.0;
    double temperature = 0.0;
    std::int32_t phaseState = 0;
    ar >> moleFlow >> massFlow >> temperature >> phaseState;
    stream->SetMoleFlow(moleFlow);
    stream->SetMassFlow(massFlow);
    stream->SetTemperature(temperature);
    stream->SetPhaseState(phaseState);
    stream->LoadMixPMaterialSet(ar);
}
