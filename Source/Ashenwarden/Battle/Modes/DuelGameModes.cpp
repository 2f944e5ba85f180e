// The PvP and advancement modes: duels of the hero against an opponent player.
#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleGameModeHost.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Battle/Modes/ContentGameModes.h"
#include "Ashenwarden/Battle/Spawn/QVSpawnObject.h"
#include "Ashenwarden/Battle/ObjectPool/ObjectPool.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Control/Input/BattlePlayerController.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Framework/World.h"

namespace
{
	// These two names must match the PlayerStartTag values set in the level. The hero's start is
	// looked up by the first, the opponent's by the second.
	const FName OurTag(TEXT("Our"));
	const FName OpponentTag(TEXT("Opponent"));

	// Only rotation and location are taken over, so a scaled start does not scale the character
	// placed on it. Without a start, or with one that has no root component, the character goes to
	// the world origin unrotated.
	FTransform StartTransform(const AActor* Start)
	{
		return Start && Start->GetRootComponent() ? FTransform(Start->GetActorRotation(), Start->GetActorLocation()) : FTransform::Identity;
	}
}

AQVPlayerCharacter* ADuelGameModeBase::GetOpponentPlayerCharacter() const { return OpponentPlayerCharacter_.Get(); }

void ADuelGameModeBase::OnCharacterCreate(AQVCharacter* Character)
{
	// Mends a duel that never ends: a hero that dies and ends in one frame is heard by its death.
	if (AwContentMode::IsPlayerHero(Character))
	{
		AwContentMode::WatchDeath(*this, Character);
	}
}

void ADuelGameModeBase::BeginPlay()
{
	Super::BeginPlay();
	// The countdown is initialised after the opponent has been placed. Tick advances it in Playing
	// only, and OnUpdateGameState reads its end as a loss.
	OpponentPlayerSpawn();
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->PvpCountDown_Init();
	}
}

void ADuelGameModeBase::Tick(float DeltaSeconds)
{
	// GameState_ is read after the base tick, so a state change made in there already decides
	// whether this frame counts against the countdown.
	Super::Tick(DeltaSeconds);
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (GameState_ == EBattleGameState::Playing && PlayerData)
	{
		PlayerData->PvpCountDown_Tick(DeltaSeconds);
	}
}

// Puts the hero on team 1 at the start tagged "Our", or at the origin if none is found. Without a
// battle controller or a team manager it leaves silently and the mode has no hero, which
// OnUpdateGameState has to tolerate.
void ADuelGameModeBase::PlayerSpawn()
{
	UWorld* World = GetWorld();
	ABattlePlayerController* Controller = World ? Cast<ABattlePlayerController>(World->GetFirstPlayerController()) : nullptr;
	UTeamManager* Teams = GetTeamManager();
	if (!Controller || !Teams)
	{
		return;
	}
	const AActor* Start = FindPlayerStart(Controller, OurTag.ToString());
	// A spawn object whose players' pool names no character class takes heroes of the native class.
	AQVSpawnObject* SpawnObject = AQVSpawnObject::Find(this);
	if (UCharacterPool* Players = SpawnObject ? SpawnObject->GetPlayersPool() : nullptr;
		Players && (!Players->TemplateClass || !Players->TemplateClass->IsChildOf(AQVCharacter::StaticClass())))
	{
		// Must come before CreateCharacter: refilling the pool destroys the objects it lists and
		// spawns one new character. A pool whose class already derives from AQVCharacter is left
		// alone.
		Players->InitializeObjectPoolWithNewTemplateClass(AQVPlayerCharacter::StaticClass(), 1);
	}
	// A character of another class fails the cast and ends in the warning below, just like no
	// character at all.
	AQVPlayerCharacter* Hero = Cast<AQVPlayerCharacter>(Teams->CreateCharacter(1, ECharacterCategory::Player, 1, 1.0f, StartTransform(Start)));
	if (!Hero)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("%s: no hero came from the players' pool"), *GetClass()->GetName());
		return;
	}
	// The hero is made known to the controller, to team 1 and to this mode. The rest of the duel
	// code asks the mode, through GetPlayerCharacter.
	Controller->Possess(Hero);
	Teams->SetPlayerCharacter(1, Hero);
	SetPlayerCharacter(Hero);
	if (IsPvp())
	{
		// OpponentPlayerSpawn sets the same value again at its end for both kinds of duel, so an
		// advancement hero gets it there only.
		Hero->InitNextSkillTime(0.0f);
	}
}

