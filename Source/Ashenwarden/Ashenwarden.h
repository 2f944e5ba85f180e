// The game module: its log category.
#pragma once

#include "Engine/Core/CoreMinimal.h"

DECLARE_LOG_CATEGORY_EXTERN(LogAshenwarden, Log, All);
