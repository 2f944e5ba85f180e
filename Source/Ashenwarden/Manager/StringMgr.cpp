/*
 * Turns table keys, enum values, time spans and percentages into display texts, and decides
 * whether typed text passes a list of forbidden patterns. The named getters go through Lookup with
 * a fixed table id, while the enum getters first map the value to a key and give an empty text
 * where there is none. Time and percent methods choose a unit or digit count, then fill a
 * looked-up pattern. Two of the filter entry points end in the check against compiled patterns, so
 * the refusal rules live there alone. Shared state is the weak instance pointer, the cached
 * percent pattern and the log-once flags.
 */
#include "Ashenwarden/Manager/StringMgr.h"

#include <atomic>

#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Table/Abuse_NewTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Text/Regex.h"
#include "Engine/Text/StringTable.h"

DEFINE_LOG_CATEGORY(LogStringMgr);

TWeakObjectPtr<UStringMgr> UStringMgr::_Instance;
FText UStringMgr::TextFormat_Percent;

const FNumberFormattingOptions UStringMgr::c_NumberFormat_FixedDigit02 =
	FNumberFormattingOptions().SetMinimumFractionalDigits(2).SetMaximumFractionalDigits(2);
const FNumberFormattingOptions UStringMgr::c_NumberFormat_NoDigit =
	FNumberFormattingOptions().SetMinimumFractionalDigits(0).SetMaximumFractionalDigits(0);

void UStringMgr::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
}

// Clears only the instance pointer. The static getters don't read it, and the cached percent
// pattern keeps its value.
void UStringMgr::Deinitialize()
{
	_Instance = nullptr;
}

void UStringMgr::OnPostInitialize()
{
	TextFormat_Percent = GetStringFormats(TEXT("{0}%"));
}

// The one path from a key to a bound text. FindOrFullyLoad loads a table that is not in memory
// yet, so callers need not load tables first.
FText UStringMgr::Lookup(FName TableId, const FString& Key)
{
	return FText::FromStringTable(TableId, Key, EStringTableLoadingPolicy::FindOrFullyLoad);
}

FText UStringMgr::GetStringTableByText(FName TableId, const FString& Key) const
{
	return Lookup(TableId, Key);
}

// Compares the row's English with the table's source string before trusting the key. If a row now
// reads "Iron Sword" while the table entry still says "Old Sword", the row's own text is returned,
// so a stale or reused key cannot show a wrong name.
FText UStringMgr::GetRowText(FName TableId, const FString& Key, const FString& English)
{
	const FStringTableConstPtr Table = FStringTableRegistry::Get().FindOrLoadStringTable(TableId);
	FString Source;
	if (Table && !Key.IsEmpty() && Table->FindSourceString(Key, Source) && Source == English)
	{
		return Lookup(TableId, Key);
	}
	// Culture-invariant because this text has no table entry to follow: it stays as written when
	// the language changes.
	return FText::AsCultureInvariant(English);
}

