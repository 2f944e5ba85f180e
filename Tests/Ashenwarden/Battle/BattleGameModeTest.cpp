// The battle game mode over the game's own content: entering a battle level (managers, hero at its
// start, the stage set-up with and without "MoveStage"), the story state machine (auto-advance
// after more than 5 s and only while no attendance popup waits or shows, also one a level change took
// away, the defeat step back that never sticks in Defeat), the dungeon leave and its
// answers, the occupation war's kills and defeats, the chapter light and fog, and hit effects.
#include <gtest/gtest.h>

#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/BattleRiskManager.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/MonsterSpawnZone.h"
#include "Ashenwarden/Battle/ProjectileManager.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/BattleHUD.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/SkyLightAndFog.h"
#include "Engine/Platform/AnalyticsServices.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"
#include "Support/QVGameTestHarness.h"
#include "Support/SourceTree.h"

// The battle mode with its run timer in reach of the tests.
class ABattleModeProbe : public ABattleGameMode
{
	AW_CLASS(ABattleModeProbe, ABattleGameMode)

public:
	void SetPlayTime(float Seconds) { PlayTime_ = Seconds; }
	void SetPlayTimeLimit(float Seconds) { PlayTimeLimit_ = Seconds; }
	EGameMode GetGameMode() const override { return bForceMode ? ForcedMode : Super::GetGameMode(); }

	bool bForceMode = false;
	EGameMode ForcedMode = EGameMode::Battle;
};

// Records as the harness's proxy does, and calls the test back with each request's action as it is
// sent (where an in-process server would answer at once).
class UQVTestCallingProxy : public UQVTestRecordingProxy
{
	AW_CLASS(UQVTestCallingProxy, UQVTestRecordingProxy)

public:
	bool OnExecuteRequest(FNetMsgContainer& Container) override
	{
		const int32 Action = Container.ProtocolID;
		const bool bKept = Super::OnExecuteRequest(Container);
		if (OnSent)
		{
			OnSent(Action);
		}
		return bKept;
	}

	TFunction<void(int32)> OnSent;
};

// The battle mode with spawn-zone classes, as a blueprint sets them.
class ABattleModeZonesProbe : public ABattleGameMode
{
	AW_CLASS(ABattleModeZonesProbe, ABattleGameMode)

public:
	ABattleModeZonesProbe()
	{
		MonsterSpawnZoneClass_ = AMonsterSpawnZone::StaticClass();
		SubMonsterSpawnZoneClass_ = AMonsterSpawnZone::StaticClass();
	}
};

namespace
{
	constexpr int32 DungeonLeave = 2710;

	// The stage manager's side as the mode sees it: the current row, the kind of each stage (one
	// stage may be the occupation war) and the stage moves asked for.
	class FTestStages : public IQVBattleStageServices
	{
	public:
		const FStageRow* GetStageRow() const override { return Row; }
		EBattleKind GetBattleKind(int32 StageID) const override
		{
			return StageID == OccupationWarID ? EBattleKind::OccupationWar : StageID > 0 ? EBattleKind::StoryStage : EBattleKind::None;
		}
		EBattleKind GetCurrentBattleKind() const override { return Row ? GetBattleKind(Row->ID) : EBattleKind::None; }
		bool SetStage(int32 StageID, bool bForce) override
		{
			Moves.Add(StageID);
			const FStageRow* New = bRefuse || !UTableManager::_Instance.Get() ? nullptr : UTableManager::_Instance->StageTable_FindOrAdd(StageID);
			if (New)
			{
				Row = New;
			}
			return New != nullptr;
		}
		// As the stage manager: the stage after the player's occupation stage, a story stage of this
		// level played again in place.
		bool AutoOccupationNext() override
		{
			const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			const FStageRow* Occupation = PlayerData ? UTableManager::_Instance->StageTable_FindOrAdd(PlayerData->GetOccupationStageID()) : nullptr;
			if (!PlayerData || !PlayerData->IsAutoOccupation() || !Occupation || GetBattleKind(Occupation->ID) != EBattleKind::StoryStage ||
				!SetStage(Occupation->NextStageID, true))
			{
				return false;
			}
			if (ABattleGameMode* Mode = PlayedIn.Get())
			{
				Mode->RestartGameStage();
			}
			return true;
		}

		const FStageRow* Row = nullptr;
		int32 OccupationWarID = -1;
		bool bRefuse = false;
		TArray<int32> Moves;
		TWeakObjectPtr<ABattleGameMode> PlayedIn;
	};

