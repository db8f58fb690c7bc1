// The names and captions of new data, output and controller blocks are the
// smallest free numbers a look at every block finds, through any edits; and
// the live blocks the diagram steps at a tick are always the ones it holds.

#include "controllogic/ui/ExtDataModel.h"
#include "tests/support/diagram/DiagramEditWalk.h"

namespace {

TEST(BlockNames, AreTheSmallestFreeNumbersThroughAnyEdits)
{
    using Kind = UniqueNameRule::Kind;
    // A block's name is free again once the block is out of the diagram;
    // the kit's names (links) stay taken while undo keeps their shapes.
    const std::vector<UniqueNameRule> rules = {
        {701, "数据源", Kind::Name, false},
        {701, "数据源", Kind::Caption, false},
        {901, "PID", Kind::Name, false},
        {901, "PID", Kind::Caption, false},
        {FO_COMP_LINK, "Link", Kind::Name, true},
    };
    for (unsigned seed = 1; seed <= 20; ++seed) {
        corvane::CExtDataModel model;
        DiagramEditWalk(model, {701, 801, 901}, rules, false).Run(seed, 400);
    }
}

} // namespace
