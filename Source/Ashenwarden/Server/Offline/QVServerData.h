// UQVServerData: the offline server's data object. It owns the server-side player data manager,
// bound to the record of the server that made it (never to the client's).
#pragma once

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"

struct FGameData;

class UQVServerData : public UObject
{
	AW_CLASS(UQVServerData, UObject)

public:
	// Creates the server-side player data manager (outer: this object) bound to the record.
	void InitData(FGameData* Record);
	UQVPlayerDataManager* GetPlayerDataManager() const { return PlayerDataManager_.Get(); }
	// Destroys the manager with the object.
	void BeginDestroy() override;

private:
	TObjectPtr<UQVPlayerDataManager> PlayerDataManager_;
};
