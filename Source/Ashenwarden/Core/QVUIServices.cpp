/*
 * Fallbacks for running without a UI: both messages only reach the log, while level travel still
 * goes to the engine.
 */
#include "Ashenwarden/Core/QVUIServices.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Engine/Framework/GameplayStatics.h"

void IQVUIServices::OpenPopupMessage(const FText& Text, int32 ItemID)
{
	UE_LOG(LogAshenwarden, Log, TEXT("Message with no UI to show it: %s"), *Text.ToString());
}

void IQVUIServices::OpenNet_MessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& FirstAction, const FSimpleDelegate& SecondAction)
{
	// Only the text is used: Type is dropped and neither action runs.
	UE_LOG(LogAshenwarden, Warning, TEXT("Network message box with no UI to show it: %s"), *Text.ToString());
}

void IQVUIServices::OpenLevel(FName LevelName, bool bAbsolute, const FString& Options)
{
	UGameplayStatics::OpenLevel(nullptr, LevelName, bAbsolute, Options);
}
