// The engine's JSON reader against the library's parser: both must accept the same texts and
// give the same values, down to member order and the kind of each number.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "Engine/Json/Json.h"
#include "Engine/Json/JsonTextReader.h"

namespace
{
	FString Condensed(const TSharedPtr<FJsonValue>& Value)
	{
		FString Text;
		FJsonSerializer::Serialize(Value, FString(), TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Text));
		return Text;
	}

	// Both readers agree on the text; returns whether it was accepted.
	bool ExpectSameReading(const std::string& Text)
	{
		TSharedPtr<FJsonValue> Ours;
		TSharedPtr<FJsonValue> Library;
		FString OurError;
		FString LibraryError;
		const bool bOurs = AwJson::ReadJsonText(Text, Ours, &OurError);
		const bool bLibrary = AwJson::ReadJsonTextWithLibrary(Text, Library, &LibraryError);
		EXPECT_EQ(bOurs, bLibrary) << Text.substr(0, 80) << " | ours: " << *OurError << " | library: " << *LibraryError;
		if (bOurs && bLibrary)
		{
			EXPECT_EQ(Condensed(Ours).GetStd(), Condensed(Library).GetStd()) << Text.substr(0, 80);
			EXPECT_EQ(Ours->Type, Library->Type);
		}
		if (!bOurs)
		{
			EXPECT_FALSE(Ours);
			EXPECT_FALSE(OurError.IsEmpty());
		}
		return bOurs;
	}
}

TEST(JsonTextReader, AgreesWithTheLibraryOnEdgeCases)
{
	const std::string Cases[] = {
		// Numbers: integer kinds, the exact-double limit, the 64-bit limits, beyond them.
		"0", "-0", "-0.0", "1", "-1", "9007199254740992", "9007199254740993", "-9007199254740992", "-9007199254740993",
		"9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
		"18446744073709551615", "18446744073709551616", "99999999999999999999", "-99999999999999999999",
		"1000000000000000000", "9999999999999999999",
		std::string(308, '9'), std::string(309, '9'), std::string(310, '9'), "-" + std::string(309, '9'),
		"1.5", "-1.5e3", "1E+2", "1e-2", "0.1", "2.2250738585072014e-308", "4.9e-324", "1e-400", "-1e-400",
		"1.7976931348623157e308", "1.7976931348623159e308", "1e309", "123456789012345678901234567890.5",
		"01", "-", "+1", "1.", ".5", "1e", "1e+", "0x10", "1.5.5", "--1", "-a", "Infinity", "NaN",
		// Strings: escapes, surrogates, UTF-8 boundaries.
		"\"\"", "\"a\\\"b\\\\c\\/d\\b\\f\\n\\r\\t\"", "\"\\u0000\"", "\"\\u00e9\\u20AC\\uFFFF\"", "\"\\ud83d\\ude00\"",
		"\"\\ud83d\"", "\"\\ude00\"", "\"\\ud83dx\"", "\"\\ud83d\\u0041\"", "\"\\u12\"", "\"\\u12G4\"", "\"\\x\"", "\"\\",
		"\"abc", "\"\t\"", "\"\x7F\"", "\"\xC2\x80\"", "\"\xC1\xBF\"", "\"\xDF\xBF\"", "\"\xE0\xA0\x80\"", "\"\xE0\x9F\xBF\"",
		"\"\xED\x9F\xBF\"", "\"\xED\xA0\x80\"", "\"\xEF\xBF\xBF\"", "\"\xF0\x90\x80\x80\"", "\"\xF0\x8F\xBF\xBF\"",
		"\"\xF4\x8F\xBF\xBF\"", "\"\xF4\x90\x80\x80\"", "\"\xF5\x80\x80\x80\"", "\"\xE2\x82\"", "\"\xE2\x82\xAC\"",
		"\"\x80\"", "\"\xFE\"", "\"long plain text that passes sixteen bytes at a time without a stop\"",
		"\"\xEA\xB3\xA8\xEB\x93\x9C and text \\\" after a Hangul word\"",
		// Literals and structure.
		"true", "false", "null", "tru", "nul", "nulls", "True", "[]", "{}", "[ ]", "{ }", "[1,2,[3,[4]]]",
		"{\"a\":1,\"b\":[true,false,null],\"c\":{\"d\":\"e\"}}", "{\"a\":1,\"A\":2,\"b\":3,\"a\":4}",
		" \t\r\n{ \"a\" : 1 , \"b\" : [ 1 , 2 ] } \n", "[1,]", "[,1]", "{\"a\":1,}", "{,}", "{\"a\"}", "{\"a\":}",
		"{\"a\" 1}", "{1:2}", "{'a':1}", "[1 2]", "{} {}", "[]]", "[[]", "{\"a\":{\"b\":{}}}}", "\xEF\xBB\xBF[1]",
		"\xEF\xBB[1]", "\xEF\xBB\xBF", "", " ", "/* c */ 1", "1 // c", "\v1", "\f1", "\xC2\xA0" "1",
		std::string("[1]\0", 4), std::string("\0[1]", 4), std::string("[\"a\0b\"]", 7), std::string("{\"a\0\":1}", 8),
		std::string(256, '[').append(256, ']'), std::string(257, '[').append(257, ']'),
		std::string(200, '{'),
	};
	int32 Accepted = 0;
	for (const std::string& Text : Cases)
	{
		Accepted += ExpectSameReading(Text) ? 1 : 0;
	}
	// Both kinds are in the table.
	EXPECT_GT(Accepted, 0);
	EXPECT_LT(Accepted, int32(std::size(Cases)));
}

