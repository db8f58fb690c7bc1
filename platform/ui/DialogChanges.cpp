#include "platform/ui/DialogChanges.h"

#include "platform/afx/StoredRecord.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/Document.h"
#include "platform/ui/WinApp.h"

#include <QCoreApplication>
#include <QTimer>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace {

// The records of the documents, by their serials.
struct DocumentRecords {
    std::map<unsigned, std::vector<BYTE>> documents;
    unsigned carrier = 0;
    std::vector<BYTE> carrierRecord;
};

// Taken before the dialogs now open (or just ended) showed; none while no
// dialog runs.
std::optional<DocumentRecords> g_before;
int g_openDialogs = 0;

// Documents whose record cannot be written are left out.
DocumentRecords TakeRecords(CWinApp& app)
{
    DocumentRecords records;
    for (int index = 0; index < app.GetDocTemplateCount(); ++index) {
        for (CDocument* document : app.GetDocTemplate(index)->GetDocuments()) {
            if (std::optional<std::vector<BYTE>> record = StoredRecordOf(*document))
                records.documents.emplace(document->GetSerial(), std::move(*record));
        }
    }
    if (CDocument* carrier = app.GetCarrierDocument()) {
        if (std::optional<std::vector<BYTE>> record = StoredRecordOf(*carrier)) {
            records.carrier = carrier->GetSerial();
            records.carrierRecord = std::move(*record);
        }
    }
    return records;
}

void MarkChanges()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || !g_before)
        return;
    const DocumentRecords after = TakeRecords(*app);
    bool documentMarked = false;
    for (int index = 0; index < app->GetDocTemplateCount(); ++index) {
        for (CDocument* document : app->GetDocTemplate(index)->GetDocuments()) {
            const auto was = g_before->documents.find(document->GetSerial());
            const auto now = after.documents.find(document->GetSerial());
            if (was != g_before->documents.end() && now != after.documents.end() && was->second != now->second) {
                document->SetModifiedFlag(true);
                documentMarked = true;
            }
        }
    }
    if (!documentMarked && after.carrier != 0 && after.carrier == g_before->carrier &&
        after.carrierRecord != g_before->carrierRecord)
        app->GetCarrierDocument()->SetModifiedFlag(true);
}

void EndWatch()
{
    // A dialog opened meanwhile has marked what came before it.
    if (g_openDialogs > 0)
        return;
    MarkChanges();
    g_before.reset();
}

} // namespace

void DialogChangesSaved()
{
    if (!g_before)
        return;
    if (CWinApp* app = AfxGetApp())
        g_before = TakeRecords(*app);
}

CDialogChangeScope::CDialogChangeScope()
{
    if (g_openDialogs++ > 0)
        return;
    // The caller of the dialogs before may have applied what they returned.
    if (g_before)
        MarkChanges();
    g_before.reset();
    if (CWinApp* app = AfxGetApp())
        g_before = TakeRecords(*app);
}

CDialogChangeScope::~CDialogChangeScope()
{
    --g_openDialogs;
    if (!g_before)
        return;
    // A dialog opened from another (数据配置 in 数据监视, 数值 on a faceplate)
    // marks what it changed while the other stays open, as the last does
    // once its caller is back in the event loop.
    MarkChanges();
    QTimer::singleShot(0, QCoreApplication::instance(), g_openDialogs > 0 ? MarkChanges : EndWatch);
}
