#pragma once

// CPMDDataModel: the data model of one process-model diagram. Besides the
// kit's shapes it keeps the bound-shape list, the shapes that stand for
// engine objects (it does not own them: the kit model does). It makes shapes
// by kit type through the shape table, makes pipes only from an outlet to an
// inlet and always as an undoable step, and keeps the engine's lists in step
// with the diagram: whenever shapes leave the diagram (a delete, an undo, a
// redo) their engine objects leave the engine's lists, and whenever they come
// back the objects do too. Engine objects are deleted only by the engine's
// model verification or with the engine.

#include "platform/diagramkit/FODataModel.h"

#include <vector>

class CBaseSimuObject;
class CDocument;
class CMarvoltSimuEngine;
class CPMDBaseShape;

class CPMDDataModel : public CFODataModel {
    DECLARE_SERIAL(CPMDDataModel)

public:
    CPMDDataModel();
    // The bound shapes forget the model before the kit destroys them.
    ~CPMDDataModel() override;

    // --- the bound-shape list --------------------------------------------
    // Appends a shape not yet in the list (null is ignored); a shape stands
    // in one model's list at most, so it leaves any other first.
    void AddBoundShape(CPMDBaseShape* shape);
    void RemoveBoundShape(CPMDBaseShape* shape);
    const std::vector<CPMDBaseShape*>& GetBoundShapes() const { return m_boundShapes; }
    // The IDs of the engine objects of the bound shapes, in list order;
    // shapes without an object are skipped. Shapes held for undo count.
    std::vector<DWORD> GetSimuObjectIDs() const;
    // Every bound shape takes the engine object with its ID again; a shape
    // whose ID finds nothing keeps what it had. Nothing without an engine.
    virtual void RebindSimuObjects();
    // After a project file was read.
    virtual void DoAfterLoadFile();

    // --- shapes ------------------------------------------------------------
    // The shape table's classes (default box when the rectangle is too
    // small); the pipe and the unbound valve pictures: none; other types:
    // the kit's.
    std::unique_ptr<CFODrawShape> DoCreateShapeByType(UINT type, CRect& rect, const CString& caption,
                                                     const CFOToolBoxItem* item) override;
    // A pipe from an outlet port to an inlet port, bound to a new stream,
    // as one undoable step. Refused with a message: against the flow, onto
    // a point that has a pipe already, or between two points of one device.
    CFOLinkShape* AddLinkShape(UINT type, const std::vector<CPoint>& points, CFOPortShape* from, CFOPortShape* to,
                               int flag) override;
    // The shape table's types, the pipe and the kit's shapes.
    BOOL IsOwnShapeType(UINT type) const override;
    // A pasted shape is made through the factory with the copied shape's
    // box and caption, and takes the settings the copy holds (its engine
    // object's as they were when copied), in this project or another; an
    // item binding copied in another project is dropped.
    std::unique_ptr<CFODrawShape> DoCreatePastedShape(const CFODrawShape& copy) override;

    // The document's title, with " *" while the model is changed (edits
    // not undone, or changes made in dialogs, until saved).
    void ModifyFrameTitle(CDocument* document);

    // The kit's data; loading also takes every bound shape read into this
    // model's list and gives back the IDs the shapes' own devices took.
    void Serialize(CArchive& ar) override;

    // The engine objects of shapes that came back (undo, redo, new shapes)
    // go back on the engine's lists; those of shapes that left go off them.
    // Only the project's own diagram changes the engine's lists.
    void OnShapesInserted(const CFODrawShapeList& shapes) override;
    void OnShapesRemoved(const CFODrawShapeList& shapes) override;

private:
    // The current engine while this model is the project's diagram, else
    // null.
    CMarvoltSimuEngine* GetProjectEngine() const;

    std::vector<CPMDBaseShape*> m_boundShapes;
};
