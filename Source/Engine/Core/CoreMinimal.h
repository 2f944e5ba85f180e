// Everything the engine's core offers: types, containers, strings, names, math, logging and time.
#pragma once

#include "Engine/Core/CoreTypes.h"
#include "Engine/Core/Assert.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Hash.h"
#include "Engine/Core/String.h"
#include "Engine/Core/Array.h"
#include "Engine/Core/Pair.h"
#include "Engine/Core/Map.h"
#include "Engine/Core/Set.h"
#include "Engine/Core/Name.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Logging.h"
#if __has_include("Engine/Core/Timespan.h")
#include "Engine/Core/Timespan.h"
#endif
#if __has_include("Engine/Core/DateTime.h")
#include "Engine/Core/DateTime.h"
#endif
#if __has_include("Engine/Core/Guid.h")
#include "Engine/Core/Guid.h"
#endif
