#include "Ashenwarden/Manager/QVAutoGrowUp.h"

#include <cmath>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/MakingsInfoTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"

TWeakObjectPtr<UQVAutoGrowUp> UQVAutoGrowUp::_Instance;

namespace
{
	constexpr int64 TicksPerSecond = 10000000;
	constexpr float SecondsPerDay = 86400.0f;

	IQVAutoGrowUpServices& World() { return TQVServices<IQVAutoGrowUpServices>::Get(); }

	int64 GameClockTicks() { return GetGameServices().GetServerTime().GetTicks(); }

	// Simulated play hours of the client record.
	int64 PlayHours(const UQVPlayerDataManager& PlayerData) { return PlayerData.GetGameData().PlayerInfo_.PlayMinute / 60; }

	bool Holds(const UQVPlayerDataManager& PlayerData, EMoneyKind Kind, int64 Amount)
	{
		return PlayerData.Money_Compare(Kind, QVUnitCount(Amount)) >= 0;
	}
}

void UQVAutoGrowUp::Initialize(FSubsystemCollectionBase& Collection)
{
	Super::Initialize(Collection);
	_Instance = this;
	bAutoGrowUp = false;
}

void UQVAutoGrowUp::Deinitialize()
{
	if (_Instance.Get() == this)
	{
		_Instance.Reset();
	}
	Super::Deinitialize();
}

void UQVAutoGrowUp::AutoGrowUp(int32 Value)
{
#if AW_DEVELOPMENT_TOOLS
	bAutoGrowUp = Value != 0;
	UE_LOG(LogAshenwarden, Display, TEXT("Growth simulation %s"), bAutoGrowUp ? TEXT("on") : TEXT("off"));
	if (bAutoGrowUp)
	{
		Totals = FAutoGrowUpTotals();
		SummonStep = 0;
		SummonCount = 0;
		SoulSummonCount = 0;
		SetState(EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT);
	}
	else
	{
		SetTimeDilation();
		UE_LOG(LogAshenwarden, Display, TEXT("Growth simulation: %s"), *DescribeTotals());
	}
#endif
}

void UQVAutoGrowUp::SetState(EAutoGrowUpState InState)
{
	State = InState;
	if (InState == EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT)
	{
		SetTimeDilation();
		DeadMonsterCount = 0;
		CycleStartTicks = GameClockTicks();
	}
}

void UQVAutoGrowUp::SetTimeDilation()
{
	World().SetWorldTimeDilation(GetWantedTimeDilation());
}

void UQVAutoGrowUp::Process(float Seconds)
{
	if (!bAutoGrowUp)
	{
		return;
	}
	DaySeconds += Seconds;
	if (DaySeconds < SecondsPerDay)
	{
		return;
	}
	if (UQVPlayerDataManager* Server = UQVPlayerDataManager::GetServer())
	{
		Server->ResetDay(true);
	}
	if (UQVPlayerDataManager* Client = UQVPlayerDataManager::Get())
	{
		Client->ResetDay(true);
	}
	if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
	{
		Analytics->RecordHourPlay();
	}
	++Totals.Days;
	DaySeconds -= std::floor(DaySeconds);
	UE_LOG(LogAshenwarden, Display, TEXT("Growth simulation: day reset (%lld days)"), static_cast<long long>(Totals.Days));
}

void UQVAutoGrowUp::MonsterDeath(int32 Count)
{
	if (bAutoGrowUp && State == EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT)
	{
		DeadMonsterCount += Count;
	}
}

int32 UQVAutoGrowUp::PreviousRaidStage(int32 Stage)
{
	if (Stage == 10101)
	{
		return Stage;
	}
	const int32 Chapter = (Stage - 10000) / 100;
	const int32 Step = (Stage - 10000) % 100;
	return Step > 1 ? 10000 + 100 * Chapter + (Step - 1) : 10005 + 100 * (Chapter - 1);
}

void UQVAutoGrowUp::Raid_Defeat()
{
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		FContentInfo& Content = PlayerData->GetGameData().ContentInfo_;
		Content.LastVictoryRaidStageID = PreviousRaidStage(Content.LastVictoryRaidStageID);
	}
	State = EAutoGrowUpState::CS_GET_PASS;
}

