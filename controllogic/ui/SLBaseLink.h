#pragma once

// CSLBaseLink: a link of a control-logic diagram (kit type 614), an
// up-right link from an output port to an input port that owns the pipe
// carrying its value. A link whose value is invalid draws yellow. Its
// record is the kit's link only: the pipe's state is not stored. At every
// tick it takes a step (its validity and, while values are shown, its
// value), so the view repaints it only when that changed.

#include "controllogic/ui/WendrelGraphMember.h"
#include "platform/diagramkit/FOLiveShape.h"
#include "platform/diagramkit/FOUpRightLinkShape.h"

#include <memory>

class CSLBasePipe;

class CSLBaseLink : public CFOUpRightLinkShape, public CWendrelGraphMember, public CFOLiveShape {
    DECLARE_SERIAL(CSLBaseLink)

public:
    static constexpr UINT kKitType = 614;

    CSLBaseLink();
    // The kit's copy with a pipe of its own.
    CSLBaseLink(const CSLBaseLink& source);
    ~CSLBaseLink() override;

    std::unique_ptr<CFODrawShape> Copy() const override;

    CSLBasePipe* GetPipe() const { return m_pipe.get(); }
    // The pipe's ends follow the link's ports: the blocks that own them and
    // the number of the port the link ends on.
    void SyncPipeEnds();
    // The ends follow the ports and the pipe joins the graph.
    void AddToWendrelGraph(CWendrelGraph& graph) override;

    void OnDraw3d(CDC* dc) override;
    void OnDrawFlat(CDC* dc) override;

    // Whether every link writes its value beside it (a test aid, off at
    // start).
    static bool AreValuesShown();
    static void ToggleValuesShown();

protected:
    void Step() override;
    CDrawnState DrawnState() const override;

private:
    void DrawState(CDC* dc, bool raised);
    // The value as written beside the link.
    CString ValueText() const;

    std::unique_ptr<CSLBasePipe> m_pipe;
    bool m_bStepValid = false;
    CString m_stepValue;
};
