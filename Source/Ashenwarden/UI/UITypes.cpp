/*
 * Lookups go from engine loop to game instance to its timer manager or player controller, and a
 * missing link gives null, so callers must test the result.
 */
#include "Ashenwarden/UI/UITypes.h"

#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Runtime/TimerManager.h"

UGameInstance* AwUI::GetGameInstance()
{
	FEngineLoop* Loop = FEngineLoop::Get();
	return Loop ? Loop->GetGameInstance() : nullptr;
}

FTimerManager* AwUI::GetTimerManager()
{
	UGameInstance* GameInstance = GetGameInstance();
	return GameInstance ? &GameInstance->GetTimerManager() : nullptr;
}

APlayerController* AwUI::GetFirstLocalPlayerController()
{
	UGameInstance* GameInstance = GetGameInstance();
	return GameInstance ? GameInstance->GetFirstLocalPlayerController() : nullptr;
}

void AwUI::PlaySound2D(const TCHAR* SoundName)
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(SoundName));
	}
}

FString AwUI::WidgetNameFromPath(const FString& Path)
{
	const std::string& S = Path.GetStd();
	const size_t Dot = S.rfind('.');
	const size_t Underscore = S.rfind('_');
	// The order test also protects the length below: in "A_B.C" the underscore (1) lies before the
	// dot (3), and the unsigned 1 - 3 - 1 would wrap to a huge count.
	if (Dot == std::string::npos || Underscore == std::string::npos || Underscore <= Dot)
	{
		return Path;
	}
	return FString(S.substr(Dot + 1, Underscore - Dot - 1));
}