	class BattleGameModeTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			Harness.Settings.ContentDir = FString(AwTest::GameContentDir().string());
			Harness.Settings.DefaultMap = TEXT("Scenario");
			ASSERT_TRUE(Harness.BootGame());
			Scope = MakeUnique<TScopedQVServices<IQVBattleStageServices>>(Stages);
		}

		void TearDown() override { Scope.reset(); }

		static const FStageRow* Row(int32 StageID) { return UTableManager::_Instance->StageTable_FindOrAdd(StageID); }

		// Opens the forest level with the options and returns its battle mode.
		ABattleGameMode* Enter(const FString& Options = TEXT("?game=BattleModeProbe"))
		{
			Harness.GetQVGameInstance()->OpenLevel(FName(TEXT("stage_Forest")), true, Options);
			Harness.RunFrames(1);
			Stages.PlayedIn = Harness.GetWorld()->GetAuthGameMode<ABattleGameMode>();
			return Stages.PlayedIn.Get();
		}

		ABattleModeProbe* EnterProbe(int32 StageID)
		{
			Stages.Row = Row(StageID);
			return Cast<ABattleModeProbe>(Enter(TEXT("?MoveStage?game=BattleModeProbe")));
		}

		static void SetAutoAdvance(bool bOn) { UQVPlayerDataManager::Get()->SetAutoOccupation(bOn); }

		static TSharedPtr<FJsonObject> Json(const TCHAR* Text)
		{
			TSharedPtr<FJsonObject> Object;
			FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(FString(Text)), Object);
			return Object;
		}

		int32 Leaves() const { return Harness.GetProxy()->CountSent(DungeonLeave); }

		AQVCharacter* SpawnMonster()
		{
			return Harness.GetWorld()->SpawnActor<AQVCharacter>(FVector(300.0, 0.0, 100.0), FRotator::ZeroRotator);
		}

		FQVGameTestHarness Harness;
		FTestStages Stages;
		TUniquePtr<TScopedQVServices<IQVBattleStageServices>> Scope;
	};
}

TEST_F(BattleGameModeTest, TheForestLevelRunsTheBlueprintModeWithItsManagersAndTheHeroAtItsStart)
{
	ABattleGameMode* Mode = Enter(FString());
	ASSERT_NE(Mode, nullptr);
	EXPECT_EQ(Mode->GetClass()->GetName(), TEXT("BP_BattleGameMode_C"));
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Playing);
	ASSERT_NE(Mode->GetTeamManager(), nullptr);
	EXPECT_EQ(Mode->GetTeamManager()->GetOuter(), Mode);
	ASSERT_NE(Mode->GetProjectileManager(), nullptr);
	EXPECT_TRUE(Mode->GetProjectileManager()->IsInitialised());
	EXPECT_NE(Mode->GetRiskManager(), nullptr);
	UQVGameInstance* Game = Harness.GetQVGameInstance();
	EXPECT_EQ(Game->BattleGameMode_.Get(), Mode);
	EXPECT_NE(Game->GetSpawnObject(), nullptr);
	EXPECT_EQ(Game->GetCurSceneType(), ESceneType::Battle);
	// The blueprint's HUD is shown and bound, its auto-play switch on.
	const UBattleHUD* HUD = Cast<UBattleHUD>(Mode->GetHUDWidget());
	ASSERT_NE(HUD, nullptr);
	EXPECT_TRUE(HUD->IsInViewport());
	ASSERT_NE(HUD->GetAutoCheckBox(), nullptr);
	EXPECT_TRUE(HUD->GetAutoCheckBox()->IsChecked());
	// Opened without "MoveStage": the stage comes from the record.
	EXPECT_EQ(Stages.Moves, TArray<int32>({101}));

	AQVCharacter* Hero = Mode->GetPlayerCharacter();
	ASSERT_NE(Hero, nullptr);
	EXPECT_TRUE(Hero->IsA<AQVPlayerCharacter>());
	EXPECT_EQ(Hero->GetController(), Harness.GetWorld()->GetFirstPlayerController());
	EXPECT_TRUE(Cast<ABattlePlayerController>(Hero->GetController()) != nullptr);
	EXPECT_EQ(Mode->GetTeamManager()->GetPlayerCharacter(1), Hero);
	// At the first start ("Pre" at (-1200, 0, 100)); it has settled on the floor since.
	EXPECT_EQ(Hero->GetActorLocation().X, -1200.0);
	EXPECT_EQ(Hero->GetActorLocation().Y, 0.0);

	const FRotator Start(10.0f, 90.0f, 5.0f);
	EXPECT_EQ(Mode->FinishRestartPlayer(nullptr, Start), FRotator(-30.0f, 90.0f, 5.0f));

	// The model sees the story being played until the level changes.
	EXPECT_TRUE(GetGameServices().IsStoryStagePlaying());
	Harness.TravelTo(TEXT("Scenario"));
	EXPECT_FALSE(GetGameServices().IsStoryStagePlaying());
	EXPECT_EQ(Game->BattleGameMode_.Get(), nullptr);
}

TEST_F(BattleGameModeTest, TheBattleReadyEventFiresOnceWhenThePlayerJoins)
{
	int32 Heard = 0;
	Harness.GetQVGameInstance()->OnBattlePostLogin.AddLambda([&Heard] { ++Heard; });
	ASSERT_NE(EnterProbe(101), nullptr);
	EXPECT_EQ(Heard, 1);
	EXPECT_FALSE(Harness.GetQVGameInstance()->OnBattlePostLogin.IsBound());
	ASSERT_NE(EnterProbe(101), nullptr);
	EXPECT_EQ(Heard, 1);
}

