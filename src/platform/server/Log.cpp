/*
 * Defines the category; QtInfoMsg keeps its debug output off by default.
 */
#include "platform/server/Log.h"

Q_LOGGING_CATEGORY(orlPServerLog, "orl.pserver", QtInfoMsg)
