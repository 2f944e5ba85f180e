#include "Ashenwarden/UI/HUD/HUDWidgets.h"