TEST_F(BattleGameModeTest, OnlyAStoryStageGetsTheSixSubZonesAndEveryZoneStartsEachRun)
{
	const FVector Places[] = {FVector(1000.0, 1000.0, 0.0), FVector(1000.0, -1000.0, 0.0), FVector(-1000.0, 1000.0, 0.0),
		FVector(-1000.0, -1000.0, 0.0), FVector(0.0, 1000.0, 0.0), FVector(0.0, -1000.0, 0.0)};
	for (const bool bOccupation : {false, true})
	{
		Stages.OccupationWarID = bOccupation ? 101 : -1;
		Stages.Row = Row(101);
		ABattleGameMode* Mode = Enter(TEXT("?MoveStage?game=BattleModeZonesProbe"));
		ASSERT_NE(Mode, nullptr);
		AMonsterSpawnZone* Main = Mode->GetMonsterSpawnZone();
		ASSERT_NE(Main, nullptr);
		EXPECT_FALSE(Main->IsSubSpawnZone());
		const TArray<TObjectPtr<AMonsterSpawnZone>>& Subs = Mode->GetSpawnZoneList();
		ASSERT_EQ(Subs.Num(), bOccupation ? 0 : 6);
		for (int32 Index = 0; Index < Subs.Num(); ++Index)
		{
			EXPECT_EQ(Subs[Index]->GetActorLocation(), Places[Index]) << Index;
			EXPECT_TRUE(Subs[Index]->IsSubSpawnZone());
			EXPECT_EQ(Subs[Index]->GetInitStageCount(), 1);
		}
		EXPECT_EQ(Main->GetInitStageCount(), 1);
		Mode->RestartGameStage();
		EXPECT_EQ(Main->GetInitStageCount(), 2);
		EXPECT_EQ(Mode->GetSpawnZoneList().Num(), bOccupation ? 0 : 6);
	}
}

TEST_F(BattleGameModeTest, OnlyAMoveStagePieceOfTheOptionsSkipsTheStageSetUp)
{
	struct FCase
	{
		const TCHAR* Options;
		bool bSetsUp;
	};
	const FCase Cases[] = {
		{TEXT("?game=BattleModeProbe"), true},
		{TEXT("?MoveStage?game=BattleModeProbe"), false},
		{TEXT("?game=BattleModeProbe?movestage"), false},
		{TEXT("?MoveStageX?game=BattleModeProbe"), true},
		{TEXT("??game=BattleModeProbe?MoveStage?"), false},
	};
	for (const FCase& Case : Cases)
	{
		Stages.Moves.Reset();
		Stages.Row = Row(102);
		ABattleGameMode* Mode = Enter(Case.Options);
		ASSERT_NE(Mode, nullptr) << Case.Options;
		EXPECT_EQ(Stages.Moves.Num() == 1, Case.bSetsUp) << Case.Options;
		EXPECT_EQ(Stages.Row->ID, Case.bSetsUp ? 101 : 102) << Case.Options;
		// The time limit is the row's, whether the mode set the stage up or kept the one it moved to.
		EXPECT_EQ(Mode->GetPlayTimeLimit(), float(Stages.Row->TimeLimit)) << Case.Options;
	}
}

TEST_F(BattleGameModeTest, StoryAutoAdvanceWaitsForMoreThanFiveSecondsOfPlay)
{
	struct FCase
	{
		float PlayTime;
		bool bAutoAdvance;
		EBattleGameState After;
	};
	const FCase Cases[] = {
		{5.0f - 1.0f / 60.0f, true, EBattleGameState::Playing},
		{5.0f - 1.0f / 120.0f, true, EBattleGameState::ResWait},
		{100.0f, false, EBattleGameState::Playing},
	};
	for (const FCase& Case : Cases)
	{
		SetAutoAdvance(Case.bAutoAdvance);
		ABattleModeProbe* Mode = EnterProbe(101);
		ASSERT_NE(Mode, nullptr);
		Mode->SetPlayTime(Case.PlayTime);
		Mode->Tick(1.0f / 60.0f);
		EXPECT_EQ(Mode->GetBattleGameState(), Case.After) << Case.PlayTime;
	}

	// Exactly 5.0 s played does not advance; the next frame's time does.
	SetAutoAdvance(true);
	ABattleModeProbe* Mode = EnterProbe(101);
	Mode->SetPlayTime(4.5f);
	Mode->Tick(0.5f);
	EXPECT_EQ(Mode->GetPlayTime(), 5.0f);
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Playing);
	Mode->Tick(0.0f);
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Playing);
	Mode->Tick(0.001f);
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::ResWait);
	// ResWait holds one frame, then moves on: the standing hero goes to the stage after the
	// player's occupation stage (101 for a new player), restarted in this level.
	Mode->Tick(0.001f);
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::AutoNext);
	Mode->Tick(0.001f);
	EXPECT_EQ(Stages.Moves.Last(), 102);
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Playing);
	EXPECT_EQ(Mode->GetPlayTime(), 0.0f);

	// Without auto-advance ResWait goes back to Playing; Waiting runs no step at all.
	SetAutoAdvance(false);
	Mode->SetGameState(EBattleGameState::ResWait);
	Mode->Tick(0.1f);
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Playing);
	Mode->SetGameState(EBattleGameState::Waiting);
	Mode->SetPlayTime(1.0f);
	Mode->Tick(0.1f);
	EXPECT_EQ(Mode->GetPlayTime(), 1.0f);
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Waiting);
}

