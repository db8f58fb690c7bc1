/*
 * Fills a tool box from an index file below the program's folder. The constructor sets the shapes
 * folder, loading replaces the whole item list with the index entries, and page creation adds an
 * empty page when the kit made none.
 */
#include "controllogic/ui/TemplatePageBox.h"

#include "platform/diagramkit/ProgramFolder.h"
#include "platform/diagramkit/QtBridge.h"
#include "platform/diagramkit/ToolBoxFiles.h"

namespace {

const char* const kTemplateFolder = "Models/system";
const char* const kEmptyPageTitle = "新页";

} // namespace

CTemplatePageBox::CTemplatePageBox(QWidget* parent) : CFOMultiToolBoxBar(parent)
{
    SetShapesFolder(FOGetProgramFolder() + "/" + kTemplateFolder);
}

CString CTemplatePageBox::GetIndexFilePath() { return FOGetProgramFile(kTemplateFolder, "index.dat"); }

void CTemplatePageBox::LoadToolBoxItems() { GetItemList() = ReadToolBoxIndex(GetIndexFilePath()); }

void CTemplatePageBox::DoCreatePages()
{
    CFOMultiToolBoxBar::DoCreatePages();
    if (GetPageCount() == 0) AddToolPage(kEmptyPageTitle, {}, GetShapesFolder());
}

CString CTemplatePageBox::GetPageTitle(const CFOListItemObj& entry) const
{
    const QString file = ToQString(entry.m_strFileName);
    // QString::left returns the whole text for a negative length, hence the lower bound of 0:
    // "pump.tpl" gives "pump", "abc" gives an empty title.
    return ToCString(file.left(std::max<qsizetype>(0, file.size() - 4)));
}
