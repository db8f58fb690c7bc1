/*
 * Creates the shapes of a DCS page from their type numbers and keeps the page key on those that
 * raise alarms. A type is looked up among the DCS kinds, then the backgrounds, then in the base
 * model, and IsOwnShapeType follows the same order. SetPageKey stamps the shapes already present
 * and OnShapesInserted the later ones, so key and shapes may arrive in either order.
 */
#include "dcs/ui/SimuDCSDataModel.h"

#include "dcs/BaseComponentWithAlarm.h"
#include "dcs/DCSPageKey.h"
#include "dcs/ui/BackgroundShape.h"
#include "dcs/ui/DCSShapeFactory.h"
#include "platform/diagramkit/FOImageShape.h"
#include "platform/diagramkit/ProgramFolder.h"
#include "processdata/ProcessDataBinder.h"

IMPLEMENT_SERIAL(CSimuDCSDataModel, CFODataModel, 0)

namespace {

constexpr int kLandscape = 2;
// 6160 is a second name of background index 9.
constexpr UINT kBackgroundAlias = 6160;
constexpr int kBackgroundAliasIndex = 9;
const char* const kFirstBackgroundCaption = "背景图-1001";

// The background index of a type, or -1.
int BackgroundIndexOf(UINT type)
{
    if (type == kBackgroundAlias)
        return kBackgroundAliasIndex;
    // The range is half open: kDCSBackgroundType gives index 0, and the last valid type gives
    // kDCSBackgroundCount - 1.
    if (type >= kDCSBackgroundType && type < kDCSBackgroundType + kDCSBackgroundCount)
        return static_cast<int>(type - kDCSBackgroundType);
    return -1;
}

} // namespace

CSimuDCSDataModel::CSimuDCSDataModel() { DoInitData(); }

void CSimuDCSDataModel::DoInitData()
{
    // The base defaults go first, so that the page's own settings are the ones that remain.
    CFODataModel::DoInitData();
    SetPrintOrientation(kLandscape);
    SetSnapToGrid(FALSE);
    SetDesignMode(TRUE);
}

std::unique_ptr<CFODrawShape> CSimuDCSDataModel::DoCreateShapeByType(UINT type, CRect& rect, const CString& caption,
                                                                    const CFOToolBoxItem* item)
{
    if (type == 0)
        return nullptr;
    if (const DCSShapeKind* kind = FindDCSShapeKind(type)) {
        std::unique_ptr<CFODrawShape> shape = kind->make();
        CRect box = DCSShapeBox(type, rect);
        // A kind without a picture, or whose shape is not an image shape, leaves this null and
        // takes the plain creation below.
        if (auto* picture = kind->picture ? dynamic_cast<CFOImageShape*>(shape.get()) : nullptr) {
            AttachPicture(*picture, box, kind->caption, kind->picture);
        } else {
            shape->Create(box, kind->caption);
            shape->UpdatePosition();
        }
        return shape;
    }
    if (const int index = BackgroundIndexOf(type); index >= 0) {
        auto shape = std::make_unique<CBackgroundShape>(index);
        // Only index 0 gets a caption; the other backgrounds are created with an empty one.
        AttachPicture(*shape, DCSShapeBox(type, rect), index == 0 ? kFirstBackgroundCaption : "",
                      CBackgroundShape::PictureOf(index));
        return shape;
    }
    return CFODataModel::DoCreateShapeByType(type, rect, caption, item);
}

BOOL CSimuDCSDataModel::IsOwnShapeType(UINT type) const
{
    return FindDCSShapeKind(type) != nullptr || BackgroundIndexOf(type) >= 0 ? TRUE : CFODataModel::IsOwnShapeType(type);
}

void CSimuDCSDataModel::AttachPicture(CFOImageShape& shape, CRect box, const CString& caption,
                                      const CString& picture)
{
    shape.Create(box, caption);
    shape.UpdatePosition();
    shape.LoadImage(FOGetProgramFolder() + "/" + picture, FO_IMAGE_PNG, 4);
}

// The key is stored even when IsDCSPageKey rejects it, but the shapes then keep the key they had.
void CSimuDCSDataModel::SetPageKey(int key)
{
    m_nPageKey = key;
    GiveShapesThePageKey(GetFormObjects());
}

std::unique_ptr<CFODrawShape> CSimuDCSDataModel::DoCreatePastedShape(const CFODrawShape& copy)
{
    return WithPastedBinding(CFODataModel::DoCreatePastedShape(copy));
}

void CSimuDCSDataModel::OnShapesInserted(const CFODrawShapeList& shapes)
{
    CFODataModel::OnShapesInserted(shapes);
    GiveShapesThePageKey(shapes);
}

void CSimuDCSDataModel::GiveShapesThePageKey(const CFODrawShapeList& shapes) const
{
    if (!IsDCSPageKey(m_nPageKey))
        return;
    for (CFODrawShape* shape : shapes) {
        // The alarm part is a separate base beside the shape class, hence the dynamic cast; shapes
        // without it are skipped.
        if (auto* alarming = dynamic_cast<CBaseComponentWithAlarm*>(shape))
            alarming->m_nPageKey = m_nPageKey;
    }
}
