// The battle stage manager over the sample stages and levels: which stage moves open a level (with
// which options and player start) and which restart the battle in place, what a refused move
// leaves alone, the occupation-war rule, the automations' requirements, the damage log of a content
// run and the live drop lists.
#include <gtest/gtest.h>

#include "Support/SourceTree.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/BattleGameModeHost.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Character/QVAIController.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVHitRecords.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Skill/DropItem.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/AIModule/BTBuiltinNodes.h"
#include "Engine/AIModule/Blackboard.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/GameplayStatics.h"

namespace
{
	// Records the level travels and layouts asked for; the travel itself still goes to the engine.
	struct FTravelUI : IQVUIServices
	{
		struct FOpen
		{
			FName Level;
			FString Options;
		};
		TArray<FOpen> Opened;
		TArray<EBattleKind> Layouts;
		void SetMainUI_ViewKind(EBattleKind Kind) override { Layouts.Add(Kind); }
		void OpenLevel(FName LevelName, bool bAbsolute, const FString& Options) override
		{
			Opened.Add({LevelName, Options});
			IQVUIServices::OpenLevel(LevelName, bAbsolute, Options);
		}
	};

	// Counts the battle mode's run restarts (each restart redraws the chapter label).
	struct FRestartCounter : IQVBattleModeHost
	{
		int32 Restarts = 0;
		void UpdateChapterLabel() override { ++Restarts; }
	};

	// The engine on the game's own content with every manager, no level open at first.
	class BattleStageManagerTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			Harness.Settings.ContentDir = FString(AwTest::GameContentDir().string());
			Harness.Settings.DefaultMap = FString();
			ASSERT_TRUE(Harness.Boot());
			Stages = UBattleStageManager::_Instance.Get();
			ASSERT_TRUE(Stages);
			UIScope = std::make_unique<TScopedQVServices<IQVUIServices>>(UI);
		}

		void TearDown() override
		{
			UIScope.reset();
		}

		static FContentInfo& Content() { return UClientDataManager::GetGameData()->ContentInfo_; }

		// Opens a level now (what the end of the frame does with a travel).
		UWorld* Load(const TCHAR* Level, const TCHAR* Options = TEXT(""))
		{
			FString Error;
			EXPECT_TRUE(Harness.Loop.LoadMap(Level, Options, &Error)) << *Error;
			return Harness.GetWorld();
		}

		// The player's hero possessed by the first player controller of the world.
		AQVCharacter* Hero(UWorld* World)
		{
			AQVCharacter* Character = World->SpawnActor<AQVCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
			Character->CharacterCategory_ = ECharacterCategory::Player;
			Character->TeamID_ = 1;
			APlayerController* Controller = World->GetFirstPlayerController();
			EXPECT_TRUE(Controller);
			if (Controller)
			{
				Controller->Possess(Character);
			}
			return Character;
		}

		FEngineTestHarness Harness;
		UBattleStageManager* Stages = nullptr;
		FTravelUI UI;
		std::unique_ptr<TScopedQVServices<IQVUIServices>> UIScope;
	};

	constexpr const TCHAR* StoryOptions = TEXT("MoveStage?game=/Game/tavik/scene/battle/BP_BattleGameMode.BP_BattleGameMode_C");
	constexpr const TCHAR* AwakenOptions = TEXT("MoveStage?game=/Game/tavik/scene/battle/Awaken/BP_AwakenGameMode.BP_AwakenGameMode_C");
	constexpr const TCHAR* DefenceOptions = TEXT("MoveStage?game=/Game/tavik/scene/battle/Defence/BP_DefenceGameMode.BP_DefenceGameMode_C");
	constexpr const TCHAR* RaidOptions = TEXT("MoveStage?game=/Game/tavik/scene/battle/Raid/BP_RaidGameMode.BP_RaidGameMode_C");
}

