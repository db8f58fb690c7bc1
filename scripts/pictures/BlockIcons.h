#pragma once

// Tool-box icons of the control-logic blocks (Models/system/icons), drawn
// in 32 x 32 units; a kind's icon names its shape class without "CSL" and
// "Shape".

#include "PictureCatalog.h"

#include <vector>

const std::vector<ToolBoxIcon>& BlockIcons();
