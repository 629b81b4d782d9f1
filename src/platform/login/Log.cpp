/*
 * Defines the library's log category; debug lines stay off by default.
 */
#include "platform/login/Log.h"

Q_LOGGING_CATEGORY(orlLoginLog, "orl.login", QtInfoMsg)
