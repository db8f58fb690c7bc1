#pragma once

// The program's folder, where the data files stand beside the program
// (Shapes, pmdres). VELMORA_PROGRAM_DIR names another folder (a build tree,
// tests).

#include "platform/afx/String.h"

CString FOGetProgramFolder();
// A file of a data folder of the program: folder/name.
CString FOGetProgramFile(const CString& folder, const CString& name);