// Every move from a set-up stage: refused, opening a level (options and start tag), or restarting in
// place with the hero at the "Pre" (true) or "Next" start.
TEST_F(BattleStageManagerTest, StageMovesOpenALevelOrRestartInPlace)
{
	enum EPlace { Nothing, Opens, InPlaceNext, InPlacePre };
	struct FCase
	{
		const char* Name;
		int32 Occupation;
		int32 From;
		int32 To;
		bool bForce;
		bool bResult;
		EPlace Place;
		const TCHAR* Level;
		const TCHAR* Options;
		const TCHAR* Start;
	};
	const FCase Cases[] = {
		{"the current stage again", 101, 120, 120, false, false, Nothing, nullptr, nullptr, nullptr},
		{"the current story stage forced", 101, 120, 120, true, true, InPlacePre, nullptr, nullptr, nullptr},
		{"the current occupation war forced", 119, 120, 120, true, false, Nothing, nullptr, nullptr, nullptr},
		{"one stage back on the same level", 101, 120, 119, false, true, InPlaceNext, nullptr, nullptr, nullptr},
		{"one stage on on the same level", 101, 120, 121, false, true, InPlacePre, nullptr, nullptr, nullptr},
		{"into the occupation war on the same level", 120, 120, 121, false, true, InPlaceNext, nullptr, nullptr, nullptr},
		{"on to the next level", 101, 150, 201, false, true, Opens, TEXT("stage_RuinedForest"), StoryOptions, TEXT("Pre")},
		{"back to the previous level", 101, 201, 150, false, true, Opens, TEXT("stage_Forest"), StoryOptions, TEXT("Next")},
		{"into an occupation war on the next level", 150, 150, 201, false, true, Opens, TEXT("stage_RuinedForest"), StoryOptions, TEXT("Next")},
		{"into an awaken stage", 101, 120, 800001, false, true, Opens, TEXT("stage_Snow"), AwakenOptions, TEXT("Next")},
		{"into a defence stage on the same level", 101, 120, 500001, false, true, Opens, TEXT("stage_Forest"), DefenceOptions, TEXT("Center")},
		{"the current raid stage forced", 101, 100101, 100101, true, true, Opens, TEXT("stage_Yellow"), RaidOptions, TEXT("Next")},
		{"from a raid back to the story (a lower id)", 101, 100101, 120, false, true, Opens, TEXT("stage_Forest"), StoryOptions, TEXT("Next")},
		{"a stage without a row", 101, 120, 99, false, false, Nothing, nullptr, nullptr, nullptr},
	};
	ASSERT_TRUE(Stages->SetStage(101, false));
	Harness.RunFrames(1);
	UWorld* World = Harness.GetWorld();
	ASSERT_TRUE(World && Cast<ABattleGameMode>(World->GetAuthGameMode())) << "the battle game mode's blueprint is found by its path";
	AQVCharacter* Player = Hero(World);
	// Where the hero waits between the cases, and the level's two player starts.
	const FVector Away(0.0, 0.0, 5000.0);
	auto StartOf = [World](const TCHAR* Tag)
	{
		for (AActor* Actor : World->GetActors())
		{
			const APlayerStart* Start = Cast<APlayerStart>(Actor);
			if (Start && Start->PlayerStartTag == FName(Tag))
			{
				return Start->GetActorLocation();
			}
		}
		ADD_FAILURE() << "no player start " << FString(Tag).GetStd();
		return FVector::ZeroVector;
	};
	FRestartCounter Host;
	TScopedQVServices<IQVBattleModeHost> HostScope(Host);

	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Content().OccupationStageID = Case.Occupation;
		Stages->InitStage(Case.From);
		UI.Opened.Reset();
		Player->SetActorLocation(Away);
		Host.Restarts = 0;
		const FString TagBefore = Stages->GetStartPlayerTag();

		EXPECT_EQ(Stages->SetStage(Case.To, Case.bForce), Case.bResult);
		EXPECT_EQ(Stages->GetCurrentStageID(), Case.Place == Nothing ? Case.From : Case.To);
		if (Case.Place == Opens)
		{
			ASSERT_EQ(UI.Opened.Num(), 1);
			EXPECT_EQ(UI.Opened[0].Level, FName(Case.Level));
			EXPECT_EQ(UI.Opened[0].Options, Case.Options);
			EXPECT_EQ(Stages->GetStartPlayerTag(), Case.Start);
			EXPECT_EQ(Player->GetActorLocation(), Away) << "the hero waits for the new level";
			EXPECT_TRUE(Harness.Loop.HasPendingTravel()) << "the travel waits for the end of the frame";
		}
		else
		{
			EXPECT_TRUE(UI.Opened.IsEmpty());
			EXPECT_EQ(Stages->GetStartPlayerTag(), TagBefore);
			const FVector Expected = Case.Place == Nothing ? Away : StartOf(Case.Place == InPlacePre ? TEXT("Pre") : TEXT("Next"));
			EXPECT_EQ(Player->GetActorLocation(), Expected);
			EXPECT_EQ(Host.Restarts, Case.Place == Nothing ? 0 : 1);
		}
	}
}

