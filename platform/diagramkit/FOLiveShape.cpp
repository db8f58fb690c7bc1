/*
 * Steps live shapes and reports those whose drawing changed, each with the area to repaint.
 * StepLiveShapes puts the admitted ones through TakeStep, which compares the drawn state with the
 * one kept from the previous step. Only a change replaces the remembered box.
 */
#include "platform/diagramkit/FOLiveShape.h"

#include <utility>

bool CFOLiveShape::TakeStep()
{
    Step();
    CDrawnState state = DrawnState();
    if (m_bStepped && state == m_stepState)
        return false;
    m_stepState = std::move(state);
    m_bStepped = true;
    return true;
}

CRect CFOLiveShape::ReplaceDrawnBox(const CRect& box)
{
    const CRect before = m_drawnBox;
    m_drawnBox = box;
    return before;
}

std::vector<LiveShapeChange> StepLiveShapes(const CFODrawShapeList& shapes,
                                            const std::function<bool(const CFODrawShape&)>& admit)
{
    std::vector<LiveShapeChange> changes;
    for (CFODrawShape* shape : shapes) {
        if (admit && !admit(*shape))
            continue;
        CFOLiveShape* live = shape->GetLiveShape();
        if (live == nullptr)
            continue;
        if (!live->TakeStep())
            continue;
        // Boxes are looked at only for a change (a label's box measures
        // its text).
        const CRect box = shape->GetMaxRect();
        const CRect before = live->ReplaceDrawnBox(box);
        // A null old box means no earlier change; otherwise a label shrinking from 0..80 to 0..50
        // still repaints 0..80.
        changes.push_back({shape, before.IsRectNull() ? box : before.United(box)});
    }
    return changes;
}
