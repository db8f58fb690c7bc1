/*
 * Holds the tables of equipment pictures and tool-box icons and renders their entries to images.
 * An icon either borrows a picture by file name or has its own drawing in a 32 x 32 box. Both
 * kinds end in RenderSketch, which maps the box to pixels; pictures pass through WithNozzles
 * first, so that the nozzles from PlaceNozzles lie under the body. The placed nozzles are kept by
 * the picture's address, which relies on the picture table staying put. A NozzlePlacementError is
 * not caught here and reaches the caller of RenderPicture or RenderIcon.
 */
#include "PictureCatalog.h"

#include "BoilerIcons.h"
#include "EquipmentSketch.h"
#include "NodeIcons.h"
#include "NozzlePlacement.h"
#include "PictureDrawings.h"
#include "ScoringIcons.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <map>

// The table is built on the first call and never changes, so pointers and references to its
// entries hold for the rest of the run. The box times the scale gives the written size: 40 x 40 at
// 4 makes 160 x 160 pixels, 180 x 360 at 2 makes 360 x 720. The value after the drawing is the
// widest a placed nozzle may be; the pumps leave it out because their drawing makes its own
// nozzles.
const std::vector<EquipmentPicture>& EquipmentPictures()
{
    static const std::vector<EquipmentPicture> pictures = {
        {"HandValve.bmp", {20, 20}, 4, 0.9, DrawHandValve},
        {"AutoValve.bmp", {40, 40}, 4, 1.3, DrawAutoValve},
        {"ShutoffValve.bmp", {40, 40}, 4, 1.3, DrawShutoffValve},
        {"ValveGroup.bmp", {40, 40}, 4, 1.1, DrawValveGroup},
        {"RightPump.bmp", {40, 40}, 4, 1.3, DrawRightPump},
        {"LeftPump.bmp", {40, 40}, 4, 1.3, DrawLeftPump},
        {"PumpGroup.bmp", {40, 40}, 4, 1.1, DrawPumpGroup},
        {"Compressor.bmp", {40, 40}, 4, 1.3, DrawCompressor},
        {"ReboilerCondensor.bmp", {40, 40}, 4, 1.2, DrawReboilerCondensor, 4},
        {"HeatExchanger.bmp", {40, 40}, 4, 1.2, DrawHeatExchanger, 4.5},
        {"HeatExchanger(Six).bmp", {40, 40}, 4, 1.2, DrawHeatExchangerSix, 4},
        {"HeatExchangerB.bmp", {40, 40}, 4, 1.2, DrawHeatExchangerB, 4},
        {"AmmoniaCooler.bmp", {40, 40}, 4, 1.2, DrawAmmoniaCooler, 3.5},
        {"Evapor.bmp", {40, 40}, 4, 1.2, DrawEvapor, 3.5},
        {"Tank.bmp", {40, 40}, 4, 1.3, DrawTank, 3.5},
        {"StreamDrum.bmp", {40, 40}, 6, 1.2, DrawStreamDrum, 4},
        {"Reactor.bmp", {40, 40}, 4, 1.2, DrawReactor, 4},
        {"Gasifier.png", {40, 40}, 4, 1.1, DrawGasifier, 2},
        {"DistillationColumn.bmp", {180, 360}, 2, 2.2, DrawDistillationColumn, 12},
        {"AbsorptionTower.bmp", {180, 360}, 2, 2.2, DrawAbsorptionTower, 12},
        {"FlashTower.bmp", {180, 360}, 2, 2.2, DrawFlashTower, 12},
        {"ShiftConverter.bmp", {180, 360}, 2, 2.2, DrawShiftConverter, 12},
        {"Separator.bmp", {180, 360}, 2, 2.2, DrawSeparator, 12},
        {"StreamConverter.bmp", {180, 360}, 2, 2.2, DrawStreamConverter, 12},
        {"HeatRecycle_CleanTower.bmp", {180, 360}, 2, 2.2, DrawCleanTower, 12},
        {"VenturiScrubber.png", {180, 360}, 2, 2.2, DrawVenturiScrubber},
        {"AnalyticalTower.bmp", {180, 360}, 2, 2.2, DrawAnalyticalTower, 12},
        {"ExtractionColumn.bmp", {120, 120}, 3, 1.5, DrawExtractionColumn, 7},
    };
    return pictures;
}

// Compares the whole name, extension and case included, and returns null when nothing matches. The
// name itself must not be null. The result points into the table, so the caller does not own it.
const EquipmentPicture* FindPicture(const char* file)
{
    const auto& pictures = EquipmentPictures();
    const auto found = std::find_if(pictures.begin(), pictures.end(),
                                    [&](const EquipmentPicture& p) { return std::strcmp(p.file, file) == 0; });
    return found == pictures.end() ? nullptr : &*found;
}

