#pragma once

// CSLCtrlFaceplate: an open faceplate window of a controller block, as the
// block sees it. The user interface makes faceplates; it installs the opener
// that CSLBaseCtrlModule::CreateCtrlFacer calls. A faceplate shows the
// controller given to SetCtrlModule and tells the controller when it closes
// (CSLBaseCtrlModule::SetFaceplate with null).

class CSLBaseCtrlModule;

class CSLCtrlFaceplate {
public:
    virtual ~CSLCtrlFaceplate() = default;

    // The controller shown from now on; null when its block is gone (the
    // faceplate then ignores all input).
    virtual void SetCtrlModule(CSLBaseCtrlModule* module) = 0;
    // Shows the controller's present values.
    virtual void RefreshFaceplate() = 0;
    virtual void BringFaceplateToTop() = 0;
    // Closes the faceplate's window.
    virtual void CloseFaceplate() = 0;
};

// Opens a new faceplate for the controller (titled with its tag and showing
// it), or returns null when none can be opened.
using SLFaceplateOpener = CSLCtrlFaceplate* (*)(CSLBaseCtrlModule& module);

// Installed by the user interface; null removes it (no faceplates open).
void SetSLFaceplateOpener(SLFaceplateOpener opener);
SLFaceplateOpener GetSLFaceplateOpener();
