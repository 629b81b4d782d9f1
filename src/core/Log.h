#pragma once
// The logging category of this library ("orl.core"); its debug lines are shown with
// QT_LOGGING_RULES="orl.core.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlCoreLog)
