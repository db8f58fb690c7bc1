#pragma once

// CFOClipboard: what the last copy of any diagram canvas put aside, for a
// paste into any canvas. It holds a copy of every copied shape, and of every
// copied link whose two ends were copied with it (each end named by its
// shape's place among the copied shapes and its port's index); a copied
// link with an end left out is only named, so that the paste can say so.
//
// An editor may make its pasted shapes from the shapes that were copied
// rather than from their copies (a process diagram copies the engine
// settings): the clipboard keeps each copied shape while its diagram still
// holds it, alive or kept for undo, and forgets it when it is gone.

#include "platform/diagramkit/FODataModel.h"

#include <memory>
#include <vector>

class CFOClipboard : public CFOModelObserver {
public:
    struct Shape {
        std::unique_ptr<CFODrawShape> copy;
        // The shape copied, or null once its diagram no longer holds it.
        const CFODrawShape* original = nullptr;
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

    ~CFOClipboard() override;

    // Replaces the contents with the shapes of the model and the links
    // among them.
    void Copy(CFODataModel& model, const CFODrawShapeList& shapes);
    void Clear();
    BOOL IsEmpty() const { return m_shapes.empty() && m_links.empty() && m_linksLeftBehind.empty() ? TRUE : FALSE; }

    const std::vector<Shape>& GetShapes() const { return m_shapes; }
    const std::vector<Link>& GetLinks() const { return m_links; }
    // The names of the copied links that lack an end.
    const std::vector<CString>& GetLinksLeftBehind() const { return m_linksLeftBehind; }

    void OnModelChanged(int hint, CObject* object) override;
    void OnModelDestroyed(CFODataModel* model) override;

private:
    CFOClipboard() = default;
    void ForgetSource();

    CFODataModel* m_pSource = nullptr;
    std::vector<Shape> m_shapes;
    std::vector<Link> m_links;
    std::vector<CString> m_linksLeftBehind;
};
