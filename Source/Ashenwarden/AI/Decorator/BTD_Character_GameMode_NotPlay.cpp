/*
 * Looks up the battle game mode and its state at each evaluation, so the answer follows the battle
 * without being stored.
 */
#include "Ashenwarden/AI/Decorator/BTD_Character_GameMode_NotPlay.h"

#include "Ashenwarden/AI/Task/BTNodeHelpers.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Engine/Framework/World.h"

UBTD_Character_GameMode_NotPlay::UBTD_Character_GameMode_NotPlay()
{
	NodeName = TEXT("GameMode_NotPlay");
	bConditionReadOnly = true;
}

bool UBTD_Character_GameMode_NotPlay::CalculateRawConditionValue(UBehaviorTreeComponent& OwnerComp, uint8* NodeMemory) const
{
	// A level without a battle game mode never plays.
	const UWorld* World = OwnerComp.GetWorld();
	const ABattleGameMode* Mode = World ? World->GetAuthGameMode<ABattleGameMode>() : nullptr;
	// The null test comes first, so the state is read only from a mode that exists; a missing
	// world also leaves Mode null and passes.
	return !Mode || Mode->GetBattleGameState() != EBattleGameState::Playing;
}

FString UBTD_Character_GameMode_NotPlay::GetStaticDescription() const
{
	return AwBTNodes::ConditionText(*this, TEXT("Is GameMode_NotPlay"), TEXT("Isn't GameMode_NotPlay"));
}
