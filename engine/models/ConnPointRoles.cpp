#include "engine/models/ConnPointRoles.h"

#include "engine/core/SimuConnDevice.h"
#include "engine/core/SimuConnPoint.h"
#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/StreamDirection.h"
#include "platform/afx/PromptService.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>

const char* const kConnPointPositionErrorText =
    "配置出错，多个连接点具有相同的位置信息 或者 位置方向信息有误，请重新配置！";

namespace {

bool IsOneOf(const CString& name, const std::vector<CString>& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

CSimuConnPoint* GetConnPointByPositionName(const CSimuConnDevice& device, const ConnPointPositionSet& positions,
                                           const CString& name)
{
    for (CSimuConnPoint* point : device.GetConnPointList())
        if (const auto entry = positions.find(point); entry != positions.end() && entry->second == name)
            return point;
    return nullptr;
}

CString PositionNameOf(const ConnPointPositionSet& positions, CSimuConnPoint* point)
{
    if (!point)
        return CString();
    const auto entry = positions.find(point);
    return entry == positions.end() ? CString() : entry->second;
}

ConnPointPositionSet RenameConnPointPositions(const CSimuConnDevice& device, const ConnPointPositionSet& positions,
                                              const CString& inletName, const CString& outletName)
{
    ConnPointPositionSet renamed = device.LiveConnPointPositions(positions);
    for (CSimuConnPoint* point : device.GetConnPointList()) {
        CString& name = renamed[point];
        if (name.IsEmpty())
            name = point->GetStreamDirection() == kStreamDirectionInlet ? inletName : outletName;
    }
    return renamed;
}

bool HasConnPointPositionError(const ConnPointPositionSet& positions, const std::vector<CString>& inletNames)
{
    std::set<std::string> names;
    for (const auto& [point, name] : positions) {
        const int direction = point->GetStreamDirection();
        if (direction == kStreamDirectionInlet && !IsOneOf(name, inletNames))
            return true;
        if (direction == kStreamDirectionOutlet && IsOneOf(name, inletNames))
            return true;
        if (!names.insert(std::string(name)).second)
            return true;
    }
    return false;
}

bool EditCheckedConnPointPositions(CSimuConnDevice& device, ConnPointPositionSet& positions,
                                   const std::vector<CString>& names, const std::vector<CString>& inletNames)
{
    CSimuEngineDialogs* dialogs = CSimuEngineDialogs::Installed();
    if (!dialogs)
        return false;
    ConnPointPositionSet shown = positions;
    for (;;) {
        std::optional<ConnPointPositionSet> edited = dialogs->EditConnPointLabels(device, shown, names);
        if (!edited)
            return false;
        shown = std::move(*edited);
        if (!HasConnPointPositionError(shown, inletNames)) {
            positions = std::move(shown);
            return true;
        }
        AfxMessageBox(kConnPointPositionErrorText, MB_OK);
    }
}

void CConnPointRoleBinding::Bind(const CSimuConnDevice& device, const ConnPointPositionSet& positions,
                                 const std::vector<CString>& roleNames)
{
    m_points.assign(roleNames.size(), {});
    for (CSimuConnPoint* point : device.GetConnPointList()) {
        const CString name = PositionNameOf(positions, point);
        const auto role = std::find(roleNames.begin(), roleNames.end(), name);
        if (role != roleNames.end())
            m_points[static_cast<std::size_t>(role - roleNames.begin())].push_back(point);
    }
}

const std::vector<CSimuConnPoint*>& CConnPointRoleBinding::Points(std::size_t role) const
{
    static const std::vector<CSimuConnPoint*> kNone;
    return role < m_points.size() ? m_points[role] : kNone;
}

CSimuStream* CConnPointRoleBinding::FirstStream(std::size_t role) const
{
    const std::vector<CSimuConnPoint*>& points = Points(role);
    return points.empty() ? nullptr : points.front()->GetLinkStream();
}

bool CConnPointRoleBinding::HasStream(std::size_t role) const
{
    const std::vector<CSimuConnPoint*>& points = Points(role);
    return std::any_of(points.begin(), points.end(), [](CSimuConnPoint* point) { return point->GetLinkStream(); });
}
