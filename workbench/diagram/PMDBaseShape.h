#pragma once

// CPMDBaseShape: the binding part of a diagram shape that stands for one
// engine object (equipment, source, sink, tee, switch lamp, instruments,
// ports and pipes). A bound shape class lists it after its kit bases. It
// keeps the engine object's ID for the project file and the shape's entry
// in a data model's bound-shape list; the engine object itself is the
// engine's (the data model takes it off the engine's lists on removal).

#include "platform/afx/AfxTypes.h"

class CArchive;
class CBaseSimuObject;
class CPMDDataModel;

class CPMDBaseShape {
public:
    CPMDBaseShape() = default;
    CPMDBaseShape(const CPMDBaseShape&) = delete;
    CPMDBaseShape& operator=(const CPMDBaseShape&) = delete;
    // Leaves the bound-shape list it is in; the engine object stays.
    virtual ~CPMDBaseShape();

    // Binds a newly made shape to its engine object.
    virtual void InitSimuObject() = 0;
    // int32 0, then the engine object's ID as uint32 (refreshed from the
    // bound object before storing).
    virtual void Serialize(CArchive& ar);
    // The bound engine object, null when unbound.
    virtual CBaseSimuObject* GetSimuObject() const = 0;
    // Keeps the object when it is of the class the shape expects, else null.
    virtual void SetSimuObject(CBaseSimuObject* object) = 0;
    // The stored ID (0 until the shape was first stored or read).
    virtual DWORD GetSimuObjectID() const;
    // A new engine object of the shape's kind; null here.
    virtual CBaseSimuObject* CreateSimuObject();

    // The data model whose bound-shape list holds this shape, or null.
    CPMDDataModel* GetBoundModel() const { return m_pBoundModel; }

protected:
    // The base part followed by the int32 0 every bound shape class writes
    // after it (read and ignored when loading).
    void SerializeBoundRecord(CArchive& ar);
    // After loading: binds the current engine's object with the stored ID
    // (null when there is none) and joins the current diagram's bound-shape
    // list.
    void BindStoredObject();

    DWORD m_dwSimuObjectID = 0;

private:
    friend class CPMDDataModel;
    CPMDDataModel* m_pBoundModel = nullptr;
};
