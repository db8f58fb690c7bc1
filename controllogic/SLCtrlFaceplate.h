#pragma once

// CSLCtrlFaceplate: an open faceplate window of a controller block, as the
// block sees it. The user interface makes faceplates; it installs the opener
// that CSLBaseCtrlModule::CreateCtrlFacer calls. A faceplate and the
// controller it shows know each other through SetCtrlModule alone, both
// ways at once: whichever of the two goes first leaves the other pointing at
// nothing.

class CSLBaseCtrlModule;

class CSLCtrlFaceplate {
public:
    CSLCtrlFaceplate() = default;
    CSLCtrlFaceplate(const CSLCtrlFaceplate&) = delete;
    CSLCtrlFaceplate& operator=(const CSLCtrlFaceplate&) = delete;
    // The controller forgets its faceplate.
    virtual ~CSLCtrlFaceplate();

    // The controller shown from now on, which takes this faceplate as its
    // own (a faceplate that showed it before is left without one). Null
    // when its block is gone: the faceplate then ignores all input, and the
    // controller it showed has no faceplate.
    void SetCtrlModule(CSLBaseCtrlModule* module);
    CSLBaseCtrlModule* GetCtrlModule() const { return m_pCtrlModule; }
    // Shows the controller's present values.
    virtual void RefreshFaceplate() = 0;
    virtual void BringFaceplateToTop() = 0;
    // Closes the faceplate's window.
    virtual void CloseFaceplate() = 0;

private:
    CSLBaseCtrlModule* m_pCtrlModule = nullptr;
};

// Opens a new faceplate for the controller (titled with its tag and showing
// it), or returns null when none can be opened.
using SLFaceplateOpener = CSLCtrlFaceplate* (*)(CSLBaseCtrlModule& module);

// Installed by the user interface; null removes it (no faceplates open).
void SetSLFaceplateOpener(SLFaceplateOpener opener);
SLFaceplateOpener GetSLFaceplateOpener();