// A refused move leaves the stage and its drops; the kill counter and the hunt tallies start afresh
// with every stage asked for but 0, refused or not.
TEST_F(BattleStageManagerTest, ARefusedMoveLeavesTheRunningStageAloneButStartsTheKillCountAfresh)
{
	UWorld* World = Load(TEXT("stage_Forest"));
	NewObject<UTeamManager>(World->GetAuthGameMode())->Init();
	Content().OpenOfflineStageID = 101;
	Stages->InitStage(120);
	Stages->Monster_Death(4);
	ASSERT_EQ(Stages->GetStageKillCount(), 4);
	ADropItem* Drop = World->SpawnActor<ADropItem>(FVector::ZeroVector, FRotator::ZeroRotator);
	Drop->PoolBeginPlay();
	ASSERT_EQ(Stages->GetDropItems().Num(), 1);

	EXPECT_FALSE(Stages->SetStage(0, false));
	EXPECT_EQ(Stages->GetStageKillCount(), 4) << "stage 0 is no stage asked for";

	// A row whose level is missing.
	FStageRow* Broken = UTableManager::_Instance.Get()->StageTable_FindOrAdd(121);
	ASSERT_TRUE(Broken);
	const FName Level = Broken->LevelName;
	Broken->LevelName = FName(TEXT("stage_Nowhere"));
	EXPECT_FALSE(Stages->SetStage(121, true));
	Broken->LevelName = Level;

	for (int32 Refused : {120, 99})
	{
		Stages->Monster_Death(4);
		EXPECT_FALSE(Stages->SetStage(Refused, false)) << Refused;
		EXPECT_EQ(Stages->GetStageKillCount(), 0) << Refused;
	}
	EXPECT_EQ(Stages->GetCurrentStageID(), 120);
	EXPECT_EQ(Stages->GetDropItems().Num(), 1);
	EXPECT_TRUE(UI.Opened.IsEmpty());
	EXPECT_TRUE(UI.Layouts.IsEmpty());

	// An accepted one clears the battle: the drop goes back (destroyed, having no pool), the kills
	// start anew.
	EXPECT_TRUE(Stages->SetStage(500001, false));
	EXPECT_EQ(Stages->GetStageKillCount(), 0);
	EXPECT_TRUE(Stages->GetDropItems().IsEmpty());
	EXPECT_FALSE(IsValid(Drop));
}

