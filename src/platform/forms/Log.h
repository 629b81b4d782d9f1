#pragma once
// The logging category of this library ("orl.forms"); its debug lines are shown with
// QT_LOGGING_RULES="orl.forms.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlFormsLog)
