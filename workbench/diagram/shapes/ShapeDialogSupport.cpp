#include "workbench/diagram/shapes/ShapeDialogSupport.h"

#include "engine/core/BaseSimuObject.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/FODrawShape.h"
#include "workbench/diagram/PMDCurrentProject.h"

#include <optional>
#include <vector>

namespace {

// The engine's part of the project file as it would be written now;
// nothing without an engine or where it cannot be written (a text the file
// cannot encode: saving says so).
std::optional<std::vector<BYTE>> EngineRecord()
{
    CMarvoltSimuEngine* engine = GetCurrentSimuEngine();
    if (!engine)
        return std::nullopt;
    CMemFile file;
    try {
        CArchive ar(&file, CArchive::store);
        engine->Serialize(ar);
        ar.Flush();
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return file.GetData();
}

} // namespace

void MarkShapeEdited(CFODrawShape& shape)
{
    if (CFODataModel* model = shape.GetModel())
        model->SetModifiedFlag(TRUE);
    shape.Invalidate();
}

void EditEngineObjects(CFODrawShape& shape, const std::function<void()>& edit)
{
    const std::optional<std::vector<BYTE>> before = EngineRecord();
    edit();
    // Without a record to compare, the edit counts as a change.
    if (!before || EngineRecord() != before)
        MarkShapeEdited(shape);
    else
        shape.Invalidate();
}

void ConfigureBoundObject(CFODrawShape& shape, CBaseSimuObject& object)
{
    EditEngineObjects(shape, [&object] { object.DoConfigure(); });
}
