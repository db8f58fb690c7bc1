/*
 * Joins paths of data files onto a folder that is looked up anew at each call.
 */
#include "platform/diagramkit/ProgramFolder.h"

#include "platform/diagramkit/QtBridge.h"

#include <QCoreApplication>

#include <cstdlib>

CString FOGetProgramFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* folder = std::getenv("VELMORA_PROGRAM_DIR"); folder != nullptr && *folder != '\0')
        return CString(folder);
    return ToCString(QCoreApplication::applicationDirPath());
}

CString FOGetProgramFile(const CString& folder, const CString& name)
{
    return FOGetProgramFolder() + "/" + folder + "/" + name;
}