// Each getter below is tied to one table, so a key that exists only in another table comes back as
// the missing-entry text.
FText UStringMgr::GetStringFormats(const FString& Key) { return Lookup(StringTable_Format, Key); }
FText UStringMgr::GetStringMenu(const FString& Key) { return Lookup(StringTable_Menu, Key); }
FText UStringMgr::GetStringShort(const FString& Key) { return Lookup(StringTable_Short, Key); }
FText UStringMgr::GetStringLong(const FString& Key) { return Lookup(StringTable_Long, Key); }
FText UStringMgr::GetStringStat(const FString& Key) { return Lookup(StringTable_Stat, Key); }
FText UStringMgr::GetStringShop(const FString& Key) { return Lookup(StringTable_Shop, Key); }
FText UStringMgr::GetStringMessageBox(const FString& Key) { return Lookup(StringTable_MessageBox, Key); }
FText UStringMgr::GetStringExplanation(const FString& Key) { return Lookup(StringTable_Explanation, Key); }
FText UStringMgr::GetStringNetErrMessageBox(const FString& Key) { return Lookup(StringTable_NetError, Key); }
FText UStringMgr::GetStringErrMessage(const FString& Key) { return Lookup(StringTable_ErrorMsg, Key); }
FText UStringMgr::GetStringMailPreset(const FString& Key) { return Lookup(StringTable_Mail, Key); }
FText UStringMgr::GetEventString(const FString& Key) { return Lookup(StringTable_Event, Key); }
FText UStringMgr::Get_ItemTable_Name(int32 ItemID) { return Lookup(StringTable_ItemName, FString::Printf(TEXT("%d"), ItemID)); }
FText UStringMgr::Get_ItemTable_Desc(const FString& Key) { return Lookup(StringTable_ItemDesc, Key); }
FText UStringMgr::Get_ArtifactExp(int32 ArtifactID) { return Lookup(StringTable_ArtifactExp, FString::Printf(TEXT("%d"), ArtifactID)); }
FText UStringMgr::GetSkillName(int32 SkillID) { return Lookup(StringTable_SkillName, FString::Printf(TEXT("%d"), SkillID)); }
FText UStringMgr::GetSkillName(const FString& Key) { return Lookup(StringTable_SkillName, Key); }

// Chapter and stage values of story and raid share a key, so both show one content name. The
// result is never null, which lets GetString_BattleKind read its first character without a null
// check.
const TCHAR* UStringMgr::GetBattleKindKey(EBattleKind Kind)
{
	switch (Kind)
	{
	case EBattleKind::StoryChapter:
	case EBattleKind::StoryStage:
		return TEXT("ContentType_Story");
	case EBattleKind::RaidChapter:
	case EBattleKind::RaidStage:
		return TEXT("ContentType_Raid");
	case EBattleKind::DefenceStage:
		return TEXT("ContentType_Defence");
	case EBattleKind::GoldStage:
		return TEXT("ContentType_Gold");
	case EBattleKind::WorldBoss:
		return TEXT("ContentType_WorldBoss");
	case EBattleKind::Pvp:
		return TEXT("ContentType_Pvp");
	case EBattleKind::Advancement:
		return TEXT("ContentType_Advancement");
	case EBattleKind::OccupationWar:
		return TEXT("ContentType_OccupationWar");
	case EBattleKind::AwakenStage:
		return TEXT("ContentType_Awaken");
	default:
		return TEXT("");
	}
}

FText UStringMgr::GetString_BattleKind(EBattleKind Kind)
{
	const TCHAR* Key = GetBattleKindKey(Kind);
	return *Key ? GetStringShort(Key) : FText::GetEmpty();
}

// Stops a null or empty key before the lookup, which would otherwise put the missing-entry
// placeholder on screen instead of a blank.
FText UStringMgr::StatOrEmpty(const TCHAR* Key)
{
	return Key && *Key ? GetStringStat(Key) : FText::GetEmpty();
}

// This and the other stat switches end in an empty text, so an enum value added without a case
// here shows blank rather than failing.
FText UStringMgr::GetStringStat_Soul(ESoulStat Stat)
{
	switch (Stat)
	{
	case ESoulStat::HP: return StatOrEmpty(TEXT("HP"));
	case ESoulStat::HPRegen: return StatOrEmpty(TEXT("HPRegen"));
	case ESoulStat::MP: return StatOrEmpty(TEXT("MP"));
	case ESoulStat::MPRegen: return StatOrEmpty(TEXT("MPRegen"));
	case ESoulStat::AttackPower: return StatOrEmpty(TEXT("AttackPower"));
	case ESoulStat::MagicPower: return StatOrEmpty(TEXT("MagicPower"));
	// The key differs from the enum name here: the damage values are stored under "CriticalPower"
	// and "FatalPower". The wing switch does the same for FatalDamage.
	case ESoulStat::CriticalDamage: return StatOrEmpty(TEXT("CriticalPower"));
	case ESoulStat::FatalDamage: return StatOrEmpty(TEXT("FatalPower"));
	default: return FText::GetEmpty();
	}
}