FString UQVAutoGrowUp::DescribeTotals() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return FString::Printf(TEXT("%lld cycles, %lld simulated hours, %lld days, %lld kills, %lld stages on, %lld summons, "
								"%lld crafts, %lld stat levels, %lld equipment levels, %lld upgrades; level %d, occupation stage %d"),
		static_cast<long long>(Totals.Cycles), static_cast<long long>(Totals.SimulatedHours), static_cast<long long>(Totals.Days),
		static_cast<long long>(Totals.Kills), static_cast<long long>(Totals.StagesAdvanced), static_cast<long long>(Totals.Summons),
		static_cast<long long>(Totals.Crafts), static_cast<long long>(Totals.StatLevels), static_cast<long long>(Totals.EquipLevels),
		static_cast<long long>(Totals.Upgrades), PlayerData ? PlayerData->GetLevel() : 0, PlayerData ? PlayerData->GetOccupationStageID() : 0);
}

// ---- The cycle ----------------------------------------------------------------------------------

void UQVAutoGrowUp::Tick(float DeltaSeconds)
{
	if (!bAutoGrowUp)
	{
		return;
	}
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (PlayerData)
	{
		const int64 Hours = PlayHours(*PlayerData);
		const int64 Days = Hours / 24;
		if (Days > LastShownDay)
		{
			UE_LOG(LogAshenwarden, Display, TEXT("Growth simulation: %lld : %lld"), static_cast<long long>(Days), static_cast<long long>(Hours % 24));
			LastShownDay = int32(Days);
		}
	}
	if (!PlayerData)
	{
		return;
	}
	// The guide quest's advance belongs to its controller, which the screens bring; without it
	// the quest waits.
	switch (State)
	{
	case EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT:
	{
		const int64 Elapsed = (GameClockTicks() - CycleStartTicks) / TicksPerSecond;
		if (double(Elapsed % 60) >= 60.0 / double(TimeDilation))
		{
			State = EAutoGrowUpState::CS_KILL_MONSTERS;
			const int64 Hours = PlayHours(*PlayerData);
			UE_LOG(LogAshenwarden, Display, TEXT("Growth simulation: %lld : %lld, %d kills seen"), static_cast<long long>(Hours / 24),
				static_cast<long long>(Hours % 24), DeadMonsterCount);
		}
		break;
	}
	case EAutoGrowUpState::CS_KILL_MONSTERS: KillMonsters(); break;
	case EAutoGrowUpState::CS_RAID: Raid(); break;
	case EAutoGrowUpState::CS_GET_PASS: GetPass(); break;
	case EAutoGrowUpState::CS_GUIDE_QUEST: GuideQuest(); break;
	case EAutoGrowUpState::CS_SUMMON: Summon(); break;
	case EAutoGrowUpState::CS_MAKING: Making(); break;
	case EAutoGrowUpState::CS_GROW_UP: GrowUp(); break;
	default: break;
	}
}

void UQVAutoGrowUp::KillMonsters()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	for (int32 Use = 0; Use < 24; ++Use)
	{
		for (int32 ItemID = 3003; ItemID <= 3012; ++ItemID)
		{
			PlayerData->Item_Use(ItemID, 1, TEXT("item_use"));
		}
	}
	IQVBattleStageServices& Stages = GetBattleStageServices();
	const FStageRow* Row = Stages.GetStageRow();
	if (!Row)
	{
		return;
	}
	const int32 MonsterID = Row->StageMonsters.IsEmpty() ? 0 : Row->StageMonsters[0].MonsterID;
	FTransform Place = FTransform::Identity;
	World().GetHeroTransform(Place);
	const int64 Kills = int64(DeadMonsterCount) * 60;
	for (int64 Kill = 0; Kill < Kills; ++Kill)
	{
		PlayerData->Monster_Death(Place, 1.0f, MonsterID, true);
	}
	Totals.Kills += Kills;
	Process(3600.0f);
	++Totals.SimulatedHours;
	if (Row->Reward_BootyItemID != 0)
	{
		QVUnitCount Booty;
		PlayerData->Item_GetCount(Booty, Row->Reward_BootyItemID);
		if (Booty < QVUnitCount(int64(100000)))
		{
			return;
		}
	}
	if (DeadMonsterCount >= 51 && PlayerData->GetMaxHP() > Row->AttackDamage * FBigInteger(40))
	{
		DeadMonsterCount = 0;
		SetState(EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT);
		if (Row->NextStageID != 0 && Stages.SetStage(Row->NextStageID, false))
		{
			++Totals.StagesAdvanced;
		}
	}
	State = EAutoGrowUpState::CS_RAID;
}

