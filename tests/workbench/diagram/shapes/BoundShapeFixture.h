#pragma once

// The project with engine and process diagram for the bound shapes, the
// engine's settings dialogs answered by a recorder, and a round trip of a
// shape through the project file's object archiving.

#include "tests/support/ArchiveBytes.h"
#include "tests/workbench/diagram/PMDProjectFixture.h"

#include "engine/core/SimuEngineDialogs.h"
#include "engine/core/SimuIndicator.h"
#include "platform/diagramkit/FODrawShape.h"

#include <memory>

// Records which object each settings dialog was opened for; installed in
// place of the workbench's dialogs once the workbench has started.
class RecordingEngineDialogs : public CSimuEngineDialogs {
public:
    ~RecordingEngineDialogs() override
    {
        if (Installed() == this)
            Install(nullptr);
    }

    std::optional<DWORD> SelectDataItem(DataItemPickMode, bool, std::vector<CBaseSimuObject*>) override { return {}; }
    std::optional<SimuTagChoice> BrowseTag(std::vector<CBaseSimuObject*>) override { return {}; }
    void EditProperties(CBaseSimuObject& object, CSimuMixPhaseMaterialHolder*) override
    {
        edited = &object;
        Rename(object);
    }
    void ConfigureIndicator(CSimuIndicator& indicator) override
    {
        configured = &indicator;
        Rename(indicator);
    }

    CBaseSimuObject* edited = nullptr;
    CSimuIndicator* configured = nullptr;
    // When not empty, the caption the dialogs give the object, as a user
    // would type it.
    CString renameTo;

private:
    void Rename(CBaseSimuObject& object) const
    {
        if (!renameTo.IsEmpty())
            object.SetCaption(renameTo);
    }
};

class BoundShapeTest : public PMDProjectTest {
protected:
    void SetUp() override
    {
        PMDProjectTest::SetUp();
        CSimuEngineDialogs::Install(&m_dialogs);
    }

    // A shape of the class created in the box, as the tool box places it.
    template <class Shape>
    static std::unique_ptr<Shape> Placed(CRect box)
    {
        auto shape = std::make_unique<Shape>();
        shape->Create(box, CString());
        return shape;
    }

    // The shape written as the diagram writes it and read back into a new
    // object of its class.
    template <class Shape>
    static std::unique_ptr<Shape> ReadBack(const Shape& shape)
    {
        const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { ar.WriteObject(&shape); });
        std::unique_ptr<Shape> copy;
        LoadBytes(bytes, [&](CArchive& ar) { copy.reset(static_cast<Shape*>(ar.ReadObject(RUNTIME_CLASS(Shape)))); });
        return copy;
    }

    RecordingEngineDialogs m_dialogs;
};