// Each row gives either a picture's file name or a drawing, with null for the other. A picture
// name must match the picture table exactly: RenderIcon falls back to the drawing when the lookup
// fails, and calling an empty one throws std::bad_function_call. Several icons may share one
// picture, as the horizontal tank and the stream drum do.
const std::vector<ToolBoxIcon>& ToolBoxIcons()
{
    static const std::vector<ToolBoxIcon> icons = {
        {"BoilerAutoValve.png", 601, nullptr, DrawBoilerAutoValveIcon},
        {"BoilerPump.png", 603, nullptr, DrawBoilerPumpIcon},
        {"TextIndicator.png", 604, nullptr, DrawTextIndicatorIcon},
        {"BoilerSwitch.png", 605, nullptr, DrawBoilerSwitchIcon},
        {"BoilerAirBlower.png", 608, nullptr, DrawBoilerAirBlowerIcon},
        {"BoilerEvaporator.png", 609, nullptr, DrawBoilerEvaporatorIcon},
        {"Source.png", 615, nullptr, DrawSourceIcon},
        {"Sink.png", 616, nullptr, DrawSinkIcon},
        {"HandValve.png", 1302, "HandValve.bmp", nullptr},
        {"PumpRight.png", 1304, "RightPump.bmp", nullptr},
        {"PumpLeft.png", 1305, "LeftPump.bmp", nullptr},
        {"Reboiler.png", 1308, "ReboilerCondensor.bmp", nullptr},
        {"StaticText.png", 1310, nullptr, DrawStaticTextIcon},
        {"Reactor.png", 1312, "Reactor.bmp", nullptr},
        {"ReboilerWithWater.png", 1314, "ReboilerCondensor.bmp", nullptr},
        {"HeatExchangerV.png", 1315, "HeatExchanger.bmp", nullptr},
        {"VerticalTank.png", 1316, "Tank.bmp", nullptr},
        {"Triplet.png", 1317, nullptr, DrawTripletIcon},
        {"AutoValveGroup.png", 1318, "ValveGroup.bmp", nullptr},
        {"DoublePumpGroup.png", 1319, "PumpGroup.bmp", nullptr},
        {"AutoValve.png", 1321, "AutoValve.bmp", nullptr},
        {"CondenserwithLevel.png", 1322, "ReboilerCondensor.bmp", nullptr},
        {"InstrumentIndicatorOfMaterial.png", 1324, nullptr, DrawMaterialInstrumentIcon},
        {"InstrumentIndicator.png", 1325, nullptr, DrawInstrumentIcon},
        {"DISC001.png", 1326, "DistillationColumn.bmp", nullptr},
        {"EvaporTank.png", 1327, "Evapor.bmp", nullptr},
        {"AbsorptionTower.png", 1328, "AbsorptionTower.bmp", nullptr},
        {"AmmoniaCooler.png", 1329, "AmmoniaCooler.bmp", nullptr},
        {"FlashTankHorizontal.png", 1330, "StreamDrum.bmp", nullptr},
        {"Gasifier.png", 1331, "Gasifier.png", nullptr},
        {"ReactorOfMeOH.png", 1332, "Reactor.bmp", nullptr},
        {"HeatExchangerC.png", 1333, "HeatExchanger(Six).bmp", nullptr},
        {"ValveShutOff.png", 1334, "ShutoffValve.bmp", nullptr},
        {"Compressor.png", 1335, "Compressor.bmp", nullptr},
        {"FlashTower.png", 1336, "FlashTower.bmp", nullptr},
        {"ShiftConverter.png", 1337, "ShiftConverter.bmp", nullptr},
        {"StreamDrum.png", 1338, "StreamDrum.bmp", nullptr},
        {"Separator.png", 1339, "Separator.bmp", nullptr},
        {"StreamConverter.png", 1340, "StreamConverter.bmp", nullptr},
        {"ThermalRegenerateTower.png", 1341, "HeatRecycle_CleanTower.bmp", nullptr},
        {"WashingTower.png", 1342, "HeatRecycle_CleanTower.bmp", nullptr},
        {"VenturiScrubber.png", 1343, "VenturiScrubber.png", nullptr},
        {"LLSeparatorTank.png", 1344, "StreamDrum.bmp", nullptr},
        {"HorizontalTank.png", 1345, "StreamDrum.bmp", nullptr},
        {"CondenserB.png", 1346, "ReboilerCondensor.bmp", nullptr},
        {"PumpOfVacuum.png", 1347, "LeftPump.bmp", nullptr},
        {"ExtractionColumnB.png", 1349, "ExtractionColumn.bmp", nullptr},
        {"HeatExchangerD.png", 1350, "HeatExchangerB.bmp", nullptr},
        {"AnalyticalTower.png", 1352, "AnalyticalTower.bmp", nullptr},
        {"MethanolRecoveryTower.png", 1354, "DistillationColumn.bmp", nullptr},
        {"FlashTank.png", 1355, "Tank.bmp", nullptr},
        {"MixTank.png", 1356, "Tank.bmp", nullptr},
        {"PumpOfVacuumLeft.png", 1360, "RightPump.bmp", nullptr},
        {"HeatExchangerE.png", 1361, "HeatExchanger.bmp", nullptr},
        {"MixTower.png", 1362, "DistillationColumn.bmp", nullptr},
        {"CompressorOfMultistage.png", 1364, "Compressor.bmp", nullptr},
        {"SwitchLamp.png", 1365, nullptr, DrawSwitchLampIcon},
        {"BasicalOperation.png", 5000, nullptr, DrawBasicalOperationIcon},
        {"Parallel.png", 5001, nullptr, DrawParallelIcon},
        {"LogicAnd.png", 5002, nullptr, DrawLogicAndIcon},
        {"LogicOr.png", 5003, nullptr, DrawLogicOrIcon},
        {"OperationActionSort.png", 5004, nullptr, DrawOperationActionSortIcon},
        {"LogicSource.png", 5005, nullptr, DrawLogicSourceIcon},
        {"LogicSink.png", 5006, nullptr, DrawLogicSinkIcon},
    };
    return icons;
}