void UQVAutoGrowUp::Raid()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	IQVBattleStageServices& Stages = GetBattleStageServices();
	const FStageRow* Row = Stages.GetStageRow();
	if (!Row || Row->StageType == EBattleKind::RaidStage)
	{
		return;
	}
	if (PlayerData->GetLevel() >= 300 && Holds(*PlayerData, EMoneyKind::TICKET_RAID_DUNGEON, 1))
	{
		Stages.SetStage(PlayerData->Subjugation_GetNextStageID(), false);
		return;
	}
	State = EAutoGrowUpState::CS_GET_PASS;
}

void UQVAutoGrowUp::GetPass()
{
	// The mission-pass controller's check of its open conditions comes with the pass screens.
	UQVPlayerDataManager::Get()->Assignment_TakeItemAll();
	State = EAutoGrowUpState::CS_GUIDE_QUEST;
}

void UQVAutoGrowUp::GuideQuest()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	constexpr int32 FirstPet = 8001;
	if (PlayerData->Pet_GetEquipID(1) == 0 && PlayerData->GetGameData().PetInfos_.Contains(FirstPet))
	{
		PlayerData->Pet_SetEquipID(1, FirstPet);
	}
	State = EAutoGrowUpState::CS_SUMMON;
}

void UQVAutoGrowUp::Summon()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Each family spends at least 1500 sapphires or stops the loop; the bound keeps a family that
	// spends nothing from repeating for ever.
	for (int32 Round = 0; Round < 1000; ++Round)
	{
		SummonFamily();
		if (!Holds(*PlayerData, EMoneyKind::SAPPHIRE, 2000))
		{
			break;
		}
	}
	State = EAutoGrowUpState::CS_MAKING;
}

void UQVAutoGrowUp::SummonFamily()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	auto Spend = [&](EMoneyKind Kind, int64 Amount, const TCHAR* Reason, ESummonItemKind Family, ESummonKind Size) -> bool
	{
		if (!PlayerData->Money_Spend_IfPossible(Kind, QVUnitCount(Amount), Reason))
		{
			return false;
		}
		if (Server)
		{
			Server->send_Summon(Family, Size, FServerResponseDelegate());
		}
		++Totals.Summons;
		return true;
	};
	switch (SummonStep)
	{
	case 0:
	case 1:
	{
		const bool bAccessory = SummonStep == 1;
		const TCHAR* Reason = bAccessory ? TEXT("summon_accessory") : TEXT("summon_weapon");
		const ESummonItemKind Family = bAccessory ? ESummonItemKind::Accessory : ESummonItemKind::Weapon;
		if (Spend(EMoneyKind::SAPPHIRE, 15000, Reason, Family, bAccessory ? ESummonKind::ACCESSORY_300 : ESummonKind::WEAPON_300))
		{
			SummonCount += 300;
		}
		if (Spend(EMoneyKind::SAPPHIRE, 1500, Reason, Family, bAccessory ? ESummonKind::ACCESSORY_30 : ESummonKind::WEAPON_30))
		{
			SummonCount += 30;
		}
		if (Spend(bAccessory ? EMoneyKind::AD_SUMMON_ACCESSORY : EMoneyKind::AD_SUMMON_WEAPON, 1, Reason, Family,
				bAccessory ? ESummonKind::ACCESSORY_AD : ESummonKind::WEAPON_AD))
		{
			SummonCount += 15;
		}
		if (SummonCount >= 300)
		{
			SummonCount = 0;
			SoulSummonCount = 0;
			SummonStep = 3;
		}
		else
		{
			SummonStep = bAccessory ? 0 : 1;
		}
		GiveBonusItems(bAccessory);
		break;
	}
	case 3:
		if (Spend(EMoneyKind::SAPPHIRE, 17500, TEXT("summon_soul"), ESummonItemKind::Soul, ESummonKind::SOUL_10))
		{
			SoulSummonCount += 10;
		}
		if (Spend(EMoneyKind::SAPPHIRE, 1750, TEXT("summon_soul"), ESummonItemKind::Soul, ESummonKind::SOUL_1))
		{
			SoulSummonCount += 1;
		}
		if (SoulSummonCount >= 10)
		{
			SoulSummonCount = 0;
			SummonStep = 4;
		}
		break;
	case 4:
		Spend(EMoneyKind::SAPPHIRE, 10500, TEXT("summon_artifact"), ESummonItemKind::Artifact, ESummonKind::ARTIFACT_30);
		Spend(EMoneyKind::SAPPHIRE, 1750, TEXT("summon_artifact"), ESummonItemKind::Artifact, ESummonKind::ARTIFACT_5);
		SummonStep = 0;
		break;
	default:
		SummonStep = 0;
		break;
	}
}

