// The reward collector's development view over the sample content: the collected tab lists what
// the collector holds (merged as its mode merges, with item names) and hands the same items to its
// icon tiles; the popups tab lists the openings newest first; reading never changes the collector.
#include "Ashenwarden/PlayerData/PlayerDataTestFixture.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Dev/UI/RewardControllerView.h"
#include "Ashenwarden/UI/Controller/ClientDataControllers.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"

namespace
{
	// Drives the reward collector directly and compares the view's lines, titles, rows and tiles
	// with what was put in. SetUp loads the sample tables, builds the controllers' data and
	// fetches the collector that the tests share with the view. The static TabLines and TabTitle
	// are checked with the collector passed in, while the widget from View is filled by SetTab and
	// read back through RowTexts. Resetting the collector before adding items matters, because the
	// reset picks the mode that decides how they are gathered.
	class RewardControllerViewTest : public AwPlayerDataTest::PlayerDataTest
	{
	protected:
		void SetUp() override
		{
			AwPlayerDataTest::PlayerDataTest::SetUp();
			FPaths::SetProjectContentDir(FString(AwTest::GameContentDir().string()));
			if (!UseSampleTables())
			{
				GTEST_SKIP();
			}
			UI.emplace(FClientDataControllers::Get());
			Client->InitUIData();
			Collector = Client->CtrlActionReward.Get();
			// A fatal failure in SetUp keeps the test body from running, so the tests can use
			// Collector without checking it again.
			ASSERT_NE(Collector, nullptr);
		}
		void TearDown() override
		{
			UI.reset();
			AwPlayerDataTest::PlayerDataTest::TearDown();
			FPaths::ResetRoots();
		}

		// The view with its tab rows and tiles, as the layout makes them.
		UWL_RewardControllerView* View()
		{
			UWL_RewardControllerView* Made = NewObject<UWL_RewardControllerView>(Client);
			Made->txt_Title = NewObject<UTextBlock>(Made);
			Made->TileView_Collected = NewObject<UTileView>(Made);
			// Each tab needs its own box, because the tests switch to different tabs and read the
			// rows from the matching one.
			for (int32 Tab = 0; Tab < UWL_RewardControllerView::TabNum; ++Tab)
			{
				Made->TabRows[Tab] = NewObject<UVerticalBox>(Made);
			}
			return Made;
		}

		static TArray<FString> RowTexts(const UVerticalBox* Rows)
		{
			TArray<FString> Texts;
			for (int32 i = 0; i < Rows->GetChildrenCount(); ++i)
			{
				// Children that are not text blocks are left out, so the result can be shorter
				// than the number of children.
				if (const UTextBlock* Row = Cast<UTextBlock>(Rows->GetChildAt(i)))
				{
					Texts.Add(Row->GetText().ToString());
				}
			}
			return Texts;
		}

		std::optional<TScopedQVServices<IQVClientDataUI>> UI;
		// A plain pointer to the controller that Client holds, fetched again for each test in
		// SetUp.
		UCtrl_ActionReward* Collector = nullptr;
	};
}

TEST_F(RewardControllerViewTest, TheCollectedTabListsTheCollectionAsItsModeGathersIt)
{
	using V = UWL_RewardControllerView;
	struct FCase
	{
		const char* Why;
		ERewardActionType Mode;
		TArray<FItemCount> Added;
		TArray<FString> Lines;
		const TCHAR* Title;
	};
	// In mode All the two Gold entries, 500 and 250, become one line of 750 at the place of the
	// first, ahead of the Dice added between them. In mode Single, 5 and 6 of the same item stay
	// two lines.
	const FCase Cases[] = {
		{"nothing collected", ERewardActionType::All, {}, {TEXT("Nothing collected: the last show cleared the collection, or none began.")},
			TEXT("Rewards: 0 collected, mode All, grade 7, popup None")},
		{"merged in mode All", ERewardActionType::All, {{6002, QVUnitCount(500)}, {3001, QVUnitCount(2)}, {6002, QVUnitCount(250)}},
			{TEXT("6002 \"Gold\" x750"), TEXT("3001 \"Dice\" x2")}, TEXT("Rewards: 2 collected, mode All, grade 7, popup None")},
		{"kept apart in mode Single", ERewardActionType::Single, {{6002, QVUnitCount(5)}, {6002, QVUnitCount(6)}},
			{TEXT("6002 \"Gold\" x5"), TEXT("6002 \"Gold\" x6")}, TEXT("Rewards: 2 collected, mode Single, grade 7, popup None")},
	};
	// Set once for the whole loop: every title expects grade 7, so Reset must leave the grade
	// alone.
	Collector->SetGrade(7);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		Collector->Reset(Case.Mode);
		Collector->AddItem(Case.Added);
		// A copy taken before the view reads anything, to compare with the collector afterwards.
		const TArray<FItemCount> Before = Collector->GetRewardItems();
		EXPECT_EQ(V::TabLines(V::Collected, Collector), Case.Lines);
		EXPECT_EQ(V::TabTitle(V::Collected, Collector), Case.Title);

		// The view's tiles get the same items in the same order; reading organised nothing.
		UWL_RewardControllerView* Shown = View();
		Shown->SetTab(V::Collected);
		EXPECT_EQ(RowTexts(Shown->TabRows[V::Collected].Get()), Case.Lines);
		// Fatal, since the loop reads the tiles by index. With nothing collected there are no
		// tiles, although the rows still hold the one explaining line.
		ASSERT_EQ(Shown->TileView_Collected->GetNumItems(), Before.Num());
		for (int32 i = 0; i < Before.Num(); ++i)
		{
			const UData_RewardItem* Icon = Cast<UData_RewardItem>(Shown->TileView_Collected->GetListItems()[i].Get());
			ASSERT_NE(Icon, nullptr);
			EXPECT_EQ(Icon->ItemID, Before[i].ItemID);
			EXPECT_EQ(Icon->Count, Before[i].Count.ToBigInteger());
		}
		// The mode and the number of entries must be as they were. A read that merged items would
		// turn the two entries of mode Single into one.
		EXPECT_EQ(Collector->GetRewardItems().Num(), Before.Num());
		EXPECT_EQ(Collector->GetReactionType(), Case.Mode);
	}
}

