// The store's pieces that the main screen and its menu bar reach before the store screens exist:
// the ad-remover product button, the limited-time product popup and the money popup.
#pragma once

#include "Ashenwarden/UI/Store/WL_LimitedTimeProduct.h"
#include "Ashenwarden/UI/Store/WL_MoneyPopup.h"
#include "Ashenwarden/UI/Store/WS_BtnProduct_ADRemover.h"

