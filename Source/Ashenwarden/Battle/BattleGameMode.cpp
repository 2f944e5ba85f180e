/*
 * Runs a battle level from set-up through its repeated runs. InitGame creates the spawn zones, the
 * spawn object and the managers and settles the stage; BeginPlay then spawns the hero, shows the
 * HUD and starts the first run with Update_InitStageInfo, where restarts end too. From then on
 * Tick advances the play clock and the state machine held in GameState_: a dead hero leads back a
 * stage, auto-advance leads forward. The stage itself is not stored here; the steps ask the stage
 * services for the current row, which may be null, so they check it before use.
 */
#include "Ashenwarden/Battle/BattleGameMode.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleGameModeHost.h"
#include "Ashenwarden/Battle/BattleModeDevCommands.h"
#include "Ashenwarden/Battle/BattleRiskManager.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Battle/MonsterSpawnZone.h"
#include "Ashenwarden/Battle/ProjectileManager.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/QVAutoGrowUp.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Animation/MaterialsAndEffects.h"
#include "Engine/Framework/EngineSettings.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/UserWidget.h"

// The _C suffix names the class generated from the blueprint. StaticLoadClass needs that class,
// because the blueprint asset itself is not one.
const TCHAR* ABattleGameMode::DefaultSpawnObjectClassPath = TEXT("/Game/Tavik/Scene/BP_SpawnObj.BP_SpawnObj_C");
const TCHAR* ABattleGameMode::NoticePostWidgetPath = TEXT("WidgetBlueprint'/Game/UI/Common/WL_NoticePost.WL_NoticePost_C'");

namespace
{
	// A designer class reference: the class of the path when it loads and derives from Base.
	UClass* LoadDesignerClass(UClass* Base, const FString& Path)
	{
		return Path.IsEmpty() ? nullptr : StaticLoadClass(Base, nullptr, Path);
	}

	// A null class counts as no subclass, so a class that failed to load makes the callers skip
	// the spawn or widget instead of passing null on.
	bool IsSubclass(const UClass* Class, const UClass* Base) { return Class && Class->IsChildOf(Base); }

	// The level was opened by a stage change: one "?" piece of the options is "MoveStage".
	bool HasMoveStageOption(const FString& Options)
	{
		TArray<FString> Pieces;
		// Empty pieces are dropped and the rest compared whole, ignoring case: "?listen?movestage"
		// matches, "?MoveStage=1" does not.
		Options.ParseIntoArray(Pieces, TEXT("?"), true);
		for (const FString& Piece : Pieces)
		{
			if (Piece.Equals(TEXT("MoveStage"), ESearchCase::IgnoreCase))
			{
				return true;
			}
		}
		return false;
	}
}

ABattleGameMode::ABattleGameMode()
{
	PrimaryActorTick.bCanEverTick = true;
	PlayerControllerClass = ABattlePlayerController::StaticClass();
}

UTeamManager* ABattleGameMode::GetTeamManager() const { return TeamMgr_.Get(); }
UProjectileManager* ABattleGameMode::GetProjectileManager() const { return ProjectileMgr_.Get(); }
ABattleRiskManager* ABattleGameMode::GetRiskManager() const { return RiskMgr_.Get(); }
AMonsterSpawnZone* ABattleGameMode::GetMonsterSpawnZone() const { return MonsterSpawnZone.Get(); }
UUserWidget* ABattleGameMode::GetHUDWidget() const { return HUDWidget_.Get(); }
AQVCharacter* ABattleGameMode::GetPlayerCharacter() const { return PlayerCharacter.Get(); }
void ABattleGameMode::SetPlayerCharacter(AQVCharacter* Character) { PlayerCharacter = Character; }

void ABattleGameMode::SetBattleGameState(EBattleGameState State)
{
	// Setting the state it already has adds no history entry and leaves StateEnteredAt_ alone, so
	// the logged duration covers the whole stay in a state.
	if (State != GameState_)
	{
		// How long the state that ends lasted, in world time (a wait that never ends shows as none).
		const UWorld* World = GetWorld();
		const double Now = World ? World->GetTimeSeconds() : 0.0;
		UE_LOG(LogAshenwarden, Display, TEXT("Battle mode: %s -> %s (stage %d, %.1f s played, %.1f s in %s)"), *EnumToString(GameState_),
			*EnumToString(State), CurrentRowID(), double(PlayTime_), Now - StateEnteredAt_, *EnumToString(GameState_));
		StateHistory_.Add(State);
		StateEnteredAt_ = Now;
	}
	GameState_ = State;
}

