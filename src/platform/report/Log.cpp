/*
 * Defines the logging category, which starts at info level by default.
 */
#include "platform/report/Log.h"

Q_LOGGING_CATEGORY(orlReportLog, "orl.report", QtInfoMsg)
