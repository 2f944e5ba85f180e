// The login and options screens on the booted game: the options screen opened with its general tab
// filled (made, constructed and laid out; the close that follows is not timed); the notice popup
// opened with 100 notices on its pooled list (the same); the nickname check (length, pattern, word filter) of a 16-character
// name. Targets: under 3 ms, 3 ms and 0.5 ms (Release, one core).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Login/LoginMainUI.h"
#include "Ashenwarden/UI/Login/WL_NoticePost.h"
#include "Ashenwarden/UI/Login/WL_Option.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Object/Object.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"
#include "Support/QVGameTestHarness.h"

namespace
{
	// The booted game with the screens' layouts, the kit buttons they place, the string tables and
	// the word filter of the game's content.
	class FScreens
	{
	public:
		FScreens()
		{
			for (const char* Each : {"UI/MainMenu/Option/WL_Option.json", "UI/MainMenu/Option/WS_TabOptionDefault.json",
					 "UI/MainMenu/Option/WS_TabOptionLogin.json", "UI/Kit/WS_BtnTab.json", "UI/Kit/WS_BtnSocial.json",
					 "UI/Kit/WS_BtnTypeA.json", "UI/Common/WL_NoticePost.json", "UI/Common/WS_NoticePost_ListBar.json",
					 "UI/Login/WL_Login.json", "Tavik/Table/jsons/abuse_new.json", "StringTables/ShortStrings.csv",
					 "StringTables/MessageBoxStrings.csv", "StringTables/MenuStrings.csv", "StringTables/ErrorMsgStrings.csv"})
			{
				std::ifstream In(std::filesystem::path(AW_SOURCE_DIR) / "Content" / Each, std::ios::binary);
				std::stringstream Text;
				Text << In.rdbuf();
				Harness.WriteFile(std::string("Content/") + Each, Text.str());
			}
			FWidgetLayouts::Reset();
			bBooted = Harness.BootGame();
			Harness.RunFrames(1);
		}
		~FScreens() { FWidgetLayouts::Reset(); }

		// Opens the screen of the path and lays out the viewport (timed), then closes it and frees it
		// (not timed: the options screen's close saves the options to a file).
		void OpenLayOutClose(benchmark::State& State, const TCHAR* Path)
		{
			UBaseUIWidget* Screen = Cast<UBaseUIWidget>(UUIManager::_Instance->MakeDefaultWidget(Path, nullptr, 0));
			FWidgetViewport::Get().RunLayoutPass();
			benchmark::DoNotOptimize(Screen);
			State.PauseTiming();
			if (Screen)
			{
				Screen->Close(true);
			}
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}

		FQVGameTestHarness Harness;
		bool bBooted = false;
	};

	void BM_OptionScreenOpenWithGeneralTab(benchmark::State& State)
	{
		FScreens Screens;
		if (!Screens.bBooted)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		for (auto _ : State)
		{
			Screens.OpenLayOutClose(State, UWL_Option::GetResourcePath());
		}
	}
	BENCHMARK(BM_OptionScreenOpenWithGeneralTab)->Unit(benchmark::kMicrosecond);

	void BM_NoticePopupOpenWith100Notices(benchmark::State& State)
	{
		FScreens Screens;
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		if (!Screens.bBooted || !Client)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		for (int32 Index = 0; Index < 100; ++Index)
		{
			FNoticePostInfo Info;
			Info.Title = FString::Printf(TEXT("Notice %d: the ash festival"), Index);
			Info.Desc = TEXT("Every stage pays <Bold>double gold</> until the festival ends.\nThe festival boss waits in the quarry.");
			Client->NoticePostInfo_List_.Add(Info);
		}
		for (auto _ : State)
		{
			Screens.OpenLayOutClose(State, UWL_NoticePost::GetResourcePath());
		}
	}
	BENCHMARK(BM_NoticePopupOpenWith100Notices)->Unit(benchmark::kMicrosecond);

	void BM_NickNameCheck16Characters(benchmark::State& State)
	{
		FScreens Screens;
		if (!Screens.bBooted)
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		// Letters of three scripts and digits: it passes every rule, so every rule runs.
		const FString Name(TEXT("Ember\xED\x95\x9C\xEA\xB8\x80\xD0\x96\xD0\xB0\xD1\x80" "Ash202"));
		int64 Passed = 0;
		for (auto _ : State)
		{
			Passed += ULoginMainUI::CheckNickName(Name) == ENickNameCheck::None ? 1 : 0;
		}
		State.counters["passed"] = double(Passed) / double(State.iterations());
		State.counters["units"] = double(Name.Utf16Len());
	}
	BENCHMARK(BM_NickNameCheck16Characters)->Unit(benchmark::kMicrosecond);
}