const FStageRow* ABattleGameMode::CurrentRow() { return GetBattleStageServices().GetStageRow(); }

int32 ABattleGameMode::CurrentRowID()
{
	const FStageRow* Row = CurrentRow();
	// 0 stands for "no stage"; MoveToStage refuses the same number.
	return Row ? Row->ID : 0;
}

bool ABattleGameMode::IsOccupationWar() { return GetBattleStageServices().GetCurrentBattleKind() == EBattleKind::OccupationWar; }

FString ABattleGameMode::Describe() const
{
	const FStageRow* Row = CurrentRow();
	const AQVCharacter* Hero = GetPlayerCharacter();
	FString Text = FString::Printf(TEXT("%s, %.1f of %.1f s played, stage %d (%s, %s)"), *EnumToString(GameState_), double(PlayTime_),
		double(PlayTimeLimit_), Row ? Row->ID : 0, Row ? *Row->LevelName.ToString() : TEXT("no row"), *EnumToString(GetGameMode()));
	if (Hero)
	{
		const FVector At = Hero->GetActorLocation();
		Text += FString::Printf(TEXT(", hero %s at (%.0f, %.0f, %.0f)"), *Hero->GetName(), At.X, At.Y, At.Z);
	}
	else
	{
		Text += TEXT(", no hero");
	}
	if (IsOccupationWar())
	{
		// The casts match %lld exactly, since int64 is not long long on every platform.
		Text += FString::Printf(TEXT(", kills %lld of %lld"), static_cast<long long>(OccupationKillCount_),
			static_cast<long long>(OccupationGoalCount_));
	}
	return Text;
}

// ---- Level start -------------------------------------------------------------------------------

void ABattleGameMode::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
	Super::InitGame(MapName, Options, ErrorMessage);
	UWorld* World = GetWorld();

	if (const UQVAutoGrowUp* GrowUp = UQVAutoGrowUp::_Instance.Get(); GrowUp && GrowUp->IsAutoGrowUp() && World)
	{
		World->SetTimeDilation(GrowUp->GetWantedTimeDilation());
	}

	if (!MonsterSpawnZoneClass_)
	{
		MonsterSpawnZoneClass_ = LoadDesignerClass(AMonsterSpawnZone::StaticClass(), MonsterSpawnZoneClassPath_);
	}
	if (!SubMonsterSpawnZoneClass_)
	{
		SubMonsterSpawnZoneClass_ = LoadDesignerClass(AMonsterSpawnZone::StaticClass(), SubMonsterSpawnZoneClassPath_);
	}
	if (!HUDWidgetClass_)
	{
		HUDWidgetClass_ = LoadDesignerClass(UUserWidget::StaticClass(), HUDWidgetClassPath_);
	}
	// The main zone is spawned only when none is held yet, and at the origin; the sub zones of a
	// story stage are placed around it later.
	if (World && IsSubclass(MonsterSpawnZoneClass_, AMonsterSpawnZone::StaticClass()) && !MonsterSpawnZone)
	{
		MonsterSpawnZone = World->SpawnActor<AMonsterSpawnZone>(MonsterSpawnZoneClass_, FVector::ZeroVector, FRotator::ZeroRotator);
	}

	IQVBattleModeHost& Host = GetBattleModeHost();
	Host.SetBattleGameMode(this);
	Host.CreateAudio();

	LoadSpawnObjectClass();
	AQVSpawnObject* SpawnObject = nullptr;
	if (World && IsSubclass(SpawnObjectClass_, AQVSpawnObject::StaticClass()))
	{
		SpawnObject = World->SpawnActor<AQVSpawnObject>(SpawnObjectClass_, FVector::ZeroVector, FRotator::ZeroRotator);
	}
	Host.SetSpawnObject(SpawnObject);

	// Each manager is stored in its member before Init runs, so the getters already return it
	// during its own set-up.
	TeamMgr_ = NewObject<UTeamManager>(this, FName(TEXT("TeamManager")));
	TeamMgr_->Init();
	ProjectileMgr_ = NewObject<UProjectileManager>(this, FName(TEXT("ProjectileMgr")));
	ProjectileMgr_->Init();
	if (World)
	{
		RiskMgr_ = World->SpawnActor<ABattleRiskManager>();
	}

	// A level opened by a stage change keeps the stage the services already hold; reading the
	// record here would replace it with the saved one.
	if (!HasMoveStageOption(Options))
	{
		InitStageFromRecord();
	}
	// This has to follow the stage set-up above, because it asks the services for the battle kind
	// of the current stage.
	SpawnStorySubZones();

	Init_BattleSetting();
	OccupationKillCount_ = 0;
}

