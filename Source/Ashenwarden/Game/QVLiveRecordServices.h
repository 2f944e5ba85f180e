// The record services that answer from the live managers and tables. The game instance installs
// them while it is up (see IQVRecordServices).
#pragma once

#include "Ashenwarden/Core/QVRecordServices.h"

IQVRecordServices& GetLiveRecordServices();
