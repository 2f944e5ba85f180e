// Reading: the engine's coercions (tables and server answers depend on them), field naming rules
// and the reader's refusal of bad input.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "Engine/Json/Json.h"

namespace
{
	// A failed read is recorded with EXPECT_TRUE, which does not stop the test, so the result may
	// be null. Callers assert on it before they dereference it.
	TSharedPtr<FJsonObject> ParseObject(const FString& Text)
	{
		TSharedPtr<FJsonObject> Object;
		EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Object)) << *Text;
		return Object;
	}

	// Gives each test its own freshly parsed row, since gtest builds a new fixture per test. A
	// test may therefore change the row without affecting the next one.
	class JsonRowFixture : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Row = ParseObject(
				"{\"nID\": 3.9, \"nNeg\": -1.5, \"nBig\": 1e12, \"nSmall\": -1e12, \"szName\": \"Stage_Forest\","
				" \"szNum\": \"12\", \"szText\": \"abc\", \"bOn\": true, \"bOff\": false, \"szYes\": \"YES\","
				" \"nZero\": 0, \"fRate\": 0.25, \"nNull\": null, \"arr\": [1, \"2\", \"x\", true],"
				" \"obj\": {\"k\": 1}, \"big\": 143569661146160600, \"negzero\": -0.0}");
			// A fatal failure in SetUp makes gtest skip the test body, so the tests can use Row
			// without a null check.
			ASSERT_TRUE(Row);
		}
		TSharedPtr<FJsonObject> Row;
	};
}

TEST_F(JsonRowFixture, NumberReads)
{
	// One field read twice: Number is what GetNumberField must give, Integer what GetIntegerField
	// must give for the same field.
	struct FCase
	{
		const char* Field;
		double Number;
		int32 Integer;
	};
	// Integer reads cut towards zero: -1.5 gives -1, where rounding down would give -2. Values
	// outside int32 stop at its limits, so 1e12 becomes 2147483647. Text is parsed when it holds a
	// number and true counts as 1, while other text, null, arrays, objects and missing fields read
	// as 0.
	const FCase Cases[] = {
		{"nID", 3.9, 3},
		{"nNeg", -1.5, -1},
		{"nBig", 1e12, std::numeric_limits<int32>::max()},
		{"nSmall", -1e12, std::numeric_limits<int32>::min()},
		{"missing", 0.0, 0},
		{"szNum", 12.0, 12},
		{"szText", 0.0, 0},
		{"bOn", 1.0, 1},
		{"nNull", 0.0, 0},
		{"arr", 0.0, 0},
		{"obj", 0.0, 0},
		{"NID", 3.9, 3}, // names ignore case
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_DOUBLE_EQ(Row->GetNumberField(Case.Field), Case.Number) << Case.Field;
		EXPECT_EQ(Row->GetIntegerField(Case.Field), Case.Integer) << Case.Field;
	}
	// Doubles of this size are 16 apart and this number leaves 8 when divided by 16, so a trip
	// through double would end in 592 or 608 instead of 600.
	int64 Big = 0;
	EXPECT_TRUE(Row->TryGetNumberField(TEXT("big"), Big));
	EXPECT_EQ(Big, 143569661146160600LL); // whole numbers beyond 2^53 keep their digits
	// Starting at 7 makes the write visible: -1e12 is held at the lowest uint8, 0, and the call
	// still reports success.
	uint8 Byte = 7;
	EXPECT_TRUE(Row->TryGetNumberField(TEXT("nSmall"), Byte));
	EXPECT_EQ(Byte, 0);
	float Rate = 0;
	EXPECT_TRUE(Row->TryGetNumberField(TEXT("fRate"), Rate));
	EXPECT_FLOAT_EQ(Rate, 0.25f);
	// A refused read must leave the caller's variable alone, so the 5 has to survive both a
	// missing field and text that is no number.
	int32 Unused = 5;
	EXPECT_FALSE(Row->TryGetNumberField(TEXT("missing"), Unused));
	EXPECT_FALSE(Row->TryGetNumberField(TEXT("szText"), Unused));
	EXPECT_EQ(Unused, 5);
}