FText UStringMgr::GetStringStat_Armor(EClassStat Stat)
{
	switch (Stat)
	{
	case EClassStat::AttackPower: return StatOrEmpty(TEXT("AttackPower"));
	case EClassStat::MagicPower: return StatOrEmpty(TEXT("MagicPower"));
	case EClassStat::HP: return StatOrEmpty(TEXT("HP"));
	case EClassStat::HPRegen: return StatOrEmpty(TEXT("HPRegen"));
	default: return FText::GetEmpty();
	}
}

FText UStringMgr::GetStringStat_Accessory(EAccessoryStat Stat)
{
	switch (Stat)
	{
	case EAccessoryStat::HP: return StatOrEmpty(TEXT("HP"));
	case EAccessoryStat::HPRegen: return StatOrEmpty(TEXT("HPRegen"));
	case EAccessoryStat::MP: return StatOrEmpty(TEXT("MP"));
	case EAccessoryStat::MPRegen: return StatOrEmpty(TEXT("MPRegen"));
	case EAccessoryStat::AttackSpeed: return StatOrEmpty(TEXT("AttackSpeed"));
	default: return FText::GetEmpty();
	}
}

// The position in the array is the line index, so the order must not change. The second group has
// no critical chance line: index 5 gives "MagicPower" and index 6 "CriticalPower", while -1 or 7
// gives "".
const TCHAR* UStringMgr::GetWeaponStatKey(int32 Index)
{
	static const TCHAR* const Keys[] = {
		TEXT("AttackPower"), TEXT("MagicPower"), TEXT("CriticalChance"), TEXT("CriticalPower"),
		TEXT("AttackPower"), TEXT("MagicPower"), TEXT("CriticalPower"),
	};
	return Index >= 0 && Index < int32(UE_ARRAY_COUNT(Keys)) ? Keys[Index] : TEXT("");
}

FText UStringMgr::GetStringStat_Weapon(int32 Index)
{
	return StatOrEmpty(GetWeaponStatKey(Index));
}

FText UStringMgr::GetStringStat_Belt(EBeltStat Stat)
{
	switch (Stat)
	{
	case EBeltStat::HP: return StatOrEmpty(TEXT("HP"));
	case EBeltStat::HPRegen: return StatOrEmpty(TEXT("HPRegen"));
	case EBeltStat::Armor: return StatOrEmpty(TEXT("Armor"));
	case EBeltStat::MagicResist: return StatOrEmpty(TEXT("MagicResist"));
	default: return FText::GetEmpty();
	}
}

FText UStringMgr::GetStringStat_Glove(EGloveStat Stat)
{
	switch (Stat)
	{
	case EGloveStat::AttackPower: return StatOrEmpty(TEXT("AttackPower"));
	case EGloveStat::MagicPower: return StatOrEmpty(TEXT("MagicPower"));
	case EGloveStat::PenetrationArmor: return StatOrEmpty(TEXT("PenetrationArmor"));
	case EGloveStat::PenetrationMagicResist: return StatOrEmpty(TEXT("PenetrationMagicResist"));
	default: return FText::GetEmpty();
	}
}

FText UStringMgr::GetStringStat_Wing(EWingStat Stat)
{
	switch (Stat)
	{
	case EWingStat::AttackPower: return StatOrEmpty(TEXT("AttackPower"));
	case EWingStat::MagicPower: return StatOrEmpty(TEXT("MagicPower"));
	case EWingStat::FatalChance: return StatOrEmpty(TEXT("FatalChance"));
	case EWingStat::FatalDamage: return StatOrEmpty(TEXT("FatalPower"));
	default: return FText::GetEmpty();
	}
}

