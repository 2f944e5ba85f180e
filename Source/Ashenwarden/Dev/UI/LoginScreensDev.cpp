/*
 * Replaces the client's notice list with generated entries and then makes the notice popup, in
 * that order, so that the popup finds the samples from its start. Without the client data the fill
 * does nothing.
 */
#include "Ashenwarden/Dev/UI/LoginScreensDev.h"

#include <cstdio>

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Login/WL_NoticePost.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConsoleManager.h"

namespace AwLoginScreensDev
{
	void FillSampleNotices(int32 Count)
	{
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		if (!Client)
		{
			return;
		}
		Client->NoticePostInfo_List_.Reset();
		const FDateTime Now = GetGameServices().GetServerTime();
		for (int32 Index = 0; Index < Count; ++Index)
		{
			FNoticePostInfo Info;
			Info.Title = FString::Printf(TEXT("Notice %d: the ash festival"), Count - Index);
			Info.Desc = FString::Printf(TEXT("Day %d of the festival: every stage gives <Bold>double gold</> until the embers cool."), Count - Index);
			// Each entry is a day older than the one before. With Count 3 the list is Notice 3
			// dated now, Notice 2 a day ago and Notice 1 two days ago.
			Info.DateTime = FDateTime(Now.GetTicks() - int64(Index) * 864000000000LL);
			Client->NoticePostInfo_List_.Add(Info);
		}
	}

	static void NoticesCommand(const TArray<FString>& Args)
	{
		// "5000" becomes 1000, and text that is not a number becomes 0, not the default 3.
		const int32 Count = Args.Num() > 0 ? FMath::Clamp(FCString::Atoi(*Args[0]), 0, MaxNotices) : 3;
		FillSampleNotices(Count);
		UUIManager* UI = UUIManager::_Instance.Get();
		UUserWidget* Popup = UI ? UI->MakeDefaultWidget(UWL_NoticePost::GetResourcePath(), nullptr, 0) : nullptr;
		std::printf("qv.Dev.Notices: %d sample notices; the notice popup %s\n", Count, Popup ? "is open" : "could not be made");
	}

	void Register()
	{
		static FAutoConsoleCommand GNotices(TEXT("qv.Dev.Notices"),
			TEXT("qv.Dev.Notices [count]: the notice popup on count sample notices (default 3)"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&NoticesCommand));
	}
}