TEST_F(BattleGameModeTest, WhileTheModeWaitsToMoveOnTheHerosTreeHoldsItStandingAndTheMoveGoesThrough)
{
	// The hero fights the stage's monsters by its own tree until the mode comes to move on; the
	// stage manager refuses the move for a while, so that the mode keeps waiting.
	SetAutoAdvance(true);
	Stages.bRefuse = true;
	Stages.Row = Row(101);
	ABattleGameMode* Mode = Enter(TEXT("?MoveStage"));
	ASSERT_NE(Mode, nullptr);
	AQVCharacter* Hero = Mode->GetPlayerCharacter();
	ASSERT_NE(Hero, nullptr);
	ABattlePlayerController* Player = Cast<ABattlePlayerController>(Hero->GetController());
	ASSERT_NE(Player, nullptr);
	Player->SetIsAutoPlay(true);
	// The stage's first monster, three of them in front of the hero (the content's monster class).
	const FStageRow* Row = Stages.Row;
	ASSERT_TRUE(Row && !Row->StageMonsters.IsEmpty());
	UClass* MonsterClass = StaticLoadClass(AQVCharacter::StaticClass(), nullptr, TEXT("/Game/Tavik/Character/BP_Monster.BP_Monster_C"));
	ASSERT_NE(MonsterClass, nullptr);
	for (const double Y : {-150.0, 0.0, 150.0})
	{
		const FTransform Place(Hero->GetActorLocation() + FVector(400.0, Y, 0.0));
		ASSERT_NE(Mode->GetTeamManager()->CreateCharacter(99, ECharacterCategory::Monster, Row->StageMonsters[0].MonsterID, 1.0f, Place, MonsterClass),
			nullptr);
	}
	bool bFought = false;
	for (int32 Frame = 0; Frame < 600 && Mode->GetBattleGameState() == EBattleGameState::Playing; ++Frame)
	{
		bFought = bFought || Hero->GetState() == ECharState::CS_Attack || Hero->GetState() == ECharState::CS_Move;
		Harness.RunFrames(1);
	}
	ASSERT_TRUE(bFought) << "the hero chased or attacked the monsters";
	ASSERT_NE(Mode->GetBattleGameState(), EBattleGameState::Playing);

	// Waiting to move on (AutoNext or AutoNextWait): after the frame that stops its attack the hero
	// stands, whether auto-play is on or off, with the monsters about it.
	Harness.RunFrames(2);
	const int32 Attacks = Hero->PlayAttackMontage_;
	const FVector At = Hero->GetActorLocation();
	for (int32 Frame = 0; Frame < 180; ++Frame)
	{
		if (Frame == 90)
		{
			Player->SetIsAutoPlay(false);
		}
		Harness.RunFrames(1);
		ASSERT_TRUE(Mode->GetBattleGameState() == EBattleGameState::AutoNext || Mode->GetBattleGameState() == EBattleGameState::AutoNextWait)
			<< *EnumToString(Mode->GetBattleGameState());
		ASSERT_EQ(Hero->GetState(), ECharState::CS_Stand) << "frame " << Frame << " of the wait";
	}
	EXPECT_EQ(Hero->PlayAttackMontage_, Attacks) << "no attack started while the mode waited";
	EXPECT_LT(FVector::Dist2D(Hero->GetActorLocation(), At), 1.0) << "and no step";

	// The move goes through at the next try, and the hero fights the next stage.
	Player->SetIsAutoPlay(true);
	Stages.bRefuse = false;
	Harness.RunFrames(1);
	EXPECT_EQ(Stages.Row->ID, 102);
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Playing);
	bFought = false;
	for (int32 Frame = 0; Frame < 180 && !bFought; ++Frame)
	{
		Harness.RunFrames(1);
		bFought = Hero->GetState() == ECharState::CS_Attack || Hero->GetState() == ECharState::CS_Move;
	}
	EXPECT_TRUE(bFought) << "the hold ends with the wait";
}

TEST_F(BattleGameModeTest, TheStoryMovesOnUnlessAnAttendancePopupWaitsOrShows)
{
	struct FCase
	{
		const char* Name;
		ERewardPopup Waiting;
		ERewardPopup Open;
		bool bMoves;
	};
	const FCase Cases[] = {
		{"no popup", ERewardPopup::None, ERewardPopup::None, true},
		{"the offline reward waits", ERewardPopup::Offline, ERewardPopup::None, true},
		{"a delivery shows", ERewardPopup::None, ERewardPopup::Monthly_Dungeon, true},
		{"the day's attendance waits", ERewardPopup::Daily, ERewardPopup::None, false},
		{"the new member's attendance shows", ERewardPopup::None, ERewardPopup::NewMember, false},
	};
	SetAutoAdvance(true);
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		PlayerData->RewardWaitPopup_.Empty();
		PlayerData->RewardWaitDaysAwayPopup_.Empty();
		PlayerData->RewardOpenPopup_ = ERewardPopup::None;
		ABattleModeProbe* Mode = EnterProbe(101);
		ASSERT_NE(Mode, nullptr);
		if (Case.Waiting != ERewardPopup::None)
		{
			PlayerData->RewardWaitPopup_.Add(Case.Waiting);
			PlayerData->RewardWaitDaysAwayPopup_.Add(-1);
		}
		PlayerData->RewardOpenPopup_ = Case.Open;
		Stages.Moves.Empty();
		Mode->SetGameState(EBattleGameState::AutoNext);
		Mode->Tick(1.0f / 60.0f);
		EXPECT_EQ(Stages.Moves, Case.bMoves ? TArray<int32>{102} : TArray<int32>{});
		EXPECT_EQ(Mode->GetBattleGameState(), Case.bMoves ? EBattleGameState::Playing : EBattleGameState::AutoNext);
	}
	PlayerData->RewardWaitPopup_.Empty();
	PlayerData->RewardWaitDaysAwayPopup_.Empty();
	PlayerData->RewardOpenPopup_ = ERewardPopup::None;
}

