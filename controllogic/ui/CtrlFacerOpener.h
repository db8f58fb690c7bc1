#pragma once

// Opens a controller's faceplate: a new document of the host's 8th
// template whose first view is the faceplate, showing the controller and
// titled with its tag. CCorvane installs it as the controllers' faceplate
// opener.

class CSLBaseCtrlModule;
class CSLCtrlFaceplate;

// Null when the template is missing, opens nothing, or its first view is no
// faceplate (what was opened then closes again).
CSLCtrlFaceplate* OpenCtrlFacer(CSLBaseCtrlModule& module);
