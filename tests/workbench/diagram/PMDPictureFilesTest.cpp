// The picture files beside the program: every picture the diagram's shape
// table names is there, loads the way the factory loads it, and stands on a
// transparent background.

#include "platform/diagramkit/FOImageShape.h"
#include "platform/diagramkit/ProgramFolder.h"
#include "workbench/diagram/PMDShapeTable.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

void ExpectPictureOnTransparentGround(const CString& picture)
{
    const bool png = picture.Right(4).CompareNoCase(".png") == 0;
    CFOImageShape shape;
    ASSERT_TRUE(shape.LoadImage(FOGetProgramFile("pmdres", picture), png ? FO_IMAGE_PNG : FO_IMAGE_BMP,
                                png ? 4 : RGB(255, 255, 255)))
        << picture;
    const QImage& image = shape.GetImage();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << picture;
    EXPECT_EQ(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0) << picture;
    // Not keyed away as a whole: white inside a bitmap would vanish too.
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
    EXPECT_GT(opaque, image.width() * image.height() / 8) << picture;
}

TEST(PMDPictureFiles, EveryPictureOfTheShapeTableLoadsOnATransparentBackground)
{
    for (UINT type = 1; type < 2000; ++type) {
        const PMDShapeRow* row = FindPMDShapeRow(type);
        if (row != nullptr && !CString(row->picture).IsEmpty()) ExpectPictureOnTransparentGround(row->picture);
    }
}

} // namespace
