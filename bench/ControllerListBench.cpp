// The list controllers' refresh in place, as their screens call it: a ranking list of 100 received
// entries and a mailbox of 100 mails, each rebuilt over records already made (none made in the
// timing: a counter says how many records exist after it).
#include <benchmark/benchmark.h>

#include "BenchManagers.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Mail.h"
#include "Ashenwarden/UI/Controller/Ctrl_Ranking.h"

namespace
{
	void BM_RankingList100RefreshedInPlace(benchmark::State& State)
	{
		AwBench::FClientManagers Managers(true);
		UCtrl_Ranking* Ranks = NewObject<UCtrl_Ranking>(Managers.Client);
		TArray<FRankInfo>& List = Managers.PlayerData->GetRankingList_ContainerRef(ERankContent::BATTLE_POWER).RankList;
		for (int32 Index = 0; Index < 100; ++Index)
		{
			FRankInfo Info;
			Info.Rank = Index + 1;
			Info.Score = QVUnitCount(int64(1000000 - Index));
			Info.NickName = FString::Printf(TEXT("Player%d"), Index);
			List.Add(Info);
		}
		Ranks->GetRankingList(ERankContent::BATTLE_POWER);
		int64 Round = 0;
		for (auto _ : State)
		{
			// A new answer: every score moves, so the list is read again.
			++Round;
			for (FRankInfo& Info : List)
			{
				Info.Score = QVUnitCount(int64(1000000 + Round - Info.Rank));
			}
			benchmark::DoNotOptimize(Ranks->GetRankingList(ERankContent::BATTLE_POWER));
		}
		State.counters["records"] = double(Ranks->DataRankingList.Num());
	}

	void BM_MailList100RefreshedInPlace(benchmark::State& State)
	{
		AwBench::FClientManagers Managers(true);
		UCtrl_Mail* Mailbox = NewObject<UCtrl_Mail>(Managers.Client);
		TArray<FMailInfo>& Mails = Managers.PlayerData->GetGameData().MailInfos_;
		for (int32 Index = 0; Index < 100; ++Index)
		{
			FMailInfo Mail;
			Mail.MailID_ = 1000 + Index;
			Mail.MailTitle_ = FString::Printf(TEXT("Mail %d"), Index);
			Mail.Item_List_.Add(FItemCount(6002, QVUnitCount(int64(500 + Index))));
			Mails.Add(Mail);
		}
		Mailbox->Make_MailDatas();
		for (auto _ : State)
		{
			Mailbox->Make_MailDatas();
			benchmark::DoNotOptimize(Mailbox->MailData_List.Num());
		}
		State.counters["records"] = double(Mailbox->MailData_List.Num());
	}
}

BENCHMARK(BM_RankingList100RefreshedInPlace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MailList100RefreshedInPlace)->Unit(benchmark::kMicrosecond);