void ADuelGameModeBase::OpponentPlayerSpawn()
{
	// Cleared first, so that the validity check further down can only see an opponent made by this
	// call.
	OpponentPlayerCharacter_.Reset();
	APlayerStart* Start = nullptr;
	// The first start with the tag wins; further starts with the same tag are ignored.
	for (TActorIterator<APlayerStart> It(GetWorld()); It; ++It)
	{
		if (It->PlayerStartTag == OpponentTag)
		{
			Start = *It;
			break;
		}
	}
	UTeamManager* Teams = GetTeamManager();
	if (Start && Teams)
	{
		if (!IsPvp())
		{
			// In an advancement duel the start's collision is already off when the opponent is
			// created at that same spot.
			Start->SetActorEnableCollision(false);
		}
		AQVPlayerCharacter* Opponent = Cast<AQVPlayerCharacter>(Teams->CreateCharacter(2, ECharacterCategory::Player, 1, 1.0f, StartTransform(Start)));
		if (Opponent)
		{
			OpponentPlayerCharacter_ = Opponent;
			Teams->SetPlayerCharacter(2, Opponent);
			// The opponent gets 0.5 where the hero gets 0.0 below, so the two do not begin from
			// the same value.
			Opponent->InitNextSkillTime(0.5f);
			Opponent->SetOpponentPlayer(true);
		}
	}
	// Without an opponent the duel could never end: the first tick abandons it with a lost leave.
	bOpponentMissing_ = !OpponentPlayerCharacter_.IsValid();
	// Here the failure is only logged. The leave itself waits until OnUpdateGameState runs in
	// Playing and finds the flag set.
	if (bOpponentMissing_)
	{
		UE_LOG(LogAshenwarden, Error, TEXT("%s: the level has %s; the duel is abandoned"), *GetClass()->GetName(),
			Start ? TEXT("an \"Opponent\" start but no opponent came") : TEXT("no \"Opponent\" start"));
	}
	if (AQVCharacter* Hero = GetPlayerCharacter())
	{
		Hero->InitNextSkillTime(0.0f);
	}
}

// Switches off the automatic repeat of the kind of duel in play, then leaves with result 0, the
// same result a lost duel sends. The leave is sent even when there is no player data.
void ADuelGameModeBase::ExitGame()
{
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		if (IsPvp())
		{
			PlayerData->SetAutoPvp(false);
		}
		else
		{
			PlayerData->SetAutoAdvancement(false);
		}
	}
	// The duels report their fixed stage.
	AwContentMode::Leave(*this, DuelStageID(), 0, FBigInteger(0));
}

// Starts the next run through the stage manager and sets the state by the outcome: ResWait if it
// started, End if not. A missing stage manager counts as not started, so the automatic chain stops
// instead of waiting.
void ADuelGameModeBase::AutoNextRun()
{
	UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	const bool bStarted = Stages && (IsPvp() ? Stages->AutoPvpNext() : Stages->AutoAdvancementNext());
	SetBattleGameState(bStarted ? EBattleGameState::ResWait : EBattleGameState::End);
}

// Handles one state per call. The state is read once at the switch, so a state set inside a case
// is acted on by the next call.
void ADuelGameModeBase::OnUpdateGameState()
{
	const int32 StageID = DuelStageID();
	AQVCharacter* Hero = GetPlayerCharacter();
	AQVPlayerCharacter* Opponent = OpponentPlayerCharacter_.Get();
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	switch (GameState_)
	{
	case EBattleGameState::Playing:
		if (bOpponentMissing_)
		{
			// Cleared before leaving, so the duel is abandoned once and not on every tick.
			bOpponentMissing_ = false;
			ExitGame();
			// If the leave has not moved the state on, End is forced. Otherwise later calls would
			// stop at the missing opponent check below and the duel would stay in Playing.
			if (GameState_ == EBattleGameState::Playing)
			{
				SetBattleGameState(EBattleGameState::End);
			}
			break;
		}
		// The duel is judged only while both fighters exist; before that even an expired countdown
		// decides nothing.
		if (!Hero || !Opponent)
		{
			break;
		}
		// Mends a run reported twice (lost, then won): one leave per tick, in the order below.
		if ((PlayerData && PlayerData->PvpCountDown_IsEnd()) || AwContentMode::IsDeadNotEnded(Hero))
		{
			// The loss is tested first and wins a tie: if the countdown ends in the tick in which
			// the opponent dies, the run is reported with 0, not 1.
			AwContentMode::Leave(*this, StageID, 0, FBigInteger(0));
		}
		else if (Opponent->IsDead())
		{
			AwContentMode::Leave(*this, StageID, 1, FBigInteger(0));
		}
		break;
	case EBattleGameState::Defeat:
		SetBattleGameState(EBattleGameState::End);
		if (IsPvp() && PlayerData)
		{
			// The quest counts duels played, not won: Victory adds the same single step. Having
			// set End above keeps the next call from adding it again.
			PlayerData->GuideQuest_AddComplete(EGuideQuestKind::PVPStage_PlayTo, 1, 0);
		}
		break;
	case EBattleGameState::Victory:
		// Only PvP moves on to End here. An advancement duel stays in Victory, and this case runs
		// again on each call until the state is changed elsewhere.
		if (IsPvp())
		{
			SetBattleGameState(EBattleGameState::End);
			if (PlayerData)
			{
				PlayerData->GuideQuest_AddComplete(EGuideQuestKind::PVPStage_PlayTo, 1, 0);
			}
		}
		if (AwContentMode::IsDeadNotEnded(Opponent))
		{
			AwContentMode::KillRemainingMonsters(*this);
		}
		break;
	case EBattleGameState::AutoNext:
		if (IsPvp())
		{
			// PvP restarts the stage, puts the hero back to standing and asks for the next run,
			// all within one call.
			RestartGameStage();
			if (Hero)
			{
				Hero->SetStateStand();
			}
			AutoNextRun();
		}
		else if (Hero && Hero->GetState() != ECharState::CS_Stand)
		{
			// An advancement hero that is not yet standing needs two calls: this one stops its
			// montage, and AutoNextWait then sets the stand state and starts the run. A standing
			// or missing hero skips the wait.
			Hero->StopAnimMontage(nullptr);
			SetBattleGameState(EBattleGameState::AutoNextWait);
		}
		else
		{
			AutoNextRun();
		}
		break;
	case EBattleGameState::AutoNextWait:
		if (Hero)
		{
			Hero->SetStateStand();
		}
		AutoNextRun();
		break;
	default:
		break;
	}
}

