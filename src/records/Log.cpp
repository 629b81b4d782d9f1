/*
 * Defines the category, with info as the lowest level on by default.
 */
#include "records/Log.h"

Q_LOGGING_CATEGORY(orlRecordsLog, "orl.records", QtInfoMsg)
