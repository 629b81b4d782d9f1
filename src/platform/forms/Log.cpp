/*
 * Defines the library's log category; debug lines stay off by default.
 */
#include "platform/forms/Log.h"

Q_LOGGING_CATEGORY(orlFormsLog, "orl.forms", QtInfoMsg)
