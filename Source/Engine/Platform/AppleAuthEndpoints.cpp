/*
 * Serves two form-post endpoints over HTTP on the loopback interface, one that exchanges an
 * authorization code for tokens and one that revokes a refresh token. The HTTP handlers pass the
 * request body to AnswerToken or AnswerRevoke, which parse the form, check its exact fields, check
 * the client and then change the state. One mutex guards the code and token sets and the counters.
 * The port is set in the constructor before the server thread starts and does not change
 * afterwards, so it is read without the lock.
 */
#include "Engine/Platform/AppleAuthEndpoints.h"

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "Engine/Core/DateTime.h"
#include "Engine/Crypto/HmacSha256.h"
#include "Engine/Platform/AppleClientSecret.h"

namespace
{
	using FForm = std::vector<std::pair<std::string, std::string>>;

	int HexValue(char C)
	{
		if (C >= '0' && C <= '9')
		{
			return C - '0';
		}
		if (C >= 'a' && C <= 'f')
		{
			return C - 'a' + 10;
		}
		if (C >= 'A' && C <= 'F')
		{
			return C - 'A' + 10;
		}
		return -1;
	}

	// Undoes form encoding: '+' becomes a space and "%41" becomes 4 * 16 + 1 = 65, 'A'. On false,
	// Out may hold the part decoded so far.
	bool Decode(std::string_view Text, std::string& Out)
	{
		Out.clear();
		for (size_t At = 0; At < Text.size(); ++At)
		{
			if (Text[At] == '+')
			{
				Out += ' ';
			}
			else if (Text[At] == '%')
			{
				// Both hex digits must lie inside the text: in "a%2" the sign is at 1 and 1 + 2
				// reaches the size 3, so the text is refused before anything is read past its end.
				if (At + 2 >= Text.size())
				{
					return false;
				}
				const int High = HexValue(Text[At + 1]);
				const int Low = HexValue(Text[At + 2]);
				if (High < 0 || Low < 0)
				{
					return false;
				}
				Out += char(High * 16 + Low);
				At += 2;
			}
			else
			{
				Out += Text[At];
			}
		}
		return true;
	}

	// The fields of a form body in their order; false for a body that is not a form.
	bool ParseForm(const std::string& Body, FForm& Out)
	{
		Out.clear();
		if (Body.empty() || Body.size() > 16 * 1024)
		{
			return false;
		}
		size_t Start = 0;
		// The comparison includes the size so that a trailing '&' is seen as one more, empty pair:
		// for "a=1&" Start becomes 4, the pair has no '=' and the form is refused. After a proper
		// last pair Start is size + 1 and the loop ends.
		while (Start <= Body.size())
		{
			const size_t End = std::min(Body.find('&', Start), Body.size());
			const std::string_view Pair(Body.data() + Start, End - Start);
			const size_t Eq = Pair.find('=');
			std::string Key, Value;
			if (Eq == std::string_view::npos || !Decode(Pair.substr(0, Eq), Key) || !Decode(Pair.substr(Eq + 1), Value))
			{
				return false;
			}
			Out.emplace_back(std::move(Key), std::move(Value));
			Start = End + 1;
		}
		return true;
	}

	// Demands exactly these names in this order, with no extra or repeated field, which is what
	// lets the callers then read the values by index.
	bool HasFields(const FForm& Form, std::initializer_list<const char*> Names)
	{
		if (Form.size() != Names.size())
		{
			return false;
		}
		size_t At = 0;
		for (const char* Name : Names)
		{
			if (Form[At++].first != Name)
			{
				return false;
			}
		}
		return true;
	}

	FAppleAuthEndpoints::FAnswer Error(const char* Name)
	{
		// The name goes into the JSON without escaping, so it must be a plain literal without
		// quotes or backslashes.
		return {400, std::string("{\"error\":\"") + Name + "\"}"};
	}
}

struct FAppleAuthEndpoints::FImpl
{
	FOptions Options;
	httplib::Server Server;
	std::thread Thread;
	int Port = -1;
	mutable std::mutex Mutex;
	std::set<std::string> UsedCodes;
	std::set<std::string> LiveTokens;
	int32 Issued = 0;
	int32 Revoked = 0;
	int32 Refused = 0;

	// A refused request: counted, and answered with Apple's error of that name.
	FAppleAuthEndpoints::FAnswer Refuse(const char* Name)
	{
		// The counter is not atomic; callers hold Mutex.
		++Refused;
		return Error(Name);
	}

	// The id has to match twice, once as the form's own field and once as the subject inside the
	// signed secret, and the secret is judged against the current UTC time.
	bool IsClient(const std::string& ClientID, const std::string& Secret) const
	{
		const int64 Now = AppleClientSecret::UnixSecondsFromTicks(FDateTime::UtcNow().GetTicks());
		return ClientID == Options.ClientID && AppleClientSecret::Verify(Secret, Options.ClientSecretKey, Options.ClientID, Now);
	}
};

