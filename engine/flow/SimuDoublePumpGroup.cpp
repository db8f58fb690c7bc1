/*
 * Answers a stream line's questions about pressure, blocking and resistance by asking two pumps
 * and four valves and combining their replies. A group built with an ID makes its own members,
 * while a default-built one stays empty until Serialize reads them, and nearly all other methods
 * dereference the members without a test. Members have no points, so the group reads the line's
 * inlet pressure itself and hands it to the pumps. A fault set on the group is translated into a
 * fault of one member.
 */
#include "engine/flow/SimuDoublePumpGroup.h"

#include "engine/core/SimuObjectFactory.h"
#include "engine/core/SimuProperty.h"
#include "engine/flow/FlowDeviceSupport.h"
#include "engine/flow/FlowLaws.h"
#include "engine/flow/SimuPump.h"
#include "engine/flow/SimuValve.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveException.h"

#include <cstdint>

IMPLEMENT_SERIAL(CSimuDoublePumpGroup, CSimuFlowElement, 0)

namespace {

const CSimuObjectTypeRegistration kDoublePumpGroupRegistration(SIMUOBJECT_DOUBLE_PUMP_GROUP, SimuObjectKind::Device,
                                                               &CreateSimuObject<CSimuDoublePumpGroup>);

const char* const kPumpCaptions[] = {"主泵", "备泵"};
const char* const kDoublePumpGroupValveCaptions[] = {"主泵前阀", "主泵后阀", "备泵前阀", "备泵后阀"};
// Per branch: the pump's "无法启动", then the front and the rear valve's
// "无法关闭" and "无法打开".
constexpr int kFaultsPerBranch = 5;

// Takes a member read from the archive, or refuses a record without one.
template <typename Member>
void ReadMember(CArchive& ar, std::unique_ptr<Member>& member, DWORD position)
{
    Member* read = nullptr;
    ar >> read;
    // The object is owned before the null test, and its ID is set only after it. The ID comes from
    // the position, not from the record.
    member.reset(read);
    if (!read)
        throw CArchiveException(CArchiveException::badIndex, "a member of a pump group is missing");
    read->SetID(position);
}

} // namespace

CSimuDoublePumpGroup::CSimuDoublePumpGroup() : CSimuFlowElement("泵组")
{
    Faults() = {"主泵无法启动", "主泵前阀无法关闭", "主泵前阀无法打开", "主泵后阀无法关闭", "主泵后阀无法打开",
                "备泵无法启动", "备泵前阀无法关闭", "备泵前阀无法打开", "备泵后阀无法关闭", "备泵后阀无法打开"};
}

CSimuDoublePumpGroup::CSimuDoublePumpGroup(DWORD id) : CSimuDoublePumpGroup()
{
    SetID(id);
    for (DWORD n = 0; n < m_pumps.size(); ++n)
        m_pumps[n] = std::make_unique<CSimuPump>(n);
    for (DWORD n = 0; n < m_valves.size(); ++n)
        m_valves[n] = std::make_unique<CSimuValve>(DWORD(m_pumps.size()) + n);
    AdoptMembers();
}

// Defined here because the header only forward-declares the pump and valve, and the unique_ptrs
// need the complete types to delete them.
CSimuDoublePumpGroup::~CSimuDoublePumpGroup() = default;

// Adds pumps before valves, so the child order follows the IDs 0 to 5. The children are passed as
// raw pointers; the unique_ptrs own them.
void CSimuDoublePumpGroup::AdoptMembers()
{
    for (auto& pump : m_pumps)
        AddChildObject(pump.get());
    for (auto& valve : m_valves)
        AddChildObject(valve.get());
}

void CSimuDoublePumpGroup::Create()
{
    CSimuConnDevice::Create();
    for (std::size_t n = 0; n < m_pumps.size(); ++n)
        m_pumps[n]->SetCaption(kPumpCaptions[n]);
    for (std::size_t n = 0; n < m_valves.size(); ++n)
        m_valves[n]->SetCaption(kDoublePumpGroupValveCaptions[n]);
    // Members get their properties here but never run their own Create, which leaves them without
    // points.
    for (auto& pump : m_pumps)
        pump->CreateAsGroupMember();
    for (auto& valve : m_valves)
        valve->CreateAsGroupMember();
}

void CSimuDoublePumpGroup::CreateDefaultComponent()
{
    flow::AddDefaultPort(*this, 0.0, 0.5, 1);
    flow::AddDefaultPort(*this, 1.0, 0.5, -1);
}

