/*
 * Implements the valve-operation shape, which registers itself with the shape factory during
 * static initialisation, copies and archives its two base parts, and on a double-click opens one
 * of two dialogs.
 */
#include "dcs/ui/OperationShape.h"

#include "dcs/ui/DCSShapeFactory.h"
#include "dcs/ui/DataSourceConfgDlg.h"
#include "dcs/ui/OperationDlg.h"
#include "platform/diagramkit/FOPCanvasCore.h"

IMPLEMENT_SERIAL(COperationShape, CFOStaticShape, 0 | VERSIONABLE_SCHEMA)

namespace {

const DCSShapeRegistration kOperationRegistration({kDCSOperationType, []() -> std::unique_ptr<CFODrawShape> {
                                              return std::make_unique<COperationShape>();
                                          },
                                          "操作", nullptr});

} // namespace

COperationShape::COperationShape() { SetType(kDCSOperationType); }

COperationShape::COperationShape(const COperationShape& source) : CFOStaticShape(source), CBaseComponent(source)
{
    // The copied binding brings the source's tag along; Copy() comes through here too, so its
    // duplicates also start untagged.
    m_strTag.Empty();
}

std::unique_ptr<CFODrawShape> COperationShape::Copy() const { return std::make_unique<COperationShape>(*this); }

void COperationShape::Serialize(CArchive& ar)
{
    // Loading must consume the parts in the order they were stored, so this sequence is the
    // archive format.
    CFOStaticShape::Serialize(ar);
    CBaseComponent::Serialize(ar);
}

void COperationShape::OnLButtonDblClk(UINT flags, const CPoint& point)
{
    const QPoint at(point.x, point.y);
    // An exact comparison: with Ctrl also held the flags are 9, not 1, and the data source is
    // configured instead.
    if (flags != MK_LBUTTON) {
        ConfigDataSource(*this, at);
        return;
    }
    ReadValue();
    COperationDlg dialog(at, this);
    dialog.DoModal();
}