FAppleAuthEndpoints::FAppleAuthEndpoints(const FOptions& Options)
	: Impl(std::make_unique<FImpl>())
{
	Impl->Options = Options;
	auto Serve = [](FAnswer Answer, httplib::Response& Res)
	{
		Res.status = Answer.Status;
		Res.set_content(Answer.Body, "application/json");
	};
	// The handlers capture this, so the object must stay at its address and outlive the server
	// thread.
	Impl->Server.Post("/auth/token", [this, Serve](const httplib::Request& Req, httplib::Response& Res) { Serve(AnswerToken(Req.body), Res); });
	Impl->Server.Post("/auth/revoke", [this, Serve](const httplib::Request& Req, httplib::Response& Res) { Serve(AnswerRevoke(Req.body), Res); });
	Impl->Port = Impl->Server.bind_to_any_port("127.0.0.1");
	// Without a port no thread is started; the object stays usable through AnswerToken and
	// AnswerRevoke.
	if (Impl->Port <= 0)
	{
		return;
	}
	Impl->Thread = std::thread([this] { Impl->Server.listen_after_bind(); });
	// Gives the new thread up to 2000 sleeps of at least 1 ms to enter its accept loop, so that a
	// request made right after construction normally finds the server running.
	for (int Wait = 0; Wait < 2000 && !Impl->Server.is_running(); ++Wait)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
}

FAppleAuthEndpoints::~FAppleAuthEndpoints()
{
	// Stopping makes listen_after_bind return, which lets the join finish; the join must come
	// before Impl is destroyed, since the thread uses the server in it.
	Impl->Server.stop();
	if (Impl->Thread.joinable())
	{
		Impl->Thread.join();
	}
}

bool FAppleAuthEndpoints::IsListening() const
{
	return Impl->Port > 0;
}

std::string FAppleAuthEndpoints::GetTokenUrl() const
{
	return IsListening() ? "http://127.0.0.1:" + std::to_string(Impl->Port) + "/auth/token" : std::string();
}

std::string FAppleAuthEndpoints::GetRevokeUrl() const
{
	return IsListening() ? "http://127.0.0.1:" + std::to_string(Impl->Port) + "/auth/revoke" : std::string();
}

int32 FAppleAuthEndpoints::NumTokensIssued() const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	return Impl->Issued;
}

int32 FAppleAuthEndpoints::NumRevoked() const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	return Impl->Revoked;
}

int32 FAppleAuthEndpoints::NumRefused() const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	return Impl->Refused;
}

bool FAppleAuthEndpoints::IsLive(const std::string& RefreshToken) const
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	return Impl->LiveTokens.count(RefreshToken) != 0;
}

FAppleAuthEndpoints::FAnswer FAppleAuthEndpoints::AnswerToken(const std::string& FormBody)
{
	// Held for the whole answer, so that of two simultaneous requests with the same code just one
	// can insert it and get tokens.
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	FForm Form;
	// The order of the tests matters: Form[3] and Form[1] exist only once HasFields has confirmed
	// four fields.
	if (!ParseForm(FormBody, Form) || !HasFields(Form, {"client_id", "code", "client_secret", "grant_type"}) ||
		Form[3].second != "authorization_code" || Form[1].second.empty())
	{
		return Impl->Refuse("invalid_request");
	}
	// Checked before the code is marked as used, so a request with a bad client secret does not
	// spend the code.
	if (!Impl->IsClient(Form[0].second, Form[2].second))
	{
		return Impl->Refuse("invalid_client");
	}
	// An authorization code is good for one exchange.
	if (!Impl->UsedCodes.insert(Form[1].second).second)
	{
		return Impl->Refuse("invalid_grant");
	}
	// Only the refresh token is remembered; the access and identity tokens in the answer are
	// random text that IsLive does not know.
	const std::string Token = "r." + FHmacSha256::RandomHex(24);
	Impl->LiveTokens.insert(Token);
	++Impl->Issued;
	return {200, "{\"access_token\":\"a." + FHmacSha256::RandomHex(16) + "\",\"token_type\":\"Bearer\",\"expires_in\":3600,\"refresh_token\":\"" +
					 Token + "\",\"id_token\":\"i." + FHmacSha256::RandomHex(16) + "\"}"};
}

FAppleAuthEndpoints::FAnswer FAppleAuthEndpoints::AnswerRevoke(const std::string& FormBody)
{
	std::lock_guard<std::mutex> Lock(Impl->Mutex);
	FForm Form;
	// The field order differs from the token form: here the secret is at index 1 and the token at
	// index 2.
	if (!ParseForm(FormBody, Form) || !HasFields(Form, {"client_id", "client_secret", "token", "token_type_hint"}) ||
		Form[3].second != "refresh_token" || Form[2].second.empty())
	{
		return Impl->Refuse("invalid_request");
	}
	if (!Impl->IsClient(Form[0].second, Form[1].second))
	{
		return Impl->Refuse("invalid_client");
	}
	// Apple answers 200 for a token it does not know as well.
	Impl->LiveTokens.erase(Form[2].second);
	// Counts accepted requests, not erased tokens, so revoking the same token twice adds 2.
	++Impl->Revoked;
	return {200, "{}"};
}
