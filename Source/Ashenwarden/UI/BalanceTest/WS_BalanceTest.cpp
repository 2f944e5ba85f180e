/*
 * Runs a development panel that shows hunting rates and play times, changes the game speed and
 * replays minutes of hunting at once. NativeTick reads the player data, rewrites the texts,
 * records the best kill rate and handles the day reset and the play-time report. KillMonster uses
 * that best rate as its cap, so its result depends on the ticks before it. The console functions
 * reach the panel initialized last through a shared weak pointer, and press buttons by calling the
 * same handlers as a click.
 */
#include "Ashenwarden/UI/BalanceTest/WS_BalanceTest.h"

#if AW_DEVELOPMENT_TOOLS

#include <cstdio>

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Battle/TeamManager.h"
#include "Ashenwarden/Character/QVCharacter.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/AnalyticsManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Framework/World.h"
#include "Engine/Platform/EngineEventLog.h"

namespace
{
	// Weak, so it does not keep a panel alive; once the panel is gone, GetLastPanel gives null. A
	// newer panel replaces the older one.
	TWeakObjectPtr<UWS_BalanceTest> GLastPanel;

	FString TextOf(const UTextBlock* Block)
	{
		return Block ? Block->GetText().ToString() : FString(TEXT("-"));
	}
}

UWS_BalanceTest* UWS_BalanceTest::GetLastPanel()
{
	return GLastPanel.Get();
}

void UWS_BalanceTest::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_TodayPlayTime, "txt_TodayPlayTime");
	B.Bind(txt_PlayTime, "txt_PlayTime");
	B.Bind(txt_TodayOffline, "txt_TodayOffline");
	B.Bind(txt_Offline, "txt_Offline");
	B.Bind(txt_DPS, "txt_DPS");
	B.Bind(txt_GetGoldPM, "txt_GetGoldPM");
	B.Bind(txt_AbrasivePM, "txt_AbrasivePM");
	B.Bind(txt_GrowthStonePM, "txt_GrowthStonePM");
	B.Bind(txt_KPM, "txt_KPM");
	B.Bind(btn_X1, "btn_X1");
	B.Bind(btn_X5, "btn_X5");
	B.Bind(btn_X10, "btn_X10");
	B.Bind(btn_Minute10, "btn_Minute10");
	B.Bind(btn_Hours1, "btn_Hours1");
	B.Bind(btn_Hours6, "btn_Hours6");
}

void UWS_BalanceTest::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_X1->OnClicked.AddDynamic(this, &UWS_BalanceTest::ButtonX1_Clicked);
	btn_X5->OnClicked.AddDynamic(this, &UWS_BalanceTest::ButtonX5_Clicked);
	btn_X10->OnClicked.AddDynamic(this, &UWS_BalanceTest::ButtonX10_Clicked);
	btn_Minute10->OnClicked.AddDynamic(this, &UWS_BalanceTest::ButtonM10_Clicked);
	btn_Hours1->OnClicked.AddDynamic(this, &UWS_BalanceTest::ButtonH1_Clicked);
	btn_Hours6->OnClicked.AddDynamic(this, &UWS_BalanceTest::ButtonH6_Clicked);
	GLastPanel = this;
	if (UClientDataManager* Client = UClientDataManager::_Instance.Get())
	{
		Client->SetWS_BalanceTest(this);
	}
	else
	{
		// With no manager to register with, the panel hides itself.
		SetEnable(false);
	}
}

