#pragma once

// CWendrelGraph: a block diagram as the solver walks it: its blocks and
// links in the diagram's shape order. The blocks and pipes belong to the
// diagram's shapes (or to a test); the graph only lists them. Whoever fills
// it keeps each block's port list and each pipe's ends in step with the
// diagram; Connect does both for one link.

#include <vector>

class CSLBaseModule;
class CSLBasePipe;

class CWendrelGraph {
public:
    // One shape of the diagram: a block (module) or a link (pipe).
    struct Item {
        CSLBaseModule* module = nullptr;
        CSLBasePipe* pipe = nullptr;
    };

    void Clear() { m_items.clear(); }
    void AddBlock(CSLBaseModule* module) { m_items.push_back({module, nullptr}); }
    void AddLink(CSLBasePipe* pipe) { m_items.push_back({nullptr, pipe}); }
    const std::vector<Item>& GetItems() const { return m_items; }
    int GetShapeCount() const { return static_cast<int>(m_items.size()); }

    // Attaches the pipe to port fromPort of from (a position in its port
    // list) and to port toPort of to, and sets the pipe's ends.
    static void Connect(CSLBasePipe& pipe, CSLBaseModule& from, int fromPort, CSLBaseModule& to, int toPort);

private:
    std::vector<Item> m_items;
};

// What the solver asks its owner for: the diagram to order, as it stands.
class CWendrelGraphSource {
public:
    virtual ~CWendrelGraphSource() = default;

    // Fills the graph with the diagram's blocks and links; leaves it empty
    // when there is no diagram.
    virtual void CollectWendrelGraph(CWendrelGraph& graph) = 0;
};