TEST_F(JsonRowFixture, StringAndBoolReads)
{
	struct FCase
	{
		const char* Field;
		const char* Text;
		bool Bool;
	};
	// The two columns follow separate rules. Text gives back a number's shortest form, with -0.0
	// losing its sign, and null, objects and missing fields give an empty string. Bool is true for
	// a nonzero number, for "YES" and for text holding a nonzero number such as "12", but false
	// for other text such as "Stage_Forest".
	const FCase Cases[] = {
		{"szName", "Stage_Forest", false},
		{"nID", "3.9", true},
		{"nZero", "0", false},
		{"big", "143569661146160600", true},
		{"negzero", "0", false},
		{"bOn", "true", true},
		{"bOff", "false", false},
		{"szYes", "YES", true},
		{"szNum", "12", true},
		{"missing", "", false},
		{"nNull", "", false},
		{"obj", "", false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Row->GetStringField(Case.Field).GetStd(), Case.Text) << Case.Field;
		EXPECT_EQ(Row->GetBoolField(Case.Field), Case.Bool) << Case.Field;
	}
	// The Try form differs from GetStringField here: an object is refused and the old text stays,
	// where the plain getter returns an empty string.
	FString Text = TEXT("kept");
	EXPECT_FALSE(Row->TryGetStringField(TEXT("obj"), Text));
	EXPECT_EQ(Text.GetStd(), "kept");
	TArray<FString> Texts;
	EXPECT_TRUE(Row->TryGetStringArrayField(TEXT("arr"), Texts));
	ASSERT_EQ(Texts.Num(), 4);
	EXPECT_EQ(Texts[0].GetStd(), "1");
	EXPECT_EQ(Texts[3].GetStd(), "true");
	// Elements without a number are dropped, not read as 0, and the call still succeeds. The
	// result can be shorter than the source, so positions need not match: Numbers[2] comes from
	// the true at index 3.
	TArray<int32> Numbers;
	EXPECT_TRUE(Row->TryGetNumberArrayField(TEXT("arr"), Numbers));
	EXPECT_EQ(Numbers, (TArray<int32>{1, 2, 1})); // "x" has no number
}

TEST_F(JsonRowFixture, ArrayAndObjectReads)
{
	EXPECT_EQ(Row->GetArrayField(TEXT("arr")).Num(), 4);
	EXPECT_EQ(Row->GetArrayField(TEXT("missing")).Num(), 0);
	EXPECT_EQ(Row->GetArrayField(TEXT("obj")).Num(), 0);

	// This overload hands out a pointer to a shared pointer, so it may be dereferenced only after
	// the call has returned true, hence the assert.
	const TSharedPtr<FJsonObject>* Inner = nullptr;
	ASSERT_TRUE(Row->TryGetObjectField(TEXT("obj"), Inner));
	EXPECT_EQ((*Inner)->GetIntegerField(TEXT("k")), 1);
	EXPECT_FALSE(Row->TryGetObjectField(TEXT("arr"), Inner));
	TSharedPtr<FJsonObject> Missing;
	EXPECT_FALSE(Row->TryGetObjectField(TEXT("missing"), Missing));
	EXPECT_FALSE(Missing);

	// Missing or mistyped objects read as a fresh empty object, never null.
	const TSharedPtr<FJsonObject> Empty = Row->GetObjectField(TEXT("missing"));
	ASSERT_TRUE(Empty);
	EXPECT_EQ(Empty->Values.Num(), 0);
	// Writes into the fallback object to prove that it is not shared. If one common empty object
	// were handed out, the read on the next line would find "x" and count 1.
	Empty->SetNumberField(TEXT("x"), 1);
	EXPECT_EQ(Row->GetObjectField(TEXT("szName"))->Values.Num(), 0);

	EXPECT_TRUE(Row->HasField(TEXT("OBJ")));
	EXPECT_TRUE(Row->HasTypedField<EJson::Object>(TEXT("obj")));
	EXPECT_FALSE(Row->HasTypedField<EJson::Array>(TEXT("obj")));
	// A field holding null is present and has the type Null, which is not the same as a missing
	// field.
	EXPECT_TRUE(Row->HasTypedField(TEXT("nNull"), EJson::Null));
	// GetField with a type does not convert: the number 3.9 asked for as a string yields a Null
	// value, whereas GetStringField turns the same field into "3.9".
	EXPECT_EQ(Row->GetField<EJson::String>(TEXT("nID"))->Type, EJson::Null);
	EXPECT_FALSE(Row->TryGetField(TEXT("nope")));
}

