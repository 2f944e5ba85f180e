// The writer's layout is part of the wire format: requests are enciphered byte for byte, so
// these are golden texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Json/Json.h"

namespace
{
	using FCondensedWriterFactory = TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>;

	// Returns null when the text is refused, since the failed expectation lets the function go on.
	// The unnamed namespace keeps the helper local to this test unit.
	TSharedPtr<FJsonObject> ParseObject(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object)) << *Text;
		return Object;
	}
}

TEST(JsonWriter, RequestEnvelopeIsPrettyPrintedWithTabsAndOneMemberPerLine)
{
	FString Out;
	// The writer is given the address of Out and fills it as calls are made, so Out has to outlive
	// the writer.
	TSharedRef<TJsonWriter<>> Writer = TJsonWriterFactory<>::Create(&Out);
	Writer->WriteObjectStart();
	Writer->WriteValue(TEXT("action"), 2000);
	// An FString and a plain text literal go through different overloads, and both must come out
	// quoted, the empty one as "".
	Writer->WriteValue(TEXT("PlayerID"), FString(TEXT("0")));
	Writer->WriteValue(TEXT("SessionID"), TEXT(""));
	Writer->WriteObjectEnd();
	EXPECT_TRUE(Writer->Close());
	// Default layout: one tab per level, one blank after the colon and no line break after the
	// last brace. Any change here changes the bytes of a request.
	EXPECT_EQ(Out.GetStd(), "{\n\t\"action\": 2000,\n\t\"PlayerID\": \"0\",\n\t\"SessionID\": \"\"\n}");
}

// Calls for each container inside one object fix the line breaks. In an array, numbers, booleans
// and null follow on the same line, while strings and objects start their own. A named object puts
// its brace on a new line, but a named array keeps its bracket beside the name.
TEST(JsonWriter, NestedLayoutGolden)
{
	FString Out;
	TSharedRef<TJsonWriter<>> Writer = TJsonWriterFactory<>::Create(&Out);
	Writer->WriteObjectStart();
	Writer->WriteValue(TEXT("n"), int64(-5));
	Writer->WriteArrayStart(TEXT("nums"));
	Writer->WriteValue(1);
	Writer->WriteValue(2.5);
	Writer->WriteValue(true);
	Writer->WriteNull();
	Writer->WriteArrayEnd();
	Writer->WriteArrayStart(TEXT("texts"));
	Writer->WriteValue(TEXT("a"));
	Writer->WriteValue(FString(TEXT("b")));
	Writer->WriteArrayEnd();
	Writer->WriteArrayStart(TEXT("empty"));
	Writer->WriteArrayEnd();
	Writer->WriteArrayStart(TEXT("rows"));
	Writer->WriteObjectStart();
	Writer->WriteValue(TEXT("id"), 1);
	Writer->WriteObjectEnd();
	Writer->WriteObjectStart();
	Writer->WriteObjectEnd();
	Writer->WriteArrayEnd();
	Writer->WriteObjectStart(TEXT("inner"));
	Writer->WriteValue(TEXT("k"), false);
	Writer->WriteNull(TEXT("z"));
	Writer->WriteObjectEnd();
	// The break depends on the element before as well: 7 stays on the bracket's line, but 8
	// follows a string and so starts a new line, as does the empty array after it.
	Writer->WriteArrayStart(TEXT("mixed"));
	Writer->WriteValue(7);
	Writer->WriteValue(TEXT("s"));
	Writer->WriteValue(8);
	Writer->WriteArrayStart();
	Writer->WriteArrayEnd();
	Writer->WriteArrayEnd();
	Writer->WriteObjectEnd();
	EXPECT_TRUE(Writer->Close());

	// An empty array stays on one line with a blank inside, while an empty object still takes two
	// lines.
	const char* Expected =
		"{\n"
		"\t\"n\": -5,\n"
		"\t\"nums\": [ 1, 2.5, true, null ],\n"
		"\t\"texts\": [\n"
		"\t\t\"a\",\n"
		"\t\t\"b\"\n"
		"\t],\n"
		"\t\"empty\": [ ],\n"
		"\t\"rows\": [\n"
		"\t\t{\n"
		"\t\t\t\"id\": 1\n"
		"\t\t},\n"
		"\t\t{\n"
		"\t\t}\n"
		"\t],\n"
		"\t\"inner\":\n"
		"\t{\n"
		"\t\t\"k\": false,\n"
		"\t\t\"z\": null\n"
		"\t},\n"
		"\t\"mixed\": [ 7,\n"
		"\t\t\"s\",\n"
		"\t\t8,\n"
		"\t\t[ ]\n"
		"\t]\n"
		"}";
	EXPECT_EQ(Out.GetStd(), Expected);
}

TEST(JsonWriter, CondensedPolicyWritesNoBlanks)
{
	FString Out;
	auto Writer = FCondensedWriterFactory::Create(&Out);
	Writer->WriteObjectStart();
	Writer->WriteValue(TEXT("a"), 1);
	Writer->WriteArrayStart(TEXT("b"));
	Writer->WriteValue(TEXT("x"));
	Writer->WriteValue(2);
	Writer->WriteArrayEnd();
	Writer->WriteObjectStart(TEXT("c"));
	Writer->WriteObjectEnd();
	Writer->WriteObjectEnd();
	EXPECT_TRUE(Writer->Close());
	// The mix of string and number in "b" would break lines in the default layout. The condensed
	// policy drops those breaks along with the blanks and tabs.
	EXPECT_EQ(Out.GetStd(), "{\"a\":1,\"b\":[\"x\",2],\"c\":{}}");
}

