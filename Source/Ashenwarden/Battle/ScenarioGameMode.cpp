/*
 * StartPlay resolves the screen's widget class, checks it against the base class the login hooks
 * supply, and shows one widget; if the check fails, the level runs on without a screen.
 */
#include "Ashenwarden/Battle/ScenarioGameMode.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/LoginModeHooks.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetLayout.h"

void AScenarioGameMode::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
	Super::InitGame(MapName, Options, ErrorMessage);
}

void AScenarioGameMode::BeginPlay()
{
	Super::BeginPlay();
}

void AScenarioGameMode::StartPlay()
{
	Super::StartPlay();
	// A class set beforehand wins; the path is loaded only when there is none.
	if (!MainUITemplate_ && !MainUITemplatePath_.IsEmpty())
	{
		MainUITemplate_ = FWidgetLayouts::LoadWidgetClass(MainUITemplatePath_);
	}
	UClass* ScreenBase = GetLoginModeHooks().GetScenarioScreenClass();
	// Also catches a path that failed to load. The null tests must precede IsChildOf, which is
	// called through the template.
	if (!MainUITemplate_ || !ScreenBase || !MainUITemplate_->IsChildOf(ScreenBase))
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Scenario mode: no scenario screen class is set; nothing is shown"));
		return;
	}
	UUserWidget* Screen = CreateWidget<UUserWidget>(GetWorld(), MainUITemplate_);
	MainUI_ = Screen && Screen->IsA(ScreenBase) ? Screen : nullptr;
	if (MainUI_.IsValid())
	{
		MainUI_->AddToViewport(0);
	}
}

void AScenarioGameMode::StartGame()
{
	GetLoginModeHooks().OpenLevel_Lobby();
}
