#pragma once

// What a DCS module owns besides its pages: the PID parameter center. Making
// the stores publishes them in the module state, so shapes, dialogs and the
// control logic reach them; destroying them withdraws them, so nothing hands
// out a store that has gone.

#include <memory>

class CControllerModuleParameterCenter;

class CHaldrinStores {
public:
    CHaldrinStores();
    ~CHaldrinStores();
    CHaldrinStores(const CHaldrinStores&) = delete;
    CHaldrinStores& operator=(const CHaldrinStores&) = delete;

    CControllerModuleParameterCenter* GetParameterCenter() const { return m_parameterCenter.get(); }

private:
    std::unique_ptr<CControllerModuleParameterCenter> m_parameterCenter;
};