TEST(JsonWriter, NumberAndStringForms)
{
	// Write is a callable so that one table can reach different WriteValue overloads: the C++ type
	// of the argument decides the written form.
	struct FCase
	{
		const char* Name;
		std::function<void(FJsonWriterBase&)> Write;
		const char* Expected;
	};
	const FCase Cases[] = {
		{"int64 min", [](FJsonWriterBase& W) { W.WriteValue(std::numeric_limits<int64>::min()); }, "-9223372036854775808"},
		{"uint64 max", [](FJsonWriterBase& W) { W.WriteValue(std::numeric_limits<uint64>::max()); }, "18446744073709551615"},
		{"long long", [](FJsonWriterBase& W) { W.WriteValue(12LL); }, "12"},
		{"double 17 digits", [](FJsonWriterBase& W) { W.WriteValue(0.1); }, "0.10000000000000001"},
		{"whole double", [](FJsonWriterBase& W) { W.WriteValue(2000.0); }, "2000"},
		{"large double", [](FJsonWriterBase& W) { W.WriteValue(1e20); }, "1e+20"},
		{"float 9 digits", [](FJsonWriterBase& W) { W.WriteValue(0.1f); }, "0.100000001"},
		{"NaN is null", [](FJsonWriterBase& W) { W.WriteValue(std::nan("")); }, "null"},
		{"infinity is null", [](FJsonWriterBase& W) { W.WriteValue(std::numeric_limits<double>::infinity()); }, "null"},
		{"escapes", [](FJsonWriterBase& W) { W.WriteValue(FString("q\"b\\s/\n\t\r\b\f\x01 \xED\x95\x9C")); },
			"\"q\\\"b\\\\s/\\n\\t\\r\\b\\f\\u0001 \xED\x95\x9C\""},
	};
	for (const FCase& Case : Cases)
	{
		FString Out;
		auto Writer = FCondensedWriterFactory::Create(&Out);
		Case.Write(*Writer);
		EXPECT_TRUE(Writer->Close()) << Case.Name;
		EXPECT_EQ(Out.GetStd(), Case.Expected) << Case.Name;
	}
}

// Refused calls leave no trace, not even a comma: the nameless 1 and the unmatched array end
// vanish, and "a" is written as the first member.
TEST(JsonWriter, MisuseIsRefusedWithoutCorruptingTheText)
{
	FString Out;
	auto Writer = FCondensedWriterFactory::Create(&Out);
	Writer->WriteObjectStart();
	Writer->WriteValue(1); // a value without a name inside an object
	Writer->WriteArrayEnd(); // no array open
	Writer->WriteValue(TEXT("a"), 2);
	// Close reports false while the object is open, yet the writer stays usable: after the missing
	// end it can be closed again with success.
	EXPECT_FALSE(Writer->Close());
	Writer->WriteObjectEnd();
	Writer->WriteObjectEnd(); // nothing open any more
	EXPECT_TRUE(Writer->Close());
	EXPECT_EQ(Out.GetStd(), "{\"a\":2}");
}

TEST(JsonSerializer, SerializeKeepsMemberOrderAndReproducesPrettyText)
{
	// The text is already in the writer's default layout, so reading and writing it must give the
	// same bytes. "gold" is a string, so its digits must keep their quotes.
	const FString Pretty =
		"{\n"
		"\t\"action\": 2000,\n"
		"\t\"PlayerID\": \"111\",\n"
		"\t\"SessionID\": \"abc\",\n"
		"\t\"stage_id\": 101,\n"
		"\t\"list\": [ 1, 2 ],\n"
		"\t\"money\":\n"
		"\t{\n"
		"\t\t\"gold\": \"12345678901234567890\",\n"
		"\t\t\"flags\": [\n"
		"\t\t\t{\n"
		"\t\t\t\t\"on\": true\n"
		"\t\t\t}\n"
		"\t\t]\n"
		"\t}\n"
		"}";
	const TSharedPtr<FJsonObject> Object = ParseObject(Pretty);
	ASSERT_TRUE(Object);
	FString Out;
	EXPECT_TRUE(FJsonSerializer::Serialize(Object, TJsonWriterFactory<>::Create(&Out)));
	EXPECT_EQ(Out.GetStd(), Pretty.GetStd());
	EXPECT_EQ(FJsonSerializer::ToCondensedString(Object).GetStd(),
		"{\"action\":2000,\"PlayerID\":\"111\",\"SessionID\":\"abc\",\"stage_id\":101,\"list\":[1,2],"
		"\"money\":{\"gold\":\"12345678901234567890\",\"flags\":[{\"on\":true}]}}");
}

TEST(JsonSerializer, SerializeArrayAndNamedValue)
{
	TArray<TSharedPtr<FJsonValue>> Array;
	Array.Add(MakeShared<FJsonValueNumber>(3));
	Array.Add(MakeShared<FJsonValueString>(FString("x")));
	// A null pointer in the array is written as null, so the positions of the other elements do
	// not shift.
	Array.Add(nullptr);
	FString Out;
	EXPECT_TRUE(FJsonSerializer::Serialize(Array, FCondensedWriterFactory::Create(&Out)));
	EXPECT_EQ(Out.GetStd(), "[3,\"x\",null]");

	FString Member;
	auto Writer = FCondensedWriterFactory::Create(&Member);
	Writer->WriteObjectStart();
	// The last argument, false, keeps the call from closing the writer, since the object round
	// "ok" still has to be ended by the caller.
	FJsonSerializer::Serialize(MakeShared<FJsonValueBoolean>(true), TEXT("ok"), Writer, false);
	Writer->WriteObjectEnd();
	EXPECT_TRUE(Writer->Close());
	EXPECT_EQ(Member.GetStd(), "{\"ok\":true}");
}
