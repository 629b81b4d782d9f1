#pragma once
// The logging category of this library ("orl.base"); its debug lines are shown with
// QT_LOGGING_RULES="orl.base.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlBaseLog)
