#pragma once
// The logging category of this library ("orl.controls"); its debug lines are shown with
// QT_LOGGING_RULES="orl.controls.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlControlsLog)
