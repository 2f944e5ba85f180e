/*
 * Exercises the codec with text held in memory: requests are enciphered and read back, the form
 * body is compared letter for letter, and answers are decoded from good and bad bodies.
 * EncipherText stands in for the sending side where a test needs an envelope that EncodeAnswer
 * would not write, such as one without a member or one that is not JSON. Most tests are tables in
 * which each row names its input, so a failure reports the row. Failed calls are given outputs
 * that already hold something, which shows that a failure clears them.
 */
#include <gtest/gtest.h>

#include "Ashenwarden/Server/ServerMessageCodec.h"
#include "Engine/Crypto/Aes256Cbc.h"
#include "Engine/Crypto/Base64.h"
#include "Engine/Json/JsonSerializer.h"
#include "ServerTestFixture.h"

namespace
{
	// Encrypts first and encodes to Base64 second, since DecodeAnswer undoes the two in the
	// opposite order. The Base64 is used as it comes, without the URL-safe step a request gets. A
	// failed encryption is recorded by EXPECT_TRUE, but the function still returns whatever bytes
	// there are.
	FString EncipherText(const std::string& Plain, const FServerCipherKey& Cipher)
	{
		std::string Bytes;
		EXPECT_TRUE(FAes256Cbc::Encrypt(Plain, Cipher.Key.View(), Cipher.IV.View(), Bytes));
		return FString(FBase64::Encode(Bytes));
	}
}

TEST(ServerMessageCodec, RequestTravelsEncipheredAndUrlSafe)
{
	const FServerCipherKey Cipher = ServerTest::MakeTestCipher();
	// The layout with line breaks and tabs is the one the request writer produces. The three raw
	// UTF-8 bytes at the end make the round trip cover text outside ASCII as well.
	const FString Json = TEXT("{\n\t\"action\": 4000,\n\t\"PlayerID\": \"0\",\n\t\"SessionID\": \"\",\n\t\"nick\": \"\xed\x95\x9c\"\n}");
	FString Msg;
	ASSERT_TRUE(ServerMessageCodec::EncodeRequest(Json, Cipher, Msg));
	// Msg is placed in a form body, where '&' ends a field, '=' splits name from value and '+'
	// reads as a space. MakeFormBody inserts the text unchanged, so the escaping has to be
	// finished here.
	EXPECT_EQ(Msg.GetStd().find_first_of("+/=&"), std::string::npos);
	EXPECT_FALSE(Msg.Contains(TEXT("action")));
	FString Back;
	ASSERT_TRUE(ServerMessageCodec::DecodeRequest(Msg, Cipher, Back));
	EXPECT_TRUE(Back.Equals(Json));

	// The text goes out up to its first NUL.
	FString WithNul(std::string("{}\0tail", 7));
	// The explicit length 7 covers "{}", the NUL and "tail" (2 + 1 + 4). Built from a plain C
	// string, the text would have ended at the NUL by itself and the codec's own cut would not be
	// tested.
	ASSERT_TRUE(ServerMessageCodec::EncodeRequest(WithNul, Cipher, Msg));
	ASSERT_TRUE(ServerMessageCodec::DecodeRequest(Msg, Cipher, Back));
	EXPECT_EQ(Back.GetStd(), "{}");
}

TEST(ServerMessageCodec, RequestWithoutAUsableKeyIsRefused)
{
	FServerCipherKey Cipher;
	// Starts non-empty, so the check after the refusal proves that EncodeRequest clears its
	// output.
	FString Msg = TEXT("stale");
	EXPECT_FALSE(ServerMessageCodec::EncodeRequest(TEXT("{\"action\": 1}"), Cipher, Msg));
	EXPECT_TRUE(Msg.IsEmpty());
	// Here the IV has the 16 bytes CBC needs, so the length of the key alone causes the refusal:
	// AES-256 takes 32 bytes, not 4.
	Cipher.Key = TEXT("1234");
	Cipher.IV = TEXT("1234567890123456");
	EXPECT_FALSE(ServerMessageCodec::EncodeRequest(TEXT("{\"action\": 1}"), Cipher, Msg));
	EXPECT_TRUE(Msg.IsEmpty());
}

TEST(ServerMessageCodec, FormBodyHasTheThreeFieldsInOrder)
{
	// "%2B" must come out as it went in; escaping it again would give "%252B". Month, day and time
	// parts are padded to two digits.
	EXPECT_EQ(ServerMessageCodec::MakeFormBody(TEXT("abc%2B"), 12, FDateTime(2024, 3, 5, 7, 8, 9)).GetStd(),
		"Msg=abc%2B&seq=12&sendTime=2024.03.05-07.08.09");
	// An empty Msg keeps its field, and a negative seq is written with its sign.
	EXPECT_EQ(ServerMessageCodec::MakeFormBody(TEXT(""), -3, FDateTime(1999, 12, 31, 23, 59, 58)).GetStd(),
		"Msg=&seq=-3&sendTime=1999.12.31-23.59.58");
}