TEST_F(BattleGameModeTest, AnAttendancePopupThatALevelChangeTookAwayHoldsTheStoryNoLonger)
{
	SetAutoAdvance(true);
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	ABattleModeProbe* Mode = EnterProbe(101);
	ASSERT_NE(Mode, nullptr);
	PlayerData->resp_DailyReward(0, Json(TEXT(R"({"attendance_date": 2, "item_id": 6001, "item_count": 100})")), false);
	PlayerData->RewardPopupProcess(0.0f);
	ASSERT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::Daily);
	const UUIManager* UI = UUIManager::_Instance.Get();
	ASSERT_NE(UI, nullptr);
	const TWeakObjectPtr<UBaseUIWidget> Popup = UI->GetPopupWidgetByName(FName(TEXT("WL_DailyReward")));
	ASSERT_TRUE(Popup.IsValid());
	ASSERT_TRUE(Popup->IsInViewport());

	// While it shows the story waits to move on.
	Stages.Moves.Empty();
	Mode->SetGameState(EBattleGameState::AutoNext);
	Harness.RunFrames(30);
	EXPECT_TRUE(Stages.Moves.IsEmpty());
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::AutoNext);

	// A level change takes every popup off the screen without closing it; the queue lets it go.
	Mode = EnterProbe(101);
	ASSERT_NE(Mode, nullptr);
	EXPECT_FALSE(Popup.IsValid() && Popup->IsInViewport());
	PlayerData->RewardPopupProcess(0.0f);
	EXPECT_EQ(PlayerData->RewardOpenPopup_, ERewardPopup::None);
	EXPECT_FALSE(PlayerData->HaveRewardPopup());
	Mode->SetGameState(EBattleGameState::AutoNext);
	Mode->Tick(1.0f / 60.0f);
	EXPECT_EQ(Stages.Moves, TArray<int32>{102});
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Playing);
}

TEST_F(BattleGameModeTest, AStoryDefeatStepsBackOnceTheDeathIsOverAndNeverStaysInDefeat)
{
	struct FCase
	{
		int32 StageID;
		bool bRefuse;
		int32 StageAfter;
	};
	const FCase Cases[] = {
		// Back to the previous stage.
		{102, false, 101},
		// The first stage has none before it: it plays again.
		{101, false, 101},
		// The stage manager refuses the move: the stage plays again.
		{103, true, 103},
	};
	for (const FCase& Case : Cases)
	{
		ABattleModeProbe* Mode = EnterProbe(Case.StageID);
		ASSERT_NE(Mode, nullptr);
		AQVCharacter* Hero = Mode->GetPlayerCharacter();
		ASSERT_NE(Hero, nullptr);
		Stages.bRefuse = Case.bRefuse;
		Hero->State_ = ECharState::CS_Death;
		Hero->EndCharacter_ = true;
		Mode->Tick(1.0f / 60.0f);
		EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Playing) << "the death sequence still runs";
		EXPECT_FALSE(Mode->GetStateHistory().Contains(EBattleGameState::Defeat));

		Hero->EndCharacter_ = false;
		Mode->Tick(1.0f / 60.0f);
		EXPECT_TRUE(Mode->GetStateHistory().Contains(EBattleGameState::Defeat)) << Case.StageID;
		EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Playing) << Case.StageID;
		EXPECT_EQ(Stages.Row->ID, Case.StageAfter) << Case.StageID;
		EXPECT_EQ(Leaves(), 0) << "a story defeat is not reported";
		Stages.bRefuse = false;
		// (Standing again is the hero's own reset; this level ends with the next case.)
		Hero->State_ = ECharState::CS_Stand;
	}
}

