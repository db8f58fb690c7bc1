#pragma once

// CSimuDCSDataModel: the shapes of one DCS page. A new page is landscape,
// without snapping and in design mode (editable until it is read or run or
// its edit state is switched; its record holds it outside). The factory
// makes the DCS shapes by kit type: the registered shape
// classes (DCSShapeFactory.h) and the backgrounds 6100..6160, each with its
// picture from the program's pmdres/DCSController folder; other types go to
// the kit. Every alarming shape the page holds files its alarms under the
// page's key, however it came in (built, pasted, restored or read). A
// shape pasted from another project keeps its settings but not its item.

#include "platform/diagramkit/FODataModel.h"

class CFOImageShape;

class CSimuDCSDataModel : public CFODataModel {
    DECLARE_SERIAL(CSimuDCSDataModel)

public:
    CSimuDCSDataModel();

    void DoInitData() override;
    std::unique_ptr<CFODrawShape> DoCreateShapeByType(UINT type, CRect& rect, const CString& caption,
                                                     const CFOToolBoxItem* item) override;
    // The DCS shapes, the backgrounds and the kit's shapes.
    BOOL IsOwnShapeType(UINT type) const override;
    // A copy, whose binding stays only where it names an item of this
    // project (copied under another data center, it is dropped).
    std::unique_ptr<CFODrawShape> DoCreatePastedShape(const CFODrawShape& copy) override;

    // The key of the page that holds the model (-1 until its page sets it);
    // setting it gives every alarming shape on the page that key.
    int GetPageKey() const { return m_nPageKey; }
    void SetPageKey(int key);

    // Creates the shape in box with the caption and loads its picture
    // (picture relative to the program folder); a missing picture leaves
    // the shape without one.
    static void AttachPicture(CFOImageShape& shape, CRect box, const CString& caption, const CString& picture);

protected:
    void OnShapesInserted(const CFODrawShapeList& shapes) override;
    // Outside: a page always reopens outside design mode, so switching its
    // edit state changes nothing a save keeps (and marks nothing).
    bool StoredDesignMode() const override { return false; }

private:
    void GiveShapesThePageKey(const CFODrawShapeList& shapes) const;

    int m_nPageKey = -1;
};
