/*
 * Defines the category; without other rules, info is its lowest level shown.
 */
#include "platform/base/Log.h"

Q_LOGGING_CATEGORY(orlBaseLog, "orl.base", QtInfoMsg)