void CSimuDoublePumpGroup::Serialize(CArchive& ar)
{
    CSimuConnDevice::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0};
        for (const auto& pump : m_pumps)
            ar << static_cast<const CObject*>(pump.get());
        for (const auto& valve : m_valves)
            ar << static_cast<const CObject*>(valve.get());
        SaveAllProperties(ar);
        return;
    }
    // Loading fills the members itself, so a group that already adopted some, as one built with an
    // ID has, is refused before they could be replaced.
    if (hasChild())
        throw CArchiveException(CArchiveException::genericException, "a pump group loads only into an empty group");
    std::int32_t version = 0;
    ar >> version;
    for (DWORD n = 0; n < m_pumps.size(); ++n)
        ReadMember(ar, m_pumps[n], n);
    for (DWORD n = 0; n < m_valves.size(); ++n)
        ReadMember(ar, m_valves[n], DWORD(m_pumps.size()) + n);
    AdoptMembers();
    LoadPropertiesAndBindToData(ar);
}

void CSimuDoublePumpGroup::DoConfigure()
{
    // Taken before the editor opens, because the editor can change the running switch. With fault
    // "无法启动", a pump that was stopped and got switched on is stopped again, while one that was
    // already running keeps running.
    const bool wasRunning[] = {m_pumps[Main]->IsRunning(), m_pumps[Standby]->IsRunning()};
    flow::OpenPropertyEditor(*this, nullptr);
    for (std::size_t n = 0; n < m_pumps.size(); ++n)
        if (m_pumps[n]->GetFaultIndex() == CSimuPump::CannotStart && !wasRunning[n])
            m_pumps[n]->SetRunning(false);
}

// Splits the index into a branch and a place within its five faults. Index 8 gives branch 1 and
// place 3, so valve 2 * 1 + (3 - 1) / 2 = 3, the standby rear valve, with fault (3 - 1) % 2 = 0,
// "无法关闭". An index outside 0 to 9, or a group still without members, changes no member.
void CSimuDoublePumpGroup::SetFaultIndex(int index)
{
    CSimuFlowElement::SetFaultIndex(index);
    if (index < 0 || index >= 2 * kFaultsPerBranch || !m_pumps[0])
        return;
    const auto branch = static_cast<std::size_t>(index / kFaultsPerBranch);
    const int withinBranch = index % kFaultsPerBranch;
    if (withinBranch == 0) {
        m_pumps[branch]->SetFaultIndex(CSimuPump::CannotStart);
        return;
    }
    // 1, 2: front valve; 3, 4: rear valve; each "无法关闭" then "无法打开".
    const std::size_t valve = 2 * branch + static_cast<std::size_t>((withinBranch - 1) / 2);
    m_valves[valve]->SetFaultIndex((withinBranch - 1) % 2);
}

void CSimuDoublePumpGroup::ResetSystemCoolCondition()
{
    for (auto& pump : m_pumps)
        pump->ResetSystemCoolCondition();
    for (auto& valve : m_valves)
        valve->ResetSystemCoolCondition();
}

double CSimuDoublePumpGroup::GetAdditionPressure()
{
    const double inlet = GetConnPointsCount() == 0 ? 0.0 : LineInletPressure();
    double added = 0.0;
    for (auto& pump : m_pumps) {
        // Must precede the pump's GetAdditionPressure, which falls back on this stored value
        // because the pump has no points.
        pump->SetStoredInletPressure(inlet);
        added += pump->GetAdditionPressure();
    }
    return added;
}

bool CSimuDoublePumpGroup::BranchBlocked(Branch branch)
{
    return m_pumps[branch]->IsBlocked() || GetFrontValve(branch).IsBlocked() || GetRearValve(branch).IsBlocked();
}

double CSimuDoublePumpGroup::BranchResistance(Branch branch)
{
    return m_pumps[branch]->Resistance() + GetFrontValve(branch).Resistance() + GetRearValve(branch).Resistance();
}

bool CSimuDoublePumpGroup::IsBlocked()
{
    // Both branches are evaluated before they are combined, since asking a pump also applies its
    // trip and clears a stopped pump's outlet pressure; a short-circuit would skip the standby
    // pump.
    const bool mainBlocked = BranchBlocked(Main);
    const bool standbyBlocked = BranchBlocked(Standby);
    return mainBlocked && standbyBlocked;
}

double CSimuDoublePumpGroup::Resistance()
{
    if (IsBlocked())
        return flow::kBlockedResistance;
    return flow::ParallelResistance(BranchResistance(Main), BranchResistance(Standby));
}

CSimuDoublePumpGroup& CSimuDoublePumpGroup::CopyParameters(CSimuDoublePumpGroup& source)
{
    SetCaption(flow::CopiedCaption(source));
    for (std::size_t n = 0; n < m_pumps.size(); ++n)
        m_pumps[n]->CopyParameters(*source.m_pumps[n]);
    for (std::size_t n = 0; n < m_valves.size(); ++n)
        m_valves[n]->CopyParameters(*source.m_valves[n]);
    return *this;
}
