#pragma once

// The login to the experiment platform at the end of the workbench's
// start-up: shows the login dialog until the platform accepts the user.
// False when the user gave up; the program then ends. When the login ends,
// the window it was shown over takes the keyboard.

class CExperimentPlatformClient;
class QWidget;

// Through the program's platform client.
bool LogInToExperimentPlatform(QWidget* parent);
// Through that client.
bool LogInThroughClient(QWidget* parent, CExperimentPlatformClient& client);
