#include "workbench/diagram/shapes/ShapeDialogSupport.h"

#include "engine/core/BaseSimuObject.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "platform/afx/StoredRecord.h"
#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/FODrawShape.h"
#include "workbench/diagram/PMDCurrentProject.h"
#include "workbench/diagram/PMDRenameAction.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <map>
#include <memory>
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
    return StoredRecordOf(*engine);
}

// While the dialogs of an edit are open, the edited object is compared with
// its record after each click and key the user gives: a change applied with
// 应用 marks the diagram at once, the dialog still open. Only the object's
// own record is written then, so a click costs the same in a large plant as
// in a small one; what the dialogs changed elsewhere in the engine is found
// by the whole engine's record when they have ended.
class EngineChangeWatch : public QObject {
public:
    EngineChangeWatch(CFODrawShape& shape, CBaseSimuObject& object)
        : m_shape(shape), m_object(object), m_objectBefore(StoredRecordOf(object))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EngineChangeWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    // The object differs, or differed at some point, from its record.
    bool ObjectChanged()
    {
        m_changed = m_changed || StoredRecordOf(m_object) != m_objectBefore;
        return m_changed;
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        const bool input = event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease;
        if (input && !m_changed && !m_checkQueued) {
            m_checkQueued = true;
            // Once the click or key has done its work.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_checkQueued = false;
                    if (ObjectChanged())
                        MarkShapeEdited(m_shape);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    CFODrawShape& m_shape;
    CBaseSimuObject& m_object;
    const std::optional<std::vector<BYTE>> m_objectBefore;
    bool m_changed = false;
    bool m_checkQueued = false;
};

// The tags of the engine's objects, by ID.
std::map<DWORD, CString> ObjectTags()
{
    std::map<DWORD, CString> tags;
    if (CMarvoltSimuEngine* engine = GetCurrentSimuEngine()) {
        for (CBaseSimuObject* object : engine->GetSimuObjectList())
            tags.emplace(object->GetID(), object->GetCaption());
    }
    return tags;
}

// The objects an edit renamed become one undoable step of the shape's
// diagram.
void KeepRenamesUndoable(CFODrawShape& shape, const std::map<DWORD, CString>& before)
{
    std::vector<CPMDRenameAction::Rename> renames;
    for (const auto& [id, after] : ObjectTags()) {
        if (const auto was = before.find(id); was != before.end() && was->second != after)
            renames.push_back({id, was->second, after});
    }
    if (CFODataModel* model = shape.GetModel(); model != nullptr && !renames.empty())
        model->Do(std::make_unique<CPMDRenameAction>(model, std::move(renames)));
}

} // namespace

void MarkShapeEdited(CFODrawShape& shape)
{
    if (CFODataModel* model = shape.GetModel())
        model->SetModifiedFlag(TRUE);
    shape.Invalidate();
}

void EditEngineObjects(CFODrawShape& shape, CBaseSimuObject& object, const std::function<void()>& edit)
{
    const std::map<DWORD, CString> tags = ObjectTags();
    const auto keepRenames = [&shape, &tags] { KeepRenamesUndoable(shape, tags); };
    const std::optional<std::vector<BYTE>> before = EngineRecord();
    if (!before) {
        // Without a record to compare, the edit counts as a change.
        edit();
        keepRenames();
        MarkShapeEdited(shape);
        return;
    }
    EngineChangeWatch watch(shape, object);
    edit();
    keepRenames();
    if (watch.ObjectChanged() || EngineRecord() != before)
        MarkShapeEdited(shape);
    else
        shape.Invalidate();
}

void ConfigureBoundObject(CFODrawShape& shape, CBaseSimuObject& object)
{
    EditEngineObjects(shape, object, [&object] { object.DoConfigure(); });
}
