/*
 * Checks the diagram model: creating and naming shapes, joining ports with links, removing, hit
 * testing, undo and the notices sent to observers. Edits such as adding, linking and removing go
 * through the undo stack, and the modified state follows from it. TwoBoxes prepares a model with
 * two joinable ports and an empty history, so a test sees only the steps it makes itself.
 * RecordingModel keeps what the insert and remove hooks report, on the first run as well as on
 * undo and redo.
 */
#include "platform/diagramkit/FODataModel.h"

#include "platform/diagramkit/FOAction.h"
#include "platform/diagramkit/FODrawPortsShape.h"
#include "platform/diagramkit/FOLinkShape.h"
#include "platform/diagramkit/FOPortShape.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A model that records its editors' hooks.
class RecordingModel : public CFODataModel {
public:
    void OnShapesInserted(const CFODrawShapeList& shapes) override { inserted.push_back(shapes); }
    void OnShapesRemoved(const CFODrawShapeList& shapes) override { removed.push_back(shapes); }

    // One entry per hook call, so tests can check how shapes were grouped as well as which ones
    // were reported.
    std::vector<CFODrawShapeList> inserted;
    std::vector<CFODrawShapeList> removed;
};

// Two boxes, a port on the right of the first and on the left of the second.
struct TwoBoxes {
    RecordingModel model;
    CFODrawShape* left = nullptr;
    CFODrawShape* right = nullptr;
    CFOPortShape* out = nullptr;
    CFOPortShape* in = nullptr;

    TwoBoxes()
    {
        CRect a(0, 0, 80, 40);
        CRect b(200, 100, 280, 140);
        left = model.AddShapeByType(FO_COMP_RECTANGLE, a);
        right = model.AddShapeByType(FO_COMP_RECTANGLE, b);
        // The cast relies on the factory making a CFODrawPortsShape for FO_COMP_RECTANGLE.
        out = static_cast<CFODrawPortsShape*>(left)->CreateDefaultPort(1.0, 0.5);
        in = static_cast<CFODrawPortsShape*>(right)->CreateDefaultPort(0.0, 0.5);
        // Forgets the setup steps, so a single Undo in a test returns to an unmodified model with
        // both boxes still in it.
        model.GetUndoStack()->clear();
        model.inserted.clear();
    }

    CFOLinkShape* Join() { return model.AddLinkShape(0, {out->GetSpotPoint(), in->GetSpotPoint()}, out, in, 0); }
};

bool Holds(const CFODrawShapeList& list, const CFODrawShape* shape)
{
    return std::find(list.begin(), list.end(), shape) != list.end();
}

TEST(DataModel, FactoryGivesSmallDropsTheDefaultBox)
{
    struct Case {
        CRect rect;
        CRect box;
    };
    // A small drop gets an 80 by 40 box centred on its top left corner: (100, 100) gives 60 to 140
    // across and 80 to 120 down. A width of 11 or a height of 20 is enough to keep the drawn size,
    // but a side of zero is not.
    const Case cases[] = {
        {{100, 100, 100, 100}, {60, 80, 140, 120}},  // a click
        {{100, 100, 110, 119}, {60, 80, 140, 120}},  // 10 x 19 is still small
        {{100, 100, 150, 100}, {60, 80, 140, 120}},  // no height
        {{100, 100, 111, 105}, {100, 100, 111, 105}},
        {{100, 100, 105, 120}, {100, 100, 105, 120}},
        {{150, 120, 100, 100}, {100, 100, 150, 120}},  // normalised
    };
    for (const Case& c : cases) {
        CFODataModel model;
        CRect rect = c.rect;
        CFODrawShape* shape = model.AddShapeByType(FO_COMP_RECTANGLE, rect);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetSnapRect(), c.box);
    }
    CFODataModel model;
    CRect rect(0, 0, 10, 10);
    // A type the factory does not know yields null and leaves neither a shape nor an undo step
    // behind.
    EXPECT_EQ(model.AddShapeByType(1306, rect), nullptr);
    EXPECT_EQ(model.GetShapeCount(), 0);
    EXPECT_FALSE(model.CanUndo());
}

TEST(DataModel, UniqueNamesSkipTakenOnesWithoutRegardToCase)
{
    CFODataModel model;
    CRect rect(0, 0, 50, 50);
    CFODrawShape* first = model.AddShapeByType(FO_COMP_RECTANGLE, rect);
    EXPECT_EQ(first->GetObjectName(), "Shape1");
    first->SetObjectName("shape2");
    EXPECT_EQ(model.GetUniqueName(FO_COMP_RECTANGLE), "Shape1");
    first->SetObjectName("SHAPE1");
    // SHAPE1 blocks Shape1, so the new box takes Shape2 and the next free name is Shape3.
    model.AddShapeByType(FO_COMP_RECTANGLE, rect);
    EXPECT_EQ(model.GetUniqueName(FO_COMP_RECTANGLE), "Shape3");
}

