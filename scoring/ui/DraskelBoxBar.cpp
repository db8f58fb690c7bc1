/*
 * Fills the tool box from its index file; each LoadToolBoxItems call replaces the whole item list
 * instead of adding to it.
 */
#include "scoring/ui/DraskelBoxBar.h"

#include "platform/diagramkit/ProgramFolder.h"
#include "platform/diagramkit/ToolBoxFiles.h"

CDraskelBoxBar::CDraskelBoxBar(QWidget* parent) : CFOMultiToolBoxBar(parent) {}

CString CDraskelBoxBar::GetIndexFilePath()
{
    return FOGetProgramFile("Shapes", "DraskelIndex.dat");
}

void CDraskelBoxBar::LoadToolBoxItems()
{
    GetItemList() = ReadToolBoxIndex(GetIndexFilePath());
}