void ABattleGameMode::InitStageFromRecord()
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (!Client)
	{
		return;
	}
	Client->LoadPlayerInfo();
	int32 StageID = Client->CurStageID_;
	// The client's current stage wins. Only when it is 0 does the last played stage of the record
	// take over, and it is written back to the client. With no record the ID stays 0 and is still
	// passed to InitStage.
	if (StageID == 0)
	{
		const FGameData* Record = UClientDataManager::GetGameData();
		StageID = Record ? Record->ContentInfo_.LastPlayStageID : 0;
		Client->CurStageID_ = StageID;
	}
	// The first set-up of the level's stage: the stage manager makes it current (it opens no level
	// for the stage of the level being started).
	GetBattleStageServices().InitStage(StageID);
}

void ABattleGameMode::SpawnStorySubZones()
{
	UWorld* World = GetWorld();
	// The test on SpawnZoneList keeps a second call from adding another set of zones.
	if (!World || GetBattleStageServices().GetCurrentBattleKind() != EBattleKind::StoryStage
		|| !IsSubclass(SubMonsterSpawnZoneClass_, AMonsterSpawnZone::StaticClass()) || SpawnZoneList.Num() > 0)
	{
		return;
	}
	// Four corners at 1000 units and two points on the Y axis; the spots at (1000, 0) and (-1000,
	// 0) stay free.
	static const FVector Places[] = {FVector(1000.0, 1000.0, 0.0), FVector(1000.0, -1000.0, 0.0), FVector(-1000.0, 1000.0, 0.0),
		FVector(-1000.0, -1000.0, 0.0), FVector(0.0, 1000.0, 0.0), FVector(0.0, -1000.0, 0.0)};
	for (const FVector& Place : Places)
	{
		if (AMonsterSpawnZone* Zone = World->SpawnActor<AMonsterSpawnZone>(SubMonsterSpawnZoneClass_, Place, FRotator::ZeroRotator))
		{
			SpawnZoneList.Add(Zone);
		}
	}
	for (AMonsterSpawnZone* Zone : SpawnZoneList)
	{
		if (Zone)
		{
			Zone->SetSubSpawnZone(true);
		}
	}
}

void ABattleGameMode::LoadSpawnObjectClass()
{
	if (!IsSubclass(SpawnObjectClass_, AQVSpawnObject::StaticClass()))
	{
		// This local path leaves SpawnObjectClassPath_ as the designer set it, even when the
		// default is used.
		const FString Path = SpawnObjectClassPath_.IsEmpty() ? FString(DefaultSpawnObjectClassPath) : SpawnObjectClassPath_;
		SpawnObjectClass_ = StaticLoadClass(AQVSpawnObject::StaticClass(), nullptr, Path);
	}
}

void ABattleGameMode::Init_BattleSetting() { GetBattleModeHost().Init_BattleSetting(); }

void ABattleGameMode::BeginPlay()
{
	Super::BeginPlay();
	PlayerSpawn();
	FPlatformScreensaver::ControlScreensaver(false);
	UWorld* World = GetWorld();
	// Leaving here also skips Update_InitStageInfo, so no run is started and a mode still in
	// Waiting stays idle in Tick.
	if (!World || !World->GetGameInstance())
	{
		return;
	}
	if (IsSubclass(HUDWidgetClass_, UUserWidget::StaticClass()))
	{
		HUDWidget_ = CreateWidget<UUserWidget>(World, HUDWidgetClass_);
		if (HUDWidget_)
		{
			HUDWidget_->AddToViewport(1);
			OnHUDWidgetCreate(HUDWidget_.Get());
		}
	}
	if (UClientDataManager* Client = UClientDataManager::_Instance.Get(); Client && Client->bWantNoticePost)
	{
		// The request is cleared before the check, so a notice that may not be posted now is
		// dropped, not tried again at the next level.
		Client->bWantNoticePost = false;
		if (Client->Can_NoticePost())
		{
			GetBattleModeHost().OpenDefaultWidget(NoticePostWidgetPath);
		}
	}
	// The run starts last, once the hero spawn and the HUD set-up have had their turn.
	Update_InitStageInfo();
}

