/*
 * Gives devices on a stream line their shared behaviour: fault texts, the way through from one end
 * point to the other, and joining the line. Derived classes fill the fault list and override
 * PressureSource when they add pressure. The line then queries whatever was registered with it.
 */
#include "engine/flow/SimuFlowElement.h"

#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuProperty.h"
#include "engine/core/SimuStreamLine.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/FlowLaws.h"

IMPLEMENT_DYNAMIC(CSimuFlowElement, CSimuConnDevice)

CSimuFlowElement::CSimuFlowElement(DWORD id, CString caption) : CSimuConnDevice(id)
{
    SetCaption(std::move(caption));
}

CSimuFlowElement::CSimuFlowElement(CString caption)
{
    SetCaption(std::move(caption));
}

void CSimuFlowElement::DoConfigure()
{
    flow::OpenPropertyEditor(*this, nullptr);
}

CString CSimuFlowElement::GetFaultDesByIndex(int index)
{
    return flow::FaultText(m_faults, index);
}

std::vector<CString> CSimuFlowElement::GetAllFaultDesList()
{
    return m_faults;
}

// With a single point, first and last coincide and the point leads back to itself.
CSimuConnPoint* CSimuFlowElement::GetThroughConnPoint(CSimuConnPoint* in)
{
    if (!in || GetConnPointsCount() == 0)
        return nullptr;
    CSimuConnPoint* first = GetConnPointByIndex(0);
    CSimuConnPoint* last = GetConnPointByIndex(GetConnPointsCount() - 1);
    if (in == first)
        return last;
    if (in == last)
        return first;
    return nullptr;
}

void CSimuFlowElement::RegisterSelfToStreamLine(CSimuStreamLine* line)
{
    if (!line)
        return;
    if (CSimuStreamAddPressureObject* source = PressureSource())
        line->AddPressureSourceObject(source);
    line->AddStreamObject(this);
    // An enabled element leaves the line's state alone, so it cannot switch back on a line that
    // another element switched off.
    if (!Enabled())
        line->SetEnable(false);
}

void CSimuFlowElement::CreateAsGroupMember()
{
    CreateDefaultProperty();
    RegisterAllProperties();
}

CSimuStreamAddPressureObject* CSimuFlowElement::PressureSource()
{
    return nullptr;
}

// Looks up point 0 without checking that it exists, so callers test the point count first.
double CSimuFlowElement::LineInletPressure()
{
    return flow::LineFromEndPressure(flow::LineAt(GetConnPointByIndex(0)), flow::kAmbientPressure);
}