TEST(DataModel, LinkJoinsPortsAndUndoRedoPartAndJoinThemAgain)
{
    TwoBoxes boxes;
    CFOLinkShape* link = boxes.Join();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(boxes.model.IndexOf(link), 2);
    EXPECT_EQ(link->GetFromPort(), boxes.out);
    EXPECT_EQ(link->GetToPort(), boxes.in);
    EXPECT_TRUE(boxes.out->HasLink(link));
    EXPECT_TRUE(boxes.in->HasLink(link));
    EXPECT_EQ(link->GetPointArray().front(), boxes.out->GetSpotPoint());
    EXPECT_EQ(link->GetPointArray().back(), boxes.in->GetSpotPoint());
    EXPECT_TRUE(boxes.model.IsModified());

    boxes.model.Undo();
    EXPECT_EQ(boxes.model.IndexOf(link), -1);
    EXPECT_FALSE(boxes.out->HasLink(link));
    EXPECT_FALSE(boxes.in->HasLink(link));
    // The undone link is out of the model but still alive for Redo, and it has let go of its
    // ports.
    EXPECT_EQ(link->GetFromPort(), nullptr);
    EXPECT_FALSE(boxes.model.IsModified());

    boxes.model.Redo();
    EXPECT_EQ(link->GetFromPort(), boxes.out);
    EXPECT_EQ(link->GetToPort(), boxes.in);
    EXPECT_TRUE(boxes.in->HasLink(link));
    // Two inserts are the join and its redo; the one removal is the undo.
    ASSERT_EQ(boxes.model.inserted.size(), 2u);
    ASSERT_EQ(boxes.model.removed.size(), 1u);
    EXPECT_EQ(boxes.model.removed[0], CFODrawShapeList{link});

    // A link needs two different ports.
    EXPECT_EQ(boxes.model.AddLinkShape(0, {}, boxes.out, boxes.out, 0), nullptr);
    EXPECT_EQ(boxes.model.AddLinkShape(0, {{0, 0}, {5, 5}}, boxes.out, nullptr, 0), nullptr);
}

TEST(DataModel, LinksFollowTheShapesTheyJoin)
{
    TwoBoxes boxes;
    CFOLinkShape* link = boxes.Join();
    boxes.right->OffsetShape(0, 60);
    EXPECT_EQ(link->GetPointArray().back(), boxes.in->GetSpotPoint());
    // Neighbouring points must share x or y: the rerouted link still runs only level or upright.
    for (std::size_t i = 1; i < link->GetPointArray().size(); ++i) {
        const CPoint a = link->GetPointArray()[i - 1];
        const CPoint b = link->GetPointArray()[i];
        EXPECT_TRUE(a.x == b.x || a.y == b.y);
    }
}

TEST(DataModel, RemovingAShapeTakesItsLinksAlongAndUndoPutsAllBack)
{
    TwoBoxes boxes;
    CFOLinkShape* link = boxes.Join();
    // The link sits between the boxes in the list: it must come back there.
    boxes.model.DetachShape(link);
    // Moving the link by hand does not reach the removal hook, which is why just one entry is
    // counted below.
    boxes.model.AttachShape(link, 1);
    ASSERT_TRUE(boxes.model.RemoveShape(boxes.left));
    EXPECT_EQ(boxes.model.GetFormObjects(), CFODrawShapeList{boxes.right});
    EXPECT_FALSE(boxes.in->HasLink(link));
    // The box and its link are reported together in one call, and one Undo brings both back.
    ASSERT_EQ(boxes.model.removed.size(), 1u);
    EXPECT_TRUE(Holds(boxes.model.removed[0], link));
    EXPECT_TRUE(Holds(boxes.model.removed[0], boxes.left));

    boxes.model.Undo();
    // Each shape returns to its old index, which keeps the drawing order.
    EXPECT_EQ(boxes.model.GetFormObjects(), (CFODrawShapeList{boxes.left, link, boxes.right}));
    EXPECT_TRUE(boxes.out->HasLink(link));
    EXPECT_TRUE(boxes.in->HasLink(link));
    EXPECT_EQ(link->GetFromPort(), boxes.out);

    boxes.model.Redo();
    EXPECT_EQ(boxes.model.GetShapeCount(), 1);
    // Removing what is not there changes nothing and keeps no step.
    const int steps = boxes.model.GetUndoStack()->count();
    EXPECT_FALSE(boxes.model.RemoveShape(boxes.left));
    EXPECT_EQ(boxes.model.GetUndoStack()->count(), steps);
}

