/*
 * Checks how numbers become short texts with units and how Korean unit texts turn back into
 * digits. UCtrl_StringData holds two unit lists that SetNumberUnit fills; the English and plain
 * texts are static and need no object, while the Korean ones read the lists. QVUnitInt reaches
 * those lists through a process-wide pointer, which has to be set first and cleared before the
 * object goes.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Ashenwarden/Manager/Ctrl_StringData.h"
#include "Engine/Text/Internationalization.h"

namespace
{
	class CtrlStringDataNumberTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			Data = NewObject<UCtrl_StringData>();
			// The lists are filled by this call and not by construction; an object without it has
			// no units to replace.
			Data->SetNumberUnit();
		}
		void TearDown() override { Data->MarkAsGarbage(); }

		UCtrl_StringData* Data = nullptr;
	};
}

TEST_F(CtrlStringDataNumberTest, UnitLists)
{
	// A blank for numbers below the first unit, then 26 units, which the code list names a to z.
	ASSERT_EQ(Data->GetArrayNumUnit().Num(), 27);
	ASSERT_EQ(Data->GetArrayNumUnitCode().Num(), 27);
	EXPECT_EQ(Data->GetArrayNumUnit()[0], FString(" "));
	EXPECT_EQ(Data->GetArrayNumUnitCode()[0], FString(" "));
	EXPECT_EQ(Data->GetArrayNumUnitCode()[1], FString("a"));
	EXPECT_EQ(Data->GetArrayNumUnitCode()[26], FString("z"));
	for (int32 K = 1; K < 27; ++K)
	{
		EXPECT_FALSE(Data->GetArrayNumUnit()[K].IsEmpty());
	}
	// Refilling starts from scratch.
	Data->SetNumberUnit();
	EXPECT_EQ(Data->GetArrayNumUnit().Num(), 27);
}

TEST_F(CtrlStringDataNumberTest, PlainAndEnglishUnitTexts)
{
	EXPECT_EQ(UCtrl_StringData::GetNumberNone(0), FString("0"));
	EXPECT_EQ(UCtrl_StringData::GetNumberNone(-42), FString("-42"));
	// The smallest int64 has no positive counterpart, so a conversion that simply negates the
	// value would overflow.
	EXPECT_EQ(UCtrl_StringData::GetNumberNone(std::numeric_limits<int64>::min()), FString("-9223372036854775808"));

	struct FCase
	{
		int64 Value;
		const char* Text;
	};
	// The text keeps the top two groups of three digits and cuts off the rest without rounding:
	// 1999999 is 1, 999, 999 and gives 1.999b. A second group of 000 is left out, so 1000999 gives
	// 1b, but 1001 keeps its zeros as 1.001a. The largest int64 has six groups after the 9, hence
	// f.
	const FCase Cases[] = {
		{0, "0"},
		{999, "999"},
		{1000, "1a"},
		{1001, "1.001a"},
		{1500, "1.500a"},
		{123456, "123.456a"},
		{999000, "999a"},
		{999999, "999.999a"},
		{1000000, "1b"},
		{1000500, "1b"},
		{1000999, "1b"},
		{1999999, "1.999b"},
		{1234567, "1.234b"},
		{12345678, "12.345b"},
		{1234567890, "1.234c"},
		{-2500, "-2.500a"},
		{std::numeric_limits<int64>::max(), "9.223f"},
		{std::numeric_limits<int64>::min(), "-9.223f"},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(UCtrl_StringData::GetNumberEng(C.Value), FString(C.Text)) << C.Value;
		EXPECT_EQ(Data->GetNumber(C.Value, ENumberViewType::Unit), FString(C.Text));
		EXPECT_EQ(Data->GetNumber(C.Value, ENumberViewType::Kor), FString(C.Text));
		EXPECT_EQ(Data->GetNumber(C.Value, ENumberViewType::Eng), FString(C.Text));
	}
	EXPECT_EQ(Data->GetNumber(1234567, ENumberViewType::None), FString("1234567"));
	EXPECT_EQ(Data->GetNumber(1234567, ENumberViewType::Comma), FString("1,234,567"));
	EXPECT_EQ(Data->GetNumber(-1234, ENumberViewType::Comma), FString("-1,234"));
	// Comma follows the grouping of the current culture.
	const FString Culture = FInternationalization::Get().GetCurrentCultureName();
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("de"));
	EXPECT_EQ(Data->GetNumber(1234567, ENumberViewType::Comma), FString("1.234.567"));
	// The culture is shared by the process, so it is put back for the comma texts of other tests.
	FInternationalization::Get().SetCurrentCulture(Culture);
	// A view type outside the enum gives an empty text.
	EXPECT_EQ(Data->GetNumber(123, ENumberViewType(7)), FString());
	EXPECT_EQ(Data->GetNumber(QVUnitInt::FromInt64(1000567), ENumberViewType::Eng), FString("1b"));
}

TEST_F(CtrlStringDataNumberTest, KoreanUnitTextToDigits)
{
	const FString W1 = Data->GetArrayNumUnit()[1];
	const FString W2 = Data->GetArrayNumUnit()[2];
	struct FCase
	{
		FString Text;
		const char* Plain;
		const char* Commas;
	};
	// The first unit stands for four zeros and the second for eight, and gaps are padded: 1 and 5
	// become 1, 0005, 0000, which is 100050000. The text is handled as characters and not parsed
	// as a number, so 007 keeps its zeros and a text without digits gives an empty one.
	const FCase Cases[] = {
		{FString("12") + W2 + FString(" 3456") + W1 + FString(" 7890"), "1234567890", "1,234,567,890"},
		{FString("5") + W1, "50000", "50,000"},
		{FString("1") + W2 + FString("5") + W1, "100050000", "100,050,000"},
		{FString(""), "", ""},
		{FString("0"), "0", "0"},
		{FString("1,234"), "1234", "1,234"},
		{FString("7"), "7", "7"},
		{FString("007"), "007", "007"},
		{FString("X Y !"), "", ""},
	};
	for (const FCase& C : Cases)
	{
		EXPECT_EQ(Data->GetKorNumString_To_NumString(C.Text, false), FString(C.Plain)) << C.Text.GetStd();
		EXPECT_EQ(Data->GetKorNumString_To_NumString(C.Text, true), FString(C.Commas)) << C.Text.GetStd();
	}
	// Without the unit lists nothing is replaced; letters still mark positions.
	UCtrl_StringData* Empty = NewObject<UCtrl_StringData>();
	// The letter a marks the first unit, so 3 is followed by four zeros.
	EXPECT_EQ(Empty->GetKorNumString_To_NumString(FString("3a"), false), FString("30000"));
	Empty->MarkAsGarbage();
}

TEST_F(CtrlStringDataNumberTest, ClientStringDataDrivesKoreanFormatting)
{
	EXPECT_EQ(UCtrl_StringData::FindClientStringData(), nullptr);
	// With no string data set, the Korean text falls back to the letter units in groups of three.
	EXPECT_EQ(QVUnitInt::FromInt64(123456789).ToStringKor(), FString("123.456b"));
	UCtrl_StringData::SetClientStringData(Data);
	const TArray<FString>& L = Data->GetArrayNumUnit();
	// The Korean text groups by four: 123456789 is 1, 2345, 6789. The top two groups are shown
	// with their units and 6789 is cut off.
	EXPECT_EQ(QVUnitInt::FromInt64(123456789).ToStringKor(), FString("1") + L[2] + FString("2345") + L[1]);
	// TearDown gives Data up, so the shared pointer must be cleared before that.
	UCtrl_StringData::SetClientStringData(nullptr);
}