void UQVAutoGrowUp::GiveBonusItems(bool bAccessory)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	FContentInfo& Content = PlayerData->GetGameData().ContentInfo_;
	TArray<int32>& Counts = bAccessory ? Content.AccessoryBonusItemCount : Content.WeaponBonusItemCount;
	const int32 FirstItem = bAccessory ? 11021 : 1021;
	for (int32 Index = 0; Index < Counts.Num(); ++Index)
	{
		if (Counts[Index] > 0)
		{
			PlayerData->Item_AddCount(FirstItem + Index, QVUnitCount(int64(Counts[Index])), bAccessory ? TEXT("summon_accessory") : TEXT("summon_weapon"));
		}
		Counts[Index] = 0;
	}
}

void UQVAutoGrowUp::Making()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (const UTableManager* Tables = UTableManager::_Instance.Get())
	{
		for (const auto& Pair : Tables->MakingInfo_All())
		{
			if (Pair.Value.CraftKind == ECraftKind::Rune)
			{
				PlayerData->SendCraft(Pair.Value.ID);
				++Totals.Crafts;
			}
		}
	}
	State = EAutoGrowUpState::CS_GROW_UP;
}

// ---- The growth pass ----------------------------------------------------------------------------

void UQVAutoGrowUp::LevelUpRange(int32 Type, int32 First, int32 Last)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// From the last down to the second, then the first.
	for (int32 ID = Last; ID >= First; --ID)
	{
		if (PlayerData->Common_AddLevel(EEquipType(Type), ID, 1) == UQVPlayerDataManager::AddLevel_Done)
		{
			++Totals.EquipLevels;
		}
	}
}

void UQVAutoGrowUp::EquipBest(int32 Type, int32 First, int32 Last)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const EEquipType Kind = EEquipType(Type);
	const int32 Before = Kind == EEquipType::Weapon ? PlayerData->Weapon_GetEquipItemID()
		: Kind == EEquipType::Accessory             ? PlayerData->Accessory_GetEquipItemID()
													: PlayerData->Class_GetEquipItemID();
	for (int32 ID = First; ID <= Last; ++ID)
	{
		if (ID <= Before || PlayerData->Common_GetCount(Kind, ID) < 1)
		{
			continue;
		}
		switch (Kind)
		{
		case EEquipType::Weapon: PlayerData->Weapon_SetEquipItemID(ID); break;
		case EEquipType::Accessory: PlayerData->Accessory_SetEquipItemID(ID); break;
		default: PlayerData->Class_SetEquipItemID(ID); break;
		}
	}
}

void UQVAutoGrowUp::Weapon_LevelUpAll() { LevelUpRange(int32(EEquipType::Weapon), 1001, 1031); }
void UQVAutoGrowUp::Accessory_LevelUpAll() { LevelUpRange(int32(EEquipType::Accessory), 11001, 11031); }
void UQVAutoGrowUp::Armor_LevelUpAll() { LevelUpRange(int32(EEquipType::Class), 7001, 7031); }

void UQVAutoGrowUp::Soul_UpgradeAll()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	for (int32 Kind = 1; Kind <= 4; ++Kind)
	{
		for (int32 Grade = 1; Grade <= 6; ++Grade)
		{
			const int32 ID = 2000 + 100 * Kind + Grade;
			const int32 Count = PlayerData->Soul_GetCountUpgradeable(ID);
			if (Count > 0 && PlayerData->Soul_Upgrade(ID, Count))
			{
				++Totals.Upgrades;
			}
		}
	}
}

void UQVAutoGrowUp::Soul_AutoEquip()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	for (int32 Kind = 1; Kind <= 4; ++Kind)
	{
		const int32 Equipped = PlayerData->Soul_GetEquipID(1, Kind);
		const int32 EquippedGrade = Equipped > 0 ? Equipped % 100 : 0;
		for (int32 Grade = 7; Grade > EquippedGrade; --Grade)
		{
			const int32 ID = 2000 + 100 * Kind + Grade;
			if (PlayerData->Soul_IsOwned(ID))
			{
				PlayerData->Soul_SetEquipID(1, Kind, ID);
				break;
			}
		}
	}
}

