// UWS_BalanceTest: the developers' panel for tuning the story stages' economy. It shows today's and
// the total play and offline-reward time and the hunt figures of the last minute, sets the world's
// time dilation (x1, x5, x10), simulates 10 minutes, 1 hour or 6 hours of hunting in one press, and
// asks the server for a new day once today's play time reaches a full day. A screen's layout holds
// it (the battle HUD's, as "WS_BalanceTest"); it registers with the client data manager, whose flag
// shows or collapses it and which the console command "Bal" toggles. Development builds only.
//
// The day reset goes out once each time today's play minutes reach 1440: the panel does not send
// it again while the figure stays there (the server's answer brings it back below).
#pragma once

#include "Ashenwarden/Manager/SaveGameManager.h"

#if AW_DEVELOPMENT_TOOLS

#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UWS_BalanceTest : public UUserWidget
{
	AW_CLASS(UWS_BalanceTest, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/BalanceTest/WS_BalanceTest.WS_BalanceTest_C'");
	static constexpr int64 MinutesPerDay = 1440;
	static constexpr int64 KillRateCeiling = 200;
	static constexpr float HourReportSeconds = 300.0f;

	TObjectPtr<UTextBlock> txt_TodayPlayTime;
	TObjectPtr<UTextBlock> txt_PlayTime;
	TObjectPtr<UTextBlock> txt_TodayOffline;
	TObjectPtr<UTextBlock> txt_Offline;
	TObjectPtr<UTextBlock> txt_DPS;
	TObjectPtr<UTextBlock> txt_GetGoldPM;
	TObjectPtr<UTextBlock> txt_AbrasivePM;
	TObjectPtr<UTextBlock> txt_GrowthStonePM;
	TObjectPtr<UTextBlock> txt_KPM;
	TObjectPtr<UButton> btn_X1;
	TObjectPtr<UButton> btn_X5;
	TObjectPtr<UButton> btn_X10;
	TObjectPtr<UButton> btn_Minute10;
	TObjectPtr<UButton> btn_Hours1;
	TObjectPtr<UButton> btn_Hours6;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	void SetEnable(bool bEnable);
	// Simulates that many minutes of hunting in the current story stage.
	void KillMonster(int32 Minutes);

	void ButtonX1_Clicked();
	void ButtonX5_Clicked();
	void ButtonX10_Clicked();
	void ButtonM10_Clicked() { KillMonster(10); }
	void ButtonH1_Clicked() { KillMonster(60); }
	void ButtonH6_Clicked() { KillMonster(360); }

	// "%dD %dH %dM" of a number of minutes: days m / 1440, hours (m / 60) mod 24, minutes m mod 60.
	static FString FormatMinutes(int64 Minutes);

	int32 GetBestKillsPerMinute() const { return BestKillsPerMinute; }
	void SetBestKillsPerMinute(int32 Value) { BestKillsPerMinute = Value; }
	float GetHourPlayTimer() const { return HourPlayTimer; }
	int32 GetDayResetsSent() const { return DayResetsSent_; }
	int32 GetHourReports() const { return HourReports_; }
	// Kills the last KillMonster made (0 when it stopped early).
	int64 GetLastKills() const { return LastKills_; }
	// The panel that initialised last, while it lives.
	static UWS_BalanceTest* GetLastPanel();

	// Bal: shows or collapses the panel (the client data manager's flag).
	static void Console_Toggle(const TArray<FString>& Args);
	// qv.Dev.Balance [X1|X5|X10|M10|H1|H6]: presses a button of the panel and prints its texts.
	static void Console_Press(const TArray<FString>& Args);
	// The panel's texts and state in one line.
	FString Describe() const;

private:
	void SetTimeDilation(float Dilation);
	void WriteTexts();

	float HourPlayTimer = 0.0f;
	int32 BestKillsPerMinute = 0;
	// Set when the day reset went out, cleared once today's minutes are below a day again.
	bool bDayResetSent_ = false;
	int32 DayResetsSent_ = 0;
	int32 HourReports_ = 0;
	int64 LastKills_ = 0;
};

#endif
