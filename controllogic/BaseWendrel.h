#pragma once

// CBaseWendrel: the solver of a control-logic diagram. At run start it
// turns the diagram into a calculation order: every source first, then the
// middle blocks in an order in which each block's inputs are computed
// before it in the same tick, then every sink. A loop reachable from a
// source is allowed: the link that closes it is marked as a feedback link
// and read with the value of the previous tick. Each tick it computes the
// blocks in that order; afterwards the blocks with an indicator (the
// controllers' faceplates) are refreshed.
//
// The order is rebuilt at the next run start after anything changed in the
// diagram; a change forgets the old order at once, so no order ever holds a
// block that has left the diagram.

#include "controllogic/WendrelGraph.h"
#include "platform/afx/AfxTypes.h"

#include <unordered_set>
#include <utility>
#include <vector>

class CSLBaseModule;

class CBaseWendrel {
public:
    // The owner hands over the diagram at each build; not owned.
    explicit CBaseWendrel(CWendrelGraphSource* owner);
    virtual ~CBaseWendrel();
    CBaseWendrel(const CBaseWendrel&) = delete;
    CBaseWendrel& operator=(const CBaseWendrel&) = delete;

    // Binds every block and link of the diagram and orders the blocks; the
    // indicator list is rebuilt too. False, after a warning and with an
    // empty order, when some middle block cannot be placed. A block with a
    // port it cannot place is named in a message and disabled; the build
    // goes on.
    virtual bool BuildCalcOrder();
    // One tick: every block of the order computes, in order. True.
    virtual bool CalculateAll();
    // Builds when the order is out of date; a failed build leaves it out of
    // date, so the next run start tries again. False only when a build
    // failed.
    virtual bool EnsureCalcOrder();

    // Every block on the indicator list refreshes its indicator.
    void UpdateIndicators();

    // The diagram changed: the order and the indicator list are forgotten
    // until the next build.
    void OnDiagramChanged();
    bool IsDirty() const { return m_bDirty != 0; }
    void SetDirty() { m_bDirty = 1; }

    const std::vector<CSLBaseModule*>& GetCalcOrder() const { return m_CalcOrder; }
    const std::vector<CSLBaseModule*>& GetIndicators() const { return m_Indicators; }
    CWendrelGraphSource* GetOwner() const { return m_pOwner; }

private:
    // Binds one block; a port it cannot place disables it with a message.
    void InitializeBlock(CSLBaseModule& module);
    // Marks the links that close a loop on the walk from one source.
    void MarkFeedbackLinks(CSLBaseModule* source);
    // Places the middle blocks in passes; false when some stay unplaced.
    bool PlaceMiddles(const std::vector<CSLBaseModule*>& middles, std::vector<CSLBaseModule*>& placed) const;

    BYTE m_bDirty = 1;
    std::vector<CSLBaseModule*> m_CalcOrder;
    std::vector<CSLBaseModule*> m_Indicators;
    // The walk's path: each block with the next of its output pipes to try.
    std::vector<std::pair<CSLBaseModule*, std::size_t>> m_Path;
    std::unordered_set<const CSLBaseModule*> m_OnPath;
    CWendrelGraphSource* m_pOwner;
    CWendrelGraph m_Graph;
};
