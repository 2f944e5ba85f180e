#include "Ashenwarden/UI/Store/SummonWidgets.h"
