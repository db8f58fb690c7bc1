// The nozzles of the equipment pictures and the ports of their devices:
// the pictures carry a nozzle at every default point of the devices they
// serve, and each port of a placed picture sits on one.

#include "tests/workbench/diagram/ModelPictures.h"
#include "tests/workbench/diagram/PMDProjectFixture.h"

#include "engine/core/SimuObjectFactory.h"
#include "engine/models/DefaultConnPoints.h"
#include "platform/diagramkit/FOPortShape.h"
#include "workbench/diagram/PMDPictureNozzles.h"
#include "workbench/diagram/PMDShapeTable.h"
#include "workbench/diagram/shapes/PMDEquipmentShape.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The kit types of the shape table: every one that shows a picture, with
// the engine type of its device, if any.
struct PictureRow {
    UINT kitType;
    const char* picture;
    std::optional<SIMUOBJECT_TYPE> engineType;
};

std::vector<PictureRow> PictureRows()
{
    std::vector<PictureRow> rows;
    for (UINT type = 1; type < 2000; ++type) {
        const PMDShapeRow* row = FindPMDShapeRow(type);
        if (row == nullptr || *row->picture == '\0') continue;
        const std::unique_ptr<CFODrawShape> shape = row->make();
        const auto* picture = dynamic_cast<const CPMDPictureShape*>(shape.get());
        if (picture != nullptr) rows.push_back({type, row->picture, picture->GetTraits().engineType});
    }
    return rows;
}

bool Serves(const char* picture, SIMUOBJECT_TYPE device)
{
    const auto devices = PMDPictureNozzleDevices(picture);
    return std::find(devices.begin(), devices.end(), device) != devices.end();
}

// An opaque pixel of the picture within a few pixels of the fraction
// (x from the left, z from the bottom).
bool DrawnNear(const QImage& image, double x, double z)
{
    const int cx = static_cast<int>(std::lround(x * image.width()));
    const int cy = static_cast<int>(std::lround((1 - z) * image.height()));
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            const QPoint p(cx + dx, cy + dy);
            if (image.rect().contains(p) && qAlpha(image.pixel(p)) == 255) return true;
        }
    }
    return false;
}

// Every port of the placed picture on a nozzle of its picture: at a nozzle's
// spot on the shape's box (within the unit the spots are rounded to) and
// where the picture draws.
void ExpectPortsOnNozzles(const CPMDEquipmentShape& shape, const char* picture)
{
    const std::vector<PMDPictureNozzle> nozzles = PMDPictureNozzlesOf(picture);
    const CRect box = shape.GetSnapRect();
    ASSERT_TRUE(shape.HasImage());
    for (int i = 0; i < shape.GetPortsCount(); ++i) {
        const CPoint spot = shape.GetPortAt(i)->GetSpotPoint();
        const auto onNozzle = std::find_if(nozzles.begin(), nozzles.end(), [&](const PMDPictureNozzle& nozzle) {
            return std::abs(box.left + box.Width() * nozzle.x - spot.x) <= 1 &&
                   std::abs(box.bottom - box.Height() * nozzle.z - spot.y) <= 1;
        });
        ASSERT_NE(onNozzle, nozzles.end()) << "port " << i << " at " << spot.x << ", " << spot.y;
        EXPECT_TRUE(DrawnNear(shape.GetImage(), onNozzle->x, onNozzle->z)) << "port " << i;
    }
}

CPMDEquipmentShape* Placed(CPMDDataModel& model, UINT kitType)
{
    CRect dropped(300, 300, 300, 300);
    return dynamic_cast<CPMDEquipmentShape*>(model.AddShapeByType(kitType, dropped));
}

TEST(PMDPictureNozzles, ThePicturesCarryThePointsOfExactlyTheDevicesTheyShow)
{
    const std::vector<PictureRow> rows = PictureRows();
    for (const PictureRow& row : rows) {
        if (!row.engineType || DefaultConnPointsOf(*row.engineType).empty()) continue;
        EXPECT_TRUE(Serves(row.picture, *row.engineType)) << row.kitType << " " << row.picture;
    }
    for (const PMDPictureNozzleSource& source : kPMDPictureNozzleSources) {
        for (const SIMUOBJECT_TYPE device : source.devices) {
            EXPECT_FALSE(DefaultConnPointsOf(device).empty()) << source.picture << " " << device;
            const bool shown = std::any_of(rows.begin(), rows.end(), [&](const PictureRow& row) {
                return row.engineType == device && std::string(row.picture) == source.picture;
            });
            EXPECT_TRUE(shown) << source.picture << " " << device;
        }
    }
}

// A stand-in for a model not on main yet: a device that makes exactly the
// default points of the type it is entered for.
class CDefaultPointsDevice : public CSimuConnDevice {
public:
    explicit CDefaultPointsDevice(DWORD id) : CSimuConnDevice(id) {}
    static inline SIMUOBJECT_TYPE type = SIMUOBJECT_TANK_VERTICAL;

protected:
    void CreateDefaultComponent() override { CreateDefaultConnPoints(*this, DefaultConnPointsOf(type)); }
};

class PMDPictureNozzlesTest : public PMDProjectTest {};

TEST_F(PMDPictureNozzlesTest, EveryPortOfADeviceWithItsDefaultPointsSitsOnANozzleOfItsPicture)
{
    for (const PictureRow& row : PictureRows()) {
        if (!row.engineType || DefaultConnPointsOf(*row.engineType).empty()) continue;
        SCOPED_TRACE(std::to_string(row.kitType) + " " + row.picture);
        CDefaultPointsDevice::type = *row.engineType;
        const CSimuObjectTypeRegistration standIn(*row.engineType, SimuObjectKind::Device,
                                                  &CreateSimuObject<CDefaultPointsDevice>);
        CPMDEquipmentShape* shape = Placed(*Model(), row.kitType);
        ASSERT_NE(shape, nullptr);
        ASSERT_EQ(shape->GetPortsCount(), static_cast<int>(DefaultConnPointsOf(*row.engineType).size()));
        ExpectPortsOnNozzles(*shape, row.picture);
    }
}

TEST_F(PMDPictureNozzlesTest, EachModelOnMainMakesItsDefaultPointsOnTheNozzlesOfItsPicture)
{
    for (const ModelPicture& picture : kModelPictures) {
        const UINT kitType = picture.kitType;
        SCOPED_TRACE(kitType);
        const PMDShapeRow* row = FindPMDShapeRow(kitType);
        ASSERT_NE(row, nullptr);
        CPMDEquipmentShape* shape = Placed(*Model(), kitType);
        ASSERT_NE(shape, nullptr);
        CSimuConnDevice* device = shape->GetDevice();
        ASSERT_NE(device, nullptr);
        const auto expected = DefaultConnPointsOf(*shape->GetTraits().engineType);
        ASSERT_EQ(device->GetConnPointsCount(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            double x = 0, y = 0, z = 0;
            device->GetConnPointByIndex(i)->GetXYZPosition(x, y, z);
            EXPECT_EQ(x, expected[i].x) << i;
            EXPECT_EQ(y, 0.0) << i;
            EXPECT_EQ(z, expected[i].z) << i;
            EXPECT_EQ(device->GetConnPointByIndex(i)->GetStreamDirection(), expected[i].direction) << i;
        }
        ExpectPortsOnNozzles(*shape, row->picture);
    }
}

} // namespace
