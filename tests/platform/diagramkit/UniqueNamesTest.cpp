// The kit's unique names and captions, kept with the model as its shapes
// change, are the smallest free numbers a look at every shape finds.

#include "tests/support/diagram/DiagramEditWalk.h"

namespace {

TEST(UniqueNames, AreTheSmallestFreeNumbersThroughAnyEdits)
{
    using Kind = UniqueNameRule::Kind;
    const std::vector<UniqueNameRule> rules = {
        {FO_COMP_RECTANGLE, "Shape", Kind::Name, true},
        {FO_COMP_LINK, "Link", Kind::Name, true},
        {FO_COMP_RECTANGLE, "Shape", Kind::Caption, false},
    };
    for (unsigned seed = 1; seed <= 20; ++seed) {
        CFODataModel model;
        DiagramEditWalk(model, {FO_COMP_RECTANGLE, FO_COMP_ELLIPSE}, rules, true).Run(seed, 400);
    }
}

} // namespace