// The keys are those of the plain stats, so AttackPower_P reads the same as AttackPower in the
// other families.
FText UStringMgr::GetStringStat_CollectionEquip(ECollectionEquip_Stat Stat)
{
	switch (Stat)
	{
	case ECollectionEquip_Stat::AttackPower_P: return StatOrEmpty(TEXT("AttackPower"));
	case ECollectionEquip_Stat::MagicPower_P: return StatOrEmpty(TEXT("MagicPower"));
	case ECollectionEquip_Stat::HP_P: return StatOrEmpty(TEXT("HP"));
	default: return FText::GetEmpty();
	}
}

FText UStringMgr::GetStringStat_Awaken(EAwaken_Stat Stat)
{
	switch (Stat)
	{
	case EAwaken_Stat::AttackPower_P: return StatOrEmpty(TEXT("AttackPower"));
	case EAwaken_Stat::MagicPower_P: return StatOrEmpty(TEXT("MagicPower"));
	case EAwaken_Stat::HP_P: return StatOrEmpty(TEXT("HP"));
	default: return FText::GetEmpty();
	}
}

// One tick is 100 nanoseconds, so 10000000 ticks make a second. Smaller units are dropped, not
// rounded: 3599 seconds shows 59 with the minute pattern, and 90000 seconds (25 hours) shows 1
// with the day pattern.
FText UStringMgr::GetString_TimeSpan(const FTimespan& Span)
{
	const int64 Ticks = Span.GetTicks();
	const int32 Days = int32(Ticks / 864000000000LL);
	const int32 Hours = int32((Ticks / 36000000000LL) % 24);
	const int32 Minutes = int32((Ticks / 600000000LL) % 60);
	const int32 Seconds = int32((Ticks / 10000000LL) % 60);
	const FText Unit = [](const TCHAR* Key) { return Lookup(StringTable_Unit, Key); }(
		Days >= 1 ? TEXT("{0}_Day") : Hours >= 1 ? TEXT("{0}_Hour") : Minutes >= 1 ? TEXT("{0}_Min") : TEXT("{0}_Sec"));
	// Tests the units in the same order as the pattern choice above; the two must change together
	// or a number would get the wrong unit. A negative span fails the day, hour and minute tests
	// and shows 0 seconds.
	const int32 Value = Days >= 1 ? Days : Hours >= 1 ? Hours : Minutes >= 1 ? Minutes : (Seconds < 0 ? 0 : Seconds);
	return FText::Format(Unit, Value);
}

FText UStringMgr::GetString_TimeSpan_Ago(const FTimespan& Span)
{
	const FText Text = GetString_TimeSpan(Span);
	// Without a span text there is nothing to wrap, so the surrounding phrase is left out too.
	if (Text.IsEmpty())
	{
		return Text;
	}
	return FText::FormatNamed(GetStringShort(TEXT("Time_Ago")), TEXT("time"), Text);
}

FText UStringMgr::GetString_TimeSpan_Remain(const FTimespan& Span)
{
	const FText Text = GetString_TimeSpan(Span);
	if (Text.IsEmpty())
	{
		return Text;
	}
	return FText::FormatNamed(GetStringShort(TEXT("Time_Remain")), TEXT("time"), Text);
}

// The value is already in percent and is not multiplied by 100: 12.5 gives the number 12.50, and
// 1234.5 gives 1,234 because halves round to even.
FText UStringMgr::GetPercentText(double Value)
{
	const FNumberFormattingOptions& Options = Value < 1000.0 ? c_NumberFormat_FixedDigit02 : c_NumberFormat_NoDigit;
	// Before OnPostInitialize the cache is empty, so the pattern is looked up on the spot.
	const FText Pattern = TextFormat_Percent.IsEmpty() ? GetStringFormats(TEXT("{0}%")) : TextFormat_Percent;
	return FText::Format(Pattern, FText::AsNumber(Value, &Options));
}

