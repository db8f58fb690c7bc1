#pragma once

// CFOClipboard: what the last copy of any diagram canvas put aside, for a
// paste into any canvas. It holds a copy of every copied shape, and of every
// copied link whose two ends were copied with it (each end named by its
// shape's place among the copied shapes and its port's index); a copied
// link with an end left out is only named, so that the paste can say so.
// A copy holds what its paste needs whatever becomes of the diagram it was
// copied from (each shape class's copy says what that is).

#include "platform/diagramkit/FODataModel.h"

#include <memory>
#include <vector>

class CFOClipboard {
public:
    struct Shape {
        std::unique_ptr<CFODrawShape> copy;
    };
    struct Link {
        std::unique_ptr<CFODrawShape> copy;
        int fromShape = -1;
        int fromPort = -1;
        int toShape = -1;
        int toPort = -1;
    };

    // The kit's one clipboard (emptied when the application quits).
    static CFOClipboard& Get();

    // Replaces the contents with the shapes and the links among them.
    void Copy(const CFODrawShapeList& shapes);
    void Clear();
    BOOL IsEmpty() const { return m_shapes.empty() && m_links.empty() && m_linksLeftBehind.empty() ? TRUE : FALSE; }

    const std::vector<Shape>& GetShapes() const { return m_shapes; }
    const std::vector<Link>& GetLinks() const { return m_links; }
    // The names of the copied links that lack an end.
    const std::vector<CString>& GetLinksLeftBehind() const { return m_linksLeftBehind; }

private:
    CFOClipboard() = default;

    std::vector<Shape> m_shapes;
    std::vector<Link> m_links;
    std::vector<CString> m_linksLeftBehind;
};
