// The answer of a finished HTTP request.
#pragma once

#include "Engine/Http/HttpTypes.h"

namespace EHttpResponseCodes
{
	enum Type : int32
	{
		Unknown = 0,
		Ok = 200,
		BadRequest = 400,
		NotFound = 404,
		ServerError = 500,
	};
}

class IHttpResponse
{
public:
	virtual ~IHttpResponse() = default;

	virtual FString GetURL() const = 0;
	// The HTTP status code.
	virtual int32 GetResponseCode() const = 0;
	// The body as UTF-8 text (bytes as received).
	virtual FString GetContentAsString() const = 0;
	virtual const TArray<uint8>& GetContent() const = 0;
	// The "Content-Type" header, or "" when the answer has none.
	virtual FString GetContentType() const = 0;
	virtual int64 GetContentLength() const = 0;
	// The value of a header (names compare ignoring case), or "".
	virtual FString GetHeader(const FString& HeaderName) const = 0;
	// Every header as "Name: Value", in the order received.
	virtual TArray<FString> GetAllHeaders() const = 0;
};
