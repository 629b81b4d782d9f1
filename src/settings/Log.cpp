/*
 * Defines the settings logging category, whose default threshold of info keeps debug lines off.
 */
#include "settings/Log.h"

Q_LOGGING_CATEGORY(orlSettingsLog, "orl.settings", QtInfoMsg)
