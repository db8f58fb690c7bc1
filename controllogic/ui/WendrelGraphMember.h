#pragma once

// CWendrelGraphMember: a shape of a control-logic diagram that stands in
// the solver's graph, a block or a link. Adding itself, it first brings
// what the solver reads (a block's ports, a link's ends) in step with the
// diagram.

class CWendrelGraph;

class CWendrelGraphMember {
public:
    virtual ~CWendrelGraphMember() = default;

    virtual void AddToWendrelGraph(CWendrelGraph& graph) = 0;
};
