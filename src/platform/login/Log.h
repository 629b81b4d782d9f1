#pragma once
// The logging category of this library ("orl.login"); its debug lines are shown with
// QT_LOGGING_RULES="orl.login.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlLoginLog)
