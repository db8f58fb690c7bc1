#pragma once

// The engine's built-in reactions by reaction ID. Reactors keep copies of
// their own; the bank is rebuilt after every engine archive operation and
// is not stored.

#include "platform/afx/AfxTypes.h"
#include "platform/afx/Object.h"

#include <map>
#include <memory>

class CSimuMaterialBank;
class CSimuReaction;

class CSimuEquationBank : public CObject {
public:
    CSimuEquationBank();
    ~CSimuEquationBank() override;
    CSimuEquationBank(const CSimuEquationBank&) = delete;
    CSimuEquationBank& operator=(const CSimuEquationBank&) = delete;

    // Stores it under its reaction ID, replacing (and releasing) an earlier
    // reaction with that ID.
    void AddReaction(std::unique_ptr<CSimuReaction> reaction);
    CSimuReaction* GetReactionByID(UINT reactionID) const;
    const std::map<UINT, std::unique_ptr<CSimuReaction>>& GetReactions() const { return m_reactions; }
    int GetReactionCount() const { return static_cast<int>(m_reactions.size()); }

private:
    std::map<UINT, std::unique_ptr<CSimuReaction>> m_reactions;
};

// Fills the equation bank with the built-in reactions whose components the
// component bank holds; nothing when the component bank is empty. A reaction
// the bank already holds just as it would be built is kept (the same object),
// so writing a record leaves pointers to the bank's reactions valid.
void CreateBuiltInReactions(CSimuMaterialBank* materialBank, CSimuEquationBank* equationBank);

// What the engine does after the bank's part of every archive operation:
// the built-in components when the bank is still empty, then the reactions.
void EnsureBuiltInContents(CSimuMaterialBank* materialBank, CSimuEquationBank* equationBank);
