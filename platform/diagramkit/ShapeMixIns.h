#pragma once

// The two mix-ins every kit shape carries, so that the editors can reach
// their own side of a shape through the kit's shape pointer:
// CBaseWendrelShape for the control-logic blocks (the block module behind a
// block shape) and CBaseProcessModelDiagramShape for shapes that make an
// engine object of their own.

class CBaseQuorvel;
class CBaseSimuObject;
class CSLBaseModule;

class CBaseWendrelShape {
public:
    virtual ~CBaseWendrelShape() = default;

    // Sets up the block module of a new block shape; true when done.
    virtual bool InitializeWendrel() { return false; }
    // Opens the block's property sheet; true when the user confirmed it.
    virtual bool ConfigWendrelModuleProperty() { return false; }
    // The block module the shape holds, null for every other shape.
    CSLBaseModule* GetSLModule() const { return m_pModule; }

protected:
    // Owned by the block shape that sets it.
    CSLBaseModule* m_pModule = nullptr;
};

class CBaseProcessModelDiagramShape {
public:
    virtual ~CBaseProcessModelDiagramShape() = default;

    // Makes the shape's engine object with the given engine; null here.
    virtual CBaseSimuObject* CreateSimuObject(CBaseQuorvel* /*engine*/) { return nullptr; }
};
