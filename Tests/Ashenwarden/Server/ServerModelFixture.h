// The server manager on a fresh client record: the player-data fixture with the sample tables and a
// holding proxy (requests wait until the test answers them), the client's reward controller, and
// recorders in place of the UI and of the battle stage.
#pragma once

#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"
#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Core/QVCommonRecords.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Server/ServerServices.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Engine/Json/JsonSerializer.h"
#include "Engine/Runtime/TimerManager.h"

namespace AwServerModelTest
{
	// The UI calls of the answer handlers, by name, into a shared log; the popups asked about can be
	// made to be open.
	struct FRecordingUI : IQVUIServices
	{
		TArray<FString>* Log = nullptr;
		bool bAssignmentOpen = false;
		TArray<FAssignmentRewardInfo> AssignmentRewards;
		FString Notice;
		int32 NoticeInterval = 0;

		void Add(const TCHAR* Name) { Log->Add(FString(Name)); }
		void OpenPopupMessage(const FText& Text, int32 ItemID) override {}
		void OpenNet_MessageBox(EMessageBoxType, const FText&, const FSimpleDelegate&, const FSimpleDelegate&) override {}
		void OpenNoticeMessage(const FText& Message, int32 Interval) override
		{
			Add(TEXT("notice"));
			Notice = Message.ToString();
			NoticeInterval = Interval;
		}
		bool Assignment_RespReward(const TArray<FAssignmentRewardInfo>& Rewards) override
		{
			Add(TEXT("assignment_screen"));
			AssignmentRewards = Rewards;
			return bAssignmentOpen;
		}
		bool ExpendableDetail_RespUseItem(const TSharedPtr<FJsonObject>&) override { Add(TEXT("item_detail")); return false; }
		bool Picture_FxBootyReg() override { Add(TEXT("picture")); return false; }
		void QuestGuide_ResSetState() override { Add(TEXT("quest_guide")); }
		void Making_UpdateData() override { Add(TEXT("making")); }
		void Rune_UpdateAndCheckSelected() override { Add(TEXT("rune")); }
		void OpenBattlePowerMessage() override { Add(TEXT("battle_power")); }
	};

	// The stage calls, and the battle kinds of the stages a test names.
	struct FRecordingStages : IQVBattleStageServices
	{
		TArray<FString>* Log = nullptr;
		TMap<int32, EBattleKind> Kinds;

		EBattleKind GetBattleKind(int32 StageID) const override { return Kinds.FindRef(StageID); }
		bool SetStage(int32 StageID, bool bForce) override
		{
			Log->Add(FString::Printf(TEXT("SetStage %d %d"), StageID, bForce ? 1 : 0));
			return true;
		}
		void RefreshOfflineStage() override { Log->Add(TEXT("RefreshOfflineStage")); }
		bool SetContentAutoNext(EBattleKind Kind) override
		{
			Log->Add(FString::Printf(TEXT("AutoNext %d"), int32(Kind)));
			return true;
		}
		void KillAllMonsters() override { Log->Add(TEXT("KillAllMonsters")); }
	};

	// Server error codes with a text (delivered to the handlers with a toast) and the game clock.
	struct FServerTexts : IQVServerServices
	{
		FText FindNetErrorMessage(int32 Code) override
		{
			return Code == 500 || Code == 1005 ? FText::FromString(TEXT("error")) : FText();
		}
		FTimerManager* Timers = nullptr;
		FTimerManager* GetTimerManager() override { return Timers; }
	};

	class ServerModelTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			PlayerDataTest::SetUp();
			ASSERT_TRUE(UseSampleTables());
			Held = UseHoldingProxy();
			UI.Log = &Log;
			Stages.Log = &Log;
			UIScope = MakeUnique<TScopedQVServices<IQVUIServices>>(UI);
			Texts.Timers = &Timers;
			TextsScope = MakeUnique<TScopedQVServices<IQVServerServices>>(Texts);
			StagesScope = MakeUnique<TScopedQVServices<IQVBattleStageServices>>(Stages);
			Reward = UCtrl_ActionReward::Create(nullptr);
			Reward->TimerManager = &Timers;
		}
		void TearDown() override
		{
			if (Reward)
			{
				Reward->MarkAsGarbage();
				Reward = nullptr;
			}
			StagesScope.reset();
			TextsScope.reset();
			UIScope.reset();
			PlayerDataTest::TearDown();
		}

		// Takes the reward controller away (the headless game without one).
		void WithoutRewardController()
		{
			Reward->MarkAsGarbage();
			Reward = nullptr;
			FObjectSystem::CollectGarbage();
			ASSERT_EQ(FindActionReward(), nullptr);
		}

		// The request of that index as a JSON object (null when there is none).
		TSharedPtr<FJsonObject> Sent(int32 Index) const
		{
			TSharedPtr<FJsonObject> Json;
			if (!Held->SentJson.IsValidIndex(Index) || !FJsonSerializer::DeserializeObject(Held->SentJson[Index], Json))
			{
				return nullptr;
			}
			return Json;
		}
		static TArray<FString> Names(const TSharedPtr<FJsonObject>& Json)
		{
			TArray<FString> Out;
			if (Json)
			{
				for (const auto& Pair : Json->Values)
				{
					Out.Add(Pair.Key);
				}
			}
			return Out;
		}
		// A callback that records its result into the log and counts its calls.
		FServerResponseDelegate Recording(const TCHAR* Name = TEXT("callback"))
		{
			FServerResponseDelegate Callback;
			Callback.BindLambda([this, Name](int32 Result, const TSharedPtr<FJsonObject>&)
				{
					Log.Add(FString::Printf(TEXT("%s %d"), Name, Result));
					Results.Add(Result);
				});
			return Callback;
		}
		// Runs the game timers for the seconds.
		void RunTimers(float Seconds)
		{
			for (float T = 0.f; T < Seconds; T += 0.1f)
			{
				Timers.Tick(0.1f);
			}
		}
		QVUnitCount MoneyOf(EMoneyKind Kind) { return Money().GetMoney(Kind); }

		UQVHoldingProxy* Held = nullptr;
		TArray<FString> Log;
		TArray<int32> Results;
		FRecordingUI UI;
		FRecordingStages Stages;
		FServerTexts Texts;
		TUniquePtr<TScopedQVServices<IQVServerServices>> TextsScope;
		TUniquePtr<TScopedQVServices<IQVUIServices>> UIScope;
		TUniquePtr<TScopedQVServices<IQVBattleStageServices>> StagesScope;
		UCtrl_ActionReward* Reward = nullptr;
		FTimerManager Timers;
	};
}
