#pragma once
// The logging category of this library ("orl.records"); its debug lines are shown with
// QT_LOGGING_RULES="orl.records.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlRecordsLog)
