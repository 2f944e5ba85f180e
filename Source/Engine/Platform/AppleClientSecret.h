// The client secret of Sign in with Apple's token and revocation endpoints: a JSON Web Token that
// the game's server issues for the app and the endpoints check.
//
//     base64url(header) "." base64url(claims) "." base64url(signature)
//
// The header is {"alg":"HS256","kid":<key id>,"typ":"JWT"}; the claims are "iss" (the team id),
// "iat" and "exp" (Unix seconds), "aud" ("https://appleid.apple.com") and "sub" (the app's client
// id, its bundle identifier). The signature is HMAC-SHA256 over the first two parts under the
// key the server and the endpoints share. A token lives at most MaxLifetimeSeconds, as Apple
// allows. Tokens and keys are secrets: nothing here logs them.
#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/CoreTypes.h"

struct FAppleClientSecretClaims
{
	std::string TeamID;
	std::string KeyID;
	std::string ClientID;
	// Unix seconds.
	int64 IssuedAt = 0;
	int64 ExpiresAt = 0;
};

namespace AppleClientSecret
{
	inline constexpr const char* Audience = "https://appleid.apple.com";
	// Six months, the longest lifetime Apple takes.
	inline constexpr int64 MaxLifetimeSeconds = 15777000;
	// How far ahead of the checker's clock a token may have been issued (clocks drift).
	inline constexpr int64 FutureToleranceSeconds = 24 * 60 * 60;
	// A token text longer than this is refused unread.
	inline constexpr size_t MaxTextLength = 2048;

	// The signed token; empty when the key or the client id is empty, or the lifetime is not
	// between 1 second and MaxLifetimeSeconds.
	std::string Make(const FAppleClientSecretClaims& Claims, std::string_view Key);

	// Whether a text is a token of this form signed under Key, for ClientID, with Apple's
	// audience, a lifetime Apple takes, issued no later than NowSeconds plus the tolerance and not
	// expired at NowSeconds. Out (when given) receives the claims of a valid token.
	bool Verify(std::string_view Text, std::string_view Key, std::string_view ClientID, int64 NowSeconds,
		FAppleClientSecretClaims* Out = nullptr);

	// Unix seconds of an engine time (ticks since 0001-01-01).
	int64 UnixSecondsFromTicks(int64 Ticks);
}