TEST_F(BattleGameModeTest, TheLeaveIsSentOnceForAStageWithARowAndItsAnswerDecidesTheResult)
{
	ABattleModeProbe* Mode = EnterProbe(101);
	ASSERT_NE(Mode, nullptr);
	Mode->SendDungeonLeave(0, 1, FBigInteger(5));
	Mode->SendDungeonLeave(99, 1, FBigInteger(5));
	EXPECT_EQ(Leaves(), 0);
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Playing);

	struct FCase
	{
		int32 Result;
		const TCHAR* Answer;
		EBattleGameState State;
		const TCHAR* TotalDamage;
	};
	const FCase Cases[] = {
		{0, TEXT(R"({"victory": 1, "total_damage": "123456789012345678901234567890"})"), EBattleGameState::Victory,
			TEXT("123456789012345678901234567890")},
		{0, TEXT(R"({"victory": 0, "total_damage": "77"})"), EBattleGameState::Defeat, TEXT("77")},
		// No "total_damage", or one that is no decimal text: the damage is kept.
		{0, TEXT(R"({"victory": 1})"), EBattleGameState::Victory, TEXT("41")},
		{0, TEXT(R"({"victory": 1, "total_damage": "12abc"})"), EBattleGameState::Victory, TEXT("41")},
		{0, TEXT(R"({"victory": 1, "total_damage": 99})"), EBattleGameState::Victory, TEXT("41")},
		// Only a number "victory" of 1 wins.
		{0, TEXT(R"({"victory": "1"})"), EBattleGameState::Defeat, TEXT("41")},
		{0, TEXT(R"({"total_damage": "5"})"), EBattleGameState::Defeat, TEXT("5")},
		{0, TEXT(R"({"victory": 2})"), EBattleGameState::Defeat, TEXT("41")},
		// A refusal ends the run, whatever its answer holds (the story goes on a second later). No
		// answer at all: the run waits.
		{1, TEXT(R"({"victory": 1, "total_damage": "9"})"), EBattleGameState::Defeat, TEXT("41")},
		{0, nullptr, EBattleGameState::ResWait, TEXT("41")},
	};
	int32 Sent = 0;
	for (const FCase& Case : Cases)
	{
		Mode->resp_DungeonLeave(0, Json(TEXT(R"({"victory": 0, "total_damage": "41"})")));
		Mode->SendDungeonLeave(101, 1, FBigInteger(12345));
		EXPECT_EQ(Leaves(), ++Sent);
		EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::ResWait);
		Mode->resp_DungeonLeave(Case.Result, Case.Answer ? Json(Case.Answer) : nullptr);
		EXPECT_EQ(Mode->GetBattleGameState(), Case.State) << (Case.Answer ? Case.Answer : TEXT("null"));
		EXPECT_EQ(Mode->GetTotalDamage().ToString(), Case.TotalDamage) << (Case.Answer ? Case.Answer : TEXT("null"));
	}

	// Abandoning sends a lost leave of the current stage.
	Mode->SetGameState(EBattleGameState::Playing);
	Mode->ExitGame();
	EXPECT_EQ(Leaves(), Sent + 1);
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::ResWait);
}

TEST_F(BattleGameModeTest, ARefusedLeaveEndsTheRunAndTheStoryGoesOnFromTheStageLastPlayed)
{
	// The run's stage (a stage past the story played) and the story stage last played.
	ABattleModeProbe* Mode = EnterProbe(103);
	ASSERT_NE(Mode, nullptr);
	FGameData* Record = UClientDataManager::GetGameData();
	ASSERT_NE(Record, nullptr);
	Record->ContentInfo_.LastPlayStageID = 101;
	for (const int32 Refusal : {-1, 1})
	{
		SCOPED_TRACE(Refusal);
		Stages.Row = Row(103);
		Stages.Moves.Reset();
		Mode->SetGameState(EBattleGameState::Playing);
		Mode->SendDungeonLeave(103, 1, FBigInteger(12345));
		ASSERT_EQ(Mode->GetBattleGameState(), EBattleGameState::ResWait);
		const int32 Answers = Mode->GetLeaveAnswerCount();
		Mode->resp_DungeonLeave(Refusal, Json(TEXT("{}")));
		EXPECT_EQ(Mode->GetLeaveAnswerCount(), Answers + 1);
		EXPECT_EQ(Mode->GetLastLeaveAnswer(), EBattleGameState::Defeat);
		EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Defeat);
		// The refusal stays a second on the screen, then the story goes on.
		Harness.AdvanceSeconds(0.5);
		EXPECT_TRUE(Stages.Moves.IsEmpty());
		Harness.AdvanceSeconds(ABattleGameMode::RefusedLeaveReturnSeconds);
		EXPECT_EQ(Stages.Moves, TArray<int32>({101}));
		EXPECT_EQ(Stages.Row->ID, 101);
		EXPECT_NE(Mode->GetBattleGameState(), EBattleGameState::ResWait);
	}
}

TEST_F(BattleGameModeTest, OnlyAWonOccupationWarReportsTheStageClearWhenTheLeaveIsSent)
{
	// Stage 110 is one the attribution service hears of ("af_stage_achieved_1-10").
	Stages.OccupationWarID = 110;
	struct FCase
	{
		bool bForceMode;
		EGameMode Mode;
		int32 Victory;
		bool bCleared;
	};
	const FCase Cases[] = {
		{false, EGameMode::OccupationWar, 1, true},
		{false, EGameMode::OccupationWar, 0, false},
		{true, EGameMode::Raid, 1, false},
		{true, EGameMode::Treasure, 1, false},
		{true, EGameMode::Battle, 1, false},
	};
	for (const FCase& Case : Cases)
	{
		ABattleModeProbe* Mode = EnterProbe(110);
		ASSERT_NE(Mode, nullptr);
		Mode->bForceMode = Case.bForceMode;
		Mode->ForcedMode = Case.Mode;
		ASSERT_EQ(Mode->GetGameMode(), Case.Mode);
		UAppsFlyerSDKBlueprint::ResetForTests();
		Mode->SendDungeonLeave(110, Case.Victory, FBigInteger(3));
		// At send time, before any answer.
		EXPECT_EQ(UAppsFlyerSDKBlueprint::GetEventNames().Contains(TEXT("af_stage_achieved_1-10")), Case.bCleared)
			<< *EnumToString(Case.Mode) << " " << Case.Victory;
	}
}

