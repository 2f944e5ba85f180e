// FAppleAuthEndpoints: a headless stand-in for Sign in with Apple's token and revocation
// endpoints, served over HTTP on the loopback interface (127.0.0.1, a port of the system's
// choice) so that the game reaches it through its ordinary HTTP requests.
//
// POST /auth/token takes the form client_id, code, client_secret, grant_type=authorization_code
// (in that order). It answers 200 with a new refresh token when the client id is the app's, the
// client secret is a live token signed under the key it shares with the game's server (see
// AppleClientSecret.h) and the authorization code is used for the first time; otherwise 400 with
// Apple's error names ("invalid_request", "invalid_client", "invalid_grant").
// POST /auth/revoke takes client_id, client_secret, token, token_type_hint=refresh_token and
// answers 200 (the token, if it was issued here, no longer lives) or 400.
//
// Tokens, codes and the key are never logged. The destructor stops the server.
#pragma once

#include <memory>
#include <string>

#include "Engine/Core/CoreTypes.h"

class FAppleAuthEndpoints
{
public:
	struct FOptions
	{
		// The key the client secrets are signed with (shared with the game's server).
		std::string ClientSecretKey;
		// The app's client id (its bundle identifier).
		std::string ClientID;
	};

	explicit FAppleAuthEndpoints(const FOptions& Options);
	~FAppleAuthEndpoints();
	FAppleAuthEndpoints(const FAppleAuthEndpoints&) = delete;
	FAppleAuthEndpoints& operator=(const FAppleAuthEndpoints&) = delete;

	// False when no port could be bound (the URLs are then empty).
	bool IsListening() const;
	std::string GetTokenUrl() const;
	std::string GetRevokeUrl() const;

	// What has been answered so far.
	int32 NumTokensIssued() const;
	int32 NumRevoked() const;
	int32 NumRefused() const;
	// Whether a refresh token was issued here and has not been revoked.
	bool IsLive(const std::string& RefreshToken) const;

	// The answer of one form post (status and JSON body), as the HTTP handlers give it; exposed
	// so that tests and fuzzing reach it without a socket.
	struct FAnswer
	{
		int32 Status = 400;
		std::string Body;
	};
	FAnswer AnswerToken(const std::string& FormBody);
	FAnswer AnswerRevoke(const std::string& FormBody);

private:
	struct FImpl;
	std::unique_ptr<FImpl> Impl;
};
