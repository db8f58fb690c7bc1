#pragma once

// The login to the experiment platform at the end of the workbench's
// start-up: shows the login dialog until the platform accepts the user.
// False when the user gave up; the program then ends.

class QWidget;

bool LogInToExperimentPlatform(QWidget* parent);