TEST_F(BattleGameModeTest, TheOccupationWarReportsItsGoalOnceAndOneDefeatPerFrame)
{
	Stages.OccupationWarID = 102;
	// The stage manager spawns the war's boss.
	UBattleStageManager* Real = UBattleStageManager::_Instance.Get();
	ASSERT_NE(Real, nullptr);
	ASSERT_FALSE(Row(102)->StageMonsters.IsEmpty());
	Real->BossMonsterID_ = Row(102)->StageMonsters[0].MonsterID;
	ABattleModeProbe* Mode = EnterProbe(102);
	ASSERT_NE(Mode, nullptr);
	int32 Bosses = 0;
	for (AActor* Actor : Harness.GetWorld()->GetActors())
	{
		const AQVCharacter* Character = Cast<AQVCharacter>(Actor);
		Bosses += Character && IsValid(Character) && Character->GetCharacterID() == Real->BossMonsterID_ ? 1 : 0;
	}
	Real->BossMonsterID_ = 0;
	EXPECT_EQ(Bosses, 1) << "the war's boss enters as the run starts";
	EXPECT_EQ(Mode->GetGameMode(), EGameMode::OccupationWar);
	EXPECT_EQ(Mode->GetOccupationGoalCount(), 9);
	// Every character created in the war reports its death.
	AQVCharacter* Monster = SpawnMonster();
	Mode->CharacterSpawnComplete(Monster);
	for (int32 Kill = 1; Kill <= 8; ++Kill)
	{
		Monster->OnDeathEvent_.Broadcast(Monster);
	}
	EXPECT_EQ(Mode->GetOccupationKillCount(), 8);
	EXPECT_EQ(Leaves(), 0);
	Monster->OnDeathEvent_.Broadcast(Monster);
	EXPECT_EQ(Leaves(), 1);
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::ResWait);
	// Kills after the goal only count.
	Mode->OccupationWar_OnCharacterDeath(Monster);
	Mode->OccupationWar_OnCharacterDeath(nullptr);
	EXPECT_EQ(Mode->GetOccupationKillCount(), 10);
	EXPECT_EQ(Leaves(), 1);
	// The answer's result ends the run on the next frame.
	Mode->resp_DungeonLeave(0, Json(TEXT(R"({"victory": 1})")));
	Mode->Tick(1.0f / 60.0f);
	EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::End);

	struct FCase
	{
		const TCHAR* Name;
		bool bHeroDead;
		float PlayTime;
		float Limit;
		int32 Leaves;
	};
	const FCase Cases[] = {
		{TEXT("hero dead"), true, 1.0f, 25.0f, 1},
		{TEXT("time up"), false, 25.5f, 25.0f, 1},
		{TEXT("both in one frame"), true, 25.5f, 25.0f, 1},
		{TEXT("no time limit"), false, 0.0f, 0.0f, 1},
		{TEXT("neither"), false, 10.0f, 25.0f, 0},
	};
	for (const FCase& Case : Cases)
	{
		Mode = EnterProbe(102);
		ASSERT_NE(Mode, nullptr);
		AQVCharacter* Hero = Mode->GetPlayerCharacter();
		ASSERT_NE(Hero, nullptr);
		const int32 Before = Leaves();
		Mode->SetPlayTimeLimit(Case.Limit);
		Mode->SetPlayTime(Case.PlayTime);
		Hero->State_ = Case.bHeroDead ? ECharState::CS_Death : ECharState::CS_Stand;
		Hero->EndCharacter_ = false;
		Mode->Tick(1.0f / 60.0f);
		EXPECT_EQ(Leaves() - Before, Case.Leaves) << Case.Name;
		EXPECT_EQ(Mode->GetBattleGameState(), Case.Leaves ? EBattleGameState::ResWait : EBattleGameState::Playing) << Case.Name;
	}
}

TEST_F(BattleGameModeTest, AWarsAnswerThatComesAfterTheNextRunStartedDoesNotDecideIt)
{
	// The answer of a won war comes once the run has moved on (an earlier result's follow-up started
	// the next stage first): with the answer at once inside the report, and with the answer later.
	Stages.OccupationWarID = 102;
	for (const bool bAtOnce : {true, false})
	{
		ABattleModeProbe* Mode = EnterProbe(102);
		ASSERT_NE(Mode, nullptr);
		AQVCharacter* Monster = SpawnMonster();
		Mode->CharacterSpawnComplete(Monster);
		for (int64 Kill = 1; Kill < Mode->GetOccupationGoalCount(); ++Kill)
		{
			Monster->OnDeathEvent_.Broadcast(Monster);
		}
		UQVTestCallingProxy* Proxy = InstallTestProxy<UQVTestCallingProxy>();
		ASSERT_NE(Proxy, nullptr);
		if (bAtOnce)
		{
			// The server answers inside the report, after the next run has started.
			Proxy->OnSent = [Mode](int32 Action)
			{
				if (Action == DungeonLeave)
				{
					Mode->RestartGameStage();
					Mode->resp_DungeonLeave(0, Json(TEXT(R"({"victory": 1})")));
				}
			};
		}
		const int32 Answers = Mode->GetLeaveAnswerCount();
		Monster->OnDeathEvent_.Broadcast(Monster);
		ASSERT_EQ(Mode->GetLeaveCount(), 1) << bAtOnce;
		if (!bAtOnce)
		{
			EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::ResWait);
			Mode->RestartGameStage();
			Mode->resp_DungeonLeave(0, Json(TEXT(R"({"victory": 1})")));
		}
		Proxy->OnSent = nullptr;
		EXPECT_EQ(Mode->GetLeaveAnswerCount(), Answers + 1) << bAtOnce;
		EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Playing) << bAtOnce << ": the new run plays on";
		Mode->Tick(1.0f / 60.0f);
		EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Playing) << bAtOnce;
		// Its own leave is answered as any.
		Mode->SendDungeonLeave(102, 0, FBigInteger(1));
		Mode->resp_DungeonLeave(0, Json(TEXT(R"({"victory": 0})")));
		EXPECT_EQ(Mode->GetBattleGameState(), EBattleGameState::Defeat) << bAtOnce;
	}
}