TEST(ServerMessageCodec, AnswerEnvelopeIsRead)
{
	const FServerCipherKey Cipher = ServerTest::MakeTestCipher();
	struct FCase
	{
		const char* Name;
		std::string Plain;
		int32 Errors;
		int32 Seq;
		bool bPayload;
	};
	// The message member is a string that itself holds JSON, so it is parsed a second time. When
	// that inner text is missing or is not an object, decoding still succeeds with a null Payload,
	// and the error code and sequence remain usable. A missing number reads as 0.
	const FCase Cases[] = {
		{"all members", R"({"errors": 0, "SessionSeq": 17, "message": "{\"mail_list\": []}"})", 0, 17, true},
		{"error code", R"({"errors": 7001, "SessionSeq": 3, "message": "{}"})", 7001, 3, true},
		{"no errors member", R"({"SessionSeq": 4, "message": "{}"})", 0, 4, true},
		{"no SessionSeq", R"({"errors": 0, "message": "{}"})", 0, 0, true},
		{"SessionSeq cut to an integer", R"({"errors": 0, "SessionSeq": 12.9, "message": "{}"})", 0, 12, true},
		{"message not JSON", R"({"errors": 5, "SessionSeq": 1, "message": "not json"})", 5, 1, false},
		{"message an array", R"({"errors": 0, "SessionSeq": 1, "message": "[1, 2]"})", 0, 1, false},
		{"no message", R"({"errors": 0, "SessionSeq": 1})", 0, 1, false},
	};
	for (const FCase& Case : Cases)
	{
		FServerAnswer Answer;
		ASSERT_TRUE(ServerMessageCodec::DecodeAnswer(EncipherText(Case.Plain, Cipher), Cipher, Answer)) << Case.Name;
		EXPECT_EQ(Answer.Errors, Case.Errors) << Case.Name;
		EXPECT_EQ(Answer.SessionSeq, Case.Seq) << Case.Name;
		EXPECT_EQ(Answer.Payload != nullptr, Case.bPayload) << Case.Name;
	}
}

// No row states an expected result: both parsers read the same text and only have to agree. The
// rows cover escapes, lone surrogates, invalid UTF-8, numbers beyond int32 (2147483648 is one past
// its maximum), repeated members, names in another case, text after the object and a leading byte
// order mark.
TEST(ServerMessageCodec, EnvelopeReadingAgreesWithTheJsonLibrary)
{
	// Plain envelopes and everything odd around them must give the same answer either way.
	const char* const Texts[] = {
		R"({"errors":0,"SessionSeq":5,"message":"{\"a\":1,\"b\":[true,null],\"c\":\"x\\ty\"}"})",
		" \r\n{ \"message\" : \"{}\" , \"SessionSeq\" : -12 ,\t\"errors\" : 1500 }\n ",
		R"({})",
		R"({"errors": 0})",
		R"({"message": "{\"nick\": \"\\uD55C\\u0041\\ud83d\\ude00\\/\\b\\f\\n\\r\"}"})",
		"{\"message\": \"{\\\"nick\\\": \\\"\xed\x95\x9c\xf0\x9f\x98\x80\\\"}\"}",
		"{\"message\": \"{\\\"nick\\\": \\\"\xed\xa0\x80\\\"}\"}",
		"{\"message\": \"\xc0\xaf\"}",
		R"({"message": "\uD800"})",
		R"({"message": "\uDC00\uD800"})",
		R"({"message": "\u00e9\u0000"})",
		"{\"message\": \"tab\there\"}",
		R"({"errors": 999999999, "SessionSeq": 1234567890})",
		R"({"errors": 2147483648, "SessionSeq": -99999999999})",
		R"({"errors": 1.5, "SessionSeq": 2e3})",
		R"({"errors": 012})",
		R"({"errors": -0, "SessionSeq": -})",
		R"({"errors": "5", "SessionSeq": "7"})",
		R"({"errors": 1, "errors": 2})",
		R"({"Errors": 4, "sessionseq": 6, "MESSAGE": "{}"})",
		R"({"message": "{}", "message": "{\"a\": 1}"})",
		R"({"errors": 0, "extra": {"deep": [1, {"x": "y"}]}, "SessionSeq": 3})",
		R"({"message": 12, "errors": 3})",
		R"({"errors": 0,})",
		R"({"errors": 0} trailing)",
		R"({"errors": 0}{})",
		R"({"errors" 0})",
		R"({"message": "unterminated)",
		R"({"message": "bad escape \q"})",
		R"({"message": "\u12G4"})",
		R"([1, 2])",
		"",
		"\xef\xbb\xbf{\"errors\": 2}",
	};
	for (const char* Text : Texts)
	{
		SCOPED_TRACE(Text);
		FServerAnswer Quick;
		FServerAnswer Reference;
		const bool bQuick = ServerMessageCodec::ParseEnvelope(FString(Text), Quick);
		const bool bReference = ServerMessageCodec::ParseEnvelopeReference(FString(Text), Reference);
		ASSERT_EQ(bQuick, bReference);
		EXPECT_EQ(Quick.Errors, Reference.Errors);
		EXPECT_EQ(Quick.SessionSeq, Reference.SessionSeq);
		// Has to stop the test on a mismatch, because the block below checks only Quick.Payload
		// before it uses both.
		ASSERT_EQ(Quick.Payload != nullptr, Reference.Payload != nullptr);
		if (Quick.Payload)
		{
			// The payloads are separate objects, so they are compared by their condensed text
			// rather than by pointer.
			EXPECT_EQ(FJsonSerializer::ToCondensedString(Quick.Payload).GetStd(), FJsonSerializer::ToCondensedString(Reference.Payload).GetStd());
		}
	}
}

