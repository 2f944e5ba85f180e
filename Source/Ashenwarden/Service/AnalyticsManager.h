// UAnalyticsManager: the game's own analytics bookkeeping.
//
// For now it keeps what the player data reports in the current minute: the money earned and spent,
// summed by kind and reason (in the order each pair first came), and how many analytics minutes
// have passed, and the events
// recorded for the analytics service. Sending them is not part of the game yet.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/Core/CoreMinimal.h"

struct FAnalyticsMoneyEntry
{
	EMoneyKind Kind = EMoneyKind::None;
	FString Reason;
	QVUnitCount Amount;
	// How many reports the amount sums.
	int32 Count = 1;
};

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

// One event in the analytics service's own form: a name and its parameters as texts.
struct FAnalyticsGA4Event
{
	FString Name;
	TMap<FString, FString> Params;
};

class UAnalyticsManager : public UManagerBase
{
	AW_CLASS(UAnalyticsManager, UManagerBase)

public:
	static TWeakObjectPtr<UAnalyticsManager> _Instance;

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;

	void AddEarnMoneyInMinute(EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount);
	void AddSpendMoneyInMinute(EMoneyKind Kind, const FString& Reason, const QVUnitCount& Amount);
	// Closes the current minute: its money lists start empty again.
	void RecordEventInMinute();

	// Records an event for the analytics service; the most recent MaxGA4Events are kept.
	void RecordEventGA4(const FString& Name, TMap<FString, FString> Params);
	const TArray<FAnalyticsGA4Event>& GetGA4Events() const { return GA4Events_; }
	static constexpr int32 MaxGA4Events = 1024;

	// A summon's results (item id to count), reported once per summon answer before its grants.
	// What they are sent as is not decided yet: they record nothing.
	void SummonItems(EGaEventAction Action, const TMap<int32, int32>& Results) {}
	void SummonSouls(const TMap<int32, int32>& Results) {}
	void SummonArtifacts(const TMap<int32, int32>& Results) {}

	// The analytics user id (the client hands its nickname once its player view is built). No
	// analytics back-end takes it yet: the id is kept, and how often it was set.
	void SetUserID(const FString& UserID)
	{
		UserID_ = UserID;
		++UserIDSets_;
	}
	const FString& GetUserID() const { return UserID_; }
	int32 GetUserIDSets() const { return UserIDSets_; }

	const TArray<FAnalyticsMoneyEntry>& GetEarnedInMinute() const { return EarnedInMinute_; }
	const TArray<FAnalyticsMoneyEntry>& GetSpentInMinute() const { return SpentInMinute_; }
	int32 GetMinutesRecorded() const { return MinutesRecorded_; }

private:
	TArray<FAnalyticsMoneyEntry> EarnedInMinute_;
	TArray<FAnalyticsMoneyEntry> SpentInMinute_;
	int32 MinutesRecorded_ = 0;
	TArray<FAnalyticsGA4Event> GA4Events_;
	FString UserID_;
	int32 UserIDSets_ = 0;
};
