#include "Ashenwarden/Battle/BattleModeDevCommands.h"


#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVActionRewardServices.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVRecordServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/QVAutoGrowUp.h"
#include "Ashenwarden/Manager/SaveGameManager.h"
#include "Ashenwarden/PlayerData/QVDeveloperGrants.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/EngineSettings.h"
#include "Engine/Framework/World.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Platform/CrashReporter.h"
#include "Engine/UMG/UserWidget.h"

void AwBattleDevCommands::KillOrderStep(ABattleGameMode& Mode)
{
	if (!Mode.bMonsterDeathCheat_)
	{
		return;
	}
	const FStageRow* Row = GetBattleStageServices().GetStageRow();
	if (!Row)
	{
		return;
	}
	const int64 Kills = FMath::Min(Mode.MonsterDeathCheatCount_, MaxKillsPerFrame);
	const int32 MonsterID = Row->StageMonsters.IsEmpty() ? 0 : Row->StageMonsters[0].MonsterID;
	const AQVCharacter* Hero = Mode.GetPlayerCharacter();
	const FTransform Place = Hero ? FTransform(Hero->GetActorRotation(), Hero->GetActorLocation()) : FTransform::Identity;
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (PlayerData)
	{
		for (int64 Kill = 0; Kill < Kills; ++Kill)
		{
			PlayerData->Monster_Death(Place, 1.0f, MonsterID, true);
		}
		if (FBattleSyncData* Batch = PlayerData->FindIdleSyncBatch())
		{
			Batch->bDeveloper = true;
		}
		PlayerData->SendIdleSync(FServerResponseDelegate());
	}
	Mode.MonsterDeathCheatCount_ -= FMath::Max<int64>(Kills, 0);
	if (Mode.MonsterDeathCheatCount_ < 1)
	{
		Mode.bMonsterDeathCheat_ = false;
		Mode.MonsterDeathCheatCount_ = 0;
	}
}

void ABattleGameMode::ChangeMenuWidget(UClass* WidgetClass)
{
	if (CurrentWidget)
	{
		CurrentWidget->RemoveFromParent();
		CurrentWidget = nullptr;
	}
	if (WidgetClass && WidgetClass->IsChildOf(UUserWidget::StaticClass()))
	{
		CurrentWidget = CreateWidget<UUserWidget>(GetWorld(), WidgetClass);
		if (CurrentWidget)
		{
			CurrentWidget->AddToViewport(0);
		}
	}
}

#if AW_DEVELOPMENT_TOOLS

namespace
{
	ABattleGameMode* RunningMode(UWorld* World)
	{
		if (ABattleGameMode* Mode = World ? World->GetAuthGameMode<ABattleGameMode>() : nullptr)
		{
			return Mode;
		}
		UE_LOG(LogAshenwarden, Warning, TEXT("Developer command: no battle level is running"));
		return nullptr;
	}

