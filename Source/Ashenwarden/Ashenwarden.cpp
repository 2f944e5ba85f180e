/*
 * Gives the log category that the header only declares its single definition.
 */
#include "Ashenwarden/Ashenwarden.h"

DEFINE_LOG_CATEGORY(LogAshenwarden);
