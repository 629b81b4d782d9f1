#pragma once
// The logging category of this library ("orl.pserver"); its debug lines are shown with
// QT_LOGGING_RULES="orl.pserver.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlPServerLog)
