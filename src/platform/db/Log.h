#pragma once
// The logging category of this library ("orl.db"); its debug lines are shown with
// QT_LOGGING_RULES="orl.db.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlDbLog)
