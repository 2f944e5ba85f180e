// Stand-ins for the game and the UI that the reward popups, payments and limited-time offers ask:
// a game clock and story-stage switch the test sets, and a UI that makes (or refuses to make)
// popups and records what each was handed.
#pragma once

#include "PlayerDataTestFixture.h"

#include "Ashenwarden/Core/QVActionRewardServices.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Core/QVUIServices.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/ProductInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Engine/Json/JsonObjectConverter.h"
#include "Engine/Json/JsonSerializer.h"

namespace AwPlayerDataTest
{
	class FFakeGame : public IQVGameServices
	{
	public:
		bool bStoryStage = true;
		FDateTime Now = FDateTime(2024, 5, 1, 12, 0, 0);
		FDateTime GetServerTime() const override { return Now; }
		bool IsStoryStagePlaying() const override { return bStoryStage; }
	};

	class FFakePopup : public IQVRewardPopup
	{
	public:
		FString TimeText;
		FString StageName;
		TArray<FItemCount> Items;
		int32 AttendanceDate = 0;
		FItemCount Item;
		ERewardPopup ResultKind = ERewardPopup::None;
		int32 RemainingDays = 0;
		int32 ProductID = 0;

		void SetRewardData(const FText& InTime, const FText& InStage, const TArray<FItemCount>& InItems) override
		{
			TimeText = InTime.ToString();
			StageName = InStage.ToString();
			Items = InItems;
		}
		void SetDailyData(int32 Date, const FItemCount& InItem) override
		{
			AttendanceDate = Date;
			Item = InItem;
		}
		void SetResultData(ERewardPopup Kind, int32 Days, const TArray<FItemCount>& InItems) override
		{
			ResultKind = Kind;
			RemainingDays = Days;
			Items = InItems;
		}
		void SetLimitedTimeProduct(int32 ID) override { ProductID = ID; }
	};

	class FFakeUI : public IQVUIServices
	{
	public:
		// False: no popup can be made (as headless).
		bool bMakePopups = true;
		TArray<FString> Made;
		FFakePopup Popup;
		TArray<FString> Messages;

		IQVRewardPopup* CreatePopupByClass(const FString& ClassPath) override
		{
			Made.Add(ClassPath);
			if (!bMakePopups)
			{
				return nullptr;
			}
			Popup = FFakePopup();
			return &Popup;
		}
		// The object the UI names as the popup it opened last (null: it names none), and whether
		// that popup is still on the screen.
		UObject* Screen = nullptr;
		bool bOnScreen = true;
		UObject* GetLastOpenedPopup() const override { return Screen; }
		bool IsPopupShown(const UObject* Shown) const override { return Shown == Screen && bOnScreen; }
		void OpenPopupMessage(const FText& Text, int32) override { Messages.Add(Text.ToString()); }
	};

	// The reward collector the deliveries of subscriptions show through: what it was last asked to
	// show, and whether a popup showed it (false: as without a UI).
	class FFakeCollector : public IQVActionReward
	{
	public:
		bool bShows = true;
		TArray<FItemCount> Items;
		ERewardPopup State = ERewardPopup::None;
		int32 DaysAway = -2;
		int32 Shown = 0;

		void Reset(ERewardActionType) override { Items.Reset(); }
		void AddItem(int32 ItemID, const QVUnitCount& Count) override { Items.Add(FItemCount(ItemID, Count)); }
		void SetGrade(int32) override {}
		bool Result_Popup(ERewardPopup InState, int32 InDays) override
		{
			State = InState;
			DaysAway = InDays;
			Shown += bShows && !Items.IsEmpty() ? 1 : 0;
			return bShows && !Items.IsEmpty();
		}
		void Result_Content(bool, ERewardKind, const FSimpleDelegate&, const FSimpleDelegate&) override {}
		void Result_ContentUp(bool, ERewardKind, const FSimpleDelegate&, const FSimpleDelegate&) override {}
	};

	// The player-data test with the fakes installed and the sample tables.
	class RewardTest : public PlayerDataTest
	{
	protected:
		FFakeGame Game;
		FFakeUI UI;
		TScopedQVServices<IQVGameServices> GameScope{Game};
		TScopedQVServices<IQVUIServices> UIScope{UI};
		FFakeCollector Collector;
		TScopedQVServices<IQVActionReward> CollectorScope{Collector};

		void SetUp() override
		{
			PlayerDataTest::SetUp();
			UseSampleTables();
		}

		static TSharedPtr<FJsonObject> Json(const FString& Text)
		{
			TSharedPtr<FJsonObject> Object;
			FJsonSerializer::DeserializeObject(Text, Object);
			return Object;
		}

		FGameData& Record() { return PlayerData->GetGameData(); }
		// The whole record as text, to see that nothing in it changed.
		FString RecordText() { return FJsonSerializer::ToCondensedString(FJsonObjectConverter::StructToJsonObject(Record())); }
	};
}