TEST_F(BattleGameModeTest, TheChapterTintIsAppliedOncePerChapterAndUndoneBeforeTheNext)
{
	ABattleModeProbe* Mode = EnterProbe(101);
	ASSERT_NE(Mode, nullptr);
	ASkyLight* Light = nullptr;
	AExponentialHeightFog* Fog = nullptr;
	for (AActor* Actor : Harness.GetWorld()->GetActors())
	{
		Light = Light ? Light : Cast<ASkyLight>(Actor);
		Fog = Fog ? Fog : Cast<AExponentialHeightFog>(Actor);
	}
	ASSERT_TRUE(Light && Fog);
	USkyLightComponent* Sky = Light->GetLightComponent();
	UExponentialHeightFogComponent* Haze = Fog->GetComponent();
	const FLinearColor Tint(0.5f, 0.5f, 0.8f, 1.0f);
	const FLinearColor FogTint(0.7f, 0.7f, 0.8f, 1.0f);
	const FLinearColor White(1.0f, 1.0f, 1.0f, 1.0f);
	const FLinearColor FogDefault = UExponentialHeightFogComponent::DefaultInscatteringColor;

	// The sample rows: chapters 1 to 3 tint nothing, 4 the light, 7 the fog, 8 both.
	struct FCase
	{
		int32 StageID;
		int32 Chapter;
		FLinearColor Light;
		float Intensity;
		FLinearColor Fog;
	};
	const FCase Cases[] = {
		{101, 1, White, 1.0f, FogDefault},
		{401, 4, Tint, 0.6f, FogDefault},
		// Another stage of the same chapter leaves the lights alone (the intensity set by hand below stays).
		{402, 4, Tint, 0.25f, FogDefault},
		{801, 8, Tint, 0.6f, FogTint},
		{701, 7, White, 1.0f, FogTint},
		{201, 2, White, 1.0f, FogDefault},
	};
	for (const FCase& Case : Cases)
	{
		Stages.Row = Row(Case.StageID);
		Mode->RestartGameStage();
		EXPECT_EQ(Mode->GetEnvironmentChapter(), Case.Chapter) << Case.StageID;
		EXPECT_EQ(Sky->GetLightColor(), Case.Light) << Case.StageID;
		EXPECT_EQ(Sky->GetIntensity(), Case.Intensity) << Case.StageID;
		EXPECT_EQ(Haze->FogInscatteringColor, Case.Fog) << Case.StageID;
		if (Case.StageID == 401)
		{
			Sky->SetIntensity(0.25f);
		}
	}
}

TEST_F(BattleGameModeTest, HitEffectsLeaveTheListWhenTheyFinishAndARestartStopsTheRest)
{
	ABattleModeProbe* Mode = EnterProbe(101);
	ASSERT_NE(Mode, nullptr);
	AActor* Owner = Harness.GetWorld()->SpawnActor<AActor>();
	UNiagaraComponent* Niagara = NewObject<UNiagaraComponent>(Owner);
	UParticleSystemComponent* Particles = NewObject<UParticleSystemComponent>(Owner);
	UFXSystemComponent* Other = NewObject<UFXSystemComponent>(Owner);
	for (UFXSystemComponent* Fx : {static_cast<UFXSystemComponent*>(Niagara), static_cast<UFXSystemComponent*>(Particles), Other})
	{
		Fx->Activate(true);
		Mode->SetSpawnHitFx(Fx);
	}
	// Tracked twice: one binding, and the finish removes both entries.
	Mode->SetSpawnHitFx(Niagara);
	Mode->SetSpawnHitFx(nullptr);
	EXPECT_EQ(Mode->GetHitFxCount(), 4);
	Niagara->OnSystemFinished.Broadcast(Niagara);
	EXPECT_EQ(Mode->GetHitFxCount(), 2);
	// A plain effect component has no finish binding.
	Other->OnSystemFinished.Broadcast(Other);
	EXPECT_EQ(Mode->GetHitFxCount(), 2);
	Mode->RestartGameStage();
	EXPECT_EQ(Mode->GetHitFxCount(), 0);
	EXPECT_FALSE(Particles->IsActive());
	EXPECT_FALSE(Other->IsActive());
	EXPECT_TRUE(Niagara->IsActive());
}
