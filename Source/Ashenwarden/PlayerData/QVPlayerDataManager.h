// UQVPlayerDataManager: the facade over the player's game record.
//
// For now it holds the least the game instance calls on: reaching the client's instance and the
// idle sync. The client data manager creates the client's instance and registers it with
// SetClient; Get() is null before that and after it is gone.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Server/ServerTypes.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Object.h"
#include "Engine/Runtime/TimerManager.h"

class UQVPlayerDataManager : public UObject
{
	AW_CLASS(UQVPlayerDataManager, UObject)

public:
	// The client's player data manager, or null.
	static UQVPlayerDataManager* Get();
	// The offline server's instance, or null.
	static UQVPlayerDataManager* GetServer();
	static void SetClient(UQVPlayerDataManager* Manager);
	static void SetServer(UQVPlayerDataManager* Manager);

	// Sends the batched idle sync with the given response delegate (unbound allowed). Does nothing
	// when there is no server manager or it refuses an idle sync now; otherwise restarts the
	// manager's own idle-sync countdown at IdleSyncInterval seconds.
	void SendIdleSync(const FServerResponseDelegate& Callback);

	static constexpr float IdleSyncInterval = 180.0f;

	// How many idle syncs this manager has sent.
	int32 GetIdleSyncSendCount() const { return IdleSyncSendCount; }
	// Seconds until the next idle sync of the countdown.
	float IdleSyncRemaining = IdleSyncInterval;

	bool IsPowerSavingMode() const { return bPowerSavingMode; }
	bool bPowerSavingMode = false;

	// Fills the stat-training cost cache for levels 1 to 500 from the upgrade cost table (the table
	// manager calls it whenever it loads its tables).
	void InitEnhanceLevel_UpgradeCost();
	// The stat-training cost cache, by level.
	TMap<int64, FBigInteger> EnhanceLevel_UpgradeCost_;

private:
	int32 IdleSyncSendCount = 0;
};
