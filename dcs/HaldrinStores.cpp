#include "dcs/HaldrinStores.h"

#include "dcs/ControllerModuleParameterCenter.h"
#include "dcs/HaldrinState.h"

CHaldrinStores::CHaldrinStores()
    : m_parameterCenter(std::make_unique<CControllerModuleParameterCenter>())
{
    CHaldrinState::m_pParameterCenter = m_parameterCenter.get();
}

CHaldrinStores::~CHaldrinStores()
{
    if (CHaldrinState::m_pParameterCenter == m_parameterCenter.get())
        CHaldrinState::m_pParameterCenter = nullptr;
}
