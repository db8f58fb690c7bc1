/*
 * Registers a picture shape that carries a list of steps, saves that list with the shape and opens
 * one of two dialogs on a double-click. Both dialogs get a pointer to m_steps itself, so they work
 * on the shape's own list. Storing and loading must keep the same order: picture part, version,
 * steps.
 */
#include "dcs/ui/GuideShape.h"

#include "dcs/ui/DCSShapeFactory.h"
#include "dcs/ui/GuideConfgDlg.h"
#include "dcs/ui/GuideDlg.h"
#include "platform/afx/Archive.h"

#include <cstdint>

IMPLEMENT_SERIAL(CGuideShape, CDCSPictureShape, 0 | VERSIONABLE_SCHEMA)

namespace {

constexpr UINT kGuideOperateFlags = 1;

const DCSShapeRegistration kGuideRegistration({kDCSGuideType, []() -> std::unique_ptr<CFODrawShape> {
                                              return std::make_unique<CGuideShape>();
                                          },
                                          "", "pmdres/DCSController/Guide.png"});

} // namespace

CGuideShape::CGuideShape() { SetType(kDCSGuideType); }

CGuideShape::CGuideShape(const CGuideShape& source) : CDCSPictureShape(source) {}

std::unique_ptr<CFODrawShape> CGuideShape::Copy() const { return std::make_unique<CGuideShape>(*this); }

void CGuideShape::Serialize(CArchive& ar)
{
    CDCSPictureShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << std::int32_t{0};
        WriteStepGuideList(ar, m_steps);
        return;
    }
    std::int32_t version = 0;
    ar >> version;
    m_steps = ReadStepGuideList(ar);
}

void CGuideShape::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    const QPoint at(point.x, point.y);
    // The comparison is exact, so a click whose flags hold a further bit, such as 9 for the left
    // button with Ctrl, opens the configuration.
    if (flags == kGuideOperateFlags) {
        CGuideDlg dialog(&m_steps);
        dialog.SetAnchor(at);
        dialog.exec();
    } else {
        CGuideConfgDlg dialog(&m_steps, -1);
        dialog.SetPosition(at);
        dialog.DoModal();
    }
}