TEST(JsonTextReader, AgreesWithTheLibraryOnGeneratedAndDamagedDocuments)
{
	std::mt19937 Random(20261231);
	const char* const Atoms[] = {"0", "-12", "3.25", "1e5", "9007199254740993", "-9223372036854775809", "true", "false",
		"null", "\"\"", "\"k\\u00e9y\"", "\"\xED\x95\x9C\"", "\"a\\\"b\"", "\"\\ud83d\\ude00\""};
	auto Generate = [&](auto& Self, int32 Depth) -> std::string
	{
		const uint32 Kind = Random() % (Depth > 4 ? 1 : 3);
		if (Kind == 0)
		{
			return Atoms[Random() % std::size(Atoms)];
		}
		const uint32 Count = Random() % 5;
		std::string Out = Kind == 1 ? "[" : "{";
		for (uint32 I = 0; I < Count; ++I)
		{
			Out += I ? (Random() % 2 ? "," : " ,\n\t") : "";
			if (Kind == 2)
			{
				Out += "\"m" + std::to_string(Random() % 4) + "\"" + (Random() % 2 ? ":" : " : ");
			}
			Out += Self(Self, Depth + 1);
		}
		return Out + (Kind == 1 ? "]" : "}");
	};
	const char Damage[] = {'"', '\\', ',', ':', '[', ']', '{', '}', ' ', '0', 'e', '-', '.', '\0', '\x80', '\xE0', 'u'};
	for (int32 Round = 0; Round < 3000; ++Round)
	{
		std::string Text = Generate(Generate, 0);
		ExpectSameReading(Text);
		// The same document with one byte changed, inserted or dropped.
		if (!Text.empty())
		{
			const size_t At = Random() % Text.size();
			switch (Random() % 3)
			{
			case 0: Text[At] = Damage[Random() % std::size(Damage)]; break;
			case 1: Text.insert(At, 1, Damage[Random() % std::size(Damage)]); break;
			default: Text.erase(At, 1); break;
			}
			ExpectSameReading(Text);
		}
	}
}

