// The log category of the number types (refused texts, values that do not fit).
#pragma once

#include "Engine/Core/CoreMinimal.h"

DECLARE_LOG_CATEGORY_EXTERN(LogQVNumber, Log, All);
