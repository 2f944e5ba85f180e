// UService_AnalyticsMgr: the game's business events, sent to two back-ends at once: the analytics
// service (UAnalytics_Firebase) and the install-attribution service (UAnalytics_AppsFlyer). It
// records the first start and the retention days of the device in its own save game, sets the
// locale and device user properties at start, and forwards account creation, rewarded ads,
// level-ups, story-stage clears and purchases. Each back-end decides what it reports and how.
#pragma once

#include "Ashenwarden/Core/ManagerBase.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/SaveGame/SaveGame.h"

class UAnalyticsSaveData : public USaveGame
{
	AW_CLASS(UAnalyticsSaveData, USaveGame)

public:
	static FString GetSlotName() { return TEXT("AW_AnalyticsData"); }
	static constexpr int32 UserIndex = 0;

	FAppRetentionInfo AppRetentionInfo_;

	AW_REFLECT(AppRetentionInfo_)
};

// One analytics back-end; every report is empty here.
class UAnalyticsBase : public UObject
{
	AW_CLASS(UAnalyticsBase, UObject)

public:
	virtual void SetUserProperty(TMap<FString, FString> Properties) {}
	virtual void AppFirstInstall() {}
	virtual void CreateAccount() {}
	virtual void AppRetention(int32 Days) {}
	virtual void AdvertiseReward_Complete() {}
	virtual void Advertise_Click() {}
	virtual void Player_LevelUp(int32 Level) {}
	virtual void Stage_Clear(int32 StageID) {}
	virtual void Purchase_Complete(const FString& ContentID, const FString& Currency, double Revenue) {}
};

// The analytics service: user properties, retention days 1 2 3 7, rewarded ads, levels 20 30 50 100.
class UAnalytics_Firebase : public UAnalyticsBase
{
	AW_CLASS(UAnalytics_Firebase, UAnalyticsBase)

public:
	void SetUserProperty(TMap<FString, FString> Properties) override;
	void AppRetention(int32 Days) override;
	void AdvertiseReward_Complete() override;
	void Player_LevelUp(int32 Level) override;
};

// The install-attribution service: everything but retention.
class UAnalytics_AppsFlyer : public UAnalyticsBase
{
	AW_CLASS(UAnalytics_AppsFlyer, UAnalyticsBase)

public:
	void SetUserProperty(TMap<FString, FString> Properties) override;
	void AppFirstInstall() override;
	void CreateAccount() override;
	void AdvertiseReward_Complete() override;
	void Advertise_Click() override;
	void Player_LevelUp(int32 Level) override;
	void Stage_Clear(int32 StageID) override;
	void Purchase_Complete(const FString& ContentID, const FString& Currency, double Revenue) override;
};

class UService_AnalyticsMgr : public UManagerBase
{
	AW_CLASS(UService_AnalyticsMgr, UManagerBase)

public:
	static TWeakObjectPtr<UService_AnalyticsMgr> _Instance;
	// AppStart runs once per process, across re-initialisations of the managers.
	static bool bAppStart;
	// One day in ticks of 100 ns.
	static constexpr int64 DayTicks = 864000000000LL;

	TObjectPtr<UAnalyticsSaveData> AnalyticsSaveData_;
	TArray<TObjectPtr<UAnalyticsBase>> AnalyticsList_;

	AW_REFLECT(AnalyticsSaveData_, AnalyticsList_)

	void Initialize(FSubsystemCollectionBase& Collection) override;
	void Deinitialize() override;
	void OnPostInitialize() override;

	// User properties, then the first start or the retention day, once per process.
	void AppStart();
	bool LoadAnalyticsData();
	void SaveAnalyticsData();

	static void StartSession();
	static void EndSession();
	static bool IsSessionActive();

	// Each reaches every back-end in list order; nothing without a manager.
	static void CreateAccount();
	static void AdvertiseReward_Complete();
	static void Advertise_Click();
	static void Player_LevelUp(int32 Level);
	static void Stage_Clear(int32 StageID);
	static void Purchase_Complete(const FString& ContentID, const FString& Currency, double Revenue);

	// Developer console: analytics.dump prints the retention record and what each service heard.
	static void Console_Dump(const TArray<FString>& Args);

private:
	template <typename F>
	static void ForEachBackEnd(F&& Call);
};
