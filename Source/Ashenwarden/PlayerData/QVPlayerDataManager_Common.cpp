// Common growth of owned items: ownership, counts, levels and awaken levels of every kind the
// record keeps as an FCommonInfo.
//
// A pointer into a record map is never kept across a call that may add to that map (a growing map
// moves its values): the operations copy what they need, call out, and look the entry up again.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <limits>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Core/QVStatusSource.h"
#include "Ashenwarden/Table/PlayerSkillsTable.h"
#include "Ashenwarden/Table/RunesInfoTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"

namespace
{
	// The manager is looked up anew at each call and can be null, so the code below tests the
	// result and falls back to 0, false or a default.
	const UTableManager* Tables() { return UTableManager::_Instance.Get(); }

	// Treasures follow their own awakening rules: Common_AwakenAffordable asks them for the
	// maximum level, five held copies per step and a stone price, while IsEquipment covers the
	// kinds that pay with listed materials.
	bool IsTreasure(EEquipType Type)
	{
		return Type == EEquipType::TreasureRing || Type == EEquipType::TreasureNecklace || Type == EEquipType::TreasureEarring;
	}

	bool IsEquipment(EEquipType Type)
	{
		return Type == EEquipType::Weapon || Type == EEquipType::Accessory || Type == EEquipType::Class
			|| Type == EEquipType::Belt || Type == EEquipType::Glove;
	}

	// A level alone is enough, so an item whose count has dropped to 0 is still owned. The awaken
	// level is not looked at here, whereas Common_AddLevel accepts a record that has nothing but
	// an awaken level.
	bool IsOwned(const FCommonInfo& Info) { return Info.Count != 0 || Info.Level != 0; }

