/*
 * Gives a shape a list of ports that it owns and keeps in step with its outline. Ports come in
 * through AddNewPort, which sets their parent, whether they are made at a fraction of the box,
 * copied from another shape or read from an archive. RemovePort tells the attached links before it
 * destroys a port, and RemoveAllPorts goes through it for each one.
 */
#include "platform/diagramkit/FODrawPortsShape.h"

#include "platform/afx/Archive.h"
#include "platform/diagramkit/FOLinkShape.h"
#include "platform/diagramkit/FOPortShape.h"

#include <cmath>

IMPLEMENT_SERIAL(CFODrawPortsShape, CFODrawShape, VERSIONABLE_SCHEMA | 0)

CFODrawPortsShape::CFODrawPortsShape() = default;

CFODrawPortsShape::CFODrawPortsShape(const CFODrawPortsShape& source) : CFODrawShape(source)
{
    for (const auto& port : source.m_ports) {
        std::unique_ptr<CFODrawShape> copy = port->Copy();
        // The cast relies on a port's Copy giving a port back; release passes the ownership on to
        // the new pointer.
        AddNewPort(std::unique_ptr<CFOPortShape>(static_cast<CFOPortShape*>(copy.release())));
    }
}

CFODrawPortsShape& CFODrawPortsShape::operator=(const CFODrawPortsShape& source)
{
    if (this == &source) return *this;
    CFODrawShape::operator=(source);
    RemoveAllPorts();
    for (const auto& port : source.m_ports) {
        std::unique_ptr<CFODrawShape> copy = port->Copy();
        AddNewPort(std::unique_ptr<CFOPortShape>(static_cast<CFOPortShape*>(copy.release())));
    }
    return *this;
}

CFODrawPortsShape::~CFODrawPortsShape() = default;

std::unique_ptr<CFODrawShape> CFODrawPortsShape::Copy() const { return std::make_unique<CFODrawPortsShape>(*this); }

CFOPortShape* CFODrawPortsShape::AddNewPort(std::unique_ptr<CFOPortShape> port)
{
    if (!port) return nullptr;
    port->SetParentComp(this);
    m_ports.push_back(std::move(port));
    return m_ports.back().get();
}

void CFODrawPortsShape::RemovePort(CFOPortShape* port)
{
    const int index = FindPort(port);
    if (index < 0) return;
    // The links are told while the port still exists, since the erase below destroys it.
    for (CFOLinkShape* link : port->GetLinks()) link->ForgetPort(port);
    m_ports.erase(m_ports.begin() + index);
}

void CFODrawPortsShape::RemoveAllPorts()
{
    while (!m_ports.empty()) RemovePort(m_ports.back().get());
}

CFOPortShape* CFODrawPortsShape::GetPortAt(int index) const
{
    if (index < 0 || index >= GetPortsCount()) return nullptr;
    return m_ports[static_cast<std::size_t>(index)].get();
}

int CFODrawPortsShape::FindPort(const CFOPortShape* port) const
{
    for (std::size_t i = 0; i < m_ports.size(); ++i) {
        if (m_ports[i].get() == port) return static_cast<int>(i);
    }
    return -1;
}

CFOPortShape* CFODrawPortsShape::CreateDefaultPort(double x, double y)
{
    return CreatePortWithClass(std::make_unique<CFOPortShape>(), x, y);
}

CFOPortShape* CFODrawPortsShape::CreatePortWithClass(std::unique_ptr<CFOPortShape> port, double x, double y)
{
    if (!port) return nullptr;
    // With a box at left 100 and top 50, 80 wide and 40 high, the fractions 0.25 and 1 give the
    // point (120, 90).
    const CRect box = GetSnapRect();
    const CPoint spot(box.left + static_cast<int>(std::lround(box.Width() * x)),
                      box.top + static_cast<int>(std::lround(box.Height() * y)));
    port->Create(spot, this);
    port->SetScale(x, y);
    return AddNewPort(std::move(port));
}

CFOPortShape* CFODrawPortsShape::HitTestPort(const CPoint& point, int tolerance) const
{
    // Goes backwards because OnDrawPorts paints forwards: where ports overlap, the one painted
    // last is found first.
    for (auto it = m_ports.rbegin(); it != m_ports.rend(); ++it) {
        CRect box = (*it)->GetSnapRect();
        box.InflateRect(tolerance, tolerance);
        // PtInRect leaves out the right and bottom edges. With tolerance 2, a port from 10 to 14
        // thus takes points from 8 to 16, the same reach on both sides.
        box.right += 1;
        box.bottom += 1;
        if (box.PtInRect(point)) return it->get();
    }
    return nullptr;
}

void CFODrawPortsShape::OnDraw(CDC* dc)
{
    // The base tests this too, but without the test here a hidden shape would still paint its
    // ports.
    if (!IsVisible()) return;
    CFODrawShape::OnDraw(dc);
    OnDrawPorts(dc, TRUE);
}

void CFODrawPortsShape::OnDrawPorts(CDC* dc, BOOL draw)
{
    if (!draw) return;
    for (const auto& port : m_ports) port->OnDraw(dc);
}

void CFODrawPortsShape::MapPoints(const std::function<CPoint(const CPoint&)>& map)
{
    // Ports go first: the base call ends in UpdateComp, which lays out the attached links again
    // and needs the ports in their new places.
    for (const auto& port : m_ports) port->MapPoints(map);
    CFODrawShape::MapPoints(map);
}

void CFODrawPortsShape::Serialize(CArchive& ar)
{
    CFODrawShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_ports.size());
        for (const auto& port : m_ports) ar << static_cast<const CObject*>(port.get());
        return;
    }
    std::int32_t count = 0;
    ar >> count;
    // A port takes at least a tag and its record.
    ar.CheckCount(count, 6);
    RemoveAllPorts();
    for (std::int32_t i = 0; i < count; ++i) {
        CFOPortShape* port = nullptr;
        ar >> port;
        // An archive can refer back to an object it has already read. Such a port has a parent
        // from its first AddNewPort, and taking it again would give it two owners.
        if (port == nullptr || port->GetParentComp() != nullptr)
            throw CArchiveException(CArchiveException::badIndex, "a port without a single owner");
        AddNewPort(std::unique_ptr<CFOPortShape>(port));
    }
}