TEST(ServerMessageCodec, AnswerTextIsUtf8)
{
	const FServerCipherKey Cipher = ServerTest::MakeTestCipher();
	// A nickname in Hangul, raw UTF-8 inside the message text.
	const std::string Plain = "{\"errors\": 0, \"SessionSeq\": 1, \"message\": \"{\\\"player_nick\\\": \\\"\xed\x95\x9c\xea\xb8\x80\\\"}\"}";
	FServerAnswer Answer;
	ASSERT_TRUE(ServerMessageCodec::DecodeAnswer(EncipherText(Plain, Cipher), Cipher, Answer));
	ASSERT_TRUE(Answer.Payload);
	EXPECT_EQ(Answer.Payload->GetStringField(TEXT("player_nick")).GetStd(), "\xed\x95\x9c\xea\xb8\x80");
	// Each of the two syllables takes three bytes in UTF-8 but one UTF-16 unit, so six bytes count
	// as 2.
	EXPECT_EQ(Answer.Payload->GetStringField(TEXT("player_nick")).Utf16Len(), 2);
}

TEST(ServerMessageCodec, AnswerThatDoesNotDecipherIsNeverReadAsItIs)
{
	const FServerCipherKey Cipher = ServerTest::MakeTestCipher();
	// The "another key" row relies on this second call giving a different cipher from the first.
	const FServerCipherKey Other = ServerTest::MakeTestCipher();
	const std::string Valid = R"({"errors": 0, "SessionSeq": 9, "message": "{\"money\": \"999999\"}"})";
	struct FCase
	{
		const char* Name;
		FString Body;
		EServerAnswerError Error;
	};
	// The error names the step at which decoding stopped: characters that are not Base64, bytes
	// that do not decipher, or deciphered text that is not a JSON object.
	const FCase Cases[] = {
		{"plain JSON answer", FString(Valid), EServerAnswerError::NotBase64},
		{"empty body", FString(), EServerAnswerError::NotEnciphered},
		{"html error page", FString(TEXT("<html>502</html>")), EServerAnswerError::NotBase64},
		{"Base64 of plain JSON", FString(FBase64::Encode(Valid)), EServerAnswerError::NotEnciphered},
		{"another key", EncipherText(Valid, Other), EServerAnswerError::NotEnciphered},
		{"enciphered non-JSON", EncipherText("hello", Cipher), EServerAnswerError::NotJsonObject},
		{"enciphered array", EncipherText("[1,2,3]", Cipher), EServerAnswerError::NotJsonObject},
		{"enciphered bad UTF-8", EncipherText("{\"errors\": 0, \"x\": \"\xff\xfe\"}", Cipher), EServerAnswerError::NotJsonObject},
	};
	for (const FCase& Case : Cases)
	{
		FServerAnswer Answer;
		// A leftover value that a failed decode must reset to 0.
		Answer.Errors = 99;
		EServerAnswerError Error = EServerAnswerError::None;
		EXPECT_FALSE(ServerMessageCodec::DecodeAnswer(Case.Body, Cipher, Answer, &Error)) << Case.Name;
		// For the empty body it is enough that some error is reported; which step refuses it is
		// left open.
		if (Case.Error == EServerAnswerError::NotEnciphered && Case.Body.IsEmpty())
		{
			EXPECT_NE(Error, EServerAnswerError::None) << Case.Name;
		}
		else
		{
			EXPECT_EQ(Error, Case.Error) << Case.Name;
		}
		EXPECT_EQ(Answer.Errors, 0) << Case.Name;
		EXPECT_FALSE(Answer.Payload) << Case.Name;
	}
}

TEST(ServerMessageCodec, EncodeAnswerIsTheReverseOfDecodeAnswer)
{
	const FServerCipherKey Cipher = ServerTest::MakeTestCipher();
	FString Body;
	// 1234 and 56 differ, so an exchange of error code and sequence would show.
	ASSERT_TRUE(ServerMessageCodec::EncodeAnswer(1234, 56, TEXT("{\"k\": \"v\"}"), Cipher, Body));
	FServerAnswer Answer;
	ASSERT_TRUE(ServerMessageCodec::DecodeAnswer(Body, Cipher, Answer));
	EXPECT_EQ(Answer.Errors, 1234);
	EXPECT_EQ(Answer.SessionSeq, 56);
	ASSERT_TRUE(Answer.Payload);
	EXPECT_EQ(Answer.Payload->GetStringField(TEXT("k")).GetStd(), "v");
}
