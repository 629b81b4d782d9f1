/*
 * Defines the category with info as its lowest level shown by default.
 */
#include "reports/Log.h"

Q_LOGGING_CATEGORY(orlReportsLog, "orl.reports", QtInfoMsg)