namespace
{
	// A text refused for a fault of the filter itself (not of the text) is logged the first time
	// of each kind only: a player retyping a chat line must not fill the log.
	std::atomic<bool> GFilterInvalidPatternLogged{false};
	std::atomic<bool> GFilterTimeOutLogged{false};
	std::atomic<bool> GFilterMatchFailureLogged{false};

	// exchange sets the flag and returns its old value in one atomic step, so of several threads
	// hitting the same fault only one logs it.
	void LogFilterFaultOnce(std::atomic<bool>& Logged, const FString& Message)
	{
		if (!Logged.exchange(true))
		{
			UE_LOG(LogStringMgr, Error, TEXT("%s: text refused (later refusals of this kind are not logged)"), *Message);
		}
	}
}

// Tries the patterns in list order and stops at the first that refuses. Empty text passes before
// any pattern is looked at, even a broken one, and an empty list passes any text.
bool UStringMgr::ProfanityFilter_Check(const FString& Text, const TArray<FRegexPattern>& Patterns)
{
	if (Text.IsEmpty())
	{
		return true;
	}
	for (int32 Index = 0; Index < Patterns.Num(); ++Index)
	{
		const FRegexPattern& Pattern = Patterns[Index];
		if (!Pattern.IsValid())
		{
			LogFilterFaultOnce(GFilterInvalidPatternLogged,
				FString::Printf(TEXT("Forbidden-word pattern %d does not compile (%s)"), Index, *Pattern.GetError()));
			return false;
		}
		FRegexMatcher Matcher(Pattern, Text);
		const bool bFound = Matcher.FindNext();
		// The fault checks come before bFound is used: an aborted search can report no match,
		// which would otherwise count as a pass. The time-out is tested first so that it is logged
		// with its step limit.
		if (Matcher.HasTimedOut())
		{
			LogFilterFaultOnce(GFilterTimeOutLogged, FString::Printf(TEXT("Forbidden-word pattern %d ran out of its time limit of %d steps on a text of %d bytes"),
				Index, Matcher.GetTimeLimit(), int32(Text.GetStd().size())));
			return false;
		}
		if (Matcher.HasError())
		{
			LogFilterFaultOnce(GFilterMatchFailureLogged,
				FString::Printf(TEXT("Forbidden-word pattern %d could not be matched (%s)"), Index, *Matcher.GetError()));
			return false;
		}
		if (bFound)
		{
			// An ordinary hit is refused without a log line, unlike the faults above.
			return false;
		}
	}
	return true;
}

bool UStringMgr::ProfanityFilter_Check(const FString& Text, const TArray<FString>& Patterns)
{
	if (Text.IsEmpty())
	{
		return true;
	}
	TArray<FRegexPattern> Compiled;
	Compiled.Reserve(Patterns.Num());
	for (const FString& Pattern : Patterns)
	{
		// Patterns that fail to compile are kept in the list, so the check below refuses the text
		// and logs the index the caller's own list uses.
		Compiled.Add(FRegexPattern(Pattern, ERegexPatternFlags::CaseInsensitive));
	}
	return ProfanityFilter_Check(Text, Compiled);
}

bool UStringMgr::ProfanityFilter_NewFilter_Check_Regex(const FString& Text)
{
	if (Text.IsEmpty())
	{
		return true;
	}
	UTableManager* Tables = UTableManager::_Instance.Get();
	// A missing table manager is treated like a missing word table: both leave the pointer null.
	const UAbuse_NewTable* WordTable = Tables ? Tables->GetTableContainer().AbuseNew.Get() : nullptr;
	if (!WordTable)
	{
		// No word table bound: no word list (GetAbuse_New_RegexList is empty), every text passes.
		return true;
	}
	return ProfanityFilter_Check(Text, WordTable->GetCompiledRegexList());
}
