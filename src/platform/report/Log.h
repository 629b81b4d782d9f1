#pragma once
// The logging category of this library ("orl.report"); its debug lines are shown with
// QT_LOGGING_RULES="orl.report.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlReportLog)
