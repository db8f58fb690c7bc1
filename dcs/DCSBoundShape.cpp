/*
 * Binds DCS shapes to the data center CHaldrinState holds, asked for anew at each call.
 */
#include "dcs/DCSBoundShape.h"

#include "dcs/HaldrinState.h"

const CProcessHoldane* CDCSBoundShape::GetBindingCenter() const { return CHaldrinState::GetHoldane(); }
