// Placeholder bodies of the two operations of AQVCharacter that speak to its AI controller class,
// until that class exists: the AI code replaces this file with its own bodies.
#include "Ashenwarden/Character/QVCharacter.h"

void AQVCharacter::RunAI() {}

void AQVCharacter::CacheAIController()
{
	AIController_ = nullptr;
	AIControllerName = GetController() ? GetController()->GetName() : FString();
}
