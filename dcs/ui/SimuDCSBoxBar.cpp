/*
 * Replaces the tool box's item list with the index read from disk, so loading again does not
 * append duplicates.
 */
#include "dcs/ui/SimuDCSBoxBar.h"

#include "platform/diagramkit/ProgramFolder.h"
#include "platform/diagramkit/ToolBoxFiles.h"

CSimuDCSBoxBar::CSimuDCSBoxBar(QWidget* parent) : CFOMultiToolBoxBar(parent) {}

CString CSimuDCSBoxBar::GetIndexFilePath() { return FOGetProgramFile("Shapes", "SimuDCSIndex.dat"); }

void CSimuDCSBoxBar::LoadToolBoxItems() { GetItemList() = ReadToolBoxIndex(GetIndexFilePath()); }
