// The table manager's sound players: sounds by their DT_Sounds row name.
#include "Ashenwarden/Core/QVGameUtil.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/Table/TableManagerBinding.h"
#include "Engine/Framework/DataTable.h"
#include "Engine/Framework/Sound.h"
#include "Engine/Framework/World.h"

// A missing table and an unknown name both come back as null, so the players below need one test
// and stay silent in either case.
const FSoundDTRow* UTableManager::FindSoundRow(const FName& Name) const
{
	const UDataTable* Table = AwTableManager::DataTableOf<FSoundDTRow>(DataTableContainer.DT_Sounds.Get());
	return Table ? Table->FindRow<FSoundDTRow>(Name, TEXT("Data Table")) : nullptr;
}

void UTableManager::PlaySound2D(const FName& Name)
{
	if (const FSoundDTRow* Row = FindSoundRow(Name))
	{
		UQVGameUtil::PlaySound2D(GetWorld(), Row->Sound, 1.0f, 1.0f);
	}
}

void UTableManager::PlayBGM(const UObject* WorldContext, UAudioComponent* Audio, const FName& Name)
{
	// The component belongs to the caller; without one there is nothing to play on.
	if (!Audio)
	{
		return;
	}
	const FSoundDTRow* Row = FindSoundRow(Name);
	// This test runs before the component is touched, so an unknown name or a row without a sound
	// leaves the current music as it is.
	if (!Row || !Row->Sound)
	{
		return;
	}
	// The sound is set first, since Play starts whatever the component holds at that moment, here
	// from its beginning.
	Audio->SetSound(Row->Sound);
	Audio->Play(0.0f);
}

void UTableManager::PlaySound(const UObject* WorldContext, const FVector& Location, const FName& Name)
{
	if (const FSoundDTRow* Row = FindSoundRow(Name))
	{
		UQVGameUtil::PlayBattleSound(WorldContext, Row->Sound, Location, 1.0f, 1.0f, true);
	}
}