void ABattleGameMode::PostLogin(APlayerController* NewPlayer)
{
	Super::PostLogin(NewPlayer);
	GetBattleModeHost().BroadcastBattleReady();
}

FRotator ABattleGameMode::FinishRestartPlayer(AController* NewPlayer, const FRotator& StartRotation) const
{
	FRotator Rotation = StartRotation;
	// With the default camera pitch of -30, a start rotation of pitch 0, yaw 90 becomes pitch -30,
	// yaw 90.
	Rotation.Pitch = DefaultCameraRot.Pitch;
	return Rotation;
}

void ABattleGameMode::OnHUDWidgetCreate(UUserWidget* Widget)
{
	// The occupation war returns without binding the battle HUD; it shows the kill goal in the
	// boss view instead. A missing row leaves the old goal standing.
	if (IsOccupationWar())
	{
		if (const FStageRow* Row = CurrentRow())
		{
			OccupationGoalCount_ = int64(Row->HuntCount);
			GetBattleModeHost().BossInfo_SetViewTarget(OccupationGoalCount_);
		}
		return;
	}
	GetBattleModeHost().BindBattleHUD(Widget, this);
}

EGameMode ABattleGameMode::GetGameMode() const { return IsOccupationWar() ? EGameMode::OccupationWar : EGameMode::Battle; }

// ---- Runs ----------------------------------------------------------------------------------------

void ABattleGameMode::Update_InitStageInfo()
{
	OccupationKillCount_ = 0;
	// Counted on every start, even on the same stage, so that two runs of one stage can be told
	// apart.
	++RunSerial_;
	// The state changes before PlayTime_ is cleared below, so the log line of the change still
	// shows the play time of the run that ended. A restart while already Playing logs nothing.
	SetBattleGameState(EBattleGameState::Playing);
	const FStageRow* StartRow = CurrentRow();
	RunStageID_ = StartRow ? StartRow->ID : 0;
	// Without a row the time limit and the play clock keep their earlier values, while the state
	// is Playing all the same.
	if (const FStageRow* Row = StartRow)
	{
		PlayTimeLimit_ = Row->TimeLimit;
		PlayTime_ = 0.0f;
		if (!Row->BGM.IsNone())
		{
			GetBattleModeHost().BGM_Play(Row->BGM);
		}
		// The occupation goal follows the stage even when no HUD binds it.
		if (IsOccupationWar())
		{
			OccupationGoalCount_ = int64(Row->HuntCount);
		}
	}
	// Runs after the goal and the clock are set and before the zones start, so an override sees
	// the new run's values.
	OnUpdate_InitStageInfo();
	GetBattleModeHost().UpdateChapterLabel();
	// Walks the zones found in the world rather than SpawnZoneList, which holds only the sub
	// zones; the main zone is covered this way too.
	for (TActorIterator<AMonsterSpawnZone> It(GetWorld()); It; ++It)
	{
		It->InitStage();
	}
	// Every new stage row brings its chapter's light and fog.
	StageEnvironmentSetting();
}

void ABattleGameMode::OnUpdate_InitStageInfo()
{
	if (const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get(); IsOccupationWar() && Stages)
	{
		Stages->BossSpawn(FTransform::Identity);
	}
}

