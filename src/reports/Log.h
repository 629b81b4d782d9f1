#pragma once
// The logging category of this library ("orl.reports"); its debug lines are shown with
// QT_LOGGING_RULES="orl.reports.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlReportsLog)
