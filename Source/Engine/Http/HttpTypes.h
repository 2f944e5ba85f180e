// Shared names of the HTTP client: request states, failure reasons and pointer types.
#pragma once

#include "Engine/Core/CoreMinimal.h"

class IHttpRequest;
class IHttpResponse;

using FHttpRequestPtr = TSharedPtr<IHttpRequest>;
using FHttpRequestRef = TSharedRef<IHttpRequest>;
using FHttpResponsePtr = TSharedPtr<IHttpResponse>;

namespace EHttpRequestStatus
{
	enum Type : uint8
	{
		// Created, never started.
		NotStarted,
		// Started and not finished yet.
		Processing,
		// Finished without a complete answer: the connection dropped, the answer was not HTTP,
		// the request was cancelled, or it ran past its time-out.
		Failed,
		// Finished because no connection could be made: refused, unreachable, unknown host, or
		// a TLS handshake or certificate check that failed.
		Failed_ConnectionError,
		// A whole HTTP answer arrived, whatever its status code.
		Succeeded,
	};

	const TCHAR* ToString(Type Status);
	inline bool IsFinished(Type Status) { return Status == Failed || Status == Failed_ConnectionError || Status == Succeeded; }
}

// Why a finished request has no answer.
enum class EHttpFailureReason : uint8
{
	None,
	ConnectionError,
	Cancelled,
	TimedOut,
	Other,
};

const TCHAR* LexToString(EHttpFailureReason Reason);