	// Saturates instead of wrapping. Callers do their sums in 64 bits and narrow here, so a count
	// of 2147483647 plus 10 stays 2147483647 rather than turning negative.
	int32 ClampToInt32(int64 V)
	{
		return int32(FMath::Clamp<int64>(V, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
	}

	// What a level-up of each kind spends and counts.
	struct FLevelUpKind
	{
		// FindLevelUpKind fills these fields by position in braces, so their order must match its
		// rows. A row that leaves out the last value gets bCountFirst = false.
		EMoneyKind Money = EMoneyKind::None;
		const TCHAR* Reason = TEXT("");
		EGuideQuestKind Quest = EGuideQuestKind::None;
		EAssignmentKind Assignment = EAssignmentKind::None;
		// Counted before the level changes (souls, skills and passives) instead of after.
		bool bCountFirst = false;
	};

	// Out is written only when true is returned. A kind without a row here, such as Wing, cannot
	// be levelled, because Common_AddLevel refuses it before any money moves.
	bool FindLevelUpKind(EEquipType Type, FLevelUpKind& Out)
	{
		using G = EGuideQuestKind;
		using A = EAssignmentKind;
		const TCHAR* Equip = TEXT("equip_add_level");
		switch (Type)
		{
		case EEquipType::Weapon: Out = {EMoneyKind::ABRASIVE, Equip, G::Weapon_AddLevel, A::Weapon_AddLevel}; return true;
		case EEquipType::Accessory: Out = {EMoneyKind::ABRASIVE, Equip, G::Accessory_AddLevel, A::Accessory_AddLevel}; return true;
		case EEquipType::Class: Out = {EMoneyKind::ABRASIVE, Equip, G::Class_AddLevel, A::Class_AddLevel}; return true;
		case EEquipType::Rune: Out = {EMoneyKind::ABRASIVE, TEXT("rune_add_level"), G::Rune_AddLevel, A::Rune_AddLevel}; return true;
		case EEquipType::Soul: Out = {EMoneyKind::GROWTH_STONE, TEXT("soul_add_level"), G::Soul_AddLevel, A::Soul_AddLevel, true}; return true;
		case EEquipType::Skill: Out = {EMoneyKind::AWAKENING_STONE, TEXT("skill_add_level"), G::Skill_AddLevel, A::Skill_AddLevel, true}; return true;
		case EEquipType::Passive: Out = {EMoneyKind::SKILL_POINT, TEXT("passive_add_level"), G::Passive_AddLevel, A::Passive_AddLevel, true}; return true;
		case EEquipType::Belt: Out = {EMoneyKind::ABRASIVE, Equip, G::Belt_AddLevel, A::Belt_AddLevel}; return true;
		case EEquipType::Glove: Out = {EMoneyKind::ABRASIVE, Equip, G::Glove_AddLevel, A::Glove_AddLevel}; return true;
		case EEquipType::TreasureRing: Out = {EMoneyKind::ABRASIVE, Equip, G::TreasureRing_AddLevel, A::TreasureRing_AddLevel}; return true;
		case EEquipType::TreasureNecklace: Out = {EMoneyKind::ABRASIVE, Equip, G::TreasureNecklace_AddLevel, A::TreasureNecklace_AddLevel}; return true;
		case EEquipType::TreasureEarring: Out = {EMoneyKind::ABRASIVE, Equip, G::TreasureEarring_AddLevel, A::TreasureEarring_AddLevel}; return true;
		default: return false;
		}
	}

	// Turns a money kind into the item id under which spending is reported to LevelUp_Equip;
	// without tables the id is 0.
	int32 ItemIDOf(EMoneyKind Kind)
	{
		const UTableManager* T = Tables();
		return T ? T->MoneyTable_GetItemID(Kind) : 0;
	}

	// The cost of one level of a skill or a passive at a level; false when it has no price (no
	// owned record or no row), which refuses the level-up.
	bool SkillLevelCost(const UQVPlayerDataManager& Data, EEquipType Type, int32 ID, int32 Level, int64& Out)
	{
		Out = Type == EEquipType::Skill ? Data.Skill_GetLevelUpCost(ID, Level) : int64(Data.Passive_GetLevelUpCost(ID, Level));
		return Out > 0;
	}

	// The hero of the level builds its skills again after an awakening, so that the new awaken
	// level's row (its damage, cool time and montage) is the one it casts. Outside a battle (no
	// hero) the next hero builds them from the record anyway.
	void RebuildHeroSkills(UQVPlayerDataManager& Data, EEquipType Type, int32 ID)
	{
		// The cast gives null both when there is no character and when the character does not
		// implement the interface, so the one test below covers both cases.
		IQVPlayerHeroSource* Hero = Cast<IQVPlayerHeroSource>(Data.GetPlayerCharacter<UObject>());
		if (!Hero)
		{
			return;
		}
		// The awaken level is read back from the record, so the caller must have stored the new
		// level before calling this. Common_AddAwakenLevel does so.
		UE_LOG(LogAshenwarden, Display, TEXT("%s %d awakened to %d: the hero builds its skills again"), Type == EEquipType::Skill ? TEXT("Skill") : TEXT("Passive"),
			ID, Data.Common_GetAwakenLevel(Type, ID));
		Hero->Hero_UpdateSkillData();
	}

	// The regular items of a kind that Common_NoItemToLevelUp walks, and the base of their maximum.
	bool RegularItems(EEquipType Type, TArray<int32>& Out, int32& BaseMax)
	{
		// Out is emptied even for a kind that has no list, while BaseMax is set only when true is
		// returned.
		Out.Reset();
		int32 First = 0;
		switch (Type)
		{
		case EEquipType::Weapon: First = 1001; break;
		case EEquipType::Accessory: First = 11001; break;
		case EEquipType::Class: First = 7001; break;
		case EEquipType::Belt: First = 13001; break;
		case EEquipType::Glove: First = 12001; break;
		case EEquipType::Soul:
			for (const int32 Group : {2100, 2200, 2300, 2400})
			{
				// Gives twelve souls, three for each group: 2101 to 2103, 2201 to 2203, and so on
				// up to 2403.
				for (int32 Grade = 1; Grade <= 3; ++Grade)
				{
					Out.Add(Group + Grade);
				}
			}
			BaseMax = 50;
			return true;
		default: return false;
		}
		// Each of these kinds has 27 consecutive ids, so weapons run from 1001 to 1027. BaseMax
		// must stay equal to the base that Common_GetMaxLevel uses for the same kind: 200 here, 50
		// for souls.
		for (int32 ID = First; ID < First + 27; ++ID)
		{
			Out.Add(ID);
		}
		BaseMax = 200;
		return true;
	}
}

// ---- Reads -------------------------------------------------------------------------------------

bool UQVPlayerDataManager::Common_IsEnable(EEquipType Type, int32 ID) const
{
	const FCommonInfo* Info = GetGameData().GetCommonInfo(Type, ID, false);
	return Info && IsOwned(*Info);
}

// Passes true to the record lookup where the plain reads pass false. The result can still be null,
// which the callers test, and it must not be held across calls that may add to the record's maps.
FCommonInfo* UQVPlayerDataManager::Common_GetInfo(EEquipType Type, int32 ID)
{
	return GetGameData().GetCommonInfo(Type, ID, true);
}

// An item without a record is not at its maximum, although Common_GetMaxLevel gives 0 for it; the
// null test comes first for that reason.
bool UQVPlayerDataManager::Common_IsMaxLevel(EEquipType Type, int32 ID) const
{
	const FCommonInfo* Info = GetGameData().GetCommonInfo(Type, ID, false);
	return Info && Info->Level >= Common_GetMaxLevel(Type, ID);
}

int32 UQVPlayerDataManager::Common_GetMaxLevel(EEquipType Type, int32 ID) const
{
	const FCommonInfo* Info = GetGameData().GetCommonInfo(Type, ID, false);
	if (!Info)
	{
		return 0;
	}
	// Widened to 64 bits so that the product below cannot overflow before it is clamped. A weapon
	// at awaken level 2 gets 200 + 50 * 2 = 300, a rune at the same level 50 + 50 * 2 = 150.
	const int64 Awaken = Info->AwakenLevel;
	switch (Type)
	{
	case EEquipType::Rune:
	case EEquipType::Soul: return ClampToInt32(50 + 50 * Awaken);
	case EEquipType::Skill:
	case EEquipType::Passive:
	{
		const UTableManager* T = Tables();
		// Skills take their maximum from the row of the present awaken level, so awakening can
		// change it. Without tables or a row the maximum is 50.
		const FSkillRow* Row = T ? T->SkillTable_Find_BySkillID(ID, Info->AwakenLevel) : nullptr;
		return Row ? Row->MaxLevel : 50;
	}
	case EEquipType::None:
	case EEquipType::Wing: return 0;
	default: return ClampToInt32(200 + 50 * Awaken);
	}
}

// Runes, souls and skills read the limit from their tables, and a missing row gives 0, which makes
// Common_AwakenStart refuse the awakening. Kinds not named in the switch share the fixed limit of
// 4.
int32 UQVPlayerDataManager::Common_GetMaxAwakenLevel(EEquipType Type, int32 ID)
{
	const UTableManager* T = Tables();
	switch (Type)
	{
	case EEquipType::Rune:
	{
		const FRuneInfoRow* Row = T ? T->RuneInfo_Find(ID) : nullptr;
		return Row ? Row->MaxAwakeLevel : 0;
	}
	case EEquipType::Soul:
	{
		const FSoulInfoRow* Row = T ? T->SoulsInfo_Find(ID) : nullptr;
		return Row ? Row->MaxAwakeLevel : 0;
	}
	case EEquipType::Skill:
	case EEquipType::Passive: return T ? T->SkillTable_GetMaxAwakenLevel(ID) : 0;
	case EEquipType::None:
	case EEquipType::Wing: return 0;
	default: return 4;
	}
}

int32 UQVPlayerDataManager::Common_GetLevel(EEquipType Type, int32 ID) const
{
	const FCommonInfo* Info = GetGameData().GetCommonInfo(Type, ID, false);
	return Info ? Info->Level : 0;
}

int32 UQVPlayerDataManager::Common_GetCount(EEquipType Type, int32 ID) const
{
	const FCommonInfo* Info = GetGameData().GetCommonInfo(Type, ID, false);
	return Info ? Info->Count : 0;
}

int32 UQVPlayerDataManager::Common_GetAwakenLevel(EEquipType Type, int32 ID) const
{
	const FCommonInfo* Info = GetGameData().GetCommonInfo(Type, ID, false);
	return Info ? Info->AwakenLevel : 0;
}

int32 UQVPlayerDataManager::Common_GetMaxGrade(EEquipType Type) const
{
	return GetGameData().GetMaxGrade(Type);
}

// Answers true at the first regular item that has no record or is below its maximum, and false
// when all of them have reached it or the kind has no list. A weapon at awaken level 1 has a
// maximum of 250, so level 249 gives true.
bool UQVPlayerDataManager::Common_NoItemToLevelUp(EEquipType Type) const
{
	TArray<int32> IDs;
	int32 BaseMax = 0;
	if (!RegularItems(Type, IDs, BaseMax))
	{
		return false;
	}
	for (const int32 ID : IDs)
	{
		const FCommonInfo* Info = GetGameData().GetCommonInfo(Type, ID, false);
		if (!Info || int64(Info->Level) < BaseMax + 50 * int64(Info->AwakenLevel))
		{
			return true;
		}
	}
	return false;
}

// ---- Levels ------------------------------------------------------------------------------------

bool UQVPlayerDataManager::Common_CanChange() const
{
	return bServer_ || CanSendIdleSync();
}

// Raises an item by up to N levels as one purchase: the steps are capped, priced together, paid
// once, and only then written and reported. Each refusal before the payment leaves money and level
// unchanged. The result is one of the AddLevel codes, not the number of levels gained.
int32 UQVPlayerDataManager::Common_AddLevel(EEquipType Type, int32 ID, int32 N)
{
	FLevelUpKind Kind;
	if (N < 1 || !Common_CanChange())
	{
		return AddLevel_Refused;
	}
	const FCommonInfo* Info = Common_GetInfo(Type, ID);
	if (!Info || (Info->Count == 0 && Info->Level == 0 && Info->AwakenLevel == 0) || !FindLevelUpKind(Type, Kind))
	{
		return AddLevel_Refused;
	}
	// Level and awaken level are copied now because Info may dangle after the calls below; from
	// here on the copies are used.
	const int32 Level = Info->Level;
	const int32 Awaken = Info->AwakenLevel;
	const int32 MaxLevel = Common_GetMaxLevel(Type, ID);
	// Buys what still fits instead of refusing a request that is too large. A rune at level 98
	// with maximum 100 and N = 5 gets 2 steps. The subtraction is done in 64 bits, and a level
	// above the maximum gives a negative count, which ends as AddLevel_AtMaxLevel.
	const int32 Steps = int32(FMath::Min<int64>(N, int64(MaxLevel) - Level));
	if (Steps < 1)
	{
		return AddLevel_AtMaxLevel;
	}

	const bool bSkill = Type == EEquipType::Skill || Type == EEquipType::Passive;
	// Common_GetMaxLevel falls back to 50 when the skill has no row, so the row is asked for
	// separately; otherwise a skill unknown to the table could be levelled up to 50.
	if (bSkill && !(Tables() && Tables()->SkillTable_Find_BySkillID(ID, Awaken)))
	{
		return AddLevel_Refused;
	}
	// Each step is priced at the level it starts from, so two steps from level 98 cost the prices
	// of 98 and 99. One skill step without a price refuses the whole request, and nothing has been
	// spent by then.
	QVUnitCount Cost;
	for (int32 Step = 0; Step < Steps; ++Step)
	{
		int64 LevelCost = 0;
		if (bSkill)
		{
			if (!SkillLevelCost(*this, Type, ID, Level + Step, LevelCost))
			{
				return AddLevel_Refused;
			}
		}
		else
		{
			LevelCost = Equip_GetLevelUpCost(Type, ID, int64(Level) + Step);
		}
		Cost += QVUnitCount(LevelCost);
	}
	// Checks and takes the full sum in one call. Treasures report a shortage as a plain refusal,
	// the other kinds as AddLevel_NoMoney.
	if (!Money_Spend_IfPossible(Kind.Money, Cost, Kind.Reason))
	{
		return IsTreasure(Type) ? AddLevel_Refused : AddLevel_NoMoney;
	}

	// A rune rolls once for the whole batch, after paying: either all steps succeed or none does,
	// and the money is gone in both cases.
	int32 Added = Steps;
	if (Type == EEquipType::Rune && !UQVMathUtil::BernoulliDistribution(Rune_GetProbabilityOfSuccess(ID)))
	{
		Added = 0;
	}
	// The guide quest is told which skill or passive was levelled; for other kinds the value is 0.
	const int32 QuestValue = bSkill ? ID : 0;
	if (Kind.bCountFirst)
	{
		GuideQuest_AddComplete(Kind.Quest, Added, QuestValue);
		Assignment_AddCount(Kind.Assignment, Added);
	}

	// The calls above may have added to the record's maps: the entry is looked up again.
	if (FCommonInfo* Entry = GetGameData().GetCommonInfo(Type, ID, false))
	{
		Entry->Level = ClampToInt32(FMath::Min<int64>(int64(Entry->Level) + Added, MaxLevel));
	}
	// The spending is reported even when the rune roll failed. Added is 0 then, so the report
	// carries the cost with no level gain, and the function returns before sounds, counters and
	// stats.
	TMap<int32, FBigInteger> Spent;
	Spent.Add(ItemIDOf(Kind.Money), Cost.ToBigInteger());
	LevelUp_Equip(Type, ID, Added, 0, 0, Spent);
	if (Added == 0)
	{
		return AddLevel_RollFailed;
	}

	// Null on the server, which switches off both sound calls below. Treasures play the sound
	// before the quest and assignment are counted, the other kinds after.
	UTableManager* Sound = bServer_ ? nullptr : UTableManager::_Instance.Get();
	if (Sound && IsTreasure(Type))
	{
		Sound->PlaySound2D(FName(TEXT("UI_Upgrade")));
	}
	if (!Kind.bCountFirst)
	{
		GuideQuest_AddComplete(Kind.Quest, Added, QuestValue);
		Assignment_AddCount(Kind.Assignment, Added);
	}
	if (Sound && !IsTreasure(Type))
	{
		Sound->PlaySound2D(FName(TEXT("UI_Upgrade")));
	}
	SetCharacterStats();
	return AddLevel_Done;
}

// ---- Counts ------------------------------------------------------------------------------------

int32 UQVPlayerDataManager::Common_AddCount(EEquipType Type, int32 ID, int32 N)
{
	FCommonInfo* Info = Common_GetInfo(Type, ID);
	if (!Info)
	{
		return 0;
	}
	// The floor comes before the ownership test: taking a count below 0 never makes an item owned.
	Info->Count = ClampToInt32(FMath::Max<int64>(int64(Info->Count) + N, 0));
	// Copied before the broadcast and the stat update, since either may run code that adds to the
	// record's maps and moves the entry.
	const int32 Count = Info->Count;
	// The first copy lifts an item from level 0 to 1. Taking the count back to 0 later does not
	// lower the level, so the item stays owned and a new copy does not count as newly owned.
	const bool bNewlyOwned = Count != 0 && Info->Level == 0;
	if (bNewlyOwned)
	{
		Info->Level = 1;
	}
	OnItemChanged.Broadcast(ID);
	if (bNewlyOwned)
	{
		SetCharacterStats();
	}
	return Count;
}

void UQVPlayerDataManager::Common_SetCount(EEquipType Type, int32 ID, int32 N)
{
	FCommonInfo* Info = Common_GetInfo(Type, ID);
	if (!Info)
	{
		return;
	}
	// Replaces the count rather than adding to it; a negative N is stored as 0. Unlike
	// Common_AddCount, the stats are rebuilt on every successful call.
	Info->Count = FMath::Max(N, 0);
	if (Info->Count != 0 && Info->Level == 0)
	{
		Info->Level = 1;
	}
	OnItemChanged.Broadcast(ID);
	SetCharacterStats();
}

bool UQVPlayerDataManager::Common_ClearCount(EEquipType Type)
{
	const UTableManager* T = Tables();
	if (Type != EEquipType::Passive || !T)
	{
		return true;
	}
	// Clears all three figures of each listed passive, so that IsOwned no longer holds for it. The
	// stats are rebuilt once after the loop instead of once per passive.
	for (const FPlayerSkillRow* Row : T->PlayerSkillTable_GetPassiveSkillList())
	{
		if (FCommonInfo* Info = Row ? Common_GetInfo(EEquipType::Passive, Row->SkillID) : nullptr)
		{
			Info->Count = 0;
			Info->Level = 0;
			Info->AwakenLevel = 0;
		}
	}
	SetCharacterStats();
	return true;
}

int64 UQVPlayerDataManager::Common_GetSumLevel(EEquipType Type)
{
	const UTableManager* T = Tables();
	int64 Sum = 0;
	if (Type != EEquipType::Passive || !T)
	{
		return 0;
	}
	for (const FPlayerSkillRow* Row : T->PlayerSkillTable_GetPassiveSkillList())
	{
		if (const FCommonInfo* Info = Row ? Common_GetInfo(EEquipType::Passive, Row->SkillID) : nullptr)
		{
			Sum += Info->Level;
		}
	}
	return Sum;
}

// ---- Awaken levels -----------------------------------------------------------------------------

bool UQVPlayerDataManager::Common_AwakenStart(EEquipType Type, int32 ID, int32& InOutN, FCommonInfo& Out)
{
	if (InOutN < 1 || !Common_CanChange())
	{
		return false;
	}
	const FCommonInfo* Info = Common_GetInfo(Type, ID);
	if (!Info)
	{
		return false;
	}
	Out = *Info;
	const int32 MaxAwaken = Common_GetMaxAwakenLevel(Type, ID);
	if (Out.AwakenLevel >= MaxAwaken)
	{
		return false;
	}
	InOutN = int32(FMath::Min<int64>(InOutN, int64(MaxAwaken) - Out.AwakenLevel));
	return true;
}

// Tests the price of N awakenings without taking anything. Info is the copy made by
// Common_AwakenStart and N the number it capped. OutStoneCost is set for runes, treasures and
// equipment, whose callers spend it afterwards; for souls and skills it stays 0.
bool UQVPlayerDataManager::Common_AwakenAffordable(EEquipType Type, int32 ID, int32 N, const FCommonInfo& Info, QVUnitCount& OutStoneCost) const
{
	OutStoneCost = QVUnitCount(0);
	const UTableManager* T = Tables();
	if (Type == EEquipType::Rune || IsTreasure(Type))
	{
		if (IsTreasure(Type))
		{
			QVUnitCount Copies;
			Item_GetCount(Copies, ID);
			// A treasure must be at its maximum level, and five copies must be held for each step:
			// N = 2 asks for 10.
			if (Info.Level < Common_GetMaxLevel(Type, ID) || Copies.ToBigInteger() < FBigInteger(int64(N) * 5))
			{
				return false;
			}
		}
		for (int32 Step = 0; Step < N; ++Step)
		{
			// The price depends on the awaken level each step starts from, so two steps from level
			// 1 add the prices of 1 and 2.
			const int32 From = Info.AwakenLevel + Step;
			OutStoneCost += QVUnitCount(Type == EEquipType::Rune ? Rune_GetAwakenLevelUpCost(ID, From) : Treasure_GetAwakenLevelUpCost(ID, From));
		}
		return Money_Spend_If(EMoneyKind::SHINING_STONE, OutStoneCost);
	}
	if (Type == EEquipType::Soul)
	{
		const FSoulInfoRow* Row = T ? T->SoulsInfo_Find(ID) : nullptr;
		TMap<int32, int64> Needs;
		// Only one awakening's materials are tested, whatever N is. Common_AddAwakenLevel tests
		// the stock again before every soul awakening and stops when it runs out, so fewer than N
		// may be granted.
		if (!Row || !SumNeeds(Row->AwakeNeedItems, 1, Needs))
		{
			return false;
		}
		return HoldsAll(Needs);
	}
	if (IsEquipment(Type))
	{
		TArray<FUpgradeNeedItem> Items;
		TMap<int32, int64> Needs;
		if (Info.Level < Common_GetMaxLevel(Type, ID) || !T || !T->GetAwakeNeedItems(ID, Items) || !SumNeeds(Items, N, Needs))
		{
			return false;
		}
		// The shining stones are part of the test: an awakening never takes the stock below 0.
		OutStoneCost = QVUnitCount(Equip_GetLevelUpCost(Type, ID, 2 * int64(Info.AwakenLevel) + 2));
		return HoldsAll(Needs) && Money_Spend_If(EMoneyKind::SHINING_STONE, OutStoneCost);
	}
	if (Type == EEquipType::Skill || Type == EEquipType::Passive)
	{
		bool bAnyStep = false;
		for (int32 Step = 1; Step <= N; ++Step)
		{
			if (Skill_IsAbleToAwakeLevelUp2(ID) != ECommonErrCode::Success)
			{
				continue;
			}
			if (!T || !T->SkillTable_Find_BySkillID(ID, Info.AwakenLevel + Step))
			{
				return false;
			}
			bAnyStep = true;
		}
		return bAnyStep;
	}
	return false;
}

// Adds up a material list, multiplied by Times, into one amount per item. Rows naming the same
// item are merged, since two rows of 3 tested separately would both pass with only 3 held. A
// negative count, an overflow or an empty list gives false, and Out may then hold a partial sum.
bool UQVPlayerDataManager::SumNeeds(const TArray<FUpgradeNeedItem>& Items, int32 Times, TMap<int32, int64>& Out)
{
	Out.Reset();
	for (const FUpgradeNeedItem& Item : Items)
	{
		int64 Amount = 0;
		if (Item.Count < 0 || __builtin_mul_overflow(Item.Count, int64(Times), &Amount))
		{
			return false;
		}
		int64& Sum = Out.FindOrAdd(Item.ItemID);
		if (__builtin_add_overflow(Sum, Amount, &Sum))
		{
			return false;
		}
	}
	return Out.Num() > 0;
}

bool UQVPlayerDataManager::HoldsAll(const TMap<int32, int64>& Needs) const
{
	for (const auto& Need : Needs)
	{
		if (Item_CompareCount(Need.Key, QVUnitCount(Need.Value)) < 0)
		{
			return false;
		}
	}
	return true;
}

// Takes the materials one after another and stops at the first failure, without giving back what
// was already taken. Spent is added to and not cleared, so it lists exactly what left the stock,
// also across repeated soul awakenings.
bool UQVPlayerDataManager::TakeAll(const TMap<int32, int64>& Needs, const TCHAR* Reason, TMap<int32, FBigInteger>& Spent)
{
	for (const auto& Need : Needs)
	{
		if (!Item_SubCount(Need.Key, QVUnitCount(Need.Value), Reason))
		{
			UE_LOG(LogTemp, Warning, TEXT("Awakening: item %d could not be taken"), Need.Key);
			return false;
		}
		Spent.FindOrAdd(Need.Key) += FBigInteger(Need.Value);
	}
	return true;
}

bool UQVPlayerDataManager::Common_CanAddAwakenLevel(EEquipType Type, int32 ID, int32 N)
{
	// N is this function's own copy, so the capping done by Common_AwakenStart is passed on to the
	// affordability test but not to the caller.
	FCommonInfo Info;
	QVUnitCount StoneCost;
	return Common_AwakenStart(Type, ID, N, Info) && Common_AwakenAffordable(Type, ID, N, Info, StoneCost);
}

// Pays for up to N awakenings by the rules of the kind, then writes the record, reports the
// spending and returns the number granted. The payment comes first, so the record is touched only
// for steps that were granted.
int32 UQVPlayerDataManager::Common_AddAwakenLevel(EEquipType Type, int32 ID, int32 N)
{
	FCommonInfo Info;
	QVUnitCount StoneCost;
	if (!Common_AwakenStart(Type, ID, N, Info))
	{
		return 0;
	}
	const UTableManager* T = Tables();
	TMap<int32, FBigInteger> Spent;
	int32 Added = 0;
	switch (Type)
	{
	case EEquipType::Rune:
	case EEquipType::TreasureRing:
	case EEquipType::TreasureNecklace:
	case EEquipType::TreasureEarring:
		if (!Common_AwakenAffordable(Type, ID, N, Info, StoneCost)
			|| !Money_Spend_IfPossible(EMoneyKind::SHINING_STONE, StoneCost, TEXT("rune_add_awaken_level")))
		{
			return 0;
		}
		Spent.Add(ItemIDOf(EMoneyKind::SHINING_STONE), StoneCost.ToBigInteger());
		Added = N;
		GuideQuest_AddComplete(EGuideQuestKind::Rune_AwakenLevelUp, N, 0);
		break;
	case EEquipType::Soul:
	{
		const FSoulInfoRow* Row = T ? T->SoulsInfo_Find(ID) : nullptr;
		TMap<int32, int64> Needs;
		if (!Row || !SumNeeds(Row->AwakeNeedItems, 1, Needs))
		{
			return 0;
		}
		// The stock is tested in full before each round, because TakeAll does not undo a partial
		// removal. With materials for two awakenings and N = 3 the loop ends with Added = 2.
		while (Added < N && HoldsAll(Needs) && TakeAll(Needs, TEXT("soul_add_awaken"), Spent))
		{
			++Added;
		}
		break;
	}
	case EEquipType::Skill:
	case EEquipType::Passive:
		for (int32 Step = 1; Step <= N; ++Step)
		{
			if (Skill_IsAbleToAwakeLevelUp2(ID) != ECommonErrCode::Success)
			{
				continue;
			}
			// Each step uses the row of the awaken level it leads to: from level 2, the first step
			// reads the row of level 3.
			const FSkillRow* Row = T ? T->SkillTable_Find_BySkillID(ID, Info.AwakenLevel + Step) : nullptr;
			if (!Row)
			{
				// Leaves the for loop, so steps already counted in Added are kept and written
				// below.
				break;
			}
			switch (Row->SkillType)
			{
			case ESkillType::DefaultAttack:
			case ESkillType::Active:
			case ESkillType::Active_Passive:
			case ESkillType::Toggle_Active_Passive:
				Assignment_AddCount(Info.AwakenLevel == 0 ? EAssignmentKind::Skill_Awake_FirstTime : EAssignmentKind::Skill_Awake, 1);
				break;
			case ESkillType::Passive: Assignment_AddCount(EAssignmentKind::Passive_Awake, 1); break;
			// Continues the for loop, not the switch: a row of another skill type takes no
			// material and adds no level.
			default: continue;
			}
			TMap<int32, int64> Needs;
			SumNeeds(Row->AwakenItems, 1, Needs);
			TakeAll(Needs, TEXT("add_awake_level"), Spent);
			++Added;
		}
		break;
	default:
		if (!IsEquipment(Type) || !Common_AwakenAffordable(Type, ID, N, Info, StoneCost))
		{
			return 0;
		}
		{
			TArray<FUpgradeNeedItem> Items;
			TMap<int32, int64> Needs;
			// T can be used without a test, and the two results ignored, because
			// Common_AwakenAffordable has just made the same calls with success and refuses
			// equipment when there are no tables.
			T->GetAwakeNeedItems(ID, Items);
			SumNeeds(Items, N, Needs);
			if (!Money_SubCount(EMoneyKind::SHINING_STONE, StoneCost, TEXT("equip_awake")))
			{
				return 0;
			}
			// Every material is taken before the levels are granted; a material the item rules fail to
			// take leaves the levels where they were (what was taken is still reported).
			Added = TakeAll(Needs, TEXT("equip_awake"), Spent) ? N : 0;
		}
		break;
	}

	if (FCommonInfo* Entry = GetGameData().GetCommonInfo(Type, ID, false); Entry && Added > 0)
	{
		Entry->AwakenLevel += Added;
		if (Type == EEquipType::Skill || Type == EEquipType::Passive)
		{
			// An awakening also makes a skill or passive owned: the count becomes 1 and the level
			// at least 1, so it may be awakened from an empty record.
			Entry->Count = 1;
			Entry->Level = FMath::Max(Entry->Level, 1);
		}
	}
	// Also reports when no level was granted but some material was already taken, so the spending
	// does not go missing.
	if (Added > 0 || !Spent.IsEmpty())
	{
		LevelUp_Equip(Type, ID, 0, Added, 0, Spent);
	}
	if (Added > 0 && (Type == EEquipType::Skill || Type == EEquipType::Passive))
	{
		// Both calls must follow the record change, since the hero builds its skills from the
		// stored awaken level.
		SetCharacterStats();
		RebuildHeroSkills(*this, Type, ID);
	}
	return Added;
}

bool UQVPlayerDataManager::Equip_AddAwakenLevel(EEquipType Type, int32 ID, int32 N)
{
	if (Common_AddAwakenLevel(Type, ID, N) < 1)
	{
		return false;
	}
	if (UTableManager* T = bServer_ ? nullptr : UTableManager::_Instance.Get())
	{
		T->PlaySound2D(FName(TEXT("UI_Upgrade")));
	}
	return true;
}
