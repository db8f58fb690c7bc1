/*
 * Fills the tool box by replacing its whole item list with what the index file yields, and sets
 * the inactive tip.
 */
#include "workbench/diagram/PMDPageBox.h"

#include "platform/diagramkit/ProgramFolder.h"
#include "platform/diagramkit/ToolBoxFiles.h"

CPMDPageBox::CPMDPageBox(QWidget* parent) : CFOMultiToolBoxBar(parent)
{
    SetInactiveTip("进入设计模式后可放置设备");
}

CString CPMDPageBox::GetIndexFilePath() { return FOGetProgramFile("Shapes", "PMDIndex.dat"); }

void CPMDPageBox::LoadToolBoxItems() { GetItemList() = ReadToolBoxIndex(GetIndexFilePath()); }
