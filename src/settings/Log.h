#pragma once
// The logging category of this library ("orl.settings"); its debug lines are shown with
// QT_LOGGING_RULES="orl.settings.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlSettingsLog)
