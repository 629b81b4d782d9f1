#pragma once
// The logging category of this library ("orl.masters"); its debug lines are shown with
// QT_LOGGING_RULES="orl.masters.debug=true".
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(orlMastersLog)