// A level travel through the real end of the frame: the new level runs the kind's game mode, knows
// it came from a stage move, and a story move there restarts in place with the hero at its start.
TEST_F(BattleStageManagerTest, AStageMoveTravelsAndTheNextMoveRestartsThere)
{
	Content().OccupationStageID = 101;
	ASSERT_TRUE(Stages->SetStage(105, false));
	EXPECT_EQ(UClientDataManager::_Instance.Get()->CurStageID_, 105);
	EXPECT_EQ(Content().LastPlayStageID, 105);
	EXPECT_EQ(Content().OpenOfflineStageID, 105);
	EXPECT_EQ(Stages->GetOfflineStageID(), 105);
	Harness.RunFrames(1);
	UWorld* World = Harness.GetWorld();
	ASSERT_TRUE(World);
	EXPECT_TRUE(World->GetMapName().Equals(TEXT("stage_Forest"), ESearchCase::IgnoreCase));
	EXPECT_TRUE(Cast<ABattleGameMode>(World->GetAuthGameMode()));
	EXPECT_TRUE(UGameplayStatics::HasOption(Harness.Loop.GetCurrentOptions(), TEXT("MoveStage")));

	// No teleport hook: the hero goes to the tagged start itself.
	AQVCharacter* Character = Hero(World);
	ASSERT_TRUE(Stages->MoveStage(false));
	EXPECT_EQ(Stages->GetCurrentStageID(), 104);
	EXPECT_FALSE(Harness.Loop.HasPendingTravel());
	EXPECT_EQ(Character->GetActorLocation(), FVector(700, 0, 100)) << "the \"Next\" start";
	ASSERT_TRUE(Stages->MoveStage(true));
	EXPECT_EQ(Character->GetActorLocation(), FVector(-1200, 0, 100)) << "the \"Pre\" start";
	// The first stage has no previous one: moving back restarts it at its "Pre" start.
	Stages->InitStage(101);
	Character->SetActorLocation(FVector::ZeroVector);
	ASSERT_TRUE(Stages->MoveStage(false));
	EXPECT_EQ(Stages->GetCurrentStageID(), 101);
	EXPECT_EQ(Character->GetActorLocation(), FVector(-1200, 0, 100));
	EXPECT_FALSE(Harness.Loop.HasPendingTravel());
	// A pawn that is not the hero cannot restart; the stage is stored all the same.
	Character->CharacterCategory_ = ECharacterCategory::Monster;
	EXPECT_FALSE(Stages->SetStage(106, false));
	EXPECT_EQ(Stages->GetCurrentStageID(), 106);

	// The content's next run in a battle mode that takes no AutoNext state: the automation step at once.
	Character->CharacterCategory_ = ECharacterCategory::Player;
	UQVPlayerDataManager::Get()->SetAutoOccupation(true);
	Content().OccupationStageID = 109;
	EXPECT_FALSE(Stages->SetContentAutoNext(EBattleKind::RaidStage)) << "no raid ticket";
	EXPECT_TRUE(Stages->SetContentAutoNext(EBattleKind::OccupationWar));
	EXPECT_EQ(Stages->GetCurrentStageID(), 110);
	EXPECT_EQ(Stages->GetStageType(), EBattleKind::OccupationWar);
}

TEST_F(BattleStageManagerTest, BattleKindsAndChapterThemes)
{
	Content().OccupationStageID = 204;
	const struct
	{
		int32 StageID;
		EBattleKind Kind;
	} Kinds[] = {
		{204, EBattleKind::StoryStage},
		{205, EBattleKind::OccupationWar},
		{206, EBattleKind::StoryStage},
		{100101, EBattleKind::RaidStage},
		{500001, EBattleKind::DefenceStage},
		{800001, EBattleKind::AwakenStage},
		{99, EBattleKind::None},
		{0, EBattleKind::None},
	};
	for (const auto& Case : Kinds)
	{
		EXPECT_EQ(Stages->GetBattleKind(Case.StageID), Case.Kind) << Case.StageID;
	}
	Stages->InitStage(205);
	EXPECT_EQ(Stages->GetStageType(), EBattleKind::OccupationWar);
	EXPECT_EQ(Stages->GetStageName(), TEXT("205"));

	const int32 Themes[][2] = {{16, 8}, {17, 1}, {8, 8}, {1, 1}, {0, 8}, {-3, -3}};
	for (const auto& Theme : Themes)
	{
		EXPECT_EQ(UBattleStageManager::ChapterLevel(Theme[0]), Theme[1]) << Theme[0];
	}
}

