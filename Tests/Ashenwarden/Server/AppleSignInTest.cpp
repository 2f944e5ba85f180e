// Sign in with Apple on the server side: the client secrets the offline server issues (1060 and
// the leave-account answer), their checks, the refresh token kept from the login and the link and
// given back at the account's deletion, and the loopback stand-in of Apple's two endpoints.
#include <gtest/gtest.h>

#include "Ashenwarden/Server/Offline/OfflineServer.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Platform/AppleAuthEndpoints.h"
#include "Engine/Platform/AppleClientSecret.h"

namespace
{
	const FDateTime StartTime(2027, 1, 4, 10, 0, 0);
	const std::string Key = "client-secret-key-of-the-tests";
	const std::string ClientID = "com.ashenwarden.tests";
	const int64 Now = AppleClientSecret::UnixSecondsFromTicks(StartTime.GetTicks());

	FAppleClientSecretClaims Claims(int64 IssuedAt = Now, int64 Lifetime = 3600)
	{
		FAppleClientSecretClaims C;
		C.TeamID = "TEAM123456";
		C.KeyID = "KEY1234567";
		C.ClientID = ClientID;
		C.IssuedAt = IssuedAt;
		C.ExpiresAt = IssuedAt + Lifetime;
		return C;
	}

	// Base64url without padding, for hand-made token parts.
	std::string Url64(const std::string& Text)
	{
		std::string Out;
		static const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
		int Bits = 0, Value = 0;
		for (const unsigned char C : Text)
		{
			Value = (Value << 8) | C;
			Bits += 8;
			while (Bits >= 6)
			{
				Out += Alphabet[(Value >> (Bits - 6)) & 63];
				Bits -= 6;
			}
		}
		if (Bits > 0)
		{
			Out += Alphabet[(Value << (6 - Bits)) & 63];
		}
		return Out;
	}

	TSharedPtr<FJsonObject> Parse(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		FJsonSerializer::DeserializeObject(Text, Object);
		return Object;
	}
}