// The slots go from b, a, c to b, c with a gap when "A" is removed, and "d" then fills that gap,
// which gives b, d, c. Code that needs strict insertion order cannot count on it after a removal.
TEST(JsonObject, FieldsKeepInsertionOrderAndIgnoreCase)
{
	FJsonObject Object;
	Object.SetNumberField(TEXT("b"), 1);
	Object.SetStringField(TEXT("a"), TEXT("x"));
	Object.SetBoolField(TEXT("c"), true);
	Object.SetNumberField(TEXT("B"), 2); // replaces "b" in place
	Object.RemoveField(TEXT("A"));
	// A null object pointer is stored as a field of type Null, so the name stays present.
	Object.SetObjectField(TEXT("d"), nullptr);
	TArray<FString> Names;
	for (const auto& Pair : Object.Values)
	{
		Names.Add(Pair.Key);
	}
	// A removed field's place is taken by the next new one, as in the engine's map.
	ASSERT_EQ(Names.Num(), 3);
	EXPECT_EQ(Names[0].GetStd(), "b");
	EXPECT_EQ(Names[1].GetStd(), "d");
	EXPECT_EQ(Names[2].GetStd(), "c");
	EXPECT_EQ(Object.GetIntegerField(TEXT("b")), 2);
	EXPECT_TRUE(Object.HasTypedField<EJson::Null>(TEXT("d")));
}

TEST(JsonReader, DuplicateNamesTakeTheLaterValueInTheFirstPlace)
{
	// "A" matches "a" without regard to case: the value becomes 3, while the first spelling and
	// the first place stay.
	const TSharedPtr<FJsonObject> Object = ParseObject("{\"a\": 1, \"b\": 2, \"A\": 3}");
	ASSERT_TRUE(Object);
	EXPECT_EQ(Object->Values.Num(), 2);
	EXPECT_EQ(Object->GetIntegerField(TEXT("a")), 3);
	EXPECT_EQ(FJsonSerializer::ToCondensedString(Object).GetStd(), "{\"a\":3,\"b\":2}");
}

TEST(JsonReader, ReadsUnicodeEscapesAndTopLevelForms)
{
	// A leading byte order mark and blanks round the document are accepted. The surrogate pair
	// d83d, de00 joins into the single code point U+1F600, written as the four bytes F0 9F 98 80.
	const TSharedPtr<FJsonObject> Object = ParseObject("\xEF\xBB\xBF {\"t\": \"\\u00e9\\ud83d\\ude00\\u0041\"}\n");
	ASSERT_TRUE(Object);
	// The literal is split before "A" because A is a hex digit and would otherwise be taken into
	// the \x80 escape.
	EXPECT_EQ(Object->GetStringField(TEXT("t")).GetStd(), "\xC3\xA9\xF0\x9F\x98\x80" "A");

	TArray<TSharedPtr<FJsonValue>> Array;
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("[1, {\"a\": []}]")), Array));
	EXPECT_EQ(Array.Num(), 2);

	TSharedPtr<FJsonValue> Value;
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("18446744073709551615")), Value));
	EXPECT_DOUBLE_EQ(Value->AsNumber(), 18446744073709551615.0);

	// The document kind must match what is asked for.
	TSharedPtr<FJsonObject> NotObject;
	// The reader is kept in a variable since the error message is fetched from it after the call.
	auto Reader = TJsonReaderFactory<>::Create(TEXT("[1]"));
	EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, NotObject));
	EXPECT_FALSE(Reader->GetErrorMessage().IsEmpty());
	EXPECT_FALSE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{}")), Array));
}

TEST(JsonReader, RefusesBadInputWithAMessage)
{
	// One hundred thousand open arrays: a reader that recursed for each bracket without a limit
	// could run out of stack here.
	const std::string Deep(100000, '[');
	// The cases are std::string because some hold a NUL byte, where a plain C string would end.
	// Those pass their length explicitly, and it must be recounted when the text changes: the one
	// with "junk" is 7 + 1 + 4 = 12 bytes.
	const std::string Cases[] = {
		"",
		"   ",
		"{",
		"{\"a\":}",
		"{\"a\" 1}",
		"[1,]",
		"{\"a\":1,}",
		"{'a':1}",
		"{\"a\":01}",
		"{\"a\":1e999}",
		"{\"a\":-1e999}",
		"{\"a\":NaN}",
		"{\"a\":\"\xFF\"}",
		"{\"a\":\"\xC3\"}",
		"{\"a\":\"\\ud800\"}",
		"{\"a\":\"\\x41\"}",
		"{\"a\":\"line\nbreak\"}",
		"{} trailing",
		"{}{}",
		"/* c */ {}",
		Deep,
		std::string(FJsonSerializer::MaxDepth + 1, '[') + std::string(FJsonSerializer::MaxDepth + 1, ']'),
		std::string("{\"a\":\0}", 7),
		// The parser's own reading of a NUL as the end of the text must not let junk through.
		std::string("{\"a\":1}\0junk", 12),
		std::string("{\"a\":\"x\0y\"}", 11),
	};
	for (const std::string& Text : Cases)
	{
		TSharedPtr<FJsonValue> Value;
		auto Reader = TJsonReaderFactory<>::Create(FString(Text));
		EXPECT_FALSE(FJsonSerializer::Deserialize(Reader, Value)) << Text.substr(0, 40);
		// A refusal must leave no half-built value behind, and the reader must be able to say why
		// it refused.
		EXPECT_FALSE(Value);
		EXPECT_FALSE(Reader->GetErrorMessage().IsEmpty());
	}
}

