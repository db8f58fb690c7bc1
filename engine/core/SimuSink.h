#pragma once

// An unlimited receiver: stream lines end at its one inlet point, it always
// has room and holds its pressure as the back pressure of the arriving
// stream. It takes over the temperature, phase and composition of what
// arrives while their properties are read-only; a modeller who clears the
// flag fixes the value instead.

#include "engine/core/CompositionFollower.h"
#include "engine/core/SimuBoundaryDevice.h"

class CSimuSink : public CSimuBoundaryDevice {
    DECLARE_SERIAL(CSimuSink)

public:
    explicit CSimuSink(DWORD id);

    // Follows the stream at its first point (composition entries updated in
    // place, so properties bound to them stay valid) and sets that stream's
    // out pressure to its own; nothing without a stream.
    void DoSimulationOnce(double dt) override;

    bool isSink(CSimuConnPoint* point) override;
    // Whether it takes on the phase of what arrives, having none of its own.
    bool FollowsArrivingPhase() const { return IsFollowing(m_phaseProperty); }

protected:
    CSimuSink();

private:
    CCompositionFollower m_compositionFollower;
};
