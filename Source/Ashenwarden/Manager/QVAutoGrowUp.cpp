#include "Ashenwarden/Manager/QVAutoGrowUp.h"

#include <cmath>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/PlayerData/QVDeveloperGrants.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ProxyOffline.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/AutoGrowTable.h"
#include "Ashenwarden/Table/MakingsInfoTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/SummonTables.h"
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

	// A skill id's growth kind: passives grow as passives.
	EEquipType SkillKind(int32 SkillID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FSkillRow* Row = Tables ? Tables->SkillTable_Find_BySkillID(SkillID, 1) : nullptr;
		return Row && Row->SkillType == ESkillType::Passive ? EEquipType::Passive : EEquipType::Skill;
	}

	// The offline server that answers inside this process (null while an online server answers).
	FOfflineServer* InProcessServer()
	{
		const UServerMgr* Server = UServerMgr::_Instance.Get();
		const UProxyOffline* Offline = Server ? Cast<UProxyOffline>(Server->GetServerProxy()) : nullptr;
		FOfflineServer* InProcess = Offline ? Offline->GetServer() : nullptr;
		return InProcess && !InProcess->GetDatabaseSlot().IsEmpty() ? InProcess : nullptr;
	}

	constexpr int32 BasicAttackSkill = 11;
	// The kill step waits for the stage's booty at most a simulated day.
	constexpr int32 MaxBootyWaitHours = 24;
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

void UQVAutoGrowUp::AutoGrowUp(int32 /*On*/)
{
}

