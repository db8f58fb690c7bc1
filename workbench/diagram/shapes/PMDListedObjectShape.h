#pragma once

// CPMDListedObjectShape: the binding part of the shapes whose engine object
// the engine lists as soon as it makes it (the switch lamp and the
// instruments). The object is made when the shape is placed, found again by
// its stored ID when the shape is read, and a copied shape binds none but
// holds a detached object of its kind with the settings a paste gives the
// new object. The engine object stays the engine's.

#include "workbench/diagram/PMDBaseShape.h"

#include <memory>

class CPMDListedObjectShape : public CPMDBaseShape {
public:
    CPMDListedObjectShape() = default;
    ~CPMDListedObjectShape() override;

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
    // For a copy's constructor: the copy holds the detached object (null:
    // none).
    void HoldSettingsCopy(std::unique_ptr<CBaseSimuObject> settings) { m_pSettingsCopy = std::move(settings); }
    // A copy's detached object; null for a shape that is no copy.
    CBaseSimuObject* GetCopiedSettings() const { return m_pSettingsCopy.get(); }

private:
    CBaseSimuObject* m_pObject = nullptr;
    std::unique_ptr<CBaseSimuObject> m_pSettingsCopy;
};
