#include "engine/core/OutletLimits.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"

namespace {

// The lines of the outlets' streams (streamOf gives an outlet's stream,
// null for none) scaled down by one factor so that together they carry at
// most that many moles in dt seconds.
template <typename Outlet, typename StreamOf>
void ScaleDownTo(std::span<Outlet* const> outlets, StreamOf streamOf, double moles, double dt)
{
    double wanted = 0.0;
    for (Outlet* outlet : outlets)
        if (const CSimuStream* stream = streamOf(outlet))
            wanted += stream->MoleFlow() * dt;
    if (!(wanted > moles))
        return;
    const double scale = moles > 0.0 ? moles / wanted : 0.0;
    for (Outlet* outlet : outlets) {
        const CSimuStream* stream = streamOf(outlet);
        CSimuStreamLine* line = stream ? stream->GetOwner() : nullptr;
        if (!line)
            continue;
        line->SetMoleFlow(line->MoleFlow() * scale);
        line->SetMassFlow(line->MassFlow() * scale);
        line->SetResultToChildObjects();
    }
}

} // namespace

void LimitOutletLines(std::span<CSimuConnPoint* const> outlets, double moles, double dt)
{
    ScaleDownTo(outlets, [](const CSimuConnPoint* point) { return point->GetLinkStream(); }, moles, dt);
}

void LimitOutletStreams(std::span<CSimuStream* const> outlets, double moles, double dt, const CSimuStream* skipped)
{
    ScaleDownTo(outlets, [skipped](CSimuStream* stream) { return stream == skipped ? nullptr : stream; }, moles, dt);
}