void UQVAutoGrowUp::SwitchSimulation(bool bOn)
{
#if AW_DEVELOPMENT_TOOLS
	// Its batches claim hours of play in seconds: the server takes them as a developer's, only
	// with developer requests switched on, and without them the two records would part.
	if (bOn && !FServerNetSettings::Get().bAllowDeveloperRequests)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("qv.Dev.GrowUp refused: developer requests are switched off (Server:bAllowDeveloperRequests)"));
		return;
	}
	bAutoGrowUp = bOn;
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
	// What was gathered before the reset belongs to the day that ends: the server has it first, so
	// that both records count the new day's kills and assignments from nothing.
	UQVPlayerDataManager* Client = UQVPlayerDataManager::Get();
	if (Client)
	{
		Client->SendIdleSync(FServerResponseDelegate());
	}
	// The offline server's player data, when it runs in this process, resets on its own record,
	// which is then written as an answered request's is.
	FOfflineServer* InProcess = InProcessServer();
	UQVPlayerDataManager* Server = InProcess ? InProcess->GetPlayerDataManager() : UQVPlayerDataManager::GetServer();
	if (Server)
	{
		Server->ResetDay(true);
	}
	if (InProcess)
	{
		InProcess->Flush();
	}
	if (Client)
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
	int32 Souls = 0;
	for (int32 Kind = 1; PlayerData && Kind <= 4; ++Kind)
	{
		Souls += PlayerData->Soul_GetEquipID(1, Kind) != 0 ? 1 : 0;
	}
	return FString::Printf(TEXT("%lld cycles, %lld simulated hours, %lld days, %lld kills, %lld stages on, %lld summons, "
								"%lld crafts, %lld stat levels, %lld equipment levels, %lld upgrades, %lld skill levels, %lld skill awakens, "
								"%lld guide quests; level %d, stage %d, occupation stage %d, weapon %d, %d souls worn"),
		static_cast<long long>(Totals.Cycles), static_cast<long long>(Totals.SimulatedHours), static_cast<long long>(Totals.Days),
		static_cast<long long>(Totals.Kills), static_cast<long long>(Totals.StagesAdvanced), static_cast<long long>(Totals.Summons),
		static_cast<long long>(Totals.Crafts), static_cast<long long>(Totals.StatLevels), static_cast<long long>(Totals.EquipLevels),
		static_cast<long long>(Totals.Upgrades), static_cast<long long>(Totals.SkillLevels), static_cast<long long>(Totals.SkillAwakens),
		static_cast<long long>(Totals.GuideQuests), PlayerData ? PlayerData->GetLevel() : 0,
		PlayerData ? PlayerData->GetGameData().ContentInfo_.LastPlayStageID : 0, PlayerData ? PlayerData->GetOccupationStageID() : 0,
		PlayerData ? PlayerData->GetGameData().EquipInfo_.Equip_WeaponItemID : 0, Souls);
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
	// Everything the simulation batches goes as a developer's batch.
	if (FBattleSyncData* Batch = PlayerData->FindIdleSyncBatch())
	{
		Batch->bDeveloper = true;
	}
	// The guide quest: a Complete quest is claimed as the HUD's tap claims it.
	if (World().AdvanceGuideQuest())
	{
		FGameData& Record = PlayerData->GetGameData();
		PlayerData->SendGuideQuestID(Record.GuideQuest_.ID - 1);
		Record.GuideQuest_.CompleteCount = 0;
		++Totals.GuideQuests;
	}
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
		// The step repeats while the stage's booty grows toward its 100000; a stage whose hour
		// brought none, or a simulated day of waiting, goes on with the cycle.
		const bool bSameWait = BootyWaitStage == Row->ID;
		const bool bGrew = !bSameWait || BootyWaitCount < Booty;
		BootyWaitHours = bSameWait ? BootyWaitHours + 1 : 0;
		BootyWaitStage = Row->ID;
		BootyWaitCount = Booty;
		if (Booty < QVUnitCount(int64(100000)) && bGrew && BootyWaitHours < MaxBootyWaitHours)
		{
			return;
		}
	}
	BootyWaitStage = 0;
	BootyWaitHours = 0;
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
	// Past the ladder's last raid (or before its next one opens) the cycle goes on.
	const int32 Next = PlayerData->Subjugation_GetNextStageID();
	const bool bRaidOpen = Next != 0 && Stages.GetBattleKind(Next) == EBattleKind::RaidStage && !PlayerData->Subjugation_IsLock(Next);
	if (!bRaidRefused && bRaidOpen && PlayerData->GetLevel() >= 300 && Holds(*PlayerData, EMoneyKind::TICKET_RAID_DUNGEON, 1))
	{
		// Entered as the raid screen enters it: the server's answer makes the stage current (a
		// stage only set here would have its leave refused as never entered). A refused enter goes
		// on with the cycle.
		UServerMgr* Server = UServerMgr::_Instance.Get();
		if (!Server)
		{
			Stages.SetStage(Next, false);
		}
		else if (Server->Check_UsableProtocol(EServerAction::DungeonEnter))
		{
			const FContentSetting Setting = PlayerData->GetContentSetting(UQVConvertUtil::Convert_StageID_To_StageTypeIndex(Next));
			Server->send_DungeonEnter(Next, Setting.SkillEquipIndex, Setting.SkillAddAbilityIndex, Setting.AdvancementAddAbilityIndex,
				FServerResponseDelegate::CreateUObject(this, &UQVAutoGrowUp::OnRaidEntered));
		}
		return;
	}
	bRaidRefused = false;
	State = EAutoGrowUpState::CS_GET_PASS;
}

void UQVAutoGrowUp::OnRaidEntered(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	bRaidRefused = Result != 0;
}

void UQVAutoGrowUp::GetPass()
{
	// Claimed through the server as the screen claims them: taken on this record alone, the
	// rewards would be spent in the growth pass on stones and gold the server never paid.
	UQVPlayerDataManager::Get()->Assignment_SendTakeAll();
	World().CheckMissionPasses();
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
		if (!SummonFamily())
		{
			return;
		}
		if (!Holds(*PlayerData, EMoneyKind::SAPPHIRE, 2000))
		{
			break;
		}
	}
	State = EAutoGrowUpState::CS_MAKING;
}

