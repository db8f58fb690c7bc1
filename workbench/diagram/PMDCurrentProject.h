#pragma once

// How the diagram code reaches the open project: its engine and its process
// diagram's data model. Both are null while no project is open or when the
// project lacks the part.

class CMarvoltSimuEngine;
class CPMDDataModel;

CMarvoltSimuEngine* GetCurrentSimuEngine();
CPMDDataModel* GetCurrentPMDDataModel();
