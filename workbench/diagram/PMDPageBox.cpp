#include "workbench/diagram/PMDPageBox.h"

#include "platform/diagramkit/ProgramFolder.h"
#include "platform/diagramkit/ToolBoxFiles.h"

CPMDPageBox::CPMDPageBox(QWidget* parent) : CFOMultiToolBoxBar(parent) {}

CString CPMDPageBox::GetIndexFilePath() { return FOGetProgramFile("Shapes", "PMDIndex.dat"); }

void CPMDPageBox::LoadToolBoxItems() { GetItemList() = ReadToolBoxIndex(GetIndexFilePath()); }
