#pragma once

// CPMDListedObjectShape: the binding part of the shapes whose engine object
// the engine lists as soon as it makes it (the switch lamp and the
// instruments). The object is made when the shape is placed, found again by
// its stored ID when the shape is read, and a copied shape holds none. The
// engine object stays the engine's.

#include "workbench/diagram/PMDBaseShape.h"

class CPMDListedObjectShape : public CPMDBaseShape {
public:
    // Binds what CreateSimuObject makes (nothing without an engine).
    void InitSimuObject() override;
    // The bound record (ID and int32 0). Loading binds the engine object
    // with the stored ID (kept only when of the expected class) and joins
    // the current diagram's bound-shape list, bound or not.
    void Serialize(CArchive& ar) override;
    CBaseSimuObject* GetSimuObject() const override { return m_pObject; }
    void SetSimuObject(CBaseSimuObject* object) override;
    // The bound object's ID; 0 while unbound.
    DWORD GetSimuObjectID() const override;

protected:
    // Whether the shape can stand for that object.
    virtual bool IsExpectedObject(CBaseSimuObject* object) const = 0;

private:
    CBaseSimuObject* m_pObject = nullptr;
};