QImage RenderSketch(const std::function<void(EquipmentSketch&)>& draw, QSize box, QSize pixels, double line,
                    bool icon)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before anything is blended onto
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The drawing works in box units throughout; a 40-unit box on 160 pixels gives a factor of 4.
    // The two axes scale separately, so pixels must keep the box's proportions or the drawing is
    // stretched.
    painter.scale(static_cast<double>(pixels.width()) / box.width(), static_cast<double>(pixels.height()) / box.height());
    EquipmentSketch sketch(painter, line, icon);
    draw(sketch);
    // Painting has to finish before the image is handed back, while the painter is still in scope.
    painter.end();
    return image;
}

namespace {

// The picture's drawing over the nozzles of its devices' points.
std::function<void(EquipmentSketch&)> WithNozzles(const EquipmentPicture& picture)
{
    // Keyed by address, so a picture passed here must outlive the map, as the table's entries do.
    // Nothing locks the map, so calls must not overlap between threads.
    static std::map<const EquipmentPicture*, std::vector<NozzleRun>> placed;
    auto found = placed.find(&picture);
    // PlaceNozzles draws the body once more as a mask, so it runs once per picture. If it throws,
    // nothing is stored and the next call tries again.
    if (found == placed.end()) found = placed.emplace(&picture, PlaceNozzles(picture)).first;
    const std::vector<NozzleRun>& runs = found->second;
    // The function keeps references only; they stay valid because a std::map does not move its
    // elements when others are added. Nozzles go first so that the body covers their tucked-in
    // ends.
    return [&picture, &runs](EquipmentSketch& s) {
        for (const NozzleRun& run : runs) s.Nozzle(run.base, run.tip, run.width);
        picture.draw(s);
    };
}

} // namespace

QImage RenderPicture(const EquipmentPicture& picture)
{
    const QImage drawn =
        RenderSketch(WithNozzles(picture), picture.box, picture.box * picture.scale, picture.line, false);
    // Names ending in .png keep their transparency; the rest are flattened onto white in a format
    // without alpha.
    if (QByteArray(picture.file).endsWith(".png")) return drawn;
    QImage bitmap(drawn.size(), QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    painter.drawImage(0, 0, drawn);
    return bitmap;
}

QImage RenderIcon(const ToolBoxIcon& icon, int side)
{
    // Converted below from pixels to box units. A 180 x 360 picture on a 32-pixel icon is 16
    // pixels wide, so 1.1 * 180 / 16 gives a line of about 12.4 units in place of its own 2.2.
    constexpr double kIconLinePixels = 1.1;
    const EquipmentPicture* picture = icon.picture != nullptr ? FindPicture(icon.picture) : nullptr;
    // The fallback is the box that the icons' own drawings are laid out in.
    const QSize box = picture != nullptr ? picture->box : QSize(32, 32);
    const QSize fitted = box.scaled(side, side, Qt::KeepAspectRatio);
    // At least a pixel wide, whatever the reduction.
    const double line = std::max(picture != nullptr ? picture->line : 1.2,
                                 kIconLinePixels * box.width() / fitted.width());
    const QImage drawn =
        picture != nullptr ? RenderSketch(WithNozzles(*picture), box, fitted, line, true)
                           : RenderSketch(icon.draw, box, fitted, line, true);
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    // Centres the narrower side: a 16-pixel-wide tower on a 32-pixel icon leaves 8 clear columns
    // left and right.
    painter.drawImage((side - fitted.width()) / 2, (side - fitted.height()) / 2, drawn);
    return square;
}
