#pragma once
// The logging category of this library ("orl.server"); its debug lines are shown with
// QT_LOGGING_RULES="orl.server.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlServerLog)