void UWS_BalanceTest::SetEnable(bool bEnable)
{
	SetVisibility(bEnable ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

// The hours wrap at 24 and the minutes at 60: 1505 minutes hold 25 full hours, which print as 1H,
// and 5M are left over. The days come from MinutesPerDay.
FString UWS_BalanceTest::FormatMinutes(int64 Minutes)
{
	return FString::Printf(TEXT("%dD %dH %dM"), int32(Minutes / MinutesPerDay), int32((Minutes / 60) % 24), int32(Minutes % 60));
}

void UWS_BalanceTest::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (PlayerData)
	{
		const int64 Kills = PlayerData->GetHuntMonsterPerM();
		// Rates at or above the ceiling are not taken as a best, so one extreme reading cannot
		// raise the cap that KillMonster uses.
		if (Kills < KillRateCeiling)
		{
			BestKillsPerMinute = FMath::Max(BestKillsPerMinute, int32(Kills));
		}
		const FPlayerInfo& Info = PlayerData->GetGameData().PlayerInfo_;
		if (Info.TodayPlayMinutes >= MinutesPerDay)
		{
			// Mends a request flood: sent on every tick of a full day, the reset went again as soon as the
			// last one was answered, each moving the server's day back once more. Once per crossing.
			if (!bDayResetSent_)
			{
				// The flag is set once a request has gone out; without a server manager, the next
				// tick tries again.
				if (UServerMgr* Server = UServerMgr::_Instance.Get())
				{
					Server->send_CheatResetDay(EDateKind::Day, FServerResponseDelegate());
					bDayResetSent_ = true;
					++DayResetsSent_;
					FEngineEventLog::Get().Add(TEXT("BalanceTest.DayReset"), GetName(), FormatMinutes(Info.TodayPlayMinutes));
				}
			}
		}
		else
		{
			// Armed again when the day's minutes are back below a full day.
			bDayResetSent_ = false;
		}
		WriteTexts();
	}
	HourPlayTimer += InDeltaTime;
	if (HourPlayTimer >= HourReportSeconds)
	{
		// The play-time report of the analytics service (an empty hook there), counted here too.
		if (UAnalyticsManager* Analytics = UAnalyticsManager::_Instance.Get())
		{
			Analytics->RecordHourPlay();
		}
		++HourReports_;
		FEngineEventLog::Get().Add(TEXT("BalanceTest.HourPlay"), GetName(), FString::Printf(TEXT("%.3f"), double(HourPlayTimer)));
		// Keeps just the fraction of a second: a timer 0.25 past a whole second restarts at 0.25,
		// and whole seconds beyond the limit are dropped.
		HourPlayTimer = HourPlayTimer - FMath::FloorToFloat(HourPlayTimer);
	}
}

void UWS_BalanceTest::WriteTexts()
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData)
	{
		return;
	}
	const FPlayerInfo& Info = PlayerData->GetGameData().PlayerInfo_;
	txt_TodayPlayTime->SetText(FText::FromString(FormatMinutes(Info.TodayPlayMinutes) + TEXT(" - TPlayTime")));
	txt_PlayTime->SetText(FText::FromString(FormatMinutes(Info.PlayMinute) + TEXT(" - PlayTime")));
	txt_TodayOffline->SetText(FText::FromString(TEXT("TO : ") + FormatMinutes(Info.TodayOfflineRewardMinutes) + TEXT(" - TOffline")));
	txt_Offline->SetText(FText::FromString(TEXT("O : ") + FormatMinutes(Info.SumOfflineRewardMinutes) + TEXT(" - Offline")));
	txt_KPM->SetText(FText::FromString(FString::Printf(TEXT("%lldKPM"), (long long)PlayerData->GetHuntMonsterPerM())));
	txt_GetGoldPM->SetText(FText::FromString(FString::Printf(TEXT("%sGPM"), *PlayerData->GetHuntGoldPerM().ToString(ENumberViewType::Kor))));
	txt_AbrasivePM->SetText(FText::FromString(FString::Printf(TEXT("%lldAPM"), (long long)PlayerData->GetHuntAbrasivePerM())));
	txt_GrowthStonePM->SetText(FText::FromString(FString::Printf(TEXT("%lldGSPM"), (long long)PlayerData->GetGrowthStonePerM())));
}

void UWS_BalanceTest::SetTimeDilation(float Dilation)
{
	UGameplayStatics::SetGlobalTimeDilation(this, Dilation);
}

void UWS_BalanceTest::ButtonX1_Clicked() { SetTimeDilation(1.0f); }
void UWS_BalanceTest::ButtonX5_Clicked() { SetTimeDilation(5.0f); }
void UWS_BalanceTest::ButtonX10_Clicked() { SetTimeDilation(10.0f); }

