/*
 * Turns 64-bit counts into short display texts and Korean-unit number texts back into plain
 * digits. SetNumberUnit fills two parallel lists, words and letters, and
 * GetKorNumString_To_NumString swaps the one for the other before it reads digits, so the lists
 * have to be filled first. SetClientStringData publishes one object twice, through a weak pointer
 * and as the number types' text service, and both registrations move together. Negative values are
 * handled as an unsigned magnitude plus a sign.
 */
#include "Ashenwarden/Manager/Ctrl_StringData.h"

#include "Ashenwarden/Core/QVDefine.h"
#include "Engine/Text/StringTable.h"

#include <algorithm>
#include <string>

namespace
{
	// The client's string data, published by its owner.
	TWeakObjectPtr<UCtrl_StringData> GClientStringData;

	// The unit words of the FormatStrings entries "400503".. in the game's source language, used
	// while the string tables are not loaded by the text layer.
	const char* const DefaultUnitWords[] = {
		"\xEB\xA7\x8C",                         // 10^4
		"\xEC\x96\xB5",                         // 10^8
		"\xEC\xA1\xB0",                         // 10^12
		"\xEA\xB2\xBD",                         // 10^16
		"\xED\x95\xB4",                         // 10^20
		"\xEC\x9E\x90",                         // 10^24
		"\xEC\x96\x91",                         // 10^28
		"\xEA\xB5\xAC",                         // 10^32
		"\xEA\xB0\x84",                         // 10^36
		"\xEC\xA0\x95",                         // 10^40
		"\xEC\x9E\xAC",                         // 10^44
		"\xEA\xB7\xB9",                         // 10^48
		"\xED\x95\xAD\xED\x95\x98\xEC\x82\xAC", // 10^52
		"\xEC\x95\x84\xEC\x8A\xB9\xEA\xB8\xB0", // 10^56
		"\xEB\x82\x98\xEC\x9C\xA0\xED\x83\x80", // 10^60
		"\xEB\xB6\x88\xEA\xB0\x80\xEC\x82\xAC\xEC\x9D\x98", // 10^64
		"\xEB\xAC\xB4\xEB\x9F\x89\xEB\x8C\x80\xEC\x88\x98", // 10^68
	};

	// Stands in for a key without a built-in word. SetNumberUnit asks for 26 words and 17 are
	// built in, so without the table the last nine list entries hold this text.
	const char* const MissingEntry = "<MISSING STRING TABLE ENTRY>";

	// Builds the result in a second string and continues behind each hit, so inserted text is not
	// searched again.
	void ReplaceAllCaseSensitive(std::string& Text, const std::string& From, const std::string& To)
	{
		// An empty From would match at the same position forever, as Pos would not advance.
		if (From.empty() || Text.find(From) == std::string::npos)
		{
			return;
		}
		std::string Out;
		Out.reserve(Text.size());
		size_t Pos = 0;
		for (;;)
		{
			const size_t Hit = Text.find(From, Pos);
			if (Hit == std::string::npos)
			{
				break;
			}
			Out.append(Text, Pos, Hit - Pos);
			Out += To;
			Pos = Hit + From.size();
		}
		Out.append(Text, Pos, std::string::npos);
		Text.swap(Out);
	}

	// "1234567" -> "1,234,567".
	std::string GroupByThree(const std::string& Digits)
	{
		std::string Out;
		Out.reserve(Digits.size() + Digits.size() / 3);
		const size_t N = Digits.size();
		for (size_t I = 0; I < N; ++I)
		{
			// A comma goes where the digits still to come are a multiple of three; I > 0 keeps
			// "123456" from starting with one.
			if (I > 0 && (N - I) % 3 == 0)
			{
				Out.push_back(',');
			}
			Out.push_back(Digits[I]);
		}
		return Out;
	}

	std::string MagnitudeDigits(int64 Value)
	{
		// Subtracting as unsigned also covers the lowest int64, whose negation does not fit into
		// int64.
		const uint64 M = Value < 0 ? uint64(0) - uint64(Value) : uint64(Value);
		return std::to_string(M);
	}
}

UCtrl_StringData* UCtrl_StringData::FindClientStringData()
{
	return GClientStringData.Get();
}

void UCtrl_StringData::SetClientStringData(UCtrl_StringData* StringData)
{
	// The old object gives up the service before the new one takes it. A destroyed predecessor
	// reads as null here and has uninstalled itself in its destructor.
	if (UCtrl_StringData* Previous = GClientStringData.Get())
	{
		TQVServices<IQVNumberTextServices>::Uninstall(Previous);
	}
	GClientStringData = StringData;
	if (StringData)
	{
		TQVServices<IQVNumberTextServices>::Install(StringData);
	}
}

UCtrl_StringData::~UCtrl_StringData()
{
	TQVServices<IQVNumberTextServices>::Uninstall(this);
}