TEST(DataModel, HitTestFindsTheTopmostShapeAndPortsCountAsTheirOwners)
{
    TwoBoxes boxes;
    // The ellipse covers 60 to 120 across and the left box ends at 80, so (90, 20) hits the
    // ellipse alone. Once it is hidden, nothing is left at that point.
    CRect overlap(60, 10, 120, 30);
    CFODrawShape* top = boxes.model.AddShapeByType(FO_COMP_ELLIPSE, overlap);
    EXPECT_EQ(boxes.model.HitTest({20, 20}), boxes.left);
    EXPECT_EQ(boxes.model.HitTest({90, 20}), top);
    // The port sits at (200, 120), halfway down the right box's left edge. One unit outside the
    // box still hits the port, and the answer is the box that owns it.
    EXPECT_EQ(boxes.model.HitTest({199, 120}), boxes.right);  // on the port, just outside
    EXPECT_EQ(boxes.model.HitTest({500, 500}), nullptr);
    EXPECT_EQ(boxes.model.HitTestPort({201, 121}), boxes.in);
    top->SetVisible(FALSE);
    EXPECT_EQ(boxes.model.HitTest({90, 20}), nullptr);
}

TEST(DataModel, DesignModeAndPageChangesReachObservers)
{
    struct Observer : CFOModelObserver {
        std::vector<int> hints;
        void OnModelChanged(int hint, CObject*) override { hints.push_back(hint); }
        void OnModelDestroyed(CFODataModel*) override { destroyed = true; }
        bool destroyed = false;
    } observer;
    CFODataModel model;
    model.AddObserver(&observer);
    model.SetDesignMode(FALSE);
    model.ShowGrid(FALSE);
    model.RemoveObserver(&observer);
    // This change comes after the observer was removed, so it adds no third hint.
    model.SetDesignMode(TRUE);
    EXPECT_EQ(observer.hints, (std::vector<int>{FO_HINT_DESIGN_MODE, FO_HINT_PAGE}));

    // Orientation 2 lays the page on its side by swapping width and height; 1 stands it up again.
    model.SetPrintOrientation(2);
    EXPECT_EQ(model.GetPageSize(), CSize(1123, 794));
    model.SetPrintOrientation(1);
    EXPECT_EQ(model.GetPageSize(), CSize(794, 1123));

    {
        CFODataModel shortLived;
        // The observer is deliberately still registered when the model goes, since the notice
        // comes from the model's destruction.
        shortLived.AddObserver(&observer);
    }
    EXPECT_TRUE(observer.destroyed);
}

TEST(DataModel, ShapesAndTheirPortsAskTheirModelsViewsToRepaint)
{
    struct Observer : CFOModelObserver {
        std::vector<CObject*> redrawn;
        void OnModelChanged(int hint, CObject* object) override
        {
            if (hint == FO_HINT_REDRAW) redrawn.push_back(object);
        }
        void OnModelDestroyed(CFODataModel*) override {}
    } observer;
    TwoBoxes boxes;
    boxes.model.AddObserver(&observer);
    boxes.left->Invalidate();
    // A port reaches the observers through its owner's model, and it passes itself, not the box,
    // as the object to redraw.
    boxes.out->Invalidate();
    EXPECT_EQ(observer.redrawn, (std::vector<CObject*>{boxes.left, boxes.out}));
    EXPECT_EQ(boxes.out->GetModel(), &boxes.model);
    CFODrawShape loose;
    // A shape without a model has nobody to tell, and Invalidate must cope with that.
    loose.Invalidate();
    EXPECT_EQ(loose.GetModel(), nullptr);
    boxes.model.RemoveObserver(&observer);
}

TEST(DataModel, ModifiedFlagFollowsTheUndoStackAndCanBeCleared)
{
    CFODataModel model;
    CRect rect(0, 0, 50, 50);
    model.AddShapeByType(FO_COMP_RECTANGLE, rect);
    EXPECT_TRUE(model.IsModified());
    // Clearing the flag makes the present place in the history the clean one. Undo moves away from
    // it and Redo comes back to it.
    model.SetModifiedFlag(FALSE);
    EXPECT_FALSE(model.IsModified());
    EXPECT_FALSE(model.IsDirty());
    model.Undo();
    EXPECT_TRUE(model.IsDirty());
    model.Redo();
    EXPECT_FALSE(model.IsModified());
    // Setting the flag by hand marks the model modified without moving the undo stack, so IsDirty
    // stays false.
    model.SetModifiedFlag(TRUE);
    EXPECT_TRUE(model.IsModified());
    EXPECT_FALSE(model.IsDirty());
}

} // namespace
