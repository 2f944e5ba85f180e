// UCtrl_StringData: the number texts of money, item counts and HP, and the unit word lists they share.
//
// ArrayNumUnit holds the Korean unit words, one per power of 10,000 (index 0 is one space, index k
// the word for 10^(4k) from the FormatStrings entry "400502 + k"); ArrayNumUnitCode the letters that
// stand for them while a Korean number text is read ("a" for 10^4 ... "z" for 10^104). The English
// unit suffixes are QVUnitInt::EngUnits_, where a letter means a power of 1000 instead.
//
// One instance lives as long as the client data manager that owns it (its CtrlStringData).
#pragma once

#include "Ashenwarden/Core/QVNumberText.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Text/Text.h"

class UCtrl_StringData : public UObject, public IQVNumberTextServices
{
	AW_CLASS(UCtrl_StringData, UObject)

public:
	~UCtrl_StringData() override;

	// Number of entries of both unit lists after SetNumberUnit.
	static constexpr int32 NumUnitEntries = 27;
	// The FormatStrings key of the word for 10^4; the word for 10^(4k) has this key + k - 1.
	static constexpr int32 FirstUnitWordKey = 400503;

	// Empties and refills both unit lists (the words are read again from FormatStrings).
	void SetNumberUnit();
	const TArray<FString>& GetArrayNumUnit() const { return ArrayNumUnit; }
	const TArray<FString>& GetArrayNumUnitCode() const { return ArrayNumUnitCode; }

	// Plain digits with "-" for a negative value ("0" for 0).
	static FString GetNumberNone(int64 Value);
	// English-unit text: "999", "1a", "1.001a", "1.234b", "-2.500a" (at most six digits, truncated).
	static FString GetNumberEng(int64 Value);
	// None: GetNumberNone; Comma: grouped digits; Unit, Kor, Eng: GetNumberEng; other views: empty.
	FString GetNumber(int64 Value, ENumberViewType View) const;
	// The number type's own text for that view.
	FString GetNumber(QVUnitInt Value, ENumberViewType View) const;
	// Korean-unit text to plain digits (with a "," between groups of three when bComma).
	FString GetKorNumString_To_NumString(FString Text, bool bComma) const;

	// The clock text of a battle timer: "H:M:S" from the FormatStrings patterns "{0}:", "{0}{1}:" and
	// "{0}{1}", without days and without zero padding; a zero minute is left out ("1:0" for an hour),
	// and 0 or less gives "0". (Ctrl_StringData_Text.cpp)
	static FText GetTimeText(float Seconds);

	// The string data of the client (CtrlStringData of the client data manager); null when there is
	// none.
	static UCtrl_StringData* FindClientStringData();
	// Publishes (or with null withdraws) the client's string data, also as the number types' unit
	// words; its owner calls this when it creates and when it drops the object.
	static void SetClientStringData(UCtrl_StringData* StringData);

	// The number types' questions (IQVNumberTextServices).
	const TArray<FString>* FindNumberUnitWords() const override { return &ArrayNumUnit; }
	bool FormatCount(int64 Value, ENumberViewType View, FString& OutText) const override
	{
		OutText = GetNumber(Value, View);
		return true;
	}

private:
	// The FormatStrings entry of a key.
	static FString GetFormatString(const FString& Key);

	TArray<FString> ArrayNumUnit;
	TArray<FString> ArrayNumUnitCode;
};
