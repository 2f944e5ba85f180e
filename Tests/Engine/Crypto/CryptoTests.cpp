/*
 * Checks the AES-256-CBC cipher, the Base64 codec and the URL encoder, each alone against known
 * vectors and round trips, then chained in the last test. Bytes travel in std::string, which may
 * hold zeros; FromHex and ToHex convert between such bytes and readable digits. Where a call must
 * overwrite or clear its output, the tests fill that output with "stale" first, so that an
 * untouched string can't pass for an empty result. The tests share just the constant NIST strings
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Crypto/Aes256Cbc.h"
#include "Engine/Crypto/Base64.h"
#include "Engine/Crypto/PlatformHttp.h"

namespace
{
	// Takes two digits per byte, so "603d" gives 0x60, 0x3d, and an odd last digit is dropped. A
	// pair such as "zz" makes std::stoi throw; for the constants below that would end the program
	// before any test runs.
	std::string FromHex(std::string_view Hex)
	{
		std::string Out;
		for (size_t i = 0; i + 1 < Hex.size(); i += 2)
		{
			Out.push_back(static_cast<char>(std::stoi(std::string(Hex.substr(i, 2)), nullptr, 16)));
		}
		return Out;
	}

	std::string ToHex(std::string_view Bytes)
	{
		static const char* Digits = "0123456789abcdef";
		std::string Out;
		for (char C : Bytes)
		{
			// The cast comes before the shift because char may be signed: 0xf5 would turn negative
			// and index before the table. As unsigned it gives 15 and 5, thus "f5".
			Out.push_back(Digits[static_cast<unsigned char>(C) >> 4]);
			Out.push_back(Digits[static_cast<unsigned char>(C) & 15]);
		}
		return Out;
	}

	// NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt.
	const std::string NistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
	const std::string NistIv = FromHex("000102030405060708090a0b0c0d0e0f");
	// Four whole blocks, 64 bytes, so the padding has to form a fifth block of its own.
	const std::string NistPlain = FromHex(
		"6bc1bee22e409f96e93d7e117393172a"
		"ae2d8a571e03ac9c9eb76fac45af8e51"
		"30c81c46a35ce411e5fbc1191a0a52ef"
		"f69f2445df4f9b17ad2b417be66c3710");
	// Kept as digits, unlike the plain text, because it is compared with ToHex output; the letters
	// must therefore stay lower case.
	const std::string NistCipher =
		"f58c4c04d6e5f1ba779eabfb5f7bfbd6"
		"9cfc4e967edb808d679f777bc6702c7d"
		"39f23369a9d9bacfa530e26304231461"
		"b2eb05e2c39be9fcda6c19078c6a9d1b";
	// The PKCS#7 block (sixteen 0x10 bytes) that follows a whole number of blocks.
	const std::string NistPaddingBlock = "3f461796d6b0d6b2e0c2a72b4d80e644";
}

TEST(Aes256Cbc, MatchesNistVectorsFollowedByPaddingBlock)
{
	std::string Cipher;
	ASSERT_TRUE(FAes256Cbc::Encrypt(NistPlain, NistKey, NistIv, Cipher));
	EXPECT_EQ(ToHex(Cipher), NistCipher + NistPaddingBlock);

	std::string Plain;
	ASSERT_TRUE(FAes256Cbc::Decrypt(Cipher, NistKey, NistIv, Plain));
	EXPECT_EQ(Plain, NistPlain);
}

TEST(Aes256Cbc, ShortInputsArePaddedToOneBlock)
{
	struct FCase
	{
		std::string Plain;
		std::string CipherHex;
	};
	// PKCS#7 fills "" with sixteen bytes 0x10 and "abc" with thirteen bytes 0x0d, so both become
	// exactly one block.
	const FCase Cases[] = {
		{"", "7e9248e5d829ca7593f0c549db2f5b8c"},
		{"abc", "83286afe49594ce405a251bdb203750f"},
	};
	for (const FCase& Case : Cases)
	{
		std::string Cipher;
		ASSERT_TRUE(FAes256Cbc::Encrypt(Case.Plain, NistKey, NistIv, Cipher));
		EXPECT_EQ(ToHex(Cipher), Case.CipherHex) << Case.Plain;
		// Matters for the empty case: a Decrypt that left its output alone would otherwise look
		// right.
		std::string Plain = "stale";
		ASSERT_TRUE(FAes256Cbc::Decrypt(Cipher, NistKey, NistIv, Plain));
		EXPECT_EQ(Plain, Case.Plain);
	}
}

TEST(Aes256Cbc, DigitKeyAndIvAsTheGameUsesThem)
{
	// A 32-digit key and a 16-digit IV taken as their ASCII bytes (checked with the openssl tool).
	const std::string Key = "12345678901234567890123456789012";
	const std::string Iv = "1234567890123456";
	std::string Cipher;
	ASSERT_TRUE(FAes256Cbc::Encrypt("{\"errors\": 0}", Key, Iv, Cipher));
	// The text has 13 bytes, padded with three bytes 0x03 to 16; 16 bytes make 24 Base64
	// characters, the last two of them padding.
	EXPECT_EQ(FBase64::Encode(Cipher), "DO82RTAeXxHYViQrogNdBw==");
}

TEST(Aes256Cbc, RoundTripsEveryByteValueAndLengthsAroundBlocks)
{
	// The first byte is zero, so even the one-byte round trip fails if a length is taken from a
	// terminator.
	std::string All;
	for (int32 i = 0; i < 256; ++i)
	{
		All.push_back(static_cast<char>(i));
	}
	for (size_t Len : {size_t(1), size_t(15), size_t(16), size_t(17), size_t(31), size_t(32), size_t(33), size_t(256)})
	{
		const std::string Plain = All.substr(0, Len);
		std::string Cipher;
		ASSERT_TRUE(FAes256Cbc::Encrypt(Plain, NistKey, NistIv, Cipher));
		// Padding adds 1 to 16 bytes: 15 gives 16, but 16 gives 32 and 256 gives 272.
		EXPECT_EQ(Cipher.size(), (Len / 16 + 1) * 16);
		std::string Back;
		ASSERT_TRUE(FAes256Cbc::Decrypt(Cipher, NistKey, NistIv, Back));
		EXPECT_EQ(Back, Plain);
	}
}

TEST(Aes256Cbc, FailuresAreReportedAndLeaveNoOutput)
{
	std::string Good;
	ASSERT_TRUE(FAes256Cbc::Encrypt("hello, world", NistKey, NistIv, Good));

	// Good is a single block. Changing one cipher byte scrambles all of that block's plain text,
	// padding included, and the fixed key and IV make the outcome the same on every run.
	std::string BadPadding = Good;
	BadPadding.back() = static_cast<char>(BadPadding.back() ^ 0x5a);

	struct FCase
	{
		const char* Name;
		std::string Cipher;
		std::string Key;
		std::string Iv;
	};
	// Decrypt wants a non-empty whole number of blocks, a 32-byte key, a 16-byte IV and valid
	// padding; each row breaks one of these. The JSON row is 27 bytes long and so fails on its
	// length.
	const FCase Cases[] = {
		{"empty input", "", NistKey, NistIv},
		{"not a whole block", Good.substr(0, 15), NistKey, NistIv},
		{"bad padding", BadPadding, NistKey, NistIv},
		{"short key", Good, NistKey.substr(0, 31), NistIv},
		{"long key", Good, NistKey + "x", NistIv},
		{"short iv", Good, NistKey, NistIv.substr(0, 15)},
		{"plain text", "{\"errors\":0,\"SessionSeq\":1}", NistKey, NistIv},
	};
	for (const FCase& Case : Cases)
	{
		std::string Out = "stale";
		EXPECT_FALSE(FAes256Cbc::Decrypt(Case.Cipher, Case.Key, Case.Iv, Out)) << Case.Name;
		EXPECT_TRUE(Out.empty()) << Case.Name;
	}

	std::string Out = "stale";
	// A 16-byte key would fit AES-128; it is refused, not used with a smaller cipher.
	EXPECT_FALSE(FAes256Cbc::Encrypt("x", NistKey.substr(0, 16), NistIv, Out));
	EXPECT_TRUE(Out.empty());
	EXPECT_FALSE(FAes256Cbc::Encrypt("x", NistKey, "", Out));
}

TEST(Base64, Rfc4648Vectors)
{
	// The lengths cover each remainder modulo 3: one byte left over gives two digits and "==", two
	// give three digits and "=", none gives no padding.
	const std::pair<const char*, const char*> Cases[] = {
		{"", ""},
		{"f", "Zg=="},
		{"fo", "Zm8="},
		{"foo", "Zm9v"},
		{"foob", "Zm9vYg=="},
		{"fooba", "Zm9vYmE="},
		{"foobar", "Zm9vYmFy"},
	};
	for (const auto& [Plain, Encoded] : Cases)
	{
		EXPECT_EQ(FBase64::Encode(Plain), Encoded);
		std::string Decoded = "stale";
		ASSERT_TRUE(FBase64::Decode(Encoded, Decoded)) << Encoded;
		EXPECT_EQ(Decoded, Plain);
	}
}

TEST(Base64, LongInputStaysOnOneLineAndRoundTrips)
{
	std::string Bytes;
	for (int32 i = 0; i < 3000; ++i)
	{
		// 131 is odd, so 256 successive values of i produce each byte value once.
		Bytes.push_back(static_cast<char>((i * 131) & 0xff));
	}
	const std::string Encoded = FBase64::Encode(Bytes);
	EXPECT_EQ(Encoded.size(), FBase64::GetEncodedSize(Bytes.size()));
	// Encoders made for mail break lines after a fixed width; 4000 characters are long enough to
	// show such a break.
	EXPECT_EQ(Encoded.find('\n'), std::string::npos);
	EXPECT_EQ(Encoded.find('\r'), std::string::npos);
	std::string Back;
	ASSERT_TRUE(FBase64::Decode(Encoded, Back));
	EXPECT_EQ(Back, Bytes);
}

TEST(Base64, DecodeSkipsBlanksAndRejectsGarbage)
{
	std::string Out;
	ASSERT_TRUE(FBase64::Decode("Zm9v\r\nYmFy\n", Out));
	EXPECT_EQ(Out, "foobar");

	// Covers foreign characters, the URL-safe '-', incomplete groups, padding in the wrong place,
	// a group of padding alone, digits after padding and non-ASCII bytes.
	const char* Bad[] = {
		"Zm9v!", "Zm9", "Z===", "Zm=v", "=Zm9", "Zm9v-", "Zm9v====", "Zg==Zg==", "{\"errors\": 0}", "Zm9\xc3\xa9",
	};
	for (const char* Text : Bad)
	{
		Out = "stale";
		EXPECT_FALSE(FBase64::Decode(Text, Out)) << Text;
		EXPECT_TRUE(Out.empty()) << Text;
	}
}

// Long texts go through the wide decoding loop: every byte value at every place of a block must
// give the same result as decoding that one group alone would.
TEST(Base64, LongTextsDecodeLikeShortOnesWhateverTheByte)
{
	// 300 is a multiple of 3, so the 400 digits carry no padding and each group of four stands for
	// three bytes.
	std::string Bytes;
	for (int32 i = 0; i < 300; ++i)
	{
		Bytes.push_back(static_cast<char>((i * 151 + 7) & 0xff));
	}
	const std::string Encoded = FBase64::Encode(Bytes);
	const std::string Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
	for (size_t Place = 0; Place < 40; ++Place)
	{
		for (int32 Value = 0; Value < 256; ++Value)
		{
			std::string Text = Encoded;
			Text[Place] = static_cast<char>(Value);
			std::string Out;
			const bool bOk = FBase64::Decode(Text, Out);
			// '=' and blanks are not in the alphabet either. A blank put over a digit is skipped,
			// but leaves 399 digits, which is no whole number of groups, so failure is right there
			// too.
			const size_t Digit = Alphabet.find(static_cast<char>(Value));
			ASSERT_EQ(bOk, Digit != std::string::npos) << Place << " " << Value;
			if (!bOk)
			{
				EXPECT_TRUE(Out.empty());
				continue;
			}
			// The group's own decoding, bytes around it unchanged.
			std::string Group;
			// For Place 17 the group starts at digit 16 and its three bytes replace those from
			// offset 12.
			ASSERT_TRUE(FBase64::Decode(Text.substr(Place / 4 * 4, 4), Group));
			std::string Expected = Bytes;
			Expected.replace(Place / 4 * 3, 3, Group);
			EXPECT_EQ(Out, Expected) << Place << " " << Value;
		}
	}
	// Padding or a blank inside a long text.
	for (const char Odd : {'=', ' ', '\n'})
	{
		std::string Text = Encoded;
		Text[17] = Odd;
		std::string Out;
		EXPECT_FALSE(FBase64::Decode(Text, Out));
		Text = Encoded;
		// Here no digit is lost, so skipping a blank leaves the full 400 and decoding succeeds;
		// '=' with digits after it still fails.
		Text.insert(33, 1, Odd);
		EXPECT_EQ(FBase64::Decode(Text, Out), Odd != '=');
	}
}

TEST(UrlEncoding, KeepsUnreservedAndEscapesEverythingElseUpperCase)
{
	EXPECT_EQ(FGenericPlatformHttp::UrlEncode("AZaz09-._~").GetStd(), "AZaz09-._~");
	EXPECT_EQ(FGenericPlatformHttp::UrlEncode("a+b/c=").GetStd(), "a%2Bb%2Fc%3D");
	// A blank becomes "%20", not the '+' of form encoding.
	EXPECT_EQ(FGenericPlatformHttp::UrlEncode("k=v&x y").GetStd(), "k%3Dv%26x%20y");
	// Escapes work on bytes, so one three-byte UTF-8 character yields three of them.
	EXPECT_EQ(FGenericPlatformHttp::UrlEncode("\xea\xb0\x80").GetStd(), "%EA%B0%80");
	// The explicit length keeps the zero byte; a plain literal would end at it.
	EXPECT_EQ(FGenericPlatformHttp::UrlEncode(FString(std::string("a\0b", 3))).GetStd(), "a%00b");
	EXPECT_EQ(FGenericPlatformHttp::UrlEncode("").GetStd(), "");
}

TEST(UrlEncoding, DecodeReversesEncodeAndKeepsMalformedEscapes)
{
	std::string All;
	for (int32 i = 0; i < 256; ++i)
	{
		All.push_back(static_cast<char>(i));
	}
	const FString Encoded = FGenericPlatformHttp::UrlEncode(FString(All));
	// Holds although UrlDecode turns '+' into a blank, since UrlEncode writes a real plus as
	// "%2B".
	EXPECT_EQ(FGenericPlatformHttp::UrlDecode(Encoded).GetStd(), All);

	EXPECT_EQ(FGenericPlatformHttp::UrlDecode("a%2bb%2Fc+d").GetStd(), "a+b/c d");
	EXPECT_EQ(FGenericPlatformHttp::UrlDecode("100%").GetStd(), "100%");
	EXPECT_EQ(FGenericPlatformHttp::UrlDecode("%4").GetStd(), "%4");
	// A broken escape is copied as it stands and decoding goes on after it: "%zz" stays, "%41"
	// becomes "A".
	EXPECT_EQ(FGenericPlatformHttp::UrlDecode("%zz%41").GetStd(), "%zzA");

	std::string Out;
	EXPECT_TRUE(FGenericPlatformHttp::TryUrlDecode("%41%42", Out));
	EXPECT_EQ(Out, "AB");
	// The strict variant reports what UrlDecode lets through. Out still holds "AB" here, so
	// finding it empty shows that the failure cleared it.
	EXPECT_FALSE(FGenericPlatformHttp::TryUrlDecode("%4", Out));
	EXPECT_TRUE(Out.empty());
	EXPECT_FALSE(FGenericPlatformHttp::TryUrlDecode("%G0", Out));
}

TEST(MessageCodec, EncipheredBase64SurvivesUrlEncoding)
{
	// The game's request path: cipher, Base64, URL encoding; and back.
	const std::string Key = "98765432109876543210987654321098";
	const std::string Iv = "0123456789012345";
	const std::string Json = "{\n\t\"action\": 4000,\n\t\"PlayerID\": \"0\",\n\t\"SessionID\": \"\"\n}";
	std::string Cipher;
	ASSERT_TRUE(FAes256Cbc::Encrypt(Json, Key, Iv, Cipher));
	const FString Sent = FGenericPlatformHttp::UrlEncode(FString(FBase64::Encode(Cipher)));
	EXPECT_EQ(Sent.GetStd().find_first_of("+/="), std::string::npos);

	std::string Bytes;
	// Undone in reverse order: the escapes must go first, because Base64 decoding rejects '%'.
	ASSERT_TRUE(FBase64::Decode(FGenericPlatformHttp::UrlDecode(Sent).GetStd(), Bytes));
	std::string Plain;
	ASSERT_TRUE(FAes256Cbc::Decrypt(Bytes, Key, Iv, Plain));
	EXPECT_EQ(Plain, Json);
}
