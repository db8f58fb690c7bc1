/*
 * Copies a selected text indicator and static text with the keyboard, pastes them and compares the
 * copies with the values PlaceTextShapes gave the originals. It also checks that the indicator is
 * refreshed on each tick and the static text is not.
 */
#include "tests/workbench/diagram/PMDViewFixture.h"
#include "tests/workbench/diagram/shapes/PlacedTextShapes.h"

#include "workbench/diagram/PMDView.h"
#include "workbench/diagram/PMDTickRefresh.h"
#include "workbench/diagram/shapes/PMDStaticTextShape.h"
#include "workbench/diagram/shapes/PMDTextIndicatorShape.h"

TEST_F(PMDViewTest, PastedTextShapesTakeTheCopiedTextsAndItem)
{
    const auto [indicator, label] = PlaceTextShapes(*Model(), "出口温度", "℃", 42, "冷却水");
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(IsRefreshedEachTick(*indicator));
    EXPECT_FALSE(IsRefreshedEachTick(*label));

    View()->SelectShape(indicator);
    View()->SelectShape(label, TRUE);
    Key(Qt::Key_C, Qt::ControlModifier);
    // Pasted shapes are appended in the order of the originals, so the old count is the index of
    // the first copy.
    const int shapes = Model()->GetShapeCount();
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Model()->GetShapeCount(), shapes + 2);
    auto* indicatorCopy = dynamic_cast<CPMDTextIndicatorShape*>(Model()->GetShapeAt(shapes));
    auto* labelCopy = dynamic_cast<CPMDStaticTextShape*>(Model()->GetShapeAt(shapes + 1));
    ASSERT_NE(indicatorCopy, nullptr);
    ASSERT_NE(labelCopy, nullptr);
    EXPECT_EQ(indicatorCopy->GetPrefix(), "出口温度");
    EXPECT_EQ(indicatorCopy->GetUnit(), "℃");
    EXPECT_EQ(indicatorCopy->GetDataItemID(), 42);
    // The original box (100, 100, 260, 130) moved by 5 to the right and 5 down.
    EXPECT_EQ(indicatorCopy->GetSnapRect(), CRect(105, 105, 265, 135));
    EXPECT_EQ(labelCopy->GetText(), "冷却水");
    EXPECT_TRUE(Prompts().Messages().empty());
}