// ---- Occupation war -------------------------------------------------------------------------------

void AOccupationWarGameMode::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
	Super::InitGame(MapName, Options, ErrorMessage);
	KillCount_ = 0;
}

void AOccupationWarGameMode::OnHUDWidgetCreate(UUserWidget* Widget)
{
	if (const FStageRow* Row = CurrentRow())
	{
		// Without a stage row the goal keeps its earlier value, and that value is what the boss
		// info is given.
		GoalKillCount_ = int64(Row->HuntCount);
	}
	GetBattleModeHost().BossInfo_SetViewTarget(GoalKillCount_);
}

void AOccupationWarGameMode::OnCharacterCreate(AQVCharacter* Character)
{
	if (Character)
	{
		// AddUnique keeps a character announced more than once at one binding; a second one would
		// count its death twice.
		Character->OnDeathEvent_.AddUnique(this, &AOccupationWarGameMode::OnCharacterDeath);
	}
}

void AOccupationWarGameMode::OnCharacterDeath(AQVCharacter* Character)
{
	if (!Character)
	{
		return;
	}
	const int32 StageID = AwContentMode::CurrentStageID();
	// The hero's death returns before the counter, so it is never taken for a kill. Any other
	// bound character counts as one.
	if (Character == GetPlayerCharacter())
	{
		if (GameState_ == EBattleGameState::Playing)
		{
			AwContentMode::Leave(*this, StageID, 0, FBigInteger(KillCount_));
		}
		return;
	}
	// Kills are counted and shown in every state, but the goal is judged in Playing only. With a
	// goal of 30, the thirtieth death makes 30 >= 30 and sends the won leave with 30 as its
	// amount.
	++KillCount_;
	GetBattleModeHost().BossInfo_OccupationWarEnemyDeath(KillCount_);
	if (GameState_ == EBattleGameState::Playing && KillCount_ >= GoalKillCount_)
	{
		AwContentMode::Leave(*this, StageID, 1, FBigInteger(KillCount_));
	}
}

void AOccupationWarGameMode::UpdateGameState(float DeltaSeconds)
{
	if (GameState_ == EBattleGameState::Playing)
	{
		// Added before the state update, so the time limit is tested with this frame included.
		// Time outside Playing does not count.
		PlayTime_ += DeltaSeconds;
	}
	OnUpdateGameState();
}

void AOccupationWarGameMode::OnUpdateGameState()
{
	const int32 StageID = AwContentMode::CurrentStageID();
	switch (GameState_)
	{
	case EBattleGameState::Defeat:
	case EBattleGameState::Victory:
		SetBattleGameState(EBattleGameState::End);
		break;
	case EBattleGameState::Playing:
		// Mends a run reported twice: a hero death or the end of the time and the kill cap in one
		// tick sent a lost and then a won leave. One leave per tick.
		if (AwContentMode::IsDeadNotEnded(GetPlayerCharacter()) || PlayTimeLimit_ < PlayTime_)
		{
			// A lost run still reports its kills. The time test is strict: a run exactly at its
			// limit goes on, and the first tick beyond it loses, even if the kill cap is reached
			// in that tick.
			AwContentMode::Leave(*this, StageID, 0, FBigInteger(KillCount_));
		}
		else if (KillCount_ >= AwContentMode::OccupationKillCap)
		{
			// A second way to win, by the fixed cap, beside the stage's own goal that
			// OnCharacterDeath checks.
			AwContentMode::Leave(*this, StageID, 1, FBigInteger(KillCount_));
		}
		break;
	default:
		break;
	}
}