bool UQVAutoGrowUp::SummonFamily()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	// One summon is on its way at a time (the server manager refuses a second): a summon that
	// cannot be sent is skipped as a failed spend is, its spend given back so that the client pays
	// only for what the server summons, and the step goes on at the next tick.
	bool bBusy = Server && !Server->Check_UsableProtocol(EServerAction::Summon);
	if (bBusy)
	{
		return false;
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	auto Spend = [&](EMoneyKind Kind, int64 Amount, const TCHAR* Reason, ESummonItemKind Family, ESummonKind Size) -> bool
	{
		// Mends a refused summon: short of the offer's own price, which the server takes, the spend fails.
		const FSummonInfoRow* Offer = Tables ? Tables->Summon_Find(Size) : nullptr;
		if (Offer && Offer->MoneyKind == Kind && !Holds(*PlayerData, Kind, int64(Offer->Price)))
		{
			return false;
		}
		if (bBusy || !PlayerData->Money_Spend_IfPossible(Kind, QVUnitCount(Amount), Reason))
		{
			return false;
		}
		// The answer's bonus lists go into the record as the summon run screen puts them, so that the
		// bonus items the server counts are claimed below and the records stay alike.
		const FServerResponseDelegate TakeBonusLists = FServerResponseDelegate::CreateLambda(
			[](int32 Errors, const TSharedPtr<FJsonObject>& Payload)
			{
				if (Errors == 0 && Payload)
				{
					UServerMgr::TakeSummonBonusLists(*Payload);
				}
			});
		if (Server && !Server->send_Summon(Family, Size, TakeBonusLists))
		{
			PlayerData->Money_AddCount(Kind, QVUnitCount(Amount), Reason);
			bBusy = true;
			return false;
		}
		bBusy = Server && !Server->Check_UsableProtocol(EServerAction::Summon);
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
		// The ad summon is paid with a watched ad, whose proof the server asks for; the simulation
		// watches none, so it summons by ad only with the ad remover (the server then takes none).
		if (PlayerData->Money_IsRemoveAd()
			&& Spend(bAccessory ? EMoneyKind::AD_SUMMON_ACCESSORY : EMoneyKind::AD_SUMMON_WEAPON, 1, Reason, Family,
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
	return !bBusy;
}

void UQVAutoGrowUp::GiveBonusItems(bool bAccessory)
{
	// The bonus items are the server's to give: the first earned entry is claimed as the summon
	// screen claims it (the answer adds the items and clears the entry on both records); the next
	// ones at the family's next turn.
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	const ESummonItemKind Family = bAccessory ? ESummonItemKind::Accessory : ESummonItemKind::Weapon;
	if (!Server || !Server->Check_UsableProtocol(EServerAction::SummonGetBonusItem))
	{
		return;
	}
	const FContentInfo& Content = PlayerData->GetGameData().ContentInfo_;
	const TArray<int32>& Counts = bAccessory ? Content.AccessoryBonusItemCount : Content.WeaponBonusItemCount;
	for (int32 Index = 0; Index < Counts.Num(); ++Index)
	{
		if (Counts[Index] > 0)
		{
			Server->send_SummonGetBonusItem(Family, Index, FServerResponseDelegate());
			return;
		}
	}
}

void UQVAutoGrowUp::Making()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (const UTableManager* Tables = UTableManager::_Instance.Get())
	{
		for (const auto& Pair : Tables->MakingInfo_All())
		{
			// As the making screen's button does: only a recipe that is open and whose materials
			// are held (the server would skip any other, and say so).
			if (Pair.Value.CraftKind == ECraftKind::Rune && PlayerData->IsOpenContents(EOpenContent::Making, Pair.Value.ID) &&
				PlayerData->CanCraftItem(Pair.Value.ID))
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

void UQVAutoGrowUp::GrowSkills()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return;
	}
	const TArray<FAutoGrowRow>& Rows = Tables->AutoGrowUp_GetSortedTables();
	for (const FAutoGrowRow& Row : Rows)
	{
		const EEquipType Kind = SkillKind(Row.SkillID);
		const int32 Before = PlayerData->Common_GetAwakenLevel(Kind, Row.SkillID);
		PlayerData->Common_AddAwakenLevel(Kind, Row.SkillID, 1);
		Totals.SkillAwakens += PlayerData->Common_GetAwakenLevel(Kind, Row.SkillID) - Before;
	}
	for (const FAutoGrowRow& Row : Rows)
	{
		const EEquipType Kind = SkillKind(Row.SkillID);
		for (int32 Level = 0; Level < 20 && PlayerData->Common_AddLevel(Kind, Row.SkillID, 1) == UQVPlayerDataManager::AddLevel_Done; ++Level)
		{
			++Totals.SkillLevels;
		}
	}
}

void UQVAutoGrowUp::FillSkillSlots()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Tables)
	{
		return;
	}
	FEquipInfo& Equip = PlayerData->GetGameData().EquipInfo_;
	for (int32 Slot = 0; Slot < 8; ++Slot)
	{
		Equip.SetActiveSkillSlot(Slot, 0);
	}
	TSet<int32> Groups;
	int32 Slot = 0;
	for (const FAutoGrowRow& Row : Tables->AutoGrowUp_GetSortedTables())
	{
		if (Slot >= 8)
		{
			break;
		}
		if (Row.SkillID == BasicAttackSkill || Row.SkillID >= 1000 || PlayerData->Common_GetAwakenLevel(EEquipType::Skill, Row.SkillID) < 1
			|| (Row.Group != 0 && Groups.Contains(Row.Group)))
		{
			continue;
		}
		if (Row.Group != 0)
		{
			Groups.Add(Row.Group);
		}
		Equip.SetActiveSkillSlot(Slot++, Row.SkillID);
		World().ReloadSkillHotKeys();
	}
	// The basic attack stands in its own slot, the last one (where the server keeps it).
	Equip.SetActiveSkillSlot(FEquipInfo::BasicAttackSlotIndex, BasicAttackSkill);
	World().ReloadSkillHotKeys();
	PlayerData->SendEquipSkill(Equip.Select_ActiveSkillSlot, Equip.GetSelectedActiveSkillSlots());
	PlayerData->SetCharacterStats();
	World().RefreshHeroSkills();
}

int64 UQVAutoGrowUp::SlotsManaCost() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	int64 Cost = 0;
	for (const int32 SkillID : PlayerData->GetGameData().EquipInfo_.GetSelectedActiveSkillSlots())
	{
		const int32 Awaken = SkillID > 0 ? FMath::Max(PlayerData->Common_GetAwakenLevel(EEquipType::Skill, SkillID), 1) : 0;
		if (const FSkillRow* Row = SkillID > 0 && Tables ? Tables->SkillTable_Find_BySkillID(SkillID, Awaken) : nullptr)
		{
			Cost += Row->UseMP;
		}
	}
	return Cost;
}