FString UCtrl_StringData::GetFormatString(const FString& Key)
{
	// The FormatStrings table when the content has it; the built-in words otherwise.
	FString TablePath;
	if (FStringTableRegistry::Get().FindStringTable(StringTable_Format)
		|| (FStringTableRegistry::Get().GetSourceFilePath(StringTable_Format, TablePath)
			&& FStringTableRegistry::Get().FindOrLoadStringTable(StringTable_Format)))
	{
		return FText::FromStringTable(StringTable_Format, Key, EStringTableLoadingPolicy::FindOrFullyLoad).ToString();
	}
	// Key "400504" gives index 1, the word for 10^8. Text that is no number reads as 0, which
	// makes the index negative and ends in the missing-entry text.
	const int64 Index = FCString::Atoi64(*Key) - FirstUnitWordKey;
	if (Index >= 0 && Index < int64(UE_ARRAY_COUNT(DefaultUnitWords)))
	{
		return FString(DefaultUnitWords[Index]);
	}
	return FString(MissingEntry);
}

void UCtrl_StringData::SetNumberUnit()
{
	ArrayNumUnit.Empty();
	ArrayNumUnitCode.Empty();
	// The space at index 0 is a placeholder that keeps index k at 10^(4k); the converter starts at
	// index 1.
	ArrayNumUnit.Add(FString(" "));
	ArrayNumUnitCode.Add(FString(" "));
	for (int32 I = 0; I < NumUnitEntries - 1; ++I)
	{
		ArrayNumUnit.Add(GetFormatString(FString::Printf("%d", FirstUnitWordKey + I)));
	}
	for (char C = 'a'; C <= 'z'; ++C)
	{
		ArrayNumUnitCode.Add(FString(std::string(1, C)));
	}
}

FString UCtrl_StringData::GetNumberNone(int64 Value)
{
	if (Value == 0)
	{
		return FString("0");
	}
	std::string Out = Value < 0 ? "-" : "";
	Out += MagnitudeDigits(Value);
	return FString(std::move(Out));
}

FString UCtrl_StringData::GetNumberEng(int64 Value)
{
	// Zero has to leave here: it would pass the whole-thousands test below and get a unit suffix.
	if (Value == 0)
	{
		return FString("0");
	}
	uint64 M = Value < 0 ? uint64(0) - uint64(Value) : uint64(Value);
	int32 E = 0;
	if (M >= 1000000)
	{
		// The smallest multiple of three that leaves fewer than seven digits.
		while (M >= 1000000)
		{
			// The division truncates, so 1999999 becomes 1999 and later "1.999" with its suffix,
			// not a rounded 2.
			M /= 1000;
			E += 3;
		}
	}
	// Whole thousands drop their fraction: 5000000 is 5000 with E = 3 after the loop, then 5 with
	// E = 6, which takes suffix index 2.
	if (M % 1000 == 0)
	{
		M /= 1000;
		E += 3;
	}
	std::string Out;
	if (Value < 0)
	{
		Out.push_back('-');
	}
	if (M < 1000)
	{
		Out += std::to_string(M);
		Out += QVUnitInt::EngUnits_[E / 3].GetStd();
	}
	else
	{
		// Three padded digits keep the zeros of the fraction: 1001 gives "1" and "001". The suffix
		// index is one higher than E / 3 because the point divides by another thousand.
		char Low[8];
		std::snprintf(Low, sizeof(Low), "%03u", unsigned(M % 1000));
		Out += std::to_string(M / 1000);
		Out.push_back('.');
		Out += Low;
		Out += QVUnitInt::EngUnits_[E / 3 + 1].GetStd();
	}
	return FString(std::move(Out));
}

FString UCtrl_StringData::GetNumber(int64 Value, ENumberViewType View) const
{
	switch (View)
	{
	case ENumberViewType::None:
		return GetNumberNone(Value);
	case ENumberViewType::Comma:
		// The number as the current culture writes it, with its digit grouping.
		return FText::AsNumber(Value).ToString();
	case ENumberViewType::Unit:
	case ENumberViewType::Kor:
	case ENumberViewType::Eng:
		return GetNumberEng(Value);
	default:
		return FString();
	}
}

FString UCtrl_StringData::GetNumber(QVUnitInt Value, ENumberViewType View) const
{
	return Value.ToString(View);
}

FString UCtrl_StringData::GetKorNumString_To_NumString(FString Text, bool bComma) const
{
	std::string S = Text.GetStd();
	// Before SetNumberUnit both lists are empty, so no word is replaced.
	const int32 Last = std::min(ArrayNumUnit.Num(), ArrayNumUnitCode.Num());
	for (int32 K = 1; K < Last; ++K)
	{
		ReplaceAllCaseSensitive(S, ArrayNumUnit[K].GetStd(), ArrayNumUnitCode[K].GetStd());
	}
	// From the last character to the first: digits are collected, a unit letter pads with zeros up
	// to its digit position, everything else is skipped.
	std::string Rev;
	Rev.reserve(S.size() + 8);
	for (size_t I = S.size(); I-- > 0;)
	{
		const char C = S[I];
		if (C >= '0' && C <= '9')
		{
			Rev.push_back(C);
		}
		else if (C >= 'a' && C <= 'z')
		{
			// Letter 'a' stands at position 4, 'b' at 8. "3b5a" read backwards pads four zeros,
			// takes 5, pads to eight and takes 3, giving "300050000". Digits beyond the position
			// are not cut, and a minus sign is lost.
			const size_t Position = size_t(4 * (C - 'a' + 1));
			while (Rev.size() < Position)
			{
				Rev.push_back('0');
			}
		}
	}
	std::string Digits(Rev.rbegin(), Rev.rend());
	if (bComma)
	{
		Digits = GroupByThree(Digits);
	}
	return FString(std::move(Digits));
}
