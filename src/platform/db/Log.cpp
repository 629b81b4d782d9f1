/*
 * Defines the orl.db logging category, silent below info level by default.
 */
#include "platform/db/Log.h"

Q_LOGGING_CATEGORY(orlDbLog, "orl.db", QtInfoMsg)
