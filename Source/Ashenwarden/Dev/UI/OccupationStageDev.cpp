/*
 * Overwrites the occupation stage in the client's own game data and logs whether the treasure and
 * rune contents are open with it. One remembered stage ties a change to a later "back": a further
 * change replaces it, so a single step can be undone, and going back clears it.
 */
#include "Ashenwarden/Dev/UI/OccupationStageDev.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Config/ConsoleManager.h"

namespace AwOccupationStageDev
{
	const TCHAR* const Help = TEXT("qv.Dev.OccupationStage <stage>|back: the client's occupation stage set (a story stage id; the client's record only), "
								   "or set back to what it was before the last change; and whether the treasure and rune contents are open with it");

	namespace
	{
		// The stage before the last change, for "back" (0: nothing changed yet).
		int32 StageBefore = 0;
	}

	void Run(const TArray<FString>& Args)
	{
		FGameData* Record = UClientDataManager::GetGameData();
		const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
		if (!Record || !Player || Args.Num() != 1)
		{
			UE_LOG(LogConsoleResponse, Warning, TEXT("%s"), Help);
			return;
		}
		const bool bBack = Args[0] == TEXT("back");
		if (bBack && StageBefore == 0)
		{
			UE_LOG(LogConsoleResponse, Warning, TEXT("qv.Dev.OccupationStage back: nothing was changed"));
			return;
		}
		// Text that is no number becomes 0 here and is refused below, as is 2000, while 2001
		// passes; a remembered stage goes through the same test.
		const int32 Stage = bBack ? StageBefore : FCString::Atoi(*Args[0]);
		// Story stage ids are chapter x 100 + step, from 101 on.
		if (Stage < 101 || Stage % 100 == 0)
		{
			UE_LOG(LogConsoleResponse, Warning, TEXT("qv.Dev.OccupationStage: %s is no story stage id"), *Args[0]);
			return;
		}
		const int32 Before = Record->ContentInfo_.OccupationStageID;
		Record->ContentInfo_.OccupationStageID = Stage;
		// Changing 305 to 2001 keeps 305; "back" then writes 305 and leaves 0, so a second "back"
		// is refused.
		StageBefore = bBack ? 0 : Before;
		UE_LOG(LogConsoleResponse, Display, TEXT("qv.Dev.OccupationStage: %d -> %d (client only); treasure %s, rune %s"), Before, Stage,
			Player->IsOpenContents(EOpenContent::Treasure, FString()) ? TEXT("open") : TEXT("locked"),
			Player->IsOpenContents(EOpenContent::Rune, FString()) ? TEXT("open") : TEXT("locked"));
	}
}
