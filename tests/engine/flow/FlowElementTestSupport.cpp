/*
 * Strings one element between a source and a sink and finds lines and properties for the tests.
 * BetweenSourceAndSink expects an element already added to the engine, pipes it up, initialises,
 * and only then asks LineAt for the line at the inlet.
 */
#include "tests/engine/flow/FlowElementTestSupport.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuSink.h"
#include "engine/core/SimuSource.h"
#include "engine/core/SimuStream.h"
#include "engine/core/SimuStreamLine.h"

CSimuStreamLine* FlowElementTest::BetweenSourceAndSink(CSimuConnDevice* element, double sourcePressure,
                                                       double sinkPressure)
{
    CSimuSource* source = AddSource(sourcePressure);
    CSimuSink* sink = AddSink(sinkPressure);
    // The element's inlet is the point of direction +1, whichever comes first.
    CSimuConnPoint* first = element->GetConnPointByIndex(0);
    // Only the first and last points are piped; on an element with three, the middle one stays
    // open.
    CSimuConnPoint* last = element->GetConnPointByIndex(element->GetConnPointsCount() - 1);
    CSimuConnPoint* inlet = first->GetStreamDirection() == 1 ? first : last;
    CSimuConnPoint* outlet = inlet == first ? last : first;
    Pipe(Out(source), inlet);
    Pipe(outlet, In(sink));
    EXPECT_TRUE(Engine().DoInitialize());
    return LineAt(inlet);
}

CSimuStreamLine* FlowElementTest::LineAt(CSimuConnPoint* point)
{
    // A null point and an unpiped one both end in null.
    CSimuStream* stream = point ? point->GetLinkStream() : nullptr;
    return stream ? stream->GetOwner() : nullptr;
}

CSimuProperty* PropertyOf(CBaseSimuObject& object, UINT bindIndex)
{
    for (CSimuProperty* property : object.GetPropertySet())
        if (property->GetBindDataID() == bindIndex)
            return property;
    return nullptr;
}
