// The mailbox on the booted game (the game's own content and layouts) with 100 mails in the record,
// half of them with two attachments: the screen opened from its layout, its list built from the
// record and laid out on its pooled rows (target under 3 ms); and the 100-mail list set again on the
// open screen, the rows shown refilled on the entries they already have (target under 1 ms).
// Release, one core.
#include <benchmark/benchmark.h>

#include "BenchBootedGame.h"

#include "Ashenwarden/Game/QVGameInstance.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/MainMenu/Mail/WL_Mail.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Config/ConfigCacheIni.h"
#include "Engine/Config/Paths.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/UMG/WidgetViewport.h"
#include "Support/TempDir.h"

namespace
{
	constexpr int32 MailCount = 100;

	// The record's mailbox: 100 mails sent an hour apart, every other one with attachments.
	bool FillMailbox()
	{
		UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (!PlayerData)
		{
			return false;
		}
		const FDateTime Now = TQVServices<IQVGameServices>::Get().GetServerTime();
		TArray<FMailInfo>& Mails = PlayerData->GetGameData().MailInfos_;
		Mails.Reset();
		for (int32 Index = 0; Index < MailCount; ++Index)
		{
			FMailInfo Mail;
			Mail.MailID_ = Index + 1;
			Mail.MailTableID_ = Index % 5 == 0 ? 1 : 0;
			Mail.MailTitle_ = FString::Printf(TEXT("Mail %d"), Index + 1);
			Mail.Desc_ = TEXT("A note from the server with <b>markup</> & more.");
			Mail.send_Date_ = FDateTime(Now.GetTicks() - int64(Index + 1) * 36000000000LL);
			Mail.expire_Date_ = Index % 3 == 0 ? FDateTime() : FDateTime(Now.GetTicks() + int64(Index + 1) * 36000000000LL);
			if (Index % 2 == 0)
			{
				Mail.Item_List_.Add(FItemCount(6001, QVUnitCount(int64(100 + Index))));
				Mail.Item_List_.Add(FItemCount(6002, QVUnitCount(int64(5000 + Index))));
			}
			Mails.Add(Mail);
		}
		return true;
	}

	UWL_Mail* OpenMailbox()
	{
		UWL_Mail* Screen = Cast<UWL_Mail>(UUIManager::_Instance->MakeDefaultWidget(UWL_Mail::ResourcePath, nullptr, 0));
		FWidgetViewport::Get().RunLayoutPass();
		return Screen;
	}

	void BM_MailOpenWith100Mails(benchmark::State& State)
	{
		FBenchBootedGame& Game = FBenchBootedGame::Once("aw_mail_bench");
		if (!Game.bUp || !UUIManager::_Instance.Get() || !FillMailbox())
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		int32 Rows = 0;
		for (auto _ : State)
		{
			UWL_Mail* Screen = OpenMailbox();
			State.PauseTiming();
			if (!Screen)
			{
				State.SkipWithError("no mailbox");
				break;
			}
			Rows = Screen->ListView_MailList->GetDisplayedEntryWidgets().Num();
			Screen->Close(true);
			Screen->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		State.counters["rows shown"] = double(Rows);
	}
	BENCHMARK(BM_MailOpenWith100Mails)->Unit(benchmark::kMicrosecond);

	void BM_MailListSetAgain100(benchmark::State& State)
	{
		FBenchBootedGame& Game = FBenchBootedGame::Once("aw_mail_bench");
		if (!Game.bUp || !UUIManager::_Instance.Get() || !FillMailbox())
		{
			State.SkipWithError("the game did not boot");
			return;
		}
		UWL_Mail* Screen = OpenMailbox();
		if (!Screen)
		{
			State.SkipWithError("no mailbox");
			return;
		}
		for (auto _ : State)
		{
			Screen->MakeRewardList();
			FWidgetViewport::Get().RunLayoutPass();
		}
		State.counters["records"] = double(Screen->ListView_MailList->GetNumItems());
		Screen->Close(true);
	}
	BENCHMARK(BM_MailListSetAgain100)->Unit(benchmark::kMicrosecond);
}
