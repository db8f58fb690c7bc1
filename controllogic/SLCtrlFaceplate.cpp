/*
 * Pairs a faceplate with a controller, one pointer on each side, and clears the far side of
 * whichever pair it breaks.
 */
#include "controllogic/SLCtrlFaceplate.h"

#include "controllogic/SLBaseCtrlModule.h"

CSLCtrlFaceplate::~CSLCtrlFaceplate() { SetCtrlModule(nullptr); }

void CSLCtrlFaceplate::SetCtrlModule(CSLBaseCtrlModule* module)
{
    if (module == m_pCtrlModule) return;
    if (m_pCtrlModule != nullptr) m_pCtrlModule->m_pFaceplate = nullptr;
    m_pCtrlModule = module;
    if (module == nullptr) return;
    // Comes before the next line overwrites the pointer that leads to the former faceplate.
    if (module->m_pFaceplate != nullptr) module->m_pFaceplate->m_pCtrlModule = nullptr;
    module->m_pFaceplate = this;
}
