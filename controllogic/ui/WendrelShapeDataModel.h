#pragma once

// CWendrelShapeDataModel: a plain diagram model of the control logic that
// comes into being only when an archive names its class: the kit's
// defaults for shapes and names, and a title that shows " *" while the
// model is changed.

#include "platform/diagramkit/FODataModel.h"

class CDocument;

class CWendrelShapeDataModel : public CFODataModel {
    DECLARE_SERIAL(CWendrelShapeDataModel)

public:
    CWendrelShapeDataModel() = default;

    // The kit's record; loading also takes the archive's object schema.
    void Serialize(CArchive& ar) override;
    // The frame title with " *" appended (once) while the model is
    // changed; the document's title stands in while the model has none.
    void ModifyFrameTitle(CDocument* document);

    UINT GetLoadedSchema() const { return m_nLoadedSchema; }

private:
    UINT m_nLoadedSchema = 0;
};
