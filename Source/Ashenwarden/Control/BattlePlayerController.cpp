#include "Ashenwarden/Control/BattlePlayerController.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Character/QVPlayerCharacter.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Config/ConfigCacheIni.h"

void ABattlePlayerController::BeginPlay()
{
	Super::BeginPlay();
	FGameData* Record = UClientDataManager::GetGameData();
	bool bHeadlessAutoPlay = false;
	if (GConfig)
	{
		GConfig->GetBool(SettingsSection, TEXT("bHeadlessAutoPlay"), bHeadlessAutoPlay, GGameIni);
	}
	if (Record && bHeadlessAutoPlay && Record->ContentInfo_.AutoSkillOn == 0)
	{
		// The headless run plays on its own: the switch is stored as the HUD's toggle would.
		Record->ContentInfo_.AutoSkillOn = 1;
		if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
		{
			PlayerData->SendAutoSkillOn(true);
		}
		UE_LOG(LogAshenwarden, Display, TEXT("Auto-play switched on for the headless run"));
	}
	// Off is where the controller starts; only a stored "on" switches.
	if (Record && Record->ContentInfo_.AutoSkillOn != 0)
	{
		SetIsAutoPlay(true);
	}
}

void ABattlePlayerController::OnPossess(APawn* InPawn)
{
	Super::OnPossess(InPawn);
	if (AQVPlayerCharacter* Hero = Cast<AQVPlayerCharacter>(InPawn))
	{
		Hero->SetBattlePlayerController(this);
	}
}