void ABattleGameMode::RestartGameStage()
{
	OnRestartGameStage();
	// The entries are weak: an effect that is already destroyed gives null and is skipped, and
	// emptying the list then drops it.
	for (const TWeakObjectPtr<UFXSystemComponent>& Fx : HitFxInstace_List)
	{
		if (UFXSystemComponent* Component = Fx.Get())
		{
			Component->Deactivate();
		}
	}
	HitFxInstace_List.Empty();
	if (AQVCharacter* Hero = GetPlayerCharacter())
	{
		Hero->InitNextSkillTime(0.0f);
		ResetHero(*Hero);
	}
	if (IsSubclass(HUDWidgetClass_, UUserWidget::StaticClass()))
	{
		// Covers a HUD that BeginPlay could not create or that has left the viewport.
		// OnHUDWidgetCreate is called again even for an existing widget, because the new stage may
		// be of the other battle kind.
		if (!HUDWidget_)
		{
			HUDWidget_ = CreateWidget<UUserWidget>(GetWorld(), HUDWidgetClass_);
		}
		if (HUDWidget_)
		{
			if (!HUDWidget_->IsInViewport())
			{
				HUDWidget_->AddToViewport(1);
			}
			OnHUDWidgetCreate(HUDWidget_.Get());
		}
	}
	Update_InitStageInfo();
}

// More than a clock reset: it cancels a pending start timer and begins a new run on the current
// stage, with a new serial, cleared kills and restarted zones. Unlike RestartGameStage it leaves
// the hero, the hit effects and the HUD binding alone.
void ABattleGameMode::ResetPlayTime()
{
	PlayTime_ = 0.0f;
	const UWorld* World = GetWorld();
	StartPlayTime_ = World ? float(World->GetTimeSeconds()) : 0.0f;
	if (PlayStartHandler_.IsValid())
	{
		if (World)
		{
			World->GetTimerManager().ClearTimer(PlayStartHandler_);
		}
		PlayStartHandler_.Invalidate();
	}
	Update_InitStageInfo();
}

void ABattleGameMode::CharacterSpawnComplete(AQVCharacter* Character)
{
	if (Character)
	{
		OnCharacterCreate(Character);
	}
}

void ABattleGameMode::OnCharacterCreate(AQVCharacter* Character)
{
	if (Character && IsOccupationWar())
	{
		// AddUnique keeps a character that is announced twice from having its death handled twice.
		Character->OnDeathEvent_.AddUnique(this, &ABattleGameMode::OccupationWar_OnCharacterDeath);
	}
}

// ---- Frames ----------------------------------------------------------------------------------------

void ABattleGameMode::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	UQVGameUtil::PlayBattleSoundStartFrame();
	// Waiting holds back everything below, the clock and the developer kill order included; only
	// the base tick and the battle sound step above still run.
	if (GameState_ == EBattleGameState::Waiting)
	{
		return;
	}
	// Comes before UpdateGameState, so an override of OnTick sees the play time as it stood at the
	// end of the previous frame.
	OnTick(DeltaSeconds);
	if (UTeamManager* Teams = GetTeamManager())
	{
		Teams->Souls_Push_Tick(DeltaSeconds);
	}
	if (UQVAutoGrowUp* GrowUp = UQVAutoGrowUp::_Instance.Get())
	{
		GrowUp->Tick(DeltaSeconds);
	}
	UpdateGameState(DeltaSeconds);
	GetBattleModeHost().UIProcess(DeltaSeconds);
	// The developer kill order, last in the frame.
	if (bMonsterDeathCheat_)
	{
		AwBattleDevCommands::KillOrderStep(*this);
	}
}

void ABattleGameMode::UpdateGameState(float DeltaSeconds)
{
	// The clock runs only in Playing. ResWait, Defeat and the auto-advance states freeze it.
	if (GameState_ == EBattleGameState::Playing)
	{
		PlayTime_ += DeltaSeconds;
	}
	if (IsOccupationWar())
	{
		OccupationWar_OnUpdateGameState();
	}
	else
	{
		OnUpdateGameState();
	}
}

