#include "Ashenwarden/UI/Making/WS_Making.h"
