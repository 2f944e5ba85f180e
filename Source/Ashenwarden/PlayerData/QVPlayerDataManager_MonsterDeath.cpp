// One monster kill in a story stage: the counters, the monster-drop rows, the events' drops.
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"

#include <cmath>

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVDropServices.h"
#include "Ashenwarden/Core/QVMathUtil.h"
#include "Ashenwarden/Manager/QVAutoGrowUp.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/MonsterDropTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Core/Transform.h"

namespace
{
	const FString& RewardReason()
	{
		static const FString Reason(UQVPlayerDataManager::MonsterRewardReason);
		return Reason;
	}

	bool HasRange(const FStageRow& Stage)
	{
		// DrawRangeValue reads entries 0 and 1, so a shorter list counts as no range.
		return Stage.Reward_AbrasivePerMonster.Num() >= 2;
	}

	// A value of the stage's range drawn in single precision (the caller checks HasRange).
	int64 DrawRangeValue(const FStageRow& Stage)
	{
		// With entries 10 and 20, a draw of 0.57 gives 15.7, which is cut to 15.
		const int64 Lo = Stage.Reward_AbrasivePerMonster[0];
		const int64 Hi = Stage.Reward_AbrasivePerMonster[1];
		// The width in double precision first, so that a garbled range cannot overflow.
		return FMath::TruncToInt64(double(float(Lo) + FMath::FRand() * float(double(Hi) - double(Lo))));
	}

	// The pet stat that raises a drop row's chance; false for the rows no pet raises.
	bool PetStatOf(EMonsterDropUseStat UseStat, EPetStat& Out)
	{
		switch (UseStat)
		{
		case EMonsterDropUseStat::Weapon: Out = EPetStat::WeaponDrop; return true;
		case EMonsterDropUseStat::Accessory: Out = EPetStat::AccessoryDrop; return true;
		case EMonsterDropUseStat::Soul: Out = EPetStat::SoulDrop; return true;
		case EMonsterDropUseStat::Armor: Out = EPetStat::ArmorDrop; return true;
		case EMonsterDropUseStat::Dice: Out = EPetStat::Dice; return true;
		default: return false;
		}
	}

	const FName& WeaponDropSound()
	{
		static const FName Name(TEXT("WeaponDrop"));
		return Name;
	}

	const FName& ArmorDropSound()
	{
		static const FName Name(TEXT("ArmorDrop"));
		return Name;
	}

	// What a table row pays: the item, the amount and the sound of its actor (null: none). A row
	// that pays nothing at all leaves bPays false.
	struct FRowDrop
	{
		int32 ItemID = 0;
		// Kinds that set no amount of their own pay one item.
		int64 Amount = 1;
		const FName* Sound = nullptr;
		bool bPays = true;
	};
}

int32 UQVPlayerDataManager::DrawSoulItemID(int32 SoulGrade)
{
	// A draw of exactly 1 would give 4, so the clamp keeps the kind within 0 to 3. Grade 3 with a
	// draw of 0.6 gives kind 2 and the id 3 + 200 + 2100 = 2303.
	const int32 Kind = FMath::Clamp(FMath::TruncToInt(FMath::FRand() * 4.0f), 0, 3);
	return SoulGrade + 100 * Kind + 2100;
}

