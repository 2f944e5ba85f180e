#include "Ashenwarden/Battle/BattleGameMode.h"

#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"

ABattleGameMode::ABattleGameMode() = default;

UTeamManager* ABattleGameMode::GetTeamManager() const { return TeamMgr_.Get(); }
AQVCharacter* ABattleGameMode::GetPlayerCharacter() const { return PlayerCharacter.Get(); }
void ABattleGameMode::SetPlayerCharacter(AQVCharacter* Character) { PlayerCharacter = Character; }

void ABattleGameMode::SetBattleGameState(EBattleGameState State) { GameState_ = State; }

void ABattleGameMode::SendDungeonLeave(int32 StageID, int32 Victory, const FBigInteger& TotalDamage) {}
void ABattleGameMode::resp_DungeonLeave(int32 Result, const TSharedPtr<FJsonObject>& Answer) {}
void ABattleGameMode::ExitGame() {}
void ABattleGameMode::RestartGameStage() {}
void ABattleGameMode::ResetPlayTime() {}
void ABattleGameMode::Update_InitStageInfo() { GameState_ = EBattleGameState::Playing; }
void ABattleGameMode::CharacterSpawnComplete(AQVCharacter* Character)
{
	if (Character)
	{
		OnCharacterCreate(Character);
	}
}
void ABattleGameMode::SetSpawnHitFx(UFXSystemComponent* Component) {}
void ABattleGameMode::OnHUDWidgetCreate(UUserWidget* Widget) {}
EGameMode ABattleGameMode::GetGameMode() const { return EGameMode::Battle; }
void ABattleGameMode::LoadSpawnObjectClass() {}
void ABattleGameMode::Init_BattleSetting() {}
void ABattleGameMode::OnUpdate_InitStageInfo() {}
void ABattleGameMode::UpdateGameState(float DeltaSeconds) {}
void ABattleGameMode::OnUpdateGameState() {}
void ABattleGameMode::PlayerSpawn() {}
void ABattleGameMode::OnCharacterCreate(AQVCharacter* Character) {}
void ABattleGameMode::StageEnvironmentSetting() {}
void ABattleGameMode::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
	Super::InitGame(MapName, Options, ErrorMessage);
}
void ABattleGameMode::BeginPlay() { Super::BeginPlay(); }
void ABattleGameMode::Tick(float DeltaSeconds) { Super::Tick(DeltaSeconds); }
void ABattleGameMode::PostLogin(APlayerController* NewPlayer) { Super::PostLogin(NewPlayer); }
void ABattleGameMode::OccupationWar_OnUpdateGameState() {}
void ABattleGameMode::OccupationWar_OnCharacterDeath(AQVCharacter* Character) {}
