// Sign in with Apple's token and revocation endpoints on the loopback interface, for tests.
//
// It listens on 127.0.0.1 with a port of the system's choice. POST /auth/token checks the form's
// four fields and their order (client_id, code, client_secret, grant_type=authorization_code) and
// answers a JSON object with a refresh token, one without it, or an error status that still carries
// one; POST /auth/revoke records its fields and answers 200 or 400. Every request is recorded with
// its raw body and content type. The destructor stops the server.
//
// Header only; nothing of the game. It serves through the game server front's loop.
#pragma once

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Program/ServerFront/HttpServerLoop.h"

class FLoopbackAppleAuthServer
{
public:
	enum class ETokenAnswer
	{
		// 200 with "refresh_token".
		RefreshToken,
		// 200 without it.
		NoRefreshToken,
		// 400 whose body still carries a "refresh_token".
		ErrorWithToken,
	};

	struct FReceived
	{
		std::string Path;
		std::string Body;
		std::string ContentType;
		// The form fields in their order.
		std::vector<std::pair<std::string, std::string>> Fields;
	};

	FLoopbackAppleAuthServer()
	{
		Loop.Routes().Post("/auth/token", [this](const httplib::Request& Req, httplib::Response& Res) { HandleToken(Req, Res); });
		Loop.Routes().Post("/auth/revoke", [this](const httplib::Request& Req, httplib::Response& Res) { HandleRevoke(Req, Res); });
		Loop.Start(FHttpServerLoop::FOptions());
	}

	~FLoopbackAppleAuthServer() { Loop.Stop(); }

	FLoopbackAppleAuthServer(const FLoopbackAppleAuthServer&) = delete;
	FLoopbackAppleAuthServer& operator=(const FLoopbackAppleAuthServer&) = delete;

	bool IsListening() const { return Loop.IsListening(); }
	std::string GetTokenUrl() const { return Loop.GetBaseUrl() + "/auth/token"; }
	std::string GetRevokeUrl() const { return Loop.GetBaseUrl() + "/auth/revoke"; }

	void SetTokenAnswer(ETokenAnswer Answer)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		TokenAnswer = Answer;
	}
	void SetRevokeStatus(int Status)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		RevokeStatus = Status;
	}
	std::vector<FReceived> GetReceived()
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		return Received;
	}
	// The refresh token the token endpoint hands out.
	static constexpr const char* IssuedRefreshToken = "apple-refresh-token-1";

private:
	static std::string Decode(const std::string& Text)
	{
		std::string Out;
		for (size_t At = 0; At < Text.size(); ++At)
		{
			if (Text[At] == '+')
			{
				Out += ' ';
			}
			else if (Text[At] == '%' && At + 2 < Text.size())
			{
				Out += char(std::stoi(Text.substr(At + 1, 2), nullptr, 16));
				At += 2;
			}
			else
			{
				Out += Text[At];
			}
		}
		return Out;
	}

	FReceived Record(const httplib::Request& Req)
	{
		FReceived In;
		In.Path = Req.path;
		In.Body = Req.body;
		In.ContentType = Req.get_header_value("Content-Type");
		size_t Start = 0;
		while (Start <= Req.body.size() && !Req.body.empty())
		{
			const size_t End = std::min(Req.body.find('&', Start), Req.body.size());
			const std::string Pair = Req.body.substr(Start, End - Start);
			const size_t Eq = Pair.find('=');
			In.Fields.emplace_back(Decode(Pair.substr(0, Eq)), Eq == std::string::npos ? std::string() : Decode(Pair.substr(Eq + 1)));
			Start = End + 1;
		}
		Received.push_back(In);
		return In;
	}

	void HandleToken(const httplib::Request& Req, httplib::Response& Res)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		const FReceived In = Record(Req);
		const bool bForm = In.Fields.size() == 4 && In.Fields[0].first == "client_id" && In.Fields[1].first == "code" &&
			In.Fields[2].first == "client_secret" && In.Fields[3].first == "grant_type" && In.Fields[3].second == "authorization_code" &&
			!In.Fields[1].second.empty() && !In.Fields[2].second.empty();
		if (!bForm)
		{
			Res.status = 400;
			Res.set_content(R"({"error":"invalid_request"})", "application/json");
			return;
		}
		switch (TokenAnswer)
		{
		case ETokenAnswer::RefreshToken:
			Res.set_content(std::string(R"({"access_token":"a","token_type":"Bearer","refresh_token":")") + IssuedRefreshToken + R"(","id_token":"i"})", "application/json");
			break;
		case ETokenAnswer::NoRefreshToken:
			Res.set_content(R"({"access_token":"a","token_type":"Bearer"})", "application/json");
			break;
		case ETokenAnswer::ErrorWithToken:
			Res.status = 400;
			Res.set_content(std::string(R"({"error":"invalid_grant","refresh_token":")") + IssuedRefreshToken + R"("})", "application/json");
			break;
		}
	}

	void HandleRevoke(const httplib::Request& Req, httplib::Response& Res)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		Record(Req);
		Res.status = RevokeStatus;
		Res.set_content("{}", "application/json");
	}

	std::mutex Mutex;
	ETokenAnswer TokenAnswer = ETokenAnswer::RefreshToken;
	int RevokeStatus = 200;
	std::vector<FReceived> Received;
	// Last, so that it stops before the rest goes.
	FHttpServerLoop Loop;
};