TEST(JsonReader, AcceptsNestingUpToTheLimit)
{
	// Exactly MaxDepth nested arrays are still read. Together with the MaxDepth + 1 case among the
	// refused texts this fixes the limit from both sides.
	const int32 Depth = FJsonSerializer::MaxDepth;
	const std::string Text = std::string(size_t(Depth), '[') + std::string(size_t(Depth), ']');
	TSharedPtr<FJsonValue> Value;
	EXPECT_TRUE(FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(Text)), Value));
}

TEST(JsonValue, CompareEqualAndDeepCopy)
{
	// B differs from A in member order and in the case of a member name, and still counts as
	// equal. C differs only in the case of a string value, which does matter.
	const TSharedPtr<FJsonObject> A = ParseObject("{\"x\": [1, {\"y\": \"z\"}], \"n\": null}");
	const TSharedPtr<FJsonObject> B = ParseObject("{\"n\": null, \"X\": [1, {\"y\": \"z\"}]}");
	const TSharedPtr<FJsonObject> C = ParseObject("{\"n\": null, \"x\": [1, {\"y\": \"Z\"}]}");
	EXPECT_TRUE(FJsonValue::CompareEqual(FJsonValueObject(A), FJsonValueObject(B)));
	EXPECT_FALSE(FJsonValue::CompareEqual(FJsonValueObject(A), FJsonValueObject(C)));

	const TSharedPtr<FJsonObject> Copy = FJsonObject::DeepCopy(*A);
	// The change is made two levels down, in an object inside an array. A copy that shared its
	// inner values would change A as well.
	Copy->GetArrayField(TEXT("x"))[1]->AsObject()->SetStringField(TEXT("y"), TEXT("changed"));
	EXPECT_EQ(A->GetArrayField(TEXT("x"))[1]->AsObject()->GetStringField(TEXT("y")).GetStd(), "z");
}

TEST(JsonReader, WholeNumbersBeyondDoublePrecisionKeepTheirDigits)
{
	const FString Text = TEXT("{\"t\":637500000000000001,\"u\":18446744073709551615,\"huge\":123456789012345678901234567890,"
		"\"neg\":-9223372036854775808,\"small\":9007199254740992,\"f\":1.5e300}");
	const TSharedPtr<FJsonObject> Object = ParseObject(Text);
	ASSERT_TRUE(Object);
	// Whole numbers come back digit for digit, even "huge", which fits no 64-bit type. The
	// fraction form goes through double and is written with 17 significant digits, so 1.5e300
	// returns as 1.5000000000000001e+300.
	EXPECT_EQ(FJsonSerializer::ToCondensedString(Object).GetStd(),
		"{\"t\":637500000000000001,\"u\":18446744073709551615,\"huge\":123456789012345678901234567890,"
		"\"neg\":-9223372036854775808,\"small\":9007199254740992,\"f\":1.5000000000000001e+300}");
	int64 Ticks = 0;
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("t"), Ticks));
	EXPECT_EQ(Ticks, 637500000000000001LL);
	uint64 Unsigned = 0;
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("u"), Unsigned));
	EXPECT_EQ(Unsigned, 18446744073709551615ULL);
	// Reading "huge" as int64 succeeds and stops at the type's maximum, although the digits are
	// still available through GetStringField.
	EXPECT_TRUE(Object->TryGetNumberField(TEXT("huge"), Ticks));
	EXPECT_EQ(Ticks, std::numeric_limits<int64>::max());
	EXPECT_EQ(Object->GetInt64Field(TEXT("neg")), std::numeric_limits<int64>::min());
	EXPECT_EQ(Object->GetIntegerField(TEXT("t")), std::numeric_limits<int32>::max());
	EXPECT_EQ(Object->GetStringField(TEXT("huge")).GetStd(), "123456789012345678901234567890");
	EXPECT_DOUBLE_EQ(Object->GetNumberField(TEXT("t")), 637500000000000001.0);
}