// The automations stop at their first unmet requirement without touching the stage.
TEST_F(BattleStageManagerTest, AutomationsNeedTheirSwitchTicketsAndRows)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	ASSERT_TRUE(PlayerData);
	auto AllSwitches = [PlayerData](bool bOn) {
		PlayerData->SetAutoOccupation(bOn);
		PlayerData->SetAutoSubjugation(bOn);
		PlayerData->SetAutoAwaken(bOn);
		PlayerData->SetAutoPvp(bOn);
		PlayerData->SetAutoAdvancement(bOn);
	};
	Content().OccupationStageID = 101;
	Stages->InitStage(120);
	AllSwitches(false);
	EXPECT_FALSE(Stages->AutoOccupationNext());
	EXPECT_FALSE(Stages->AutoSubjugationNext());
	EXPECT_FALSE(Stages->AutoAwakenNext());
	EXPECT_FALSE(Stages->AutoPvpNext());
	EXPECT_FALSE(Stages->AutoAdvancementNext());

	AllSwitches(true);
	for (EMoneyKind Ticket : {EMoneyKind::TICKET_RAID_DUNGEON, EMoneyKind::TICKET_AWAKEN_DUNGEON})
	{
		QVUnitCount Held;
		PlayerData->Money_GetCount(Held, Ticket);
		ASSERT_TRUE(Held < QVUnitCount(int64(1)));
	}
	EXPECT_FALSE(Stages->AutoSubjugationNext()) << "no raid ticket";
	EXPECT_FALSE(Stages->AutoAwakenNext()) << "no awaken ticket";
	Content().OccupationStageID = 100101;
	EXPECT_FALSE(Stages->AutoOccupationNext()) << "the occupation stage is no story stage";
	EXPECT_EQ(Stages->GetCurrentStageID(), 120);
	EXPECT_TRUE(UI.Opened.IsEmpty());

	// The PvP and advancement steps answer their switch; the sample tables have no such stage, so
	// nothing is sent.
	EXPECT_TRUE(Stages->AutoPvpNext());
	EXPECT_TRUE(Stages->AutoAdvancementNext());

	// The story stage after the occupation stage, forced: here on the next level.
	Content().OccupationStageID = 150;
	EXPECT_TRUE(Stages->AutoOccupationNext());
	EXPECT_EQ(Stages->GetCurrentStageID(), 201);
	EXPECT_EQ(Stages->GetStageType(), EBattleKind::OccupationWar);
	ASSERT_EQ(UI.Opened.Num(), 1);
	EXPECT_EQ(UI.Opened[0].Level, FName(TEXT("stage_RuinedForest")));
	EXPECT_EQ(Stages->GetStartPlayerTag(), TEXT("Next"));
}

// The raid and awaken repeats go through the server's dungeon enter as their first run did: with the
// switch on, tickets held and the next stage in the table, the stage does not move on the client
// alone (here no session is logged in, so no enter leaves and nothing moves at all).
TEST_F(BattleStageManagerTest, TheRaidAndAwakenRepeatsNeverMoveTheStageOnTheClientAlone)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	ASSERT_TRUE(PlayerData);
	PlayerData->SetAutoSubjugation(true);
	PlayerData->SetAutoAwaken(true);
	for (EMoneyKind Ticket : {EMoneyKind::TICKET_RAID_DUNGEON, EMoneyKind::TICKET_AWAKEN_DUNGEON})
	{
		ASSERT_TRUE(PlayerData->Money_SetCount(Ticket, QVUnitCount(int64(3)), TEXT("test")));
	}
	Content().LastVictoryRaidStageID = 100101;
	Content().AwakenStageInfo.ClearGrade = 1;
	ASSERT_EQ(Stages->GetBattleKind(100102), EBattleKind::RaidStage);
	ASSERT_EQ(Stages->GetBattleKind(800002), EBattleKind::AwakenStage);
	Stages->InitStage(120);
	const struct
	{
		const char* Name;
		bool (UBattleStageManager::*Next)();
	} Repeats[] = {{"raid", &UBattleStageManager::AutoSubjugationNext}, {"awaken", &UBattleStageManager::AutoAwakenNext}};
	for (const auto& Repeat : Repeats)
	{
		(Stages->*Repeat.Next)();
		EXPECT_EQ(Stages->GetCurrentStageID(), 120) << Repeat.Name;
		EXPECT_TRUE(UI.Opened.IsEmpty()) << Repeat.Name;
	}
}