// True means the kill was counted, even if nothing dropped. bSilent holds back only sounds, drop
// actors and log entries; the rewards are still paid.
bool UQVPlayerDataManager::Monster_Death(const FTransform& DeathTransform, float GoldRate, int32 MonsterID, bool bSilent)
{
	if (bServer_)
	{
		return false;
	}
	IQVBattleStageServices& StageServices = GetBattleStageServices();
	const FStageRow* Stage = StageServices.GetStageRow();
	if (!Stage || Stage->StageType != EBattleKind::StoryStage)
	{
		return false;
	}
	UTableManager* Tables = UTableManager::_Instance.Get();
	// May be null: the player is then still paid, and only the batch entries are left out, so each
	// use tests it.
	FBattleSyncData* Batch = FindIdleSyncBatch();

	// The counters run after the stage test, so a kill outside a story stage counts nowhere, and
	// before the table test, so they need no tables.
	PowerSavingMode_AddDeath();
	AddHuntMonster(1);
	if (Batch)
	{
		Batch->AddKillMonster(MonsterID);
	}
	GuideQuest_AddComplete(EGuideQuestKind::Hunt, 1, 0);
	DailyMonsterKill_Add(1);
	Assignment_AddCount(EAssignmentKind::Hunt, 1);
	Assignment_AddCount(EAssignmentKind::Daily_Hunt, 1);
	StageServices.Monster_Death(1);
	if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
	{
		Analytics->AddDeadMonsters(1);
	}
	if (UQVAutoGrowUp* GrowUp = UQVAutoGrowUp::_Instance.Get())
	{
		GrowUp->MonsterDeath(1);
	}

	const FVector Location = DeathTransform.GetLocation();
	// Pays an item to the player and notes the same amount in the batch, so the two agree.
	// Experience and gold are not items and do both steps in their own cases.
	auto Grant = [&](int32 ItemID, int64 Amount) {
		const QVUnitCount Count(Amount);
		Item_AddCount(ItemID, Count, RewardReason());
		if (Batch)
		{
			Batch->AddDropItem(ItemID, Count);
		}
	};

	if (Tables)
	{
		for (const TPair<int32, FMonsterDropRow>& Pair : Tables->MonsterDrop_All())
		{
			const FMonsterDropRow& Row = Pair.Value;
			// A row above CertainChance skips the roll and goes straight to its payment.
			if (Row.Chance <= FMonsterDropRow::CertainChance)
			{
				double Chance = double(Row.Chance);
				EPetStat PetStat = EPetStat::WeaponDrop;
				if (PetStatOf(Row.UseStat, PetStat))
				{
					// The stat is a percentage: 50 multiplies the chance by 1.5. An active buff
					// with value 2 then makes that 3 times the row's chance.
					Chance *= 1.0 + Pet_GetStat(PetStat) * 0.01;
				}
				if (Row.UseBuffChanceUP != EExpendableType::None && IsRewardBuff(Row.UseBuffChanceUP))
				{
					Chance *= double(Row.UseBuffChanceUP_Value);
				}
				// Each row has its own roll, so a failed one skips that row only and one kill can
				// drop several things.
				if (!UQVMathUtil::BernoulliDistribution(float(Chance)))
				{
					continue;
				}
			}

			FRowDrop Drop;
			Drop.ItemID = Row.ItemID;
			switch (Row.Kind)
			{
			// For these kinds the stage's item replaces the row's own. A stage that has 0 there
			// pays nothing, by the test after the switch.
			case EMonsterDropKind::Weapon: Drop.ItemID = Stage->Reward_WeaponItemID; Drop.Sound = &WeaponDropSound(); break;
			case EMonsterDropKind::Accessory: Drop.ItemID = Stage->Reward_AccessoryItemID; Drop.Sound = &WeaponDropSound(); break;
			case EMonsterDropKind::Glove: Drop.ItemID = Stage->Reward_GloveItemID; Drop.Sound = &WeaponDropSound(); break;
			case EMonsterDropKind::Belt: Drop.ItemID = Stage->Reward_BeltItemID; Drop.Sound = &WeaponDropSound(); break;
			case EMonsterDropKind::Armor: Drop.ItemID = Stage->Reward_ArmorItemID; Drop.Sound = &ArmorDropSound(); break;
			case EMonsterDropKind::Soul: Drop.ItemID = DrawSoulItemID(Stage->Reward_SoulGrade); break;
			case EMonsterDropKind::Booty: Drop.ItemID = Stage->Reward_BootyItemID; break;
			case EMonsterDropKind::AwakeningStone:
				// Half of the drawn value, cut down: 7 gives 3, while 1 gives 0 and so pays
				// nothing. Without a range the amount is 1.
				Drop.Amount = HasRange(*Stage) ? FMath::TruncToInt64(double(float(DrawRangeValue(*Stage)) * 0.5f)) : 1;
				break;
			case EMonsterDropKind::GrowthStone:
				// The stage's fixed amount wins over the range. Otherwise a tenth of the draw is
				// paid: 25 gives 2, and 9 gives 0, which pays nothing.
				if (Stage->Reward_GrowthStonePerMonster != 0)
				{
					Drop.Amount = Stage->Reward_GrowthStonePerMonster;
				}
				else if (HasRange(*Stage))
				{
					Drop.Amount = FMath::TruncToInt64(double(float(DrawRangeValue(*Stage)) * 0.1f));
				}
				else
				{
					Drop.bPays = false;
					// Leaves the switch, so AddGrowthStone is not reached for a row that pays
					// nothing.
					break;
				}
				AddGrowthStone(Drop.Amount);
				break;
			case EMonsterDropKind::Abrasive:
				if (!HasRange(*Stage))
				{
					Drop.bPays = false;
					break;
				}
				{
					const int64 V = DrawRangeValue(*Stage);
					// The multiplier is applied before the cut to a whole number: 1.5 on a draw of
					// 7 gives 10.
					Drop.Amount = FMath::TruncToInt64(GetAddAbrasive_P(true, Row.UseBuffCountUP_Value) * double(V));
				}
				AddHuntAbrasive(Drop.Amount);
				break;
			case EMonsterDropKind::Exp:
			{
				const float Bonus = float(GetAddExp_P(true, Row.UseBuffCountUP_Value));
				FBigInteger Exp(Stage->Reward_ExpPerMonster);
				// A factor of 1 or less is ignored, so it cannot lower the stage's experience.
				if (Bonus > 1.0f)
				{
					Exp *= double(Bonus);
				}
				AddExp(Exp, true);
				if (Batch)
				{
					Batch->CharacterExp += Exp;
				}
				// Shown in the drop log when not silent; the battle HUD's log is not part of this build.
				continue;
			}
			case EMonsterDropKind::Gold:
			{
				FBigInteger Gold = Stage->Reward_GoldPerMonster;
				// Floats next to 1 differ from it by more than 1e-8, so only a rate of exactly 1
				// skips this step. The factors compound: 100 gold at rate 2 with a buff factor of
				// 1.5 pays 300.
				if (std::fabs(double(GoldRate) - 1.0) > 1e-8)
				{
					Gold *= double(GoldRate);
				}
				Gold *= GetAddGold_P(true, Row.UseBuffCountUP_Value);
				if (Gold > FBigInteger())
				{
					const QVUnitCount Count(Gold);
					Money_AddCount(EMoneyKind::GOLD, Count, RewardReason());
					if (Batch)
					{
						Batch->AddMoney(EMoneyKind::GOLD, Count);
					}
					AddHuntGold(Count);
				}
				// Here continue goes to the next table row, past the item payment below, which
				// gold does not use.
				continue;
			}
			default: break;
			}
			// Catches amounts that were cut to 0 and stages without an item for the kind, before
			// anything is granted.
			if (!Drop.bPays || Drop.Amount < 1 || Drop.ItemID == 0)
			{
				continue;
			}
			Grant(Drop.ItemID, Drop.Amount);
			// A drop with an actor sounds where the monster died and hops out there (a drop without a
			// look shows nothing); the others go to the drop log.
			if (!bSilent && Row.SpawnDropItem != 0)
			{
				if (Drop.Sound)
				{
					Tables->PlaySound(this, Location, *Drop.Sound);
				}
				// The transform is built anew from rotation and place, so the dead monster's scale
				// does not carry over to the drop.
				GetDropServices().ShowDropItem(this, FTransform(DeathTransform.Rotator(), Location), Drop.ItemID, Drop.Amount);
			}
			else if (!bSilent)
			{
				GetDropServices().ItemDropLog_AddItem(Drop.ItemID, Drop.Amount);
			}
		}
	}

	for (const FEvent_DropInfo& Info : Event_MonsterDropInfos_)
	{
		// All events share one chance but roll separately. They need no tables: without them the
		// item is still granted, just without a sound.
		if (!UQVMathUtil::BernoulliDistribution(EventDropChance) || Info.AcquireValue < 1)
		{
			continue;
		}
		Grant(Info.ItemID, Info.AcquireValue);
		// The row serves only to decide on the sound, so a silent kill skips the lookup.
		const FItemRow* ItemRow = !bSilent && Tables ? Tables->ItemTable_Find(Info.ItemID) : nullptr;
		if (ItemRow && !ItemRow->DropItemRowName.IsNone())
		{
			Tables->PlaySound(this, Location, WeaponDropSound());
		}
	}
	return true;
}
