#pragma once

// CFODoc: a document that holds one diagram model. Its file is the model's
// record; its modified flag is the model's. An editor puts its own model
// class in with SetModel.

#include "platform/diagramkit/FODataModel.h"
#include "platform/ui/Document.h"

#include <memory>

class CFODoc : public CDocument {
    DECLARE_DYNCREATE(CFODoc)

public:
    // Starts with a plain CFODataModel.
    CFODoc();
    ~CFODoc() override;

    CFODataModel* GetModel() const { return m_model.get(); }
    // Replaces the model; the old one is destroyed. Null leaves none.
    void SetModel(std::unique_ptr<CFODataModel> model);

    void Serialize(CArchive& ar) override;
    bool IsModified() const override;
    void SetModifiedFlag(bool modified = true) override;
    void DeleteContents() override;
    void SetTitle(const CString& title) override;
    // After a save the model is clean.
    bool OnSaveDocument(const CString& path) override;

private:
    std::unique_ptr<CFODataModel> m_model;
};