void UQVAutoGrowUp::Soul_LevelupAll()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	for (int32 Kind = 1; Kind <= 4; ++Kind)
	{
		for (int32 Grade = 6; Grade >= 0; --Grade)
		{
			if (PlayerData->Common_AddLevel(EEquipType::Soul, 2000 + 100 * Kind + Grade, 1) == UQVPlayerDataManager::AddLevel_Done)
			{
				++Totals.EquipLevels;
			}
		}
	}
}

void UQVAutoGrowUp::GrowUp()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const UTableManager* Tables = UTableManager::_Instance.Get();

	// Runes: a level each; artifacts: one enhancement each. (Skills and their slots grow through
	// the skill screens' controllers.)
	TArray<int32> Runes;
	for (const auto& Pair : PlayerData->GetGameData().RuneInfos_)
	{
		Runes.Add(Pair.Key);
	}
	for (const int32 Rune : Runes)
	{
		if (PlayerData->Common_AddLevel(EEquipType::Rune, Rune, 1) == UQVPlayerDataManager::AddLevel_Done)
		{
			++Totals.EquipLevels;
		}
	}
	PlayerData->Artifact_EnhanceAll();

	// Stats against the stage's monsters.
	auto Enhance = [&](EEnhanceLevel Kind, int32 Levels) { Totals.StatLevels += FMath::Max(PlayerData->Enhance_AddLevel(Kind, Levels), 0); };
	if (const FStageRow* Row = GetBattleStageServices().GetStageRow())
	{
		if (QVUnitInt(Row->HP / FBigInteger(5)) > PlayerData->GetAttackPower())
		{
			Enhance(EEnhanceLevel::AttackPower, 100);
			Enhance(EEnhanceLevel::MagicPower, 100);
			SetState(EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT);
		}
		if (PlayerData->GetMaxHP() < Row->AttackDamage * FBigInteger(40))
		{
			Enhance(EEnhanceLevel::HP, 100);
			SetState(EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT);
		}
		if (PlayerData->Enhance_GetLevel(EEnhanceLevel::HPRegen) < PlayerData->Enhance_GetLevel(EEnhanceLevel::HP))
		{
			Enhance(EEnhanceLevel::HPRegen, 100);
		}
		if (PlayerData->Enhance_GetLevel(EEnhanceLevel::MPRegen) < PlayerData->Enhance_GetLevel(EEnhanceLevel::MP))
		{
			Enhance(EEnhanceLevel::MPRegen, 100);
		}
		for (int32 Round = 0; Round < 100; ++Round)
		{
			for (const EEnhanceLevel Kind : {EEnhanceLevel::CriticalChance_P, EEnhanceLevel::CriticalDamage_P, EEnhanceLevel::AttackPower,
					 EEnhanceLevel::MagicPower, EEnhanceLevel::HP, EEnhanceLevel::HPRegen})
			{
				Enhance(Kind, 1);
			}
		}
	}

	// Weapons: each upgraded by all but one of its steps, the best owned one equipped, a level each.
	for (int32 ID = 1001; ID <= 1031; ++ID)
	{
		const int64 Steps = PlayerData->Weapon_GetCountUpgradeable(ID);
		if (Steps > 1 && PlayerData->Weapon_Upgrade(ID, int32(FMath::Min<int64>(Steps - 1, MAX_int32))))
		{
			++Totals.Upgrades;
		}
	}
	EquipBest(int32(EEquipType::Weapon), 1001, 1031);
	Weapon_LevelUpAll();
	EquipBest(int32(EEquipType::Accessory), 11001, 11031);
	EquipBest(int32(EEquipType::Class), 7001, 7031);
	Accessory_LevelUpAll();
	Armor_LevelUpAll();
	Soul_UpgradeAll();
	Soul_AutoEquip();
	Soul_LevelupAll();

	// Advancement once the player's level opens the next one.
	if (const FAdvancementInfoRow* Next = Tables ? Tables->AdvancementsInfo_Find(PlayerData->Advancement_GetLevel() + 1) : nullptr)
	{
		if (PlayerData->GetLevel() >= Next->OpenLevel)
		{
			PlayerData->Advancement_SetLevel(Next->nID);
			PlayerData->SetCharacterStats();
		}
	}
	PlayerData->Skill_AllResetRandomAddAbility(false);
	PlayerData->Advancement_AllResetRandomAddAbility(false);

	++Totals.Cycles;
	UE_LOG(LogAshenwarden, Display, TEXT("Growth simulation: cycle %lld grown: %s"), static_cast<long long>(Totals.Cycles), *DescribeTotals());
	SetState(EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT);
}
