/*
 * Defines the server logging category, with debug output off by default.
 */
#include "server/Log.h"

Q_LOGGING_CATEGORY(orlServerLog, "orl.server", QtInfoMsg)
