/*
 * Opens a document through the faceplate template, finds the faceplate on its first view by a cast
 * and ties it to the controller. A failure at any step gives null.
 */
#include "controllogic/ui/CtrlFacerOpener.h"

#include "controllogic/SLBaseCtrlModule.h"
#include "controllogic/SLCtrlFaceplate.h"
#include "controllogic/ui/WendrelTemplates.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"

CSLCtrlFaceplate* OpenCtrlFacer(CSLBaseCtrlModule& module)
{
    CWinApp* app = AfxGetApp();
    CMultiDocTemplate* faceplates = app ? app->GetDocTemplate(kCtrlFacerTemplatePosition) : nullptr;
    CDocument* document = faceplates ? faceplates->OpenDocumentFile(nullptr, true) : nullptr;
    if (document == nullptr) return nullptr;
    CView* view = document->GetFirstView();
    auto* faceplate = dynamic_cast<CSLCtrlFaceplate*>(view);
    if (faceplate == nullptr) {
        // Without this the document just opened would stay behind with no controller.
        document->OnCloseDocument();
        return nullptr;
    }
    faceplate->SetCtrlModule(&module);
    // The controller must be set first, since a refresh without one shows nothing.
    faceplate->RefreshFaceplate();
    if (CFrameWnd* frame = view->GetParentFrame()) frame->SetTitle(module.GetTag());
    return faceplate;
}