void ABattleGameMode::OnUpdateGameState()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Read once per call, so the switch statement below works with this value even when the hero's
	// death turns auto-advance off in between.
	const bool bAutoAdvance = PlayerData && PlayerData->IsAutoOccupation();
	AQVCharacter* Hero = GetPlayerCharacter();
	if (Hero && Hero->GetState() == ECharState::CS_Death)
	{
		if (bAutoAdvance)
		{
			GetBattleModeHost().SetAutoOccupation(false);
		}
		// A death without EndCharacter_ ends the run at once and skips the state machine for this
		// frame; with it set, the states below still run.
		if (!Hero->EndCharacter_)
		{
			StepBackAfterDefeat();
			return;
		}
	}
	switch (GameState_)
	{
	case EBattleGameState::Playing:
		// The comparison is strict: at exactly 5.0 s the run goes on, at 5.02 s it moves to
		// ResWait. AutoNext follows a frame later and acts in the frame after that.
		if (PlayTime_ > AutoAdvancePlaySeconds && bAutoAdvance)
		{
			SetBattleGameState(EBattleGameState::ResWait);
		}
		break;
	case EBattleGameState::ResWait:
		// A second look at the switch: if auto-advance was turned off since the last frame, the
		// run returns to Playing with its clock where it stopped.
		SetBattleGameState(bAutoAdvance ? EBattleGameState::AutoNext : EBattleGameState::Playing);
		break;
	case EBattleGameState::AutoNext:
		if (!Hero)
		{
			break;
		}
		// The advance starts only from a standing hero. Otherwise the montage is stopped and
		// AutoNextWait holds until the hero stands. Neither branch that calls AutoOccupation
		// changes the state itself, so the call repeats each frame until something else does.
		if (Hero->GetState() != ECharState::CS_Stand)
		{
			Hero->StopAnimMontage(nullptr);
			SetBattleGameState(EBattleGameState::AutoNextWait);
		}
		else if (PlayerData)
		{
			PlayerData->AutoOccupation();
		}
		break;
	case EBattleGameState::AutoNextWait:
		if (Hero && Hero->GetState() == ECharState::CS_Stand)
		{
			Hero->SetStateStand();
			if (PlayerData)
			{
				PlayerData->AutoOccupation();
			}
		}
		break;
	default:
		break;
	}
}

void ABattleGameMode::ResetHero(AQVCharacter& Hero)
{
	// Any other kind of character fails the cast and is left as it is.
	if (AQVPlayerCharacter* Player = Cast<AQVPlayerCharacter>(&Hero))
	{
		Player->ResetCharacter();
	}
}

bool ABattleGameMode::MoveToStage(int32 StageID, bool bForce)
{
	// Both values are taken before SetStage, which may restart the run itself; comparing with them
	// afterwards shows whether that happened.
	const EBattleGameState Before = GameState_;
	const int32 FromID = CurrentRowID();
	if (StageID == 0 || !GetBattleStageServices().SetStage(StageID, bForce))
	{
		return false;
	}
	// A stage of this level restarts the run here; a stage of another level ends this mode with
	// the travel. The stage manager may have restarted the run itself already.
	const FStageRow* Row = CurrentRow();
	const UWorld* World = GetWorld();
	const bool bSameLevel = Row && World && Row->LevelName.ToString().Equals(World->GetMapName(), ESearchCase::IgnoreCase);
	// Example: in Defeat on stage 102, going back to 101 in the same level. If SetStage only
	// changed the row, the state is still Defeat and the run restarts here; if it restarted the
	// run, the state is already Playing and a second restart is skipped. Defeat also allows a
	// restart when the ID did not change.
	if (bSameLevel && GameState_ == Before && (CurrentRowID() != FromID || Before == EBattleGameState::Defeat))
	{
		RestartGameStage();
	}
	// True means the stage was accepted, not that a run restarted: moving to the current stage
	// while Playing may change nothing.
	return true;
}

void ABattleGameMode::StepBackAfterDefeat()
{
	// Defeat has to be set before MoveToStage, which reads it as the state to compare with.
	SetBattleGameState(EBattleGameState::Defeat);
	if (AQVCharacter* Hero = GetPlayerCharacter())
	{
		// Done here as well as in RestartGameStage, because a move to a stage of another level
		// does not pass through that restart.
		ResetHero(*Hero);
	}
	const FStageRow* Row = CurrentRow();
	// A stage whose PreStageID is 0 fails in MoveToStage, which refuses 0, and so reaches the
	// restart below.
	const int32 PreStageID = Row ? Row->PreStageID : 0;
	// A stage with nowhere to go back to (no previous stage, or itself) plays again in place, so that
	// the run never stays in Defeat.
	if (!Row || PreStageID == Row->ID || !MoveToStage(PreStageID, false))
	{
		RestartGameStage();
	}
}

