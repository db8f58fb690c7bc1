#include "platform/diagramkit/FOClipboard.h"

#include "platform/diagramkit/FOLinkShape.h"
#include "platform/diagramkit/FOPortShape.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Where a link's end lies among the copied shapes: the shape's place and
// the port's index, or -1 for both when its shape was not copied.
std::pair<int, int> EndAmong(const CFODrawShapeList& shapes, const CFOPortShape* port)
{
    const CFODrawShape* owner = port != nullptr ? port->GetParentComp() : nullptr;
    const auto found = std::find(shapes.begin(), shapes.end(), owner);
    if (owner == nullptr || found == shapes.end()) return {-1, -1};
    for (int index = 0; index < owner->GetPortsCount(); ++index) {
        if (owner->GetPortAt(index) == port) return {static_cast<int>(found - shapes.begin()), index};
    }
    return {-1, -1};
}

CString LinkName(const CFODrawShape& link)
{
    return link.GetObjectCaption().IsEmpty() ? link.GetObjectName() : link.GetObjectCaption();
}

} // namespace

CFOClipboard& CFOClipboard::Get()
{
    static CFOClipboard clipboard;
    // The copies go with the application, before the program's own
    // objects (a shape's destructor may still look at them).
    static const bool cleared = [] {
        if (QCoreApplication* app = QCoreApplication::instance())
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] { clipboard.Clear(); });
        return true;
    }();
    (void)cleared;
    return clipboard;
}

void CFOClipboard::Copy(const CFODrawShapeList& shapes)
{
    Clear();
    CFODrawShapeList nodes;
    for (CFODrawShape* shape : shapes) {
        if (shape->AsLink() == nullptr) nodes.push_back(shape);
    }
    for (CFODrawShape* shape : nodes) m_shapes.push_back({shape->Copy()});
    for (CFODrawShape* shape : shapes) {
        CFOLinkShape* link = shape->AsLink();
        if (link == nullptr) continue;
        const auto [fromShape, fromPort] = EndAmong(nodes, link->GetFromPort());
        const auto [toShape, toPort] = EndAmong(nodes, link->GetToPort());
        if (fromShape < 0 || toShape < 0) m_linksLeftBehind.push_back(LinkName(*link));
        else m_links.push_back({link->Copy(), fromShape, fromPort, toShape, toPort});
    }
}

void CFOClipboard::Clear()
{
    m_shapes.clear();
    m_links.clear();
    m_linksLeftBehind.clear();
}