void UQVAutoGrowUp::GrowUp()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();

	GrowSkills();
	FillSkillSlots();

	// Runes: an awaken level and a level each; artifacts: one enhancement each.
	TArray<int32> Runes;
	for (const auto& Pair : PlayerData->GetGameData().RuneInfos_)
	{
		Runes.Add(Pair.Key);
	}
	for (const int32 Rune : Runes)
	{
		PlayerData->Common_AddAwakenLevel(EEquipType::Rune, Rune, 1);
		if (PlayerData->Common_AddLevel(EEquipType::Rune, Rune, 1) == UQVPlayerDataManager::AddLevel_Done)
		{
			++Totals.EquipLevels;
		}
	}
	// The artifacts' copies are applied by the server as the bag's button has them applied: each
	// try may fail, and the answer brings the server's levels and copies to this record.
	if (PlayerData->Artifact_CheckIndicate())
	{
		UServerMgr* Server = UServerMgr::_Instance.Get();
		if (!Server)
		{
			PlayerData->Artifact_EnhanceAll();
		}
		else if (Server->Check_UsableProtocol(EServerAction::LevelUpAllArtifact))
		{
			Server->send_LevelUpAllArtifact(FServerResponseDelegate());
		}
	}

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
		if (PlayerData->GetMaxMP() < 3 * SlotsManaCost())
		{
			Enhance(EEnhanceLevel::MP, 100);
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

	// Advancement once the player's level opens the next one. No request raises it outside the
	// advancement trial: the batch names the step, and the server takes it again by the same rule
	// after the rest of the batch, which goes at once so that the rerolls below follow it there too.
	if (AwDeveloperGrants::AdvanceOnce(*PlayerData))
	{
		if (FBattleSyncData* Batch = PlayerData->FindIdleSyncBatch())
		{
			Batch->DeveloperGrants.Add(EDeveloperGrant::Advancement);
			Batch->bDeveloper = true;
			PlayerData->SendIdleSync(FServerResponseDelegate());
		}
	}
	PlayerData->Skill_AllResetRandomAddAbility(false);
	PlayerData->Advancement_AllResetRandomAddAbility(false);

	++Totals.Cycles;
	UE_LOG(LogAshenwarden, Display, TEXT("Growth simulation: cycle %lld grown: %s"), static_cast<long long>(Totals.Cycles), *DescribeTotals());
	SetState(EAutoGrowUpState::CS_GET_DEAD_MONSTERS_COUNT);
}
