/*
 * Makes and checks compact HS256 JSON Web Tokens. Make serialises the header and claims, encodes
 * them and signs the encoded text. Verify goes the other way: it splits and decodes the three
 * parts, compares the signature, and only then parses the JSON and checks the claims and times.
 * Both apply the same lifetime limits, and neither keeps state between calls.
 */
#include "Engine/Platform/AppleClientSecret.h"

#include <nlohmann/json.hpp>

#include "Engine/Crypto/Base64.h"
#include "Engine/Crypto/HmacSha256.h"

namespace
{
	constexpr int64 UnixEpochTicks = 621355968000000000LL;
	constexpr int64 TicksPerSecond = 10000000LL;

	std::string ToBase64Url(std::string_view Bytes)
	{
		std::string Text = FBase64::Encode(Bytes);
		while (!Text.empty() && Text.back() == '=')
		{
			Text.pop_back();
		}
		for (char& C : Text)
		{
			C = C == '+' ? '-' : C == '/' ? '_' : C;
		}
		return Text;
	}

	// Only the URL alphabet without padding, so one token has one text.
	bool FromBase64Url(std::string_view Text, std::string& Out)
	{
		Out.clear();
		// One base64 character carries 6 bits, less than a byte, so a remainder of 1 cannot end an
		// encoding.
		if (Text.size() % 4 == 1)
		{
			return false;
		}
		std::string Standard;
		Standard.reserve(Text.size() + 3);
		for (const char C : Text)
		{
			const bool bAlpha = (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9');
			if (!bAlpha && C != '-' && C != '_')
			{
				return false;
			}
			Standard += C == '-' ? '+' : C == '_' ? '/' : C;
		}
		while (Standard.size() % 4 != 0)
		{
			Standard += '=';
		}
		// Encoding the result again catches unused trailing bits: "QQ" is 'A', and if the decoder
		// also takes "QR" as 'A', the round trip gives "QQ" and the text is refused.
		return FBase64::Decode(Standard, Out) && ToBase64Url(Out) == Text;
	}

	std::string Mac(std::string_view Key, std::string_view Data)
	{
		const FHmacSha256::FDigest Digest = FHmacSha256::Compute(Key, Data);
		return std::string(reinterpret_cast<const char*>(Digest.data()), Digest.size());
	}

	bool ReadText(const nlohmann::json& Object, const char* Name, std::string& Out)
	{
		const auto It = Object.find(Name);
		if (It == Object.end() || !It->is_string())
		{
			return false;
		}
		Out = It->get<std::string>();
		return true;
	}

	bool ReadSeconds(const nlohmann::json& Object, const char* Name, int64& Out)
	{
		const auto It = Object.find(Name);
		// A fractional number or a number in quotes is refused, not converted.
		if (It == Object.end() || !It->is_number_integer())
		{
			return false;
		}
		Out = It->get<int64>();
		return true;
	}
}

int64 AppleClientSecret::UnixSecondsFromTicks(int64 Ticks)
{
	// A tick is 100 ns, so 15000000 ticks after the Unix epoch give 1 second; the fraction is
	// dropped.
	return (Ticks - UnixEpochTicks) / TicksPerSecond;
}

std::string AppleClientSecret::Make(const FAppleClientSecretClaims& Claims, std::string_view Key)
{
	int64 Lifetime = 0;
	// The checked subtraction comes first because plain signed overflow is undefined and the later
	// tests need Lifetime. Equal times give 0 and are refused; exactly MaxLifetimeSeconds passes.
	if (__builtin_sub_overflow(Claims.ExpiresAt, Claims.IssuedAt, &Lifetime) || Key.empty() || Claims.ClientID.empty() || Lifetime < 1 || Lifetime > MaxLifetimeSeconds)
	{
		return std::string();
	}
	// The ordered JSON type keeps the fields in the order written here instead of sorting them by
	// name.
	nlohmann::ordered_json Header;
	Header["alg"] = "HS256";
	Header["kid"] = Claims.KeyID;
	Header["typ"] = "JWT";
	nlohmann::ordered_json Body;
	Body["iss"] = Claims.TeamID;
	Body["iat"] = Claims.IssuedAt;
	Body["exp"] = Claims.ExpiresAt;
	Body["aud"] = Audience;
	Body["sub"] = Claims.ClientID;
	// The signature covers the encoded text with its dot, so Verify can check the received
	// characters without serialising the JSON again.
	const std::string Signed = ToBase64Url(Header.dump()) + "." + ToBase64Url(Body.dump());
	return Signed + "." + ToBase64Url(Mac(Key, Signed));
}

bool AppleClientSecret::Verify(std::string_view Text, std::string_view Key, std::string_view ClientID, int64 NowSeconds,
	FAppleClientSecretClaims* Out)
{
	if (Key.empty() || ClientID.empty() || Text.size() > MaxTextLength)
	{
		return false;
	}
	const size_t First = Text.find('.');
	// A missing first dot carries npos into Second, so one test below covers both missing dots; a
	// third dot is refused too.
	const size_t Second = First == std::string_view::npos ? First : Text.find('.', First + 1);
	if (Second == std::string_view::npos || Text.find('.', Second + 1) != std::string_view::npos)
	{
		return false;
	}
	std::string HeaderText, BodyText, Signature;
	if (!FromBase64Url(Text.substr(0, First), HeaderText) || !FromBase64Url(Text.substr(First + 1, Second - First - 1), BodyText) ||
		!FromBase64Url(Text.substr(Second + 1), Signature))
	{
		return false;
	}
	// The signature first: nothing of an unsigned text is read.
	if (!FHmacSha256::ConstantTimeEquals(Signature, Mac(Key, Text.substr(0, Second))))
	{
		return false;
	}
	// With exceptions turned off, malformed JSON yields a discarded value, which fails the
	// is_object test.
	const nlohmann::json Header = nlohmann::json::parse(HeaderText, nullptr, false);
	const nlohmann::json Body = nlohmann::json::parse(BodyText, nullptr, false);
	if (!Header.is_object() || !Body.is_object())
	{
		return false;
	}
	std::string Algorithm, Audience_;
	FAppleClientSecretClaims Claims;
	if (!ReadText(Header, "alg", Algorithm) || Algorithm != "HS256" || !ReadText(Body, "aud", Audience_) || Audience_ != Audience ||
		!ReadText(Body, "sub", Claims.ClientID) || Claims.ClientID != ClientID || !ReadText(Body, "iss", Claims.TeamID) ||
		!ReadSeconds(Body, "iat", Claims.IssuedAt) || !ReadSeconds(Body, "exp", Claims.ExpiresAt))
	{
		return false;
	}
	// The key id is optional: the result is ignored and KeyID stays empty without it.
	ReadText(Header, "kid", Claims.KeyID);
	int64 Lifetime = 0;
	// A token is already expired when ExpiresAt equals NowSeconds. With NowSeconds 1000000, an
	// issue time of 1086400 passes and 1086401 is refused. The expiry test also precedes the last
	// subtraction, so a hugely negative issue time is turned away before it could overflow there.
	if (__builtin_sub_overflow(Claims.ExpiresAt, Claims.IssuedAt, &Lifetime) || Lifetime < 1 || Lifetime > MaxLifetimeSeconds || Claims.ExpiresAt <= NowSeconds ||
		Claims.IssuedAt - FutureToleranceSeconds > NowSeconds)
	{
		return false;
	}
	// Written only on success; a refused token leaves the caller's claims untouched.
	if (Out)
	{
		*Out = Claims;
	}
	return true;
}
