/*
 * Finds the picture file of a block type in a fixed table and shows it in a label. An unknown type
 * returns false before the label is touched, while a file that does not load still returns true
 * and sets a null pixmap.
 */
#include "controllogic/ui/SLBlockPictures.h"

#include "platform/diagramkit/ProgramFolder.h"
#include "platform/ui/QtText.h"

#include <QBitmap>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <iterator>

namespace {

struct BlockPicture {
    UINT type;
    const char* file;
};

// The search takes the first match, so a second row for the same type would have no effect.
constexpr BlockPicture kPictures[] = {
    {702, "Random.png"},  {703, "UtFunction.png"}, {1001, "ABS.png"},      {1002, "Division.png"},
    {1003, "Exp.png"},    {1004, "Multiply.png"},  {1005, "Reverser.png"}, {1006, "Sqrt.png"},
    {1007, "SumProp.png"}, {1008, "Switch.png"},   {1101, "1OrderAdvLag.png"}, {1102, "PureLag.png"},
    {1103, "1OrderLag.png"}, {1104, "Integration.png"}, {1105, "PropInte.png"}, {1201, "FailLagRingRelay.png"},
    {1202, "FailRelay.png"}, {1203, "Fail.png"}, {1204, "GearGap.png"}, {1205, "KVariable.png"},
    {1206, "LagRingRelay.png"}, {1207, "LimitAmplitude.png"}, {1208, "Relay.png"},
};

} // namespace

bool ShowBlockPicture(QLabel& label, UINT blockType)
{
    const auto* picture = std::find_if(std::begin(kPictures), std::end(kPictures),
                                       [blockType](const BlockPicture& p) { return p.type == blockType; });
    if (picture == std::end(kPictures)) return false;
    QPixmap pixmap(ToQString(FOGetProgramFile("Models/system/pictures", picture->file)));
    // White inside a drawing turns transparent too, not just its background.
    if (!pixmap.isNull()) pixmap.setMask(pixmap.createMaskFromColor(Qt::white));
    label.setPixmap(pixmap);
    return true;
}
