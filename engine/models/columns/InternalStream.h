#pragma once

// The streams a column's trays and pools own and hand to their neighbours:
// free-standing streams in no engine list whose mole flow is the amount of
// one step. What one step puts on them, their cold state and their record.

#include "engine/thermo/MaterialSet.h"

class CArchive;
class CSimuStream;

// The amount of this step (mol), its mass (kg), temperature and contents;
// the entries of the stream's compositions stay in place when the layout
// of the contents does not change.
void CarryOnInternalStream(CSimuStream& stream, double moles, double mass, double temperature,
                           const MixPMaterialSet& contents);
// The same with one phase only (fraction 1); nothing listed for an empty
// composition.
void CarryPhaseOnInternalStream(CSimuStream& stream, double moles, double mass, double temperature,
                                MaterialSet& composition, MaterialPhaseState phase);
// Nothing carried, at that temperature and phase state.
void ResetInternalStream(CSimuStream& stream, double temperature, MaterialPhaseState phaseState);

// float64 mole flow, mass flow, temperature, int32 phase state, then the
// stream's mixed-phase composition record.
void WriteInternalStream(CArchive& ar, CSimuStream* stream);
// Reads that form into an existing stream.
void ReadInternalStream(CArchive& ar, CSimuStream* stream);
