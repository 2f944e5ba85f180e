#include "Ashenwarden/Dev/UI/MissionCtrlDev.h"

#include <cstdio>

#include "Ashenwarden/Dev/UI/CtrlDump.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_GuideQuest.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Object/Enum.h"

namespace AwMissionCtrlDev
{
	namespace
	{
		using FPrint = AwCtrlDump::FPrint;

		void Say(const FString& Line) { std::printf("  ctrl: %s\n", *Line); }

		UClientDataManager* Client() { return UClientDataManager::_Instance.Get(); }

		// ---- Guide quest ----------------------------------------------------------------------------

		void GuideQuestSection(const TArray<FString>&, const FPrint& Print)
		{
			UClientDataManager* C = Client();
			UCtrl_GuideQuest* Quest = C ? C->CtrlGuideQuest.Get() : nullptr;
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			if (!Quest || !PlayerData)
			{
				Print(TEXT("no guide quest controller (CtrlGuideQuest)"));
				return;
			}
			const FGameData& Record = PlayerData->GetGameData();
			Print(FString::Printf(TEXT("quest %d loop %d %s \"%s\" step \"%s\" reward %d x%lld params \"%s\" \"%s\""), Record.GuideQuest_.ID,
				Record.GuideQuest_.LoopCount, *EnumToString(Quest->GetQuestState()), *Quest->GetFTextQuestExp().ToString(),
				*PlayerData->GuideQuest_GetStepString(), Quest->GetRewardItemID(), static_cast<long long>(Quest->GetRewardItemCount()),
				*Quest->GetParam(0), *Quest->GetParam(1)));
		}

		// What the HUD's quest panel does in a frame and on a tap.
		void GuideQuestCommand(const TArray<FString>&)
		{
			UClientDataManager* C = Client();
			UCtrl_GuideQuest* Quest = C ? C->CtrlGuideQuest.Get() : nullptr;
			UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
			if (!Quest || !PlayerData)
			{
				Say(TEXT("guide quest: no controller (log in first)"));
				return;
			}
			FGameData& Record = PlayerData->GetGameData();
			const EGuideQuestState Before = Quest->GetQuestState();
			if (Before == EGuideQuestState::Progressing)
			{
				if (!PlayerData->GuideQuest_IsComplete())
				{
					Say(FString::Printf(TEXT("guide quest %d: goal not met %s"), Record.GuideQuest_.ID, *PlayerData->GuideQuest_GetStepString()));
					return;
				}
				Quest->SetNextQuestState();
			}
			else if (Before == EGuideQuestState::Complete)
			{
				if (!PlayerData->CanSendIdleSync())
				{
					Say(TEXT("guide quest: an idle sync is under way, tap later"));
					return;
				}
				if (Quest->SetNextQuestState())
				{
					const int32 Finished = Record.GuideQuest_.ID - 1;
					PlayerData->SendGuideQuestID(Finished);
					Record.GuideQuest_.CompleteCount = 0;
					Say(FString::Printf(TEXT("guide quest %d claimed, sent with the idle sync"), Finished));
				}
			}
			Say(FString::Printf(TEXT("guide quest %s -> %s, quest id %d"), *EnumToString(Before), *EnumToString(Quest->GetQuestState()),
				Record.GuideQuest_.ID));
		}
	}

	void Register()
	{
		AwCtrlDump::AddSection(TEXT("guidequest"), TEXT("guidequest: the HUD's guide quest (id, state, text, step, reward)"), &GuideQuestSection);
		static FAutoConsoleCommand GGuideQuest(TEXT("ctrl.guidequest"),
			TEXT("ctrl.guidequest: one HUD step of the guide quest: a met goal becomes Complete, a Complete quest is claimed"),
			FConsoleCommandWithArgsDelegate::CreateStatic(&GuideQuestCommand));
	}
}
