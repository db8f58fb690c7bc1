#include "workbench/diagram/shapes/ShapeDialogSupport.h"

#include "engine/core/BaseSimuObject.h"
#include "engine/core/MarvoltSimuEngine.h"
#include "platform/afx/StoredRecord.h"
#include "platform/diagramkit/FODataModel.h"
#include "platform/diagramkit/FODrawShape.h"
#include "workbench/diagram/PMDCurrentProject.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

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

// While the dialogs of an edit are open, the engine is compared with its
// record after each click and key the user gives: a change applied with
// 应用 marks the diagram at once, the dialog still open.
class EngineChangeWatch : public QObject {
public:
    EngineChangeWatch(CFODrawShape& shape, std::vector<BYTE> before) : m_shape(shape), m_before(std::move(before))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EngineChangeWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    // The engine differs, or differed at some point, from its record.
    bool Changed()
    {
        m_changed = m_changed || EngineRecord() != m_before;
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
                    if (Changed())
                        MarkShapeEdited(m_shape);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    CFODrawShape& m_shape;
    const std::vector<BYTE> m_before;
    bool m_changed = false;
    bool m_checkQueued = false;
};

} // namespace

void MarkShapeEdited(CFODrawShape& shape)
{
    if (CFODataModel* model = shape.GetModel())
        model->SetModifiedFlag(TRUE);
    shape.Invalidate();
}

void EditEngineObjects(CFODrawShape& shape, const std::function<void()>& edit)
{
    std::optional<std::vector<BYTE>> before = EngineRecord();
    if (!before) {
        // Without a record to compare, the edit counts as a change.
        edit();
        MarkShapeEdited(shape);
        return;
    }
    EngineChangeWatch watch(shape, std::move(*before));
    edit();
    if (watch.Changed())
        MarkShapeEdited(shape);
    else
        shape.Invalidate();
}

void ConfigureBoundObject(CFODrawShape& shape, CBaseSimuObject& object)
{
    EditEngineObjects(shape, [&object] { object.DoConfigure(); });
}