TEST_F(BattleStageManagerTest, TheDamageLogKeepsTheHeroAndSoulsOfContentRuns)
{
	UWorld* World = Load(TEXT("stage_Yellow"));
	FGameData& Record = *UClientDataManager::GetGameData();
	Record.EquipInfo_.Equip_SoulIDs = {2101, 0, 0, 0};
	Stages->InitStage(100101);
	Stages->ResetDamageLog();
	EXPECT_EQ(Stages->GetDamageLogInfo_Player().CharacterID, 1);
	ASSERT_EQ(Stages->GetDamageLogInfo_Souls().Num(), 1) << "the equipped soul, by the character it fights as";
	ASSERT_TRUE(Stages->GetDamageLogInfo_Souls().Contains(2101));

	AQVCharacter* Attacker = World->SpawnActor<AQVCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
	auto AllDamage = [this] {
		FBigInteger Sum = Stages->GetDamageLogInfo_Player().TotalDamage;
		for (const auto& Pair : Stages->GetDamageLogInfo_Souls())
		{
			Sum += Pair.Value.TotalDamage;
		}
		return Sum;
	};
	struct FHit
	{
		const char* Name;
		ECharacterCategory Category;
		int32 CharacterID;
		int32 TeamID;
		EDamageType Type;
		int64 Damage;
		int32 SkillID;
		bool bLogged;
	};
	const FHit Hits[] = {
		{"hero", ECharacterCategory::Player, 1001, 1, EDamageType::Physical, 10, 7, true},
		{"hero again, same skill", ECharacterCategory::Player, 1001, 1, EDamageType::Magic, 5, 7, true},
		{"hero, another skill", ECharacterCategory::Player, 1001, 1, EDamageType::Physical, 3, 8, true},
		{"equipped soul", ECharacterCategory::Soul, 2101, 1, EDamageType::Physical, 4, 14, true},
		{"soul not equipped at the reset", ECharacterCategory::Soul, 2201, 1, EDamageType::Flame, 6, 15, true},
		{"pet", ECharacterCategory::Pet, 501, 1, EDamageType::Physical, 9, 1, false},
		{"heal", ECharacterCategory::Player, 1001, 1, EDamageType::Heal, 9, 7, false},
		{"opponent side", ECharacterCategory::Player, 1001, 2, EDamageType::Physical, 9, 7, false},
		{"zero", ECharacterCategory::Player, 1001, 1, EDamageType::Physical, 0, 7, false},
		{"negative", ECharacterCategory::Player, 1001, 1, EDamageType::Physical, -5, 7, false},
	};
	for (const FHit& Hit : Hits)
	{
		SCOPED_TRACE(Hit.Name);
		Attacker->CharacterID_ = Hit.CharacterID;
		FDamageParam Param;
		Param.AttackerStatus.CharacterCategory = Hit.Category;
		Param.AttackerStatus.TeamID = Hit.TeamID;
		Param.DamageType = Hit.Type;
		Param.SkillData.SkillID = Hit.SkillID;
		const FBigInteger Before = AllDamage();
		Stages->AddDamageLog(Attacker, Param, QVUnitInt::FromInt64(Hit.Damage));
		EXPECT_EQ(AllDamage() == Before, !Hit.bLogged);
	}
	const FDamageLogInfo& Player = Stages->GetDamageLogInfo_Player();
	EXPECT_EQ(Player.TotalDamage, FBigInteger(18));
	EXPECT_EQ(Player.SkillDamage.FindRef(7), FBigInteger(15));
	EXPECT_EQ(Player.SkillDamage.FindRef(8), FBigInteger(3));
	const FDamageLogInfo* Late = Stages->GetDamageLogInfo_Souls().Find(2201);
	ASSERT_TRUE(Late);
	EXPECT_EQ(Late->CharacterID, 2201);
	EXPECT_EQ(Late->TotalDamage, FBigInteger(6));
	EXPECT_EQ(Stages->GetDamageLogInfo_Souls().FindRef(2101).SkillDamage.FindRef(14), FBigInteger(4));

	// No attacker, or a story stage: nothing.
	FDamageParam Param;
	Param.AttackerStatus.CharacterCategory = ECharacterCategory::Player;
	Param.AttackerStatus.TeamID = 1;
	Stages->AddDamageLog(nullptr, Param, QVUnitInt::FromInt64(50));
	Stages->InitStage(120);
	Stages->AddDamageLog(Attacker, Param, QVUnitInt::FromInt64(50));
	EXPECT_EQ(Stages->GetDamageLogInfo_Player().TotalDamage, FBigInteger(18));
}

