/*
 * Debug messages are off by default; info and above are on.
 */
#include "controls/Log.h"

Q_LOGGING_CATEGORY(orlControlsLog, "orl.controls", QtInfoMsg)
