/*
 * Registers three console commands around attendance. ResetDay puts up a popup on the client
 * alone, and NewMember is passed on to AwMailDev. qv.Dev.NewDay takes two steps: it asks the
 * server for a day reset, and OnServerDayReset sends the idle sync once that request has been
 * answered with 0. The handlers report through a print function, so code other than the console
 * can run them too.
 */
#include "Ashenwarden/Dev/UI/DayResetDev.h"

#include <cstdio>

#include "Ashenwarden/Dev/UI/MailDev.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Server/ServerNetSettings.h"
#include "Ashenwarden/UI/MainMenu/DailyReward/WL_DailyReward.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConsoleManager.h"

namespace AwDayResetDev
{
	const TCHAR* ResetDayHelp = TEXT("ResetDay: the new-member popup shown on day 1 with 1000 sapphires, for a look; nothing is granted");
	const TCHAR* NewDayHelp = TEXT("qv.Dev.NewDay: a new day on both sides (server day reset, then the idle sync that brings the day's "
								   "attendance; needs Server:bAllowDeveloperRequests=True)");
	const TCHAR* NewMemberHelp = TEXT("NewMember <day>: the new-member attendance popup marked for that day; nothing is granted");

	namespace
	{
		constexpr int32 PopupDay = 1;
		constexpr int32 PopupItemID = 6001;
		constexpr int64 PopupItemCount = 1000;

		// Once the server has moved its day back, the idle sync's answer carries its new day.
		void OnServerDayReset(int32 Result, const TSharedPtr<FJsonObject>&)
		{
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			if (Result != 0 || !PlayerData)
			{
				std::printf("  new day: the server refused the day reset (%d); nothing changed\n", Result);
				return;
			}
			// This has to wait for the reset's answer: a sync sent beside the request could be
			// answered with the server's old day. The empty delegate means nothing here reacts to
			// the sync's own answer.
			const bool bSent = PlayerData->SendIdleSync(FServerResponseDelegate());
			std::printf("  new day: the server's day reset; idle sync %s\n", bSent ? "sent" : "not sent (one is on its way)");
		}
	}

	bool ResetDayCommand(const TArray<FString>&, const TFunction<void(const FString&)>& Print)
	{
		UUIManager* UI = UUIManager::_Instance.Get();
		// The Cast also gives null for a widget of another class, so that case and a failed
		// creation share the message below.
		UWL_NewMemberRewards* Popup = UI ? Cast<UWL_NewMemberRewards>(UI->MakeDefaultWidget(UWL_NewMemberRewards::GetResourcePath(), nullptr, 0)) : nullptr;
		if (!Popup)
		{
			Print(TEXT("the new-member popup could not be made"));
			return false;
		}
		// Only shown: the popup's item is granted by the server's attendance answer, not by this look.
		Popup->SetDailyData(PopupDay, FItemCount(PopupItemID, QVUnitCount(PopupItemCount)));
		Print(FString::Printf(TEXT("new-member popup on day %d with %lld of item %d (shown, not granted)"), PopupDay,
			static_cast<long long>(PopupItemCount), PopupItemID));
		return true;
	}

	bool NewDayCommand(const TArray<FString>&, const TFunction<void(const FString&)>& Print)
	{
		UServerMgr* Server = UServerMgr::_Instance.Get();
		// Tested before anything is sent, so with developer requests off no reset request leaves
		// the client.
		if (!Server || !FServerNetSettings::Get().bAllowDeveloperRequests)
		{
			Print(TEXT("no new day: developer requests are off (Server:bAllowDeveloperRequests)"));
			return false;
		}
		Server->send_CheatResetDay(EDateKind::Day, FServerResponseDelegate::CreateStatic(&OnServerDayReset));
		// Printed when the request goes out. True therefore means only that the reset was asked
		// for; OnServerDayReset prints the outcome later.
		Print(TEXT("server day reset asked for"));
		return true;
	}

	void Register()
	{
		// Each command is a function-local static, built on the first call and kept until the
		// program ends, so calling Register again adds nothing.
		static FAutoConsoleCommand GResetDay(TEXT("ResetDay"), ResetDayHelp, FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
			ResetDayCommand(Args, [](const FString& Line) { std::printf("  reset day: %s\n", *Line); });
		}));
		static FAutoConsoleCommand GNewDay(TEXT("qv.Dev.NewDay"), NewDayHelp, FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
			NewDayCommand(Args, [](const FString& Line) { std::printf("  new day: %s\n", *Line); });
		}));
		static FAutoConsoleCommand GNewMember(TEXT("NewMember"), NewMemberHelp, FConsoleCommandWithArgsDelegate::CreateLambda([](const TArray<FString>& Args) {
			AwMailDev::NewMemberCommand(Args, [](const FString& Line) { std::printf("  new member: %s\n", *Line); });
		}));
	}
}
