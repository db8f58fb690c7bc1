#pragma once

// draskel::CExtDataModel: the data model of a scoring rule diagram. Its
// factory makes the seven node shapes by kit type (in a 30 x 30 box around
// the drop point when no real rectangle was drawn), named after their
// captions; every link it joins is an operation link, from an output port
// to an input port, as one undoable step. After a diagram was read, every
// node's module takes its ports and links from the shapes again.
//
// Each library keeps its diagram model in a namespace of its own: another
// library's editor has a CExtDataModel of its own, and the kit types are
// this diagram's.

#include "platform/diagramkit/FODataModel.h"
#include "scoring/RuleDiagramDocument.h"

namespace draskel {

class CExtDataModel : public CFODataModel {
    DECLARE_SERIAL(CExtDataModel)

public:
    CExtDataModel();

    // A node of types 5000..5006; type 0 none; other types the kit's.
    std::unique_ptr<CFODrawShape> DoCreateShapeByType(UINT type, CRect& rect, const CString& caption,
                                                     const CFOToolBoxItem* item) override;
    // Nodes are named after their captions ("基本操作1").
    CString CreateBaseName(UINT type) override;
    // An operation link whatever the type; refused with "连接线方向错误！"
    // when it does not start on an output port or end on an input port.
    CFOLinkShape* AddLinkShape(UINT type, const std::vector<CPoint>& points, CFOPortShape* from, CFOPortShape* to,
                               int flag) override;
    // The nodes, the operation link and the kit's shapes.
    BOOL IsOwnShapeType(UINT type) const override;
    void Serialize(CArchive& ar) override;

    // The nodes and links in shape order, each with its module or link.
    std::vector<OperationNetworkItem> GetNetworkItems() const;

    // A node's box: the rectangle, normalised, unless it is empty or at
    // most 10 wide and less than 20 high; then the 30 x 30 square around
    // its top-left corner.
    static CRect NodeBox(const CRect& rect);
};

} // namespace draskel
