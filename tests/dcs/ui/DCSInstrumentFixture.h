#pragma once

// What the tests of the DCS page instruments share: a data center of a few
// array items (its picker hands out a chosen one), the module's stores,
// painting a shape into an image (after a step of its page), and cutting a
// stored shape short.

#include "dcs/HaldrinStores.h"
#include "platform/diagramkit/FOLiveShape.h"
#include "platform/afx/ArchiveException.h"
#include "platform/diagramkit/FODrawShape.h"
#include "processdata/ControlType.h"
#include "processdata/ProcessArrayDataItem.h"
#include "processdata/ProcessHoldane.h"
#include "tests/dcs/HaldrinTestState.h"
#include "tests/support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <map>
#include <memory>

class InstrumentItemCenter : public CProcessHoldane {
public:
    CProcessArrayDataItem& Add(DWORD id, const char* caption, double value, const char* unit = "",
                               int controlType = CONTROL_SIMULATED_DCS)
    {
        CProcessArrayDataItem& item = m_items[id];
        item.SetID(id);
        item.SetCaption(caption);
        item.SetUnityString(unit);
        item.SetData(value);
        item.SetControlType(controlType);
        return item;
    }
    CProcessDataItem* GetProcessDataItemByID(DWORD id) override
    {
        const auto found = m_items.find(id);
        return found == m_items.end() ? nullptr : &found->second;
    }
    // 0: the picker is cancelled.
    CProcessDataItem* DoSelectDataSourceItem() override { return GetProcessDataItemByID(m_pick); }

    DWORD m_pick = 0;

private:
    std::map<DWORD, CProcessArrayDataItem> m_items;
};

class DCSInstrumentTest : public ::testing::Test {
protected:
    DCSInstrumentTest() { CHaldrinState::SetHoldane(&m_center); }

    // The shape painted on white.
    static QImage Paint(CFODrawShape& shape, QSize size = QSize(240, 120))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CDC dc(&painter);
        shape.OnDraw(&dc);
        painter.end();
        return image;
    }
    // One step of the page for a live shape, then the shape painted.
    static QImage Stepped(CFODrawShape& shape, QSize size = QSize(240, 120))
    {
        if (auto* live = dynamic_cast<CFOLiveShape*>(&shape))
            live->TakeStep();
        return Paint(shape, size);
    }
    static QColor CentreOf(const QImage& image, const CRect& box)
    {
        return image.pixelColor((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    }

    ScopedHaldrinState m_state;
    InstrumentItemCenter m_center;
    CHaldrinStores m_stores;
};

// Every shorter prefix of a stored shape fails to load with the archive
// exception.
inline void ExpectEveryCutFails(const std::vector<BYTE>& bytes,
                                const std::function<std::unique_ptr<CFODrawShape>()>& make)
{
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        const std::vector<BYTE> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        const std::unique_ptr<CFODrawShape> shape = make();
        EXPECT_THROW(LoadBytes(prefix, [&](CArchive& ar) { shape->Serialize(ar); }), CArchiveException) << cut;
    }
}