TEST_F(RewardControllerViewTest, ThePopupsTabListsTheOpeningsNewestFirst)
{
	using V = UWL_RewardControllerView;
	EXPECT_EQ(V::TabLines(V::Popups, Collector), TArray<FString>{TEXT("No reward popup opened yet.")});

	Collector->Reset(ERewardActionType::All);
	Collector->AddItem(6001, QVUnitCount(150));
	// With -1 the expected line has no days part, while the 0 passed to the next popup shows as
	// "days 0".
	Collector->Result_Popup(ERewardPopup::RewardAcquisition, -1);
	Collector->Reset(ERewardActionType::All);
	Collector->AddItem(6002, QVUnitCount(40));
	Collector->Result_Popup(ERewardPopup::Monthly_Dungeon, 0);
	// A defeat shows the result popup with nothing gained.
	Collector->Reset(ERewardActionType::All);
	// Set only before the third opening. The two older lines still expect grade 0 although they
	// are read afterwards, so each line keeps the grade of its own opening.
	Collector->SetGrade(3);
	Collector->Result_Content(false, ERewardKind::GoldStage, FSimpleDelegate(), FSimpleDelegate());

	// The numbers count openings from 1, so the newest, #3, stands first. Items appear here as ID
	// and count, without the names that the collected tab adds.
	const TArray<FString> Expected = {
		TEXT("#3 WL_ContentResult layer 0 GoldStage defeat grade 3: nothing"),
		TEXT("#2 WL_RewardAll2 layer 0 Monthly_Dungeon days 0 grade 0: 6002 x40"),
		TEXT("#1 WL_RewardAll2 layer 0 RewardAcquisition grade 0: 6001 x150"),
	};
	EXPECT_EQ(V::TabLines(V::Popups, Collector), Expected);
	EXPECT_EQ(V::TabTitle(V::Popups, Collector), TEXT("Rewards: 3 popups opened"));
	UWL_RewardControllerView* Shown = View();
	Shown->SetTab(V::Popups);
	EXPECT_EQ(RowTexts(Shown->TabRows[V::Popups].Get()), Expected);
}

TEST_F(RewardControllerViewTest, WithoutACollectorOrTabTheViewSaysSoAndListsNothing)
{
	using V = UWL_RewardControllerView;
	EXPECT_EQ(V::TabLines(V::Collected, nullptr), TArray<FString>{TEXT("No reward collector (it is made with the controllers after login).")});
	EXPECT_EQ(V::TabTitle(V::Popups, nullptr), TEXT("Rewards: Popups"));
	// TabNum is the first index past the last tab and -1 lies before the first, so both ends of
	// the range are covered.
	EXPECT_TRUE(V::TabLines(V::TabNum, Collector).IsEmpty());
	EXPECT_TRUE(V::TabLines(-1, Collector).IsEmpty());
	EXPECT_TRUE(V::TabTitle(V::TabNum, Collector).IsEmpty());
	// A long line is cut in the row, not in the lines.
	Collector->Reset(ERewardActionType::Single);
	// Mode Single keeps the twelve entries of one item apart, which makes the popup's single line
	// too long for a row. Mode All would merge them into one short entry.
	for (int32 i = 0; i < 12; ++i)
	{
		Collector->AddItem(6002, QVUnitCount(1000000 + i));
	}
	Collector->Result_Popup(ERewardPopup::RewardAcquisition, -1);
	UWL_RewardControllerView* Shown = View();
	Shown->SetTab(V::Popups);
	const TArray<FString> Rows = RowTexts(Shown->TabRows[V::Popups].Get());
	ASSERT_EQ(Rows.Num(), 1);
	// The dots count towards the limit: a cut row is exactly MaxLineChars long, with "..." as its
	// last three characters.
	EXPECT_EQ(Rows[0].Len(), V::MaxLineChars);
	EXPECT_TRUE(Rows[0].EndsWith(TEXT("...")));
}
