/*
 * Defines the category with info as its lowest default level.
 */
#include "masters/Log.h"

Q_LOGGING_CATEGORY(orlMastersLog, "orl.masters", QtInfoMsg)