TEST_F(BattleStageManagerTest, DropListsFollowTheirActorsAndEmptyOnAClear)
{
	// A plain game mode: the level's battle mode would bring its own team manager.
	UWorld* World = Load(TEXT("stage_Forest"), TEXT("?game=GameMode"));
	auto Spawn = [World]() {
		ADropItem* Drop = World->SpawnActor<ADropItem>(FVector::ZeroVector, FRotator::ZeroRotator);
		Drop->PoolBeginPlay();
		return Drop;
	};
	ADropItem* A = Spawn();
	ADropItem* B = Spawn();
	ADropItem* C = Spawn();
	ADropAcquireEffect* Effect = World->SpawnActor<ADropAcquireEffect>(FVector::ZeroVector, FRotator::ZeroRotator);
	Effect->PoolBeginPlay();
	Stages->DropItemList_.Add(A);
	EXPECT_EQ(Stages->GetDropItems(), TArray<ADropItem*>({A, B, C, A}));

	Stages->RemoveDropItem(A);
	EXPECT_EQ(Stages->GetDropItems(), TArray<ADropItem*>({B, C})) << "every occurrence leaves, the rest keep their order";
	Stages->RemoveDropItem(A);
	EXPECT_EQ(Stages->GetDropItems(), TArray<ADropItem*>({B, C}));
	// A drop destroyed with its level leaves the list too.
	C->Destroy();
	EXPECT_EQ(Stages->GetDropItems(), TArray<ADropItem*>({B}));

	// Without a team manager there is no battle to clear.
	Stages->ClearDropItems();
	EXPECT_EQ(Stages->GetDropItems().Num(), 1);
	UTeamManager* Teams = NewObject<UTeamManager>(World->GetAuthGameMode());
	Teams->Init();

	// The player's pet, its AI aiming at a drop.
	AQVCharacter* Pet = World->SpawnActor<AQVCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
	Pet->CharacterCategory_ = ECharacterCategory::Pet;
	Pet->TeamID_ = 1;
	Teams->SetCharacter(Pet);
	ASSERT_EQ(Teams->Pet_Get(1), Pet);
	AQVAIController* Brain = World->SpawnActor<AQVAIController>(FVector::ZeroVector, FRotator::ZeroRotator);
	Brain->Possess(Pet);
	UBlackboardData* Board = NewObject<UBlackboardData>(Brain);
	ASSERT_TRUE(Board->AddKey(FName(TEXT("TargetItem")), EBlackboardKeyType::Object));
	UBlackboardComponent* Blackboard = nullptr;
	ASSERT_TRUE(AwAIBrain::UseBlackboard(*Brain, Board, Blackboard));
	const FName Target(TEXT("TargetItem"));

	Blackboard->SetValueAsObject(Target, B);
	Stages->RemoveDropItem(A);
	EXPECT_EQ(Blackboard->GetValueAsObject(Target), B) << "another item's removal leaves the pet's target";
	Blackboard->SetValueAsObject(Target, A);
	Stages->RemoveDropItem(A);
	EXPECT_EQ(Blackboard->GetValueAsObject(Target), nullptr) << "a removed item is no target, listed or not";
	EXPECT_EQ(Stages->GetDropItems(), TArray<ADropItem*>({B}));

	Blackboard->SetValueAsObject(Target, B);
	Stages->ClearDropItems();
	EXPECT_EQ(Blackboard->GetValueAsObject(Target), nullptr);
	EXPECT_TRUE(Stages->GetDropItems().IsEmpty());
	EXPECT_TRUE(Stages->GetDropEffects().IsEmpty());
	EXPECT_FALSE(Stages->bDropItem_AllClear);
	EXPECT_FALSE(IsValid(B));
	EXPECT_FALSE(IsValid(Effect));
}