	UQVPlayerDataManager* PlayerDataOrWarn()
	{
		UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (!PlayerData)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("Developer command: no player data"));
		}
		return PlayerData;
	}

	bool ReadInt64(const TArray<FString>& Args, int32 Index, int64& Out)
	{
		if (!Args.IsValidIndex(Index))
		{
			return false;
		}
		const FString& Text = Args[Index];
		return !Text.IsEmpty() && Text.Len() <= 19 && Text.IsNumeric() && (Out = FCString::Atoi64(*Text), true);
	}

	void SendSync(UQVPlayerDataManager& PlayerData) { PlayerData.SendIdleSync(FServerResponseDelegate()); }

	void MonsterDeath(const TArray<FString>& Args, UWorld* World)
	{
		int64 Count = 0;
		ABattleGameMode* Mode = RunningMode(World);
		if (!Mode || !ReadInt64(Args, 0, Count))
		{
			return;
		}
		Mode->bMonsterDeathCheat_ = true;
		Mode->MonsterDeathCheatCount_ = Count;
		UE_LOG(LogAshenwarden, Display, TEXT("Developer command: %lld monster kills ordered"), static_cast<long long>(Count));
	}

	// AutoGrowUp <on>: hands the value to the automatic-growth manager, whose switch of that name does
	// nothing; the growth simulation is switched by qv.Dev.GrowUp.
	void AutoGrowUp(const TArray<FString>& Args)
	{
		int64 On = 0;
		UQVAutoGrowUp* GrowUp = UQVAutoGrowUp::_Instance.Get();
		if (!GrowUp || !ReadInt64(Args, 0, On) || On > INT32_MAX)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("AutoGrowUp <0 or 1>"));
			return;
		}
		GrowUp->AutoGrowUp(int32(On));
		UE_LOG(LogAshenwarden, Display, TEXT("AutoGrowUp %lld: nothing switched (the growth simulation is qv.Dev.GrowUp)"), static_cast<long long>(On));
	}

	// Mends records that part: the grants below reach the server's record as a developer batch,
	// which it refuses while developer requests are switched off, so a grant made here then would
	// stay on the client's record only. Without the setting the client grants nothing either.
	bool DeveloperRequestsAllowed(const TCHAR* Command)
	{
		if (FServerNetSettings::Get().bAllowDeveloperRequests)
		{
			return true;
		}
		UE_LOG(LogAshenwarden, Warning, TEXT("%s refused: developer requests are switched off"), Command);
		return false;
	}

	// Pets, artifacts, runes and the money kinds play never gains (sapphire, tickets, skill points)
	// go in the developer's list: as a drop they have no list in the batch or are refused as hunt
	// gains, so the item would stay on the client's record only.
	bool CarriedAsDeveloperItem(const FQVItemRowInfo& Row)
	{
		switch (Row.Category)
		{
		case EItemCategory::PET:
		case EItemCategory::ARTIFACT:
		case EItemCategory::RUNE: return true;
		case EItemCategory::MONEY:
		{
			const bool bHunted = Row.MoneyKind == EMoneyKind::GOLD || Row.MoneyKind == EMoneyKind::ABRASIVE
				|| Row.MoneyKind == EMoneyKind::SHINING_STONE || Row.MoneyKind == EMoneyKind::GROWTH_STONE
				|| Row.MoneyKind == EMoneyKind::AWAKENING_STONE;
			const bool bEvent = Row.MoneyKind >= EMoneyKind::EVENT_PAY_1 && Row.MoneyKind <= EMoneyKind::EVENT_PAY_10;
			return !bHunted && !bEvent;
		}
		default: return false;
		}
	}

	// An item the client granted, named in the developer batch so that the server grants it too:
	// what play never gains in the developer's list, the rest as a drop.
	void AddToBatch(FBattleSyncData& Batch, const FQVItemRowInfo& Row, const QVUnitCount& Count)
	{
		if (CarriedAsDeveloperItem(Row))
		{
			int64& Held = Batch.DeveloperItems.FindOrAdd(Row.ID);
			Held = FMath::SaturatingAdd<int64>(Held, Count.ToInt64Saturated());
		}
		else
		{
			Batch.AddDropItem(Row, Count);
		}
	}

	void LevelUp(const TArray<FString>& Args)
	{
		int64 AddLevel = 0;
		UQVPlayerDataManager* PlayerData = PlayerDataOrWarn();
		if (!PlayerData || !ReadInt64(Args, 0, AddLevel) || AddLevel > INT32_MAX)
		{
			return;
		}
		FBattleSyncData* Batch = PlayerData->FindIdleSyncBatch();
		if (!Batch || !DeveloperRequestsAllowed(TEXT("LevelUp")))
		{
			return;
		}
		// A count below 1 raises nothing and still sends the idle sync.
		const int32 From = PlayerData->GetLevel();
		const int64 Target = int64(From) + AddLevel;
		while (PlayerData->GetLevel() < Target)
		{
			const FBigInteger Need = PlayerData->GetMaxExp();
			const int32 Before = PlayerData->GetLevel();
			if (Need <= FBigInteger(0))
			{
				break;
			}
			PlayerData->AddExp(Need, false);
			if (PlayerData->GetLevel() == Before)
			{
				break;
			}
			// The server levels from the same experience by the same table.
			Batch->CharacterExp += Need;
		}
		Batch->bDeveloper = true;
		UE_LOG(LogAshenwarden, Display, TEXT("LevelUp: level %d -> %d, sent with the idle sync"), From, PlayerData->GetLevel());
		SendSync(*PlayerData);
	}

	void AddItemID(const TArray<FString>& Args)
	{
		int64 ItemID = 0;
		UQVPlayerDataManager* PlayerData = PlayerDataOrWarn();
		QVUnitCount Count;
		// The amount is outside text: only a validated decimal amount is taken.
		if (!PlayerData || !ReadInt64(Args, 0, ItemID) || ItemID <= 0 || ItemID > INT32_MAX || !Args.IsValidIndex(1)
			|| !QVUnitCount::TryParse(Args[1].View(), Count))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("AddItemID <item id> <decimal count>"));
			return;
		}
		FBattleSyncData* Batch = PlayerData->FindIdleSyncBatch();
		FQVItemRowInfo Row;
		if (!Batch || !DeveloperRequestsAllowed(TEXT("AddItemID")))
		{
			return;
		}
		if (!GetRecordServices().FindItem(int32(ItemID), Row) || Count.IsNegative() || Count.IsZero()
			|| !PlayerData->Item_AddCount(int32(ItemID), Count, TEXT("cheat")))
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("AddItemID: item %lld x%s not given"), static_cast<long long>(ItemID),
				*Count.ToString(ENumberViewType::None));
			return;
		}
		AddToBatch(*Batch, Row, Count);
		Batch->bDeveloper = true;
		SendSync(*PlayerData);
	}

	// Mends a jump to no stage: 30000 names no stage (the PvP stage is 300000), and a PvP stage set
	// without the server's enter has no opponent. The PvP stage through the server's dungeon enter,
	// as the automatic PvP does.
	void PVP(const TArray<FString>&)
	{
		UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (!Stages || !PlayerData)
		{
			return;
		}
		constexpr int32 PvpStageID = 300000;
		const FContentSetting Setting = PlayerData->GetContentSetting(UQVConvertUtil::Convert_StageID_To_StageTypeIndex(PvpStageID));
		Stages->SendDungeonEnter(PvpStageID, Setting.SkillEquipIndex, Setting.SkillAddAbilityIndex, Setting.AdvancementAddAbilityIndex);
	}

	// The store's purchase counts of the period, which the reset clears.
	int32 PeriodBuyCounts(EDateKind Kind)
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		if (!Record)
		{
			return 0;
		}
		const FContentInfo& C = Record->ContentInfo_;
		return Kind == EDateKind::Week ? C.Store_WeekBuyCounts.Num() : Kind == EDateKind::Month ? C.Store_MonthBuyCounts.Num() : C.Store_ForeverBuyCounts.Num();
	}

	void ResetPeriod(EDateKind Kind)
	{
		const TCHAR* Command = Kind == EDateKind::Week ? TEXT("ResetWeek") : Kind == EDateKind::Month ? TEXT("ResetMonth") : TEXT("ResetForever");
		const TCHAR* Period = Kind == EDateKind::Week ? TEXT("weekly") : Kind == EDateKind::Month ? TEXT("monthly") : TEXT("lasting");
		if (UServerMgr* Server = UServerMgr::_Instance.Get())
		{
			const int32 Before = PeriodBuyCounts(Kind);
			Server->send_CheatResetDay(Kind, FServerResponseDelegate::CreateLambda(
				[Command, Period, Kind, Before](int32 Result, const TSharedPtr<FJsonObject>&)
				{
					if (Result != 0)
					{
						UE_LOG(LogAshenwarden, Display, TEXT("%s: refused by the server (%d); the %s purchase counts stay (%d products)"), Command, Result, Period, Before);
						return;
					}
					UE_LOG(LogAshenwarden, Display, TEXT("%s: the %s purchase counts of %d products cleared on the server and here (%d left)"), Command, Period, Before,
						PeriodBuyCounts(Kind));
				}));
		}
	}

	// The client's grants, then the server's full set, which makes the same grants on its record
	// (a developer request: refused, and nothing granted here either, without developer requests).
	void FullSet(const TArray<FString>&)
	{
		UQVPlayerDataManager* PlayerData = PlayerDataOrWarn();
		UServerMgr* Server = UServerMgr::_Instance.Get();
		if (!PlayerData || !Server || !DeveloperRequestsAllowed(TEXT("FullSet")))
		{
			return;
		}
		AwDeveloperGrants::FullSet(*PlayerData);
		Server->send_CheatFullSet(FServerResponseDelegate());
		UE_LOG(LogAshenwarden, Display, TEXT("FullSet: granted here and asked of the server"));
	}

	void AddLtp(const TArray<FString>& Args)
	{
		int64 ID = 0;
		UQVPlayerDataManager* PlayerData = PlayerDataOrWarn();
		if (!PlayerData || !ReadInt64(Args, 0, ID) || ID > INT32_MAX)
		{
			UE_LOG(LogAshenwarden, Warning, TEXT("AddLtp <product id>"));
			return;
		}
		const bool bOpened = PlayerData->LimitedTimeProduct_Enable(int32(ID));
		const FGameData* Record = UClientDataManager::GetGameData();
		const FLimitedTimeProductInfo* Open = Record ? Record->ContentInfo_.LimitedTimeProductOpen.Find(int32(ID)) : nullptr;
		if (bOpened && Open)
		{
			UE_LOG(LogAshenwarden, Display, TEXT("AddLtp: limited-time product %lld opened until %s (%d open)"), static_cast<long long>(ID),
				*Open->EndTime.ToString(TEXT("%Y-%m-%d %H:%M:%S")), Record->ContentInfo_.LimitedTimeProductOpen.Num());
		}
		else
		{
			UE_LOG(LogAshenwarden, Display, TEXT("AddLtp: limited-time product %lld not opened (%s)"), static_cast<long long>(ID),
				Open ? TEXT("it was open already") : TEXT("no such offer, or it was reserved already"));
		}
	}

	void PST(const TArray<FString>& Args)
	{
		UQVPlayerDataManager* PlayerData = PlayerDataOrWarn();
		if (PlayerData && Args.IsValidIndex(0) && Args[0].IsNumeric())
		{
			const double Before = PlayerData->PowerSavingCheckTime_;
			PlayerData->SetPowerSavingModeCheckTime(FCString::Atod(*Args[0]));
			UE_LOG(LogAshenwarden, Display, TEXT("PST: the power-saving check time %.1f s -> %.1f s"), Before, PlayerData->PowerSavingCheckTime_);
			return;
		}
		UE_LOG(LogAshenwarden, Warning, TEXT("PST <seconds>"));
	}

	void CopyChar(const TArray<FString>& Args)
	{
		int64 PlayerID = 0;
		UServerMgr* Server = UServerMgr::_Instance.Get();
		if (Server && ReadInt64(Args, 0, PlayerID) && PlayerID <= INT32_MAX)
		{
			Server->send_CopyCharacter(int32(PlayerID));
			UE_LOG(LogAshenwarden, Display, TEXT("CopyChar: the server is asked to copy player %lld's character onto this account"),
				static_cast<long long>(PlayerID));
			return;
		}
		UE_LOG(LogAshenwarden, Warning, TEXT("CopyChar <player id>"));
	}

	void SendRefresh()
	{
		UServerMgr* Server = UServerMgr::_Instance.Get();
		if (!Server)
		{
			return;
		}
		// The refresh's own handler never calls its caller back, so the command hands the answer to
		// that handler itself and says what it did.
		TWeakObjectPtr<UServerMgr> WeakServer(Server);
		Server->SendRequest(EServerAction::RefreshPlayerInfo, TFunction<void(FServerJsonWriter&)>(),
			FServerResponseHandler::CreateLambda(
				[WeakServer](int32 Result, const TSharedPtr<FJsonObject>& Payload, FServerResponseDelegate Callback)
				{
					if (UServerMgr* Live = WeakServer.Get())
					{
						Live->resp_RefreshPlayerInfo(Result, Payload, Callback);
					}
					const FGameData* Record = UClientDataManager::GetGameData();
					UE_LOG(LogAshenwarden, Display, TEXT("RPInfo: %s (level %lld, %d kills today)"),
						Result == 0 ? TEXT("the server's record replaced the client's") : TEXT("the refresh was refused; the client's record stays"),
						static_cast<long long>(Record ? Record->PlayerInfo_.Money.Level : 0), Record ? Record->ContentInfo_.TodayMonsterKill : 0);
				}),
			FServerResponseDelegate());
	}

	// The refresh replaces the client's record by the server's: what the client holds and has not
	// sent yet (the kills since the last idle sync and their drops) goes first, so that nothing is lost.
	void RPInfo(const TArray<FString>&)
	{
		UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (PlayerData && PlayerData->CanSendIdleSync()
			&& PlayerData->SendIdleSync(FServerResponseDelegate::CreateLambda([](int32, const TSharedPtr<FJsonObject>&) { SendRefresh(); })))
		{
			UE_LOG(LogAshenwarden, Display, TEXT("RPInfo: the idle sync goes first, then the refresh"));
			return;
		}
		SendRefresh();
	}

	// The fixed answer's "offline_reward" object goes to the handler (as the login and the idle sync
	// hand it over): the handler reads "stage_id", "minutes" and the items at its top, so the whole
	// answer would grant and show nothing. The items it grants are named in the developer batch so
	// that the server's record gets them too.
	void OfflineReward(const TArray<FString>&)
	{
		UQVPlayerDataManager* PlayerData = PlayerDataOrWarn();
		FBattleSyncData* Batch = PlayerData ? PlayerData->FindIdleSyncBatch() : nullptr;
		if (!Batch || !DeveloperRequestsAllowed(TEXT("OfflineReward")))
		{
			return;
		}
		const FString Text = TEXT("{\"offline_reward\": {\"offline_reward_items\": "
								  "\"40015:2340,1010:78,1011:78,11010:78,11011:78,7003:1,6028:140400,3001:5,6002:143569661146160600,6003:280800,"
								  "6030:23888800,6020:28080\", \"stage_id\": \"313\", \"minutes\": 52}}");
		TSharedPtr<FJsonObject> Answer;
		const TSharedPtr<FJsonObject>* Reward = nullptr;
		if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Answer) || !Answer
			|| !Answer->TryGetObjectField(TEXT("offline_reward"), Reward) || !Reward || !*Reward)
		{
			return;
		}
		PlayerData->OfflineRewardInfo_.RewardItems.Reset();
		PlayerData->resp_OfflineReward(0, *Reward, false);
		int32 Granted = 0;
		if (FBattleSyncData* Sync = PlayerData->FindIdleSyncBatch())
		{
			for (const FItemCount& Item : PlayerData->OfflineRewardInfo_.RewardItems)
			{
				FQVItemRowInfo Row;
				if (GetRecordServices().FindItem(Item.ItemID, Row))
				{
					AddToBatch(*Sync, Row, Item.Count);
					++Granted;
				}
			}
			Sync->bDeveloper = true;
		}
		UE_LOG(LogAshenwarden, Display, TEXT("OfflineReward: %d minutes at stage %d, %d items granted here and sent with the idle sync"),
			PlayerData->OfflineRewardInfo_.Minutes, PlayerData->OfflineRewardInfo_.StageID, Granted);
		SendSync(*PlayerData);
	}

	// A developer grant: made on the client's record here and named in the batch, which the server
	// makes again on its record after the rest of the batch (a server running as its own program has
	// no record this process could write, and the two records would part). What the grant's own operations put in
	// the batch (their level-ups, spends and equips) is taken out again, so that nothing is applied
	// twice on the server.
	template <typename FGrant>
	bool MakeDeveloperGrant(const TCHAR* Command, EDeveloperGrant Grant, FGrant&& Make)
	{
		UQVPlayerDataManager* PlayerData = PlayerDataOrWarn();
		FBattleSyncData* Batch = PlayerData ? PlayerData->FindIdleSyncBatch() : nullptr;
		if (!Batch || !DeveloperRequestsAllowed(Command))
		{
			return false;
		}
		const FBattleSyncData Before = *Batch;
		Make(*PlayerData);
		if (FBattleSyncData* After = PlayerData->FindIdleSyncBatch())
		{
			*After = Before;
			After->DeveloperGrants.Add(Grant);
			After->bDeveloper = true;
		}
		SendSync(*PlayerData);
		return true;
	}

	void AllSetSkillType(bool bPassive)
	{
		const TCHAR* Command = bPassive ? TEXT("AllSetPassive") : TEXT("AllSetSkill");
		int32 Raised = 0;
		if (MakeDeveloperGrant(Command, bPassive ? EDeveloperGrant::AllSetPassive : EDeveloperGrant::AllSetSkill,
				[&](UQVPlayerDataManager& PlayerData) { Raised = AwDeveloperGrants::AllSetSkillType(PlayerData, bPassive); }))
		{
			UE_LOG(LogAshenwarden, Display, TEXT("%s: %d awaken steps, on both records"), Command, Raised);
		}
	}

	void AllSetEquip(const TArray<FString>&)
	{
		int32 Raised = 0;
		if (MakeDeveloperGrant(TEXT("AllSetEquip"), EDeveloperGrant::AllSetEquip,
				[&](UQVPlayerDataManager& PlayerData) { Raised = AwDeveloperGrants::AllSetEquip(PlayerData); }))
		{
			UE_LOG(LogAshenwarden, Display, TEXT("AllSetEquip: %d levels raised, on both records"), Raised);
		}
	}

	// The widget stress test: 500 changes of the menu widget between the mode's two starting
	// classes, then none.
	void STest(const TArray<FString>&, UWorld* World)
	{
		ABattleGameMode* Mode = RunningMode(World);
		if (!Mode)
		{
			return;
		}
		if (!Mode->StartingWidgetClass && !Mode->StartingWidgetClassPath_.IsEmpty())
		{
			Mode->StartingWidgetClass = StaticLoadClass(UUserWidget::StaticClass(), nullptr, Mode->StartingWidgetClassPath_);
		}
		if (!Mode->StartingWidgetClass2 && !Mode->StartingWidgetClass2Path_.IsEmpty())
		{
			Mode->StartingWidgetClass2 = StaticLoadClass(UUserWidget::StaticClass(), nullptr, Mode->StartingWidgetClass2Path_);
		}
		constexpr int32 Changes = 500;
		for (int32 Change = 0; Change < Changes; ++Change)
		{
			Mode->ChangeMenuWidget(Change % 2 == 0 ? Mode->StartingWidgetClass : Mode->StartingWidgetClass2);
		}
		if (Mode->CurrentWidget)
		{
			Mode->CurrentWidget->RemoveFromParent();
			Mode->CurrentWidget = nullptr;
		}
		UE_LOG(LogAshenwarden, Display, TEXT("STest: %d menu widget changes (%s, %s)"), Changes,
			Mode->StartingWidgetClass ? *Mode->StartingWidgetClass->GetName() : TEXT("none"),
			Mode->StartingWidgetClass2 ? *Mode->StartingWidgetClass2->GetName() : TEXT("none"));
	}

	// CrashAW dry: says what it would do and does not crash (the catalogue's check runs that form).
	void CrashAW(const TArray<FString>& Args)
	{
		if (Args.IsValidIndex(0) && Args[0] == TEXT("dry"))
		{
			UE_LOG(LogAshenwarden, Display, TEXT("CrashAW: a dry run; without \"dry\" the crash reporter's test crash ends the app"));
			return;
		}
		FCrashReporter::TestCrash();
	}

	void Fps(const TArray<FString>& Args)
	{
		int64 Rate = 0;
		if (ReadInt64(Args, 0, Rate) && Rate >= 0 && Rate <= INT32_MAX)
		{
			FEngineSettings::SetMaxFPS(float(Rate));
			UE_LOG(LogAshenwarden, Display, TEXT("Fps: the frame rate is capped at %lld (0: no cap)"), static_cast<long long>(Rate));
		}
	}

	// The content result popup of a won occupation war, as a run shows it; the argument is read by nothing.
	void TestReward(const TArray<FString>&)
	{
		if (IQVActionReward* Reward = FindActionReward())
		{
			Reward->Result_Content(true, ERewardKind::OccupationWar, FSimpleDelegate(), FSimpleDelegate());
			UE_LOG(LogAshenwarden, Display, TEXT("TestReward: the occupation war's result popup was asked for"));
		}
	}

	FAutoConsoleCommand GMonsterDeath(TEXT("MonsterDeath"), TEXT("MonsterDeath <count>: simulated monster kills, at most 10000 a frame"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&MonsterDeath));
	FAutoConsoleCommand GAutoGrowUp(TEXT("AutoGrowUp"), TEXT("AutoGrowUp <on>: handed to the automatic-growth manager, which switches nothing (see qv.Dev.GrowUp)"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&AutoGrowUp));
	FAutoConsoleCommand GLevelUp(TEXT("LevelUp"), TEXT("LevelUp <levels>: adds the experience of each next level"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&LevelUp));
	FAutoConsoleCommand GAddItemID(TEXT("AddItemID"), TEXT("AddItemID <item id> <count>: adds the item, recorded as a drop"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&AddItemID));
	FAutoConsoleCommand GPVP(TEXT("PVP"), TEXT("PVP: asks the server to enter the PvP stage 300000"), FConsoleCommandWithArgsDelegate::CreateStatic(&PVP));
	FAutoConsoleCommand GResetWeek(TEXT("ResetWeek"), TEXT("ResetWeek: the server's weekly reset"),
		FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) { ResetPeriod(EDateKind::Week); }));
	FAutoConsoleCommand GResetMonth(TEXT("ResetMonth"), TEXT("ResetMonth: the server's monthly reset"),
		FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) { ResetPeriod(EDateKind::Month); }));
	FAutoConsoleCommand GResetForever(TEXT("ResetForever"), TEXT("ResetForever: the server's reset of the lasting limits"),
		FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) { ResetPeriod(EDateKind::Forever); }));
	FAutoConsoleCommand GFullSet(TEXT("FullSet"), TEXT("FullSet: every listed item at its cheat amount, then the server's full set"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&FullSet));
	FAutoConsoleCommand GAddLtp(TEXT("AddLtp"), TEXT("AddLtp <product id>: opens a limited-time product"), FConsoleCommandWithArgsDelegate::CreateStatic(&AddLtp));
	FAutoConsoleCommand GPST(TEXT("PST"), TEXT("PST <seconds>: the power-saving check time"), FConsoleCommandWithArgsDelegate::CreateStatic(&PST));
	FAutoConsoleCommand GCopyChar(TEXT("CopyChar"), TEXT("CopyChar <player id>: the server's character copy"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&CopyChar));
	FAutoConsoleCommand GRPInfo(TEXT("RPInfo"), TEXT("RPInfo: the server's player refresh"), FConsoleCommandWithArgsDelegate::CreateStatic(&RPInfo));
	FAutoConsoleCommand GOfflineReward(TEXT("OfflineReward"), TEXT("OfflineReward: a fixed offline-reward answer, as if from the server"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&OfflineReward));
	FAutoConsoleCommand GAllSetSkill(TEXT("AllSetSkill"), TEXT("AllSetSkill: every attack and active skill to its last awaken level and its maximum level"),
		FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) { AllSetSkillType(false); }));
	FAutoConsoleCommand GAllSetPassive(TEXT("AllSetPassive"), TEXT("AllSetPassive: every passive skill to its last awaken level and its maximum level"),
		FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) { AllSetSkillType(true); }));
	FAutoConsoleCommand GFps(TEXT("Fps"), TEXT("Fps <rate>: caps the frame rate (0: no cap)"), FConsoleCommandWithArgsDelegate::CreateStatic(&Fps));
	FAutoConsoleCommand GAllSetEquip(TEXT("AllSetEquip"),
		TEXT("AllSetEquip: the first 31 weapons, accessories and class armours and the four soul groups, four each, at their maximum level and the best worn"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&AllSetEquip));
	FAutoConsoleCommand GSTest(TEXT("STest"), TEXT("STest: the widget stress test, 500 menu widget changes"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&STest));
	FAutoConsoleCommand GCrashAW(TEXT("CrashAW"), TEXT("CrashAW [dry]: ends the app through the crash reporter's test crash (dry: only says so)"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&CrashAW));
	FAutoConsoleCommand GFileBackup(TEXT("FileBackup"), TEXT("FileBackup: does nothing"),
		FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) {}));
	FAutoConsoleCommand GLocTest(TEXT("LocTest"), TEXT("LocTest <level>: does nothing"),
		FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>&) {}));
	FAutoConsoleCommand GTestReward(TEXT("TestReward"), TEXT("TestReward [kind]: the occupation war's result popup, as after a won war"),
		FConsoleCommandWithArgsDelegate::CreateStatic(&TestReward));
}

bool AwBattleDevCommands::AreAvailable() { return true; }

#else

bool AwBattleDevCommands::AreAvailable() { return false; }

#endif
