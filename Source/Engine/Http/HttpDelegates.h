// The events of an HTTP request.
#pragma once

#include "Engine/Http/HttpTypes.h"
#include "Engine/Object/Delegate.h"

// (request, response or null, whether a whole answer arrived)
DECLARE_DELEGATE_ThreeParams(FHttpRequestCompleteDelegate, FHttpRequestPtr, FHttpResponsePtr, bool);
// (request, response or null, seconds before the retry)
DECLARE_DELEGATE_ThreeParams(FHttpRequestWillRetryDelegate, FHttpRequestPtr, FHttpResponsePtr, float);