TEST(AppleClientSecretTest, OnlyAGenuineLiveTokenOfTheAppPasses)
{
	const std::string Token = AppleClientSecret::Make(Claims(), Key);
	ASSERT_FALSE(Token.empty());
	FAppleClientSecretClaims Read;
	ASSERT_TRUE(AppleClientSecret::Verify(Token, Key, ClientID, Now, &Read));
	EXPECT_EQ(Read.TeamID, "TEAM123456");
	EXPECT_EQ(Read.KeyID, "KEY1234567");
	EXPECT_EQ(Read.ExpiresAt, Now + 3600);

	const std::string Header = Token.substr(0, Token.find('.'));
	std::string Flipped = Token;
	Flipped[Token.find('.') + 3] ^= 1;
	std::string Unsigned = Header + "." + Url64(R"({"iss":"T","iat":1,"exp":2,"aud":"https://appleid.apple.com","sub":"com.ashenwarden.tests"})") + ".";

	const struct
	{
		const char* Name;
		std::string Text;
		std::string Key;
		std::string Client;
		int64 At;
	} Refused[] = {
		{"a changed claim", Flipped, Key, ClientID, Now},
		{"another key", Token, "another-key", ClientID, Now},
		{"no key", Token, "", ClientID, Now},
		{"another app", Token, Key, "com.other.app", Now},
		{"expired", Token, Key, ClientID, Now + 3600},
		{"issued a day and more ahead", AppleClientSecret::Make(Claims(Now + AppleClientSecret::FutureToleranceSeconds + 10), Key), Key, ClientID, Now},
		{"no signature", Unsigned, Key, ClientID, 1},
		{"padding", Token + "=", Key, ClientID, Now},
		{"a fourth part", Token + ".x", Key, ClientID, Now},
		{"standard alphabet", Token.substr(0, Token.size() - 1) + "+", Key, ClientID, Now},
		{"empty", "", Key, ClientID, Now},
		{"dots only", "..", Key, ClientID, Now},
	};
	for (const auto& Case : Refused)
	{
		EXPECT_FALSE(AppleClientSecret::Verify(Case.Text, Case.Key, Case.Client, Case.At)) << Case.Name;
	}
	// What Apple would not take is not made.
	EXPECT_TRUE(AppleClientSecret::Make(Claims(Now, AppleClientSecret::MaxLifetimeSeconds + 1), Key).empty());
	EXPECT_TRUE(AppleClientSecret::Make(Claims(Now, 0), Key).empty());
	EXPECT_TRUE(AppleClientSecret::Make(Claims(), "").empty());
}

TEST(AppleAuthEndpointsTest, TokenAndRevocationTakeOnlyTheAppsFormsAndCodesOnce)
{
	FAppleAuthEndpoints::FOptions Options;
	Options.ClientSecretKey = Key;
	Options.ClientID = ClientID;
	FAppleAuthEndpoints Apple(Options);
	FAppleClientSecretClaims Live = Claims(AppleClientSecret::UnixSecondsFromTicks(FDateTime::UtcNow().GetTicks()));
	const std::string Secret = AppleClientSecret::Make(Live, Key);
	const std::string Forged = AppleClientSecret::Make(Live, "not-the-key");
	auto TokenForm = [](const std::string& Client, const std::string& Code, const std::string& S) {
		return "client_id=" + Client + "&code=" + Code + "&client_secret=" + S + "&grant_type=authorization_code";
	};

	const struct
	{
		const char* Name;
		std::string Form;
		int32 Status;
		const char* Error;
	} Cases[] = {
		{"fields out of order", "code=c1&client_id=" + ClientID + "&client_secret=" + Secret + "&grant_type=authorization_code", 400, "invalid_request"},
		{"another grant", "client_id=" + ClientID + "&code=c1&client_secret=" + Secret + "&grant_type=refresh_token", 400, "invalid_request"},
		{"broken escape", TokenForm(ClientID, "c%2", Secret), 400, "invalid_request"},
		{"no code", TokenForm(ClientID, "", Secret), 400, "invalid_request"},
		{"forged secret", TokenForm(ClientID, "c1", Forged), 400, "invalid_client"},
		{"another app", TokenForm("com.other.app", "c1", Secret), 400, "invalid_client"},
		{"genuine", TokenForm(ClientID, "c%31", Secret), 200, nullptr},
		{"the same code again", TokenForm(ClientID, "c1", Secret), 400, "invalid_grant"},
	};
	std::string RefreshToken;
	for (const auto& Case : Cases)
	{
		const FAppleAuthEndpoints::FAnswer Answer = Apple.AnswerToken(Case.Form);
		EXPECT_EQ(Answer.Status, Case.Status) << Case.Name;
		const TSharedPtr<FJsonObject> Body = Parse(FString(Answer.Body));
		ASSERT_TRUE(Body) << Case.Name;
		if (Case.Error)
		{
			EXPECT_EQ(Body->GetStringField(TEXT("error")), FString(Case.Error)) << Case.Name;
			EXPECT_FALSE(Body->HasField(TEXT("refresh_token"))) << Case.Name;
		}
		else
		{
			RefreshToken = std::string(Body->GetStringField(TEXT("refresh_token")).View());
		}
	}
	ASSERT_TRUE(Apple.IsLive(RefreshToken));
	EXPECT_EQ(Apple.NumTokensIssued(), 1);

	auto RevokeForm = [&](const std::string& S) { return "client_id=" + ClientID + "&client_secret=" + S + "&token=" + RefreshToken + "&token_type_hint=refresh_token"; };
	EXPECT_EQ(Apple.AnswerRevoke(RevokeForm(Forged)).Status, 400);
	EXPECT_TRUE(Apple.IsLive(RefreshToken)) << "a forged secret revokes nothing";
	EXPECT_EQ(Apple.AnswerRevoke(RevokeForm(Secret)).Status, 200);
	EXPECT_FALSE(Apple.IsLive(RefreshToken));
	EXPECT_EQ(Apple.NumRevoked(), 1);
	EXPECT_TRUE(Apple.IsListening());
	EXPECT_NE(Apple.GetTokenUrl().find("127.0.0.1:"), std::string::npos);
}

class OfflineAppleAccountTest : public ::testing::Test
{
protected:
	TSharedPtr<FOfflineMemoryStore> Store = MakeShared<FOfflineMemoryStore>();
	TUniquePtr<FOfflineServer> Server;

	void Start(bool bWithKey = true)
	{
		FOfflineServerOptions Options;
		Options.Store = Store;
		Options.StartTime = StartTime;
		if (bWithKey)
		{
			Options.AppleSignIn.ClientSecretKey = Key;
		}
		Options.AppleSignIn.ClientID = FString(ClientID);
		Options.AppleSignIn.TeamID = TEXT("TEAM123456");
		Server = MakeUnique<FOfflineServer>(Options);
	}
	FOfflineServerResult Send(const FString& Json) { return Server->Handle(Json); }
	void LogIn(const TCHAR* User, const TCHAR* AppleToken = TEXT(""))
	{
		Send(FString::Printf(TEXT("{\"action\": 1000, \"UserKey\": \"%s\", \"NickName\": \"Rowan\"}"), User));
		ASSERT_EQ(Send(FString::Printf(TEXT("{\"action\": 1010, \"UserKey\": \"%s\", \"IOSToken\": \"%s\"}"), User, AppleToken)).Code, 0);
	}
	bool IsSecret(const FString& Text) const { return AppleClientSecret::Verify(Text.View(), Key, ClientID, Now); }
};

TEST_F(OfflineAppleAccountTest, TheClientSecretIsIssuedBeforeAnyLoginAndOnlyWithAKey)
{
	Start();
	const FOfflineServerResult Answer = Send(TEXT("{\"action\": 1060}"));
	ASSERT_EQ(Answer.Code, 0);
	const TSharedPtr<FJsonObject> Body = Parse(Answer.Answer);
	ASSERT_TRUE(Body);
	EXPECT_TRUE(IsSecret(Body->GetStringField(TEXT("JWT"))));
	EXPECT_EQ(Store->GetWriteCount(), 0) << "issuing a secret writes nothing";

	Start(false);
	const FOfflineServerResult Refused = Send(TEXT("{\"action\": 1060}"));
	EXPECT_EQ(Refused.Code, EOfflineResult::Refused);
	EXPECT_EQ(Refused.Answer, TEXT("{}"));
}

TEST_F(OfflineAppleAccountTest, TheLinkKeepsTheTokenAndTheDeletionGivesItBackOnlyToItsOwnAccount)
{
	Start();
	EXPECT_EQ(Send(TEXT("{\"action\": 1020, \"Type\": 3, \"Token\": \"t\", \"IOSToken\": \"r.early\"}")).Code, EOfflineResult::Refused)
		<< "no link before a login";
	LogIn(TEXT("player_1"));
	EXPECT_FALSE(Server->HoldsAppleRefreshToken());
	ASSERT_EQ(Send(TEXT("{\"action\": 1020, \"Type\": 3, \"Token\": \"r.linked\", \"IOSToken\": \"r.linked\"}")).Code, 0);
	EXPECT_TRUE(Server->HoldsAppleRefreshToken());
	// A Google link (no Apple token) does not forget the Apple one.
	ASSERT_EQ(Send(TEXT("{\"action\": 1020, \"Type\": 3, \"Token\": \"\", \"IOSToken\": \"\"}")).Code, 0);
	EXPECT_TRUE(Server->HoldsAppleRefreshToken());

	const FString Slot = OfflineDatabase::SlotForUserKey(TEXT("player_1"));
	ASSERT_TRUE(Store->Exists(Slot));
	for (const TCHAR* Foreign : {TEXT("{\"action\": 1030, \"Type\": 3, \"Token\": \"player_2\"}"), TEXT("{\"action\": 1030, \"Type\": 3}")})
	{
		const FOfflineServerResult Refused = Send(Foreign);
		EXPECT_EQ(Refused.Code, EOfflineResult::Refused) << Foreign;
		EXPECT_EQ(Refused.Answer, TEXT("{}")) << "neither secret nor token for another account";
		EXPECT_TRUE(Store->Exists(Slot));
	}

	const FOfflineServerResult Leave = Send(TEXT("{\"action\": 1030, \"Type\": 3, \"Token\": \"player_1\"}"));
	ASSERT_EQ(Leave.Code, 0);
	const TSharedPtr<FJsonObject> Body = Parse(Leave.Answer);
	ASSERT_TRUE(Body);
	EXPECT_TRUE(IsSecret(Body->GetStringField(TEXT("JWT"))));
	EXPECT_EQ(Body->GetStringField(TEXT("IOSToken")), TEXT("r.linked"));
	EXPECT_FALSE(Store->Exists(Slot)) << "the account's database is gone";
	EXPECT_FALSE(Server->HoldsAppleRefreshToken());
	EXPECT_EQ(Send(TEXT("{\"action\": 1020, \"Type\": 3, \"Token\": \"x\", \"IOSToken\": \"x\"}")).Code, EOfflineResult::Refused)
		<< "the deleted account's session is over";
	EXPECT_EQ(Send(TEXT("{\"action\": 1010, \"UserKey\": \"player_1\"}")).Code, EOfflineResult::NoNickName) << "a new account from scratch";
}

TEST_F(OfflineAppleAccountTest, TheLoginHandsTheTokenOverAndADeletionWithoutOneCarriesNoSecret)
{
	Start();
	LogIn(TEXT("player_1"), TEXT("r.from-login"));
	EXPECT_TRUE(Server->HoldsAppleRefreshToken());

	Start();
	LogIn(TEXT("player_3"));
	const FOfflineServerResult Leave = Send(TEXT("{\"action\": 1030, \"Type\": 3, \"Token\": \"player_3\"}"));
	ASSERT_EQ(Leave.Code, 0);
	const TSharedPtr<FJsonObject> Body = Parse(Leave.Answer);
	ASSERT_TRUE(Body);
	EXPECT_FALSE(Body->HasField(TEXT("JWT")));
	EXPECT_FALSE(Body->HasField(TEXT("IOSToken")));
}
