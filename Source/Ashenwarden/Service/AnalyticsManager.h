// UAnalyticsManager: the game's per-minute analytics interface. Gameplay code reports money,
// items, enhancements, equipment levels, summons, kills, play hours and a few named events here.
// What these would be sent as is not decided: every operation takes its arguments and records
// nothing, except the kill counter, and no event leaves the device through it. The operations are
// virtual so that a back-end (or a test) can take the reports.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Enum.h"

// The reported records of a minute (none is filled yet).
struct FGaMoneyInfo
{
	EMoneyKind MoneyKind = EMoneyKind::None;
	FString EventLabel;
	QVUnitCount Count;
};

struct FGaItemInfo
{
	EItemCategory ItemCategory = EItemCategory::None;
	FString EventLabel;
	QVUnitCount Count;
};

struct FGaEnhanceInfo
{
	EEnhanceLevel EnhanceLevel = EEnhanceLevel::None;
	FString EventLabel;
	int32 Level = 0;
};

struct FGaEquipLevelInfo
{
	FString EquipCategory;
	FString EventLabel;
	int32 Level = 0;
};

AW_ENUM(EGaEventCategory, uint8, LEVEL_UP, MONEY, SUMMON, COMBAT, ITEM, ENHANCE, Max)

// The analytics action of an equipment summon.
enum class EGaEventAction : int32
{
	None = 0,
	SummonWeapon = 35,
	SummonClass = 36,
	SummonAccessory = 39,
	SummonGlove = 40,
	SummonBelt = 41,
};

class UAnalyticsManager : public UManagerBase
{
	AW_CLASS(UAnalyticsManager, UManagerBase)

public:
	static TWeakObjectPtr<UAnalyticsManager> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	// Every money gain and spend, with the money kind, the reason and the amount.
	virtual void AddEarnMoneyInMinute(EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount) {}
	virtual void AddSpendMoneyInMinute(EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount) {}
	// Item gains, removals and uses.
	virtual void AddItemInMinute(EItemCategory Category, const FString& Reason, const QVUnitCount& Amount) {}
	// Each stat enhancement, and each equipment, booty or artifact level change.
	virtual void AddEnhanceLevelInMinute(EEnhanceLevel Kind, const FString& Reason, int32 Level) {}
	virtual void AddEquipLevelInMinute(const FString& Equipment, const FString& Reason, int32 Level) {}
	// Called by the client player data once every 60 seconds of play.
	virtual void RecordEventInMinute() {}
	// A named event with its parameters.
	virtual void RecordEventGA4(const FString& Name, TMap<FString, FString> Params) {}
	// The developer tools' hour of simulated play, and the treasure mode's victory.
	virtual void RecordHourPlay() {}
	virtual void RecordRaidVictory(int32 StageID) {}

	// Monsters killed: adds Count to KILLS_IN_MINUTE_ (nothing reads or resets it).
	void AddDeadMonsters(int32 Count);
	int32 GetKillsInMinute() const { return KILLS_IN_MINUTE_; }

	// A summon's results (item id to count), reported once per summon answer before its grants.
	virtual void SummonItems(EGaEventAction Action, const TMap<int32, int32>& Results) {}
	virtual void SummonSouls(const TMap<int32, int32>& Results) {}
	virtual void SummonArtifacts(const TMap<int32, int32>& Results) {}

	// The analytics user id (the client hands its nickname once its player view is built). No
	// analytics back-end takes it yet: the id is kept, and how often it was set.
	void SetUserID(const FString& UserID)
	{
		UserID_ = UserID;
		++UserIDSets_;
	}
	const FString& GetUserID() const { return UserID_; }
	int32 GetUserIDSets() const { return UserIDSets_; }

	TArray<FGaMoneyInfo> EarnMoneyInMinute_;
	TArray<FGaMoneyInfo> SpendMoneyInMinute_;
	TArray<FGaItemInfo> ItemsInMinute_;
	TArray<FGaEnhanceInfo> EnhancesInMinute_;
	TArray<FGaEquipLevelInfo> EquipLevelInMinute_;
	int32 KILLS_IN_MINUTE_ = 0;

private:
	FString UserID_;
	int32 UserIDSets_ = 0;
};
