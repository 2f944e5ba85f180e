// UStringMgr: the one place that turns a key into a text the player sees.
//
// Texts live in the 30 string tables of QVDefine.h (StringTable_*). Every lookup is a text bound to
// its (table, key) entry, so it shows the entry of the current culture after a culture change; a
// key a table lacks shows "<MISSING STRING TABLE ENTRY>" (not an empty text). Beside the plain
// lookups the manager builds the texts many screens share: the name of a content kind, the stat
// names of each equipment family and one-unit time spans. It also owns the forbidden-word check of
// text the player types (nicknames, chat).
//
// Nearly everything is static and reads no state; the instance publishes itself in _Instance and
// loads the percentage pattern in OnPostInitialize.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Text/Text.h"

class FRegexPattern;

DECLARE_LOG_CATEGORY_EXTERN(LogStringMgr, Log, All);

class UStringMgr : public UManagerBase
{
	AW_CLASS(UStringMgr, UManagerBase)

public:
	static TWeakObjectPtr<UStringMgr> _Instance;

	// Grouping on, half to even, exactly two fraction digits.
	static const FNumberFormattingOptions c_NumberFormat_FixedDigit02;
	// Grouping on, half to even, no fraction digits.
	static const FNumberFormattingOptions c_NumberFormat_NoDigit;
	// The percentage pattern ("{0}%" of FormatStrings); empty until OnPostInitialize.
	static FText TextFormat_Percent;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override;

	// The entry of any table (reached through _Instance).
	FText GetStringTableByText(FName TableId, const FString& Key) const;
	// A content row's own English text in the player's language: the table's entry of the key when
	// that entry's English reads the same; the row's text as it stands when the table has no such entry.
	static FText GetRowText(FName TableId, const FString& Key, const FString& English);

	static FText GetStringFormats(const FString& Key);
	static FText GetStringMenu(const FString& Key);
	static FText GetStringShort(const FString& Key);
	static FText GetStringLong(const FString& Key);
	static FText GetStringStat(const FString& Key);
	static FText GetStringShop(const FString& Key);
	static FText GetStringMessageBox(const FString& Key);
	static FText GetStringExplanation(const FString& Key);
	static FText GetStringNetErrMessageBox(const FString& Key);
	static FText GetStringErrMessage(const FString& Key);
	static FText GetStringMailPreset(const FString& Key);
	static FText GetEventString(const FString& Key);
	// Keyed by the id's decimal text ("17", "-3").
	static FText Get_ItemTable_Name(int32 ItemID);
	static FText Get_ItemTable_Desc(const FString& Key);
	static FText Get_ArtifactExp(int32 ArtifactID);
	static FText GetSkillName(int32 SkillID);
	static FText GetSkillName(const FString& Key);

	// The name of a content kind; the empty text for a kind without a name.
	static FText GetString_BattleKind(EBattleKind Kind);

	// Stat names; the empty text for a value without a name.
	static FText GetStringStat_Soul(ESoulStat Stat);
	static FText GetStringStat_Armor(EClassStat Stat);
	static FText GetStringStat_Accessory(EAccessoryStat Stat);
	// The attribute line index of the weapon view: 0 to 3 equipped effect, 4 to 6 owned effect.
	static FText GetStringStat_Weapon(int32 Index);
	static FText GetStringStat_Belt(EBeltStat Stat);
	static FText GetStringStat_Glove(EGloveStat Stat);
	static FText GetStringStat_Wing(EWingStat Stat);
	static FText GetStringStat_CollectionEquip(ECollectionEquip_Stat Stat);
	static FText GetStringStat_Awaken(EAwaken_Stat Stat);

	// The span in its largest non-zero unit ("{0}_Day", "{0}_Hour", "{0}_Min" or "{0}_Sec").
	static FText GetString_TimeSpan(const FTimespan& Span);
	// The same, inside "Time_Ago" / "Time_Remain" as the named argument "time".
	static FText GetString_TimeSpan_Ago(const FTimespan& Span);
	static FText GetString_TimeSpan_Remain(const FTimespan& Span);

	// A percentage text: two fraction digits below 1000, none from 1000 on.
	static FText GetPercentText(double Value);

	// True when the text may be used; false when it holds a forbidden word. A pattern that does not
	// compile, or a match that cannot be completed, refuses the text: the filter never lets text
	// through because it failed. That holds for a match that runs out of its time limit too (a
	// text built to make a pattern backtrack without end is refused, not passed as clean). Each
	// kind of fault is logged the first time it refuses a text. The check matches with the word
	// table's patterns as compiled at load and compiles nothing itself. It runs on the device
	// only; the server does its own.
	static bool ProfanityFilter_NewFilter_Check_Regex(const FString& Text);
	// The same check against compiled patterns (each compiled case-insensitively by its owner).
	static bool ProfanityFilter_Check(const FString& Text, const TArray<FRegexPattern>& Patterns);
	// The same check against pattern texts, compiled case-insensitively on this call: for a list
	// used once; a list checked again and again is compiled once and kept.
	static bool ProfanityFilter_Check(const FString& Text, const TArray<FString>& Patterns);

	// The ShortStrings / StatStrings key of a value ("" for none); exposed for the screens and tests.
	static const TCHAR* GetBattleKindKey(EBattleKind Kind);
	static const TCHAR* GetWeaponStatKey(int32 Index);

private:
	static FText Lookup(FName TableId, const FString& Key);
	static FText StatOrEmpty(const TCHAR* Key);
};