// Simulates the given minutes of hunting in one call: it reports the kills one by one, passes the
// time, then writes the rate back. It needs a story stage and a measured rate of at least 1 kill
// per minute; otherwise it returns with LastKills_ at 0.
void UWS_BalanceTest::KillMonster(int32 Minutes)
{
	LastKills_ = 0;
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	const FStageRow* Row = Stages ? Stages->GetStageRow() : nullptr;
	if (!Row || Stages->GetBattleKind(Row->ID) != EBattleKind::StoryStage)
	{
		return;
	}
	// All kills are counted for the stage's first listed monster, even where the stage has
	// several; an empty list gives ID 0.
	const int32 MonsterID = Row->StageMonsters.Num() > 0 ? Row->StageMonsters[0].MonsterID : 0;
	FTransform KillPlace = FTransform::Identity;
	const UTeamManager* Teams = UTeamManager::Get();
	// Kills are placed at the player character, or at the identity transform when there is none.
	if (const AQVCharacter* Player = Teams ? Teams->GetPlayerCharacter(1) : nullptr; Player && Player->GetRootComponent())
	{
		KillPlace = Player->GetRootComponent()->GetComponentTransform();
	}
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!PlayerData)
	{
		return;
	}
	int64 Rate = PlayerData->GetHuntMonsterPerM();
	if (Rate < 1)
	{
		return;
	}
	// A rate of 90 with a best of 60 becomes 60, so 10 minutes make 600 kills. While no best is
	// recorded the rate becomes 0: the loop is skipped, but the time below still passes.
	Rate = FMath::Min(Rate, int64(BestKillsPerMinute));
	if (Minutes > 0 && Rate > 0)
	{
		for (int64 Kill = 0; Kill < int64(Minutes) * Rate; ++Kill)
		{
			PlayerData->Monster_Death(KillPlace, 1.0f, MonsterID, true);
			++LastKills_;
		}
	}
	// Process gets the span in seconds: 10 minutes become 600.
	PlayerData->Process(float(Minutes) * 60.0f, true);
	// Written last, so whatever the deaths and the time did to the measured rate, the next reading
	// starts from the rate used here.
	PlayerData->SetHuntMonsterPerM(Rate);
	FEngineEventLog::Get().Add(TEXT("BalanceTest.Hunt"), GetName(),
		FString::Printf(TEXT("minutes=%d rate=%lld kills=%lld monster=%d"), Minutes, (long long)Rate, (long long)LastKills_, MonsterID));
}

FString UWS_BalanceTest::Describe() const
{
	const UWorld* World = GetWorld();
	return FString::Printf(TEXT("%s | %s | %s | %s | %s %s %s %s | best %d, dilation %g, day resets %d, hour reports %d, %s"),
		*TextOf(txt_TodayPlayTime), *TextOf(txt_PlayTime), *TextOf(txt_TodayOffline), *TextOf(txt_Offline), *TextOf(txt_GetGoldPM),
		*TextOf(txt_AbrasivePM), *TextOf(txt_GrowthStonePM), *TextOf(txt_KPM), BestKillsPerMinute, World ? double(World->GetTimeDilation()) : 1.0,
		DayResetsSent_, HourReports_, GetVisibility() == ESlateVisibility::Collapsed ? TEXT("collapsed") : TEXT("shown"));
}

void UWS_BalanceTest::Console_Toggle(const TArray<FString>& Args)
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (!Client)
	{
		std::printf("  balance: no client data manager\n");
		return;
	}
	Client->ToggleWS_BalanceTestEnable();
	UWS_BalanceTest* Panel = GetLastPanel();
	std::printf("  balance: panel %s (%s)\n", Client->IsBalanceTestEnabled() ? "enabled" : "disabled", Panel ? *Panel->Describe() : "no panel on this level");
}

void UWS_BalanceTest::Console_Press(const TArray<FString>& Args)
{
	UWS_BalanceTest* Panel = GetLastPanel();
	if (!Panel)
	{
		std::printf("  balance: no panel on this level\n");
		return;
	}
	const FString Button = Args.Num() > 0 ? Args[0] : FString();
	struct FPress
	{
		const TCHAR* Name;
		void (UWS_BalanceTest::*Handler)();
	};
	static const FPress Presses[] = {{TEXT("X1"), &UWS_BalanceTest::ButtonX1_Clicked}, {TEXT("X5"), &UWS_BalanceTest::ButtonX5_Clicked},
		{TEXT("X10"), &UWS_BalanceTest::ButtonX10_Clicked}, {TEXT("M10"), &UWS_BalanceTest::ButtonM10_Clicked},
		{TEXT("H1"), &UWS_BalanceTest::ButtonH1_Clicked}, {TEXT("H6"), &UWS_BalanceTest::ButtonH6_Clicked}};
	// An empty name presses nothing but counts as handled, so the command then just refreshes and
	// prints the panel.
	bool bPressed = Button.IsEmpty();
	for (const FPress& Press : Presses)
	{
		if (Button.Equals(Press.Name, ESearchCase::IgnoreCase))
		{
			(Panel->*Press.Handler)();
			bPressed = true;
			// The count is that of the latest KillMonster call, so after a speed button it still
			// belongs to an earlier hunt.
			std::printf("  balance: %s pressed, kills %lld\n", *Button, (long long)Panel->GetLastKills());
		}
	}
	if (!bPressed)
	{
		std::printf("  balance: no button %s (X1, X5, X10, M10, H1, H6)\n", *Button);
	}
	// Rewritten now because Describe prints the text blocks, which would otherwise hold the values
	// of the last tick.
	Panel->WriteTexts();
	std::printf("  balance: %s\n", *Panel->Describe());
}

#endif
