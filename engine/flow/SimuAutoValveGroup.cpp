/*
 * Presents four owned valves to the line as one flow element. Resistance and blockage are worked
 * out from the valves on each call, while faults and cold resets are handed down to them. The
 * valves come either from the constructor with an ID or from the archive, and both ways end in
 * AdoptValves, which lists them as children without giving up ownership.
 */
#include "engine/flow/SimuAutoValveGroup.h"

#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuProperty.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/FlowLaws.h"
#include "engine/flow/SimuValve.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSimuAutoValveGroup, CSimuFlowElement, 0)

namespace {

const CSimuObjectTypeRegistration kAutoValveGroupRegistration(SIMUOBJECT_AUTO_VALVE_GROUP, SimuObjectKind::Device,
                                                              &CreateSimuObject<CSimuAutoValveGroup>);

// Indexed like the Member enum; the two orders must stay the same.
const char* const kAutoValveGroupValveCaptions[] = {"前阀", "后阀", "调节阀", "旁路阀"};
// Group faults per valve: "无法关闭", "无法打开".
constexpr int kFaultsPerValve = 2;

} // namespace

// Leaves the four slots empty for Serialize to fill; until then the methods that use the valves
// must not be called.
CSimuAutoValveGroup::CSimuAutoValveGroup() : CSimuFlowElement("阀组") {}

CSimuAutoValveGroup::CSimuAutoValveGroup(DWORD id) : CSimuFlowElement(id, "阀组")
{
    for (DWORD n = 0; n < m_valves.size(); ++n)
        m_valves[n] = std::make_unique<CSimuValve>(n);
    AdoptValves();
}

// Defined here because destroying the unique_ptrs needs the complete CSimuValve, which the header
// only declares.
CSimuAutoValveGroup::~CSimuAutoValveGroup() = default;

void CSimuAutoValveGroup::AdoptValves()
{
    for (auto& valve : m_valves)
        AddChildObject(valve.get());
}

void CSimuAutoValveGroup::Create()
{
    CSimuConnDevice::Create();
    for (std::size_t n = 0; n < m_valves.size(); ++n) {
        m_valves[n]->SetCaption(kAutoValveGroupValveCaptions[n]);
        m_valves[n]->CreateAsGroupMember();
    }
}

void CSimuAutoValveGroup::CreateDefaultComponent()
{
    flow::AddDefaultPort(*this, 0.0, 0.5, 1);
    flow::AddDefaultPort(*this, 1.0, 0.5, -1);
}

void CSimuAutoValveGroup::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0};
        for (const auto& valve : m_valves)
            ar << static_cast<const CObject*>(valve.get());
        SaveAllProperties(ar);
        return;
    }
    // Replacing the valves would destroy objects still listed as children, so loading starts only
    // without any.
    if (hasChild())
        throw CArchiveException(CArchiveException::genericException, "a valve group loads only into an empty group");
    std::int32_t version = 0;
    ar >> version;
    for (DWORD n = 0; n < m_valves.size(); ++n) {
        CSimuValve* valve = nullptr;
        ar >> valve;
        // Ownership is taken before the check, so a later throw leaks no valve.
        m_valves[n].reset(valve);
        if (!valve)
            throw CArchiveException(CArchiveException::badIndex, "a valve of a valve group is missing");
        valve->SetID(n);
    }
    AdoptValves();
    LoadPropertiesAndBindToData(ar);
}

void CSimuAutoValveGroup::DoConfigure()
{
    flow::OpenPropertyEditor(*this, nullptr);
    for (auto& valve : m_valves) {
        valve->BuildFaultList();
        valve->ApplyFault();
    }
}

void CSimuAutoValveGroup::SetFaultIndex(int index)
{
    CSimuFlowElement::SetFaultIndex(index);
    // Index 5 goes to valve 5 / 2 = 2, the control valve, as its fault 5 % 2 = 1. The test of the
    // first slot covers a group whose valves are not loaded yet.
    if (index >= 0 && index < static_cast<int>(m_valves.size()) * kFaultsPerValve && m_valves[0])
        m_valves[static_cast<std::size_t>(index / kFaultsPerValve)]->SetFaultIndex(index % kFaultsPerValve);
}

void CSimuAutoValveGroup::ResetSystemCoolCondition()
{
    for (auto& valve : m_valves)
        valve->ResetSystemCoolCondition();
}

double CSimuAutoValveGroup::Resistance()
{
    const double series =
        m_valves[Front]->Resistance() + m_valves[Rear]->Resistance() + m_valves[Control]->Resistance();
    return flow::ParallelResistance(series, m_valves[Bypass]->Resistance());
}

bool CSimuAutoValveGroup::IsBlocked()
{
    // One open path is enough to pass flow: the bypass alone, or all three series valves together.
    return m_valves[Bypass]->IsBlocked() &&
           (m_valves[Front]->IsBlocked() || m_valves[Rear]->IsBlocked() || m_valves[Control]->IsBlocked());
}

CSimuAutoValveGroup& CSimuAutoValveGroup::CopyParameters(CSimuAutoValveGroup& source)
{
    SetCaption(flow::CopiedCaption(source));
    for (std::size_t n = 0; n < m_valves.size(); ++n)
        m_valves[n]->CopyParameters(*source.m_valves[n]);
    return *this;
}
