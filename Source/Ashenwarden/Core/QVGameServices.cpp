/*
 * Fallback answers for the time when no game instance is installed: clock and culture come from
 * the device and the engine, while restart and quit only log a warning.
 */
#include "Ashenwarden/Core/QVGameServices.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Engine/Text/Internationalization.h"

FDateTime IQVGameServices::GetServerTime() const
{
	return FDateTime::UtcNow();
}

void IQVGameServices::ReStartGame()
{
	UE_LOG(LogAshenwarden, Warning, TEXT("Restart of the game asked for, but there is no game instance"));
}

void IQVGameServices::QuitGame()
{
	UE_LOG(LogAshenwarden, Warning, TEXT("Quit of the game asked for, but there is no game instance"));
}

FString IQVGameServices::GetCurrentCulture() const
{
	return UKismetInternationalizationLibrary::GetCurrentCulture();
}
