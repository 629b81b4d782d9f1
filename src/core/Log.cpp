/*
 * Defines the orl.core category, which by default starts at info level.
 */
#include "core/Log.h"

Q_LOGGING_CATEGORY(orlCoreLog, "orl.core", QtInfoMsg)