// Long strings, where the reader takes its escapes a window at a time: escapes at every place of
// a window and across windows, escaped backslashes and quotes, \u escapes, multi-byte text and
// faults among them, as values and as member names (names that are equal once unescaped, in
// either case, are one member).
TEST(JsonTextReader, AgreesWithTheLibraryOnLongEscapedStrings)
{
	std::mt19937 Random(4096);
	const char* const Pieces[] = {"a", "Bc", "plain text ", "\\n", "\\t", "\\\"", "\\\\", "\\/", "\\b", "\\f", "\\r",
		"\\u00e9", "\\u20ac", "\\ud83d\\ude00", "\xED\x95\x9C", "\xC3\xA9", "0123456789abcdef", "\\\\\\\"", "\\\\n"};
	const char* const Faults[] = {"\\x", "\\u12", "\t", "\0", "\x80", "\xE2\x82", "\\ud83d"};
	auto MakeString = [&](bool bMayFail)
	{
		std::string Out = "\"";
		const uint32 Count = 1 + Random() % 40;
		for (uint32 I = 0; I < Count; ++I)
		{
			Out += Pieces[Random() % std::size(Pieces)];
		}
		if (bMayFail && Random() % 8 == 0)
		{
			const char* const Fault = Faults[Random() % std::size(Faults)];
			// A fault written "\0" is the NUL byte itself.
			Out.insert(1 + Random() % (Out.size() - 1), Fault, Fault[0] == '\0' ? 1 : std::strlen(Fault));
		}
		return Out + "\"";
	};
	for (int32 Round = 0; Round < 1500; ++Round)
	{
		const bool bMayFail = Round % 2 == 1;
		std::string Text = "{";
		const uint32 Members = 1 + Random() % 6;
		for (uint32 I = 0; I < Members; ++I)
		{
			Text += I ? "," : "";
			// Now and then a name seen before, in another case or another spelling of the same text.
			if (Random() % 4 == 0)
			{
				Text += Random() % 2 ? "\"Na\\u006De\"" : "\"nAME\"";
			}
			else
			{
				Text += MakeString(bMayFail);
			}
			Text += ":";
			if (Random() % 3 == 0)
			{
				// Appended piece by piece: GCC's -Wrestrict misreads a prepend to a temporary string.
				Text += "[";
				Text += MakeString(bMayFail);
				Text += ",";
				Text += MakeString(bMayFail);
				Text += "]";
			}
			else
			{
				Text += MakeString(bMayFail);
			}
		}
		Text += "}";
		// Short documents end inside the last window, long ones far from it.
		if (Random() % 2)
		{
			Text = "[" + Text + "," + std::string(Random() % 64, '1') + "]";
		}
		ExpectSameReading(Text);
	}
	// The envelope's shape: object text inside a string, read back to the very text written.
	std::string Inner = "{\n\t\"action\": 2000";
	for (int32 I = 0; I < 40; ++I)
	{
		Inner += ",\n\t\"field_" + std::to_string(I) + "\": \"v\\\\" + std::to_string(I) + "\"";
	}
	Inner += "\n}";
	std::string Escaped;
	for (const char C : Inner)
	{
		Escaped += C == '\n' ? "\\n" : C == '\t' ? "\\t" : C == '"' ? "\\\"" : C == '\\' ? "\\\\" : std::string(1, C);
	}
	TSharedPtr<FJsonValue> Envelope;
	ASSERT_TRUE(AwJson::ReadJsonText("{\"message\":\"" + Escaped + "\"}", Envelope, nullptr));
	EXPECT_EQ(Envelope->AsObject()->GetStringField(TEXT("message")).GetStd(), Inner);
}

// Members wait on one list until their object closes, the inner objects' among the outer ones':
// objects of many members (past the list's first room) at several depths, names short and long
// (kept in the string and out of it), a name given again in another case after an inner object.
TEST(JsonTextReader, ManyMembersAtManyDepthsKeepTheirNamesAndValues)
{
	const auto Name = [](int32 Index, bool bLong)
	{
		return bLong ? "a_member_name_past_the_short_form_" + std::to_string(Index) : "m" + std::to_string(Index);
	};
	std::string Text;
	std::string Expected;
	const std::function<void(int32)> Build = [&](int32 Depth)
	{
		Text += "{";
		Expected += "{";
		for (int32 Index = 0; Index < 40; ++Index)
		{
			const std::string Member = Name(Index, Index % 3 == 0);
			Text += Index ? "," : "";
			Expected += Index ? "," : "";
			Text += "\"" + Member + "\":";
			Expected += "\"" + Member + "\":";
			if (Index == 20 && Depth < 3)
			{
				Build(Depth + 1);
			}
			else
			{
				const std::string Value = std::to_string(Depth * 100 + Index);
				Text += Value;
				Expected += Value;
			}
		}
		// The first name again, in capitals: its first place, the later value.
		std::string Again = Name(0, true);
		for (char& C : Again)
		{
			C = char(std::toupper(static_cast<unsigned char>(C)));
		}
		Text += ",\"" + Again + "\":-1}";
		const std::string FirstValue = "\"" + Name(0, true) + "\":" + std::to_string(Depth * 100);
		Expected.replace(Expected.rfind(FirstValue), FirstValue.size(), "\"" + Name(0, true) + "\":-1");
		Expected += "}";
	};
	Build(0);
	ASSERT_TRUE(ExpectSameReading(Text));
	TSharedPtr<FJsonValue> Value;
	ASSERT_TRUE(AwJson::ReadJsonText(Text, Value, nullptr));
	EXPECT_EQ(Condensed(Value).GetStd(), Expected);
}
