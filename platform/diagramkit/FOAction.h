#pragma once

// CFOAction: one undoable change of a data model. Execute makes the change;
// GetUndoAction gives a new action that takes it back and GetRedoAction a
// new one that makes it again. The model runs actions through Do and keeps
// them on its undo stack.

#include "platform/afx/Object.h"
#include "platform/afx/String.h"

#include <memory>

class CFODataModel;

class CFOAction : public CObject {
    DECLARE_DYNAMIC(CFOAction)

public:
    explicit CFOAction(CFODataModel* model) : m_pModel(model) {}
    ~CFOAction() override = default;

    virtual int GetID() const = 0;
    // TRUE when the change was made.
    virtual BOOL Execute() = 0;
    virtual std::unique_ptr<CFOAction> GetUndoAction() const = 0;
    virtual std::unique_ptr<CFOAction> GetRedoAction() const = 0;
    // What the undo menu shows.
    virtual CString GetLabel() const { return CString(); }

    CFODataModel* GetModel() const { return m_pModel; }

private:
    CFODataModel* m_pModel;
};

// Action ids of the kit.
constexpr int FO_ACTION_ADD_COMPS = 1;
constexpr int FO_ACTION_REMOVE_COMPS = 2;
constexpr int FO_ACTION_GEOMETRY = 3;
constexpr int FO_ACTION_ADD_LINK = 4;
constexpr int FO_ACTION_REMOVE_LINK = 5;
constexpr int FO_ACTION_CAPTION = 6;
