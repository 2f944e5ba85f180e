// The engine's reader on the texts where simdjson 3.0 alone goes wrong: fractions of more than 19
// digits, root numbers longer than its root buffer, literals with more letters after them. Each
// must read to the nearest double (as strtod gives it), keep its digits, or be refused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "Engine/Json/Json.h"
#include "Engine/Json/JsonTextReader.h"

TEST(JsonTextReaderNumbers, LongFractionsReadAsTheNearestDouble)
{
	const char* const Cases[] = {"0.11117777777555511111111111108", "0.1111111111111111111111111", "-0.11117777777555511111111111108",
		"123456789012345678901234567890.5", "12345678901234567890.5", "3.14159265358979323846264338327950288", "1.00000000000000000000001e10",
		"0.000000000000000000000000000000000000000000000000000000000001234567890123456789", "4.9e-324", "1e-400", "-1e-400"};
	for (const char* const Text : Cases)
	{
		for (const bool bRoot : {true, false})
		{
			const std::string Document = bRoot ? std::string(Text) : "{\"v\":[" + std::string(Text) + " ]}";
			TSharedPtr<FJsonValue> Value;
			FString Error;
			ASSERT_TRUE(AwJson::ReadJsonText(Document, Value, &Error)) << Document << ": " << *Error;
			const TSharedPtr<FJsonValue> Number = bRoot ? Value : Value->AsObject()->GetArrayField(TEXT("v"))[0];
			ASSERT_EQ(Number->Type, EJson::Number) << Document;
			const double Expected = std::strtod(Text, nullptr);
			// Bit for bit, so that -0 and 0 differ.
			EXPECT_EQ(std::signbit(Number->AsNumber()), std::signbit(Expected)) << Document;
			EXPECT_EQ(Number->AsNumber(), Expected) << Document;
		}
	}
}

TEST(JsonTextReaderNumbers, RootTokensAreReadWhole)
{
	struct FCase
	{
		const char* Text;
		bool bRead;
		// The value written condensed, when read.
		const char* Written;
	};
	const FCase Cases[] = {
		{"-92233702036854775809", true, "-92233702036854775809"},
		{"92233720368547758070", true, "92233720368547758070"},
		{"-9223372036854775808", true, "-9223372036854775808"},
		{" 18446744073709551615 \n", true, "18446744073709551615"},
		{"-922337203685477580912", true, "-922337203685477580912"},
		{"falsee", false, ""},
		{"truex", false, ""},
		{"nulll", false, ""},
		{"null null", false, ""},
		{"1 2", false, ""},
		{"\"a\" \"b\"", false, ""},
		{"\"a\" ,", false, ""},
		{"true", true, "true"},
		{" null\t", true, "null"},
	};
	for (const FCase& Case : Cases)
	{
		TSharedPtr<FJsonValue> Value;
		FString Error;
		EXPECT_EQ(AwJson::ReadJsonText(Case.Text, Value, &Error), Case.bRead) << Case.Text;
		if (Case.bRead && Value)
		{
			FString Text;
			FJsonSerializer::Serialize(Value, FString(), TJsonWriterFactory<TCHAR, TCondensedJsonPrintPolicy<TCHAR>>::Create(&Text));
			EXPECT_EQ(Text.GetStd(), Case.Written) << Case.Text;
		}
		else
		{
			EXPECT_FALSE(Error.IsEmpty()) << Case.Text;
		}
	}
}
