/*
 * Runs a page's one-time setup before the activation hook on each showing.
 */
#include "platform/propertygrid/PropertyPage.h"

CPropertyPage::CPropertyPage(const CString& caption) : m_caption(caption) {}

void CPropertyPage::Activate()
{
    if (!m_initialized) {
        m_initialized = true;
        OnInitPage();
    }
    OnSetActive();
}