TEST_F(BattleStageManagerTest, KillAllMonstersEndsTheLivingMonstersOfTheTeams)
{
	UWorld* World = Load(TEXT("stage_Forest"));
	Stages->KillAllMonsters();
	UTeamManager* Teams = NewObject<UTeamManager>(World->GetAuthGameMode());
	Teams->Init();
	TArray<AQVCharacter*> Monsters;
	for (int32 Index = 0; Index < 3; ++Index)
	{
		AQVCharacter* Monster = World->SpawnActor<AQVCharacter>(FVector(double(Index) * 100.0, 0.0, 0.0), FRotator::ZeroRotator);
		Monster->CharacterCategory_ = ECharacterCategory::Monster;
		Monster->TeamID_ = 99;
		Teams->SetCharacter(Monster);
		Monsters.Add(Monster);
	}
	AQVCharacter* Hero = World->SpawnActor<AQVCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
	Hero->CharacterCategory_ = ECharacterCategory::Player;
	Hero->TeamID_ = 1;
	Teams->SetPlayerCharacter(1, Hero);
	Monsters[1]->State_ = ECharState::CS_Death;

	Stages->KillAllMonsters();
	for (AQVCharacter* Monster : Monsters)
	{
		EXPECT_TRUE(!IsValid(Monster) || Monster->IsDead());
	}
	EXPECT_FALSE(Hero->IsDead());
}

// The first set-up of a level opened without a stage move: the stage, its ranges (the defaults
// without a DT_BattleStage row) and its spawn list; the drops and the damage log stay.
TEST_F(BattleStageManagerTest, InitStageSetsTheStageUpWithoutClearing)
{
	const struct
	{
		int32 StageID;
		int32 SpawnRange;
		int32 PatrolRange;
	} Cases[] = {{101, 1600, 600}, {201, 1700, 600}, {901, 1600, 600}, {100000, 500, 400}};
	Stages->PlayerDamageLog.TotalDamage = FBigInteger(5);
	Stages->DropItemList_.Add(nullptr);
	for (const auto& Case : Cases)
	{
		Stages->RegenTime_ = 0.0f;
		Stages->InitStage(Case.StageID);
		const FStageRow* Row = Stages->GetStageRow();
		ASSERT_TRUE(Row) << Case.StageID;
		EXPECT_EQ(Stages->GetCurrentStageID(), Case.StageID);
		EXPECT_EQ(Stages->MONSTER_SPAWN_RANGE, Case.SpawnRange) << Case.StageID;
		EXPECT_EQ(Stages->MONSTER_PATROL_RANGE, Case.PatrolRange) << Case.StageID;
		EXPECT_EQ(Stages->StageRank, Row->StageRank);
		EXPECT_EQ(Stages->RegenTime_, 100.0f);
		EXPECT_EQ(Stages->GetStartPlayerTag(), TEXT("Pre"));
		// Each entry with a character row counts as often as its Chance.
		int32 Weights = 0;
		for (const FStageMonster& Entry : Row->StageMonsters)
		{
			Weights += UTableManager::_Instance->CharacterTable_Find(Entry.MonsterID) ? FMath::Max(Entry.Chance, 0) : 0;
		}
		EXPECT_EQ(Stages->SpawnEnemyList_.Num(), Weights);
	}
	EXPECT_EQ(Stages->PlayerDamageLog.TotalDamage, FBigInteger(5));
	EXPECT_EQ(Stages->DropItemList_.Num(), 1);
	EXPECT_TRUE(UI.Opened.IsEmpty());
	Stages->DropItemList_.Reset();
}
