// The random box popup: the counts it chooses, the requests it sends (held by the proxy until the
// test answers), the automatic re-open on the game instance's timers and what closing stops.
#include <gtest/gtest.h>

#include "Ashenwarden/UI/Summon/SummonTestFixture.h"
#include "Ashenwarden/UI/Store/WL_Randombox_Popup.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/Json/JsonSerializer.h"

namespace
{
	constexpr int32 Chest = 3070;

	class RandomBoxPopupTest : public FSummonTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			CopyContent("UI/MainMenu/Popup/WL_Randombox_Popup.json");
			CopyContent("Tavik/Table/jsons/Expendable.json");
			CopyContent("StringTables/ItemNameStrings.csv");
			CopyContent("Tavik/Table/jsons/neterrormessage.json");
			CopyContent("StringTables/NetErrorStrings.csv");
			CopyContent("StringTables/ItemDescStrings.csv");
			FSummonTest::SetUp();
		}

		// Gives the player record and the popup the same number of boxes. No frame is run, so the
		// re-open timers have not moved when a test gets the popup.
		UWL_Randombox_Popup* Open(int64 Held)
		{
			Record().AddItemInfo(Chest, Held);
			UWL_Randombox_Popup* Popup = Cast<UWL_Randombox_Popup>(UI()->MakeDefaultWidget(UWL_Randombox_Popup::GetResourcePath(), nullptr, 0));
			if (Popup)
			{
				Popup->SetData(FItemCount(Chest, QVUnitCount(Held)));
			}
			return Popup;
		}
		// The "Count" of the last request sent (-1 when none was).
		int32 LastCount() const
		{
			// Reads the count from the request's JSON, not from the popup, so the tests check what
			// was really sent. Text that does not parse gives -1 too, which no expected count
			// equals.
			if (Proxy->SentJson.IsEmpty())
			{
				return -1;
			}
			TSharedPtr<FJsonObject> Json;
			FJsonSerializer::DeserializeObject(Proxy->SentJson.Last(), Json);
			return Json ? int32(Json->GetNumberField(TEXT("Count"))) : -1;
		}
		// The results text is the same for every code, so a refused answer differs from a good one
		// only in its errors field.
		bool AnswerOpen(int32 Errors = 0) { return Proxy->Answer(FString::Printf(TEXT(R"({"errors": %d, "results": "6002:100"})"), Errors)); }
		// The division is cut to whole frames and one is added, so the wait runs past S by at most
		// a frame. A check just short of a deadline, such as 1.9 s before 2 s, needs frames
		// shorter than the gap.
		void Seconds(float S) { Harness.RunFrames(int32(S / FrameSeconds) + 1); }
		static FString Step(const UWL_Randombox_Popup* Popup) { return Popup->txt_StepCount->GetText().ToString(); }
	};
}

TEST_F(RandomBoxPopupTest, CountsFollowTheHeldBoxesAndTheLimitOfOneRequest)
{
	UWL_Randombox_Popup* Popup = Open(120);
	ASSERT_TRUE(Popup);
	// The popup starts with the maximum chosen: 120 boxes are held, but one request takes 50 at
	// most.
	EXPECT_EQ(Step(Popup), TEXT("50/50"));
	EXPECT_EQ(Popup->txt_Name->GetText().ToString(), TEXT("Treasure Chest"));

	Popup->OkBtn_Clicked(0);
	EXPECT_EQ(LastCount(), 50);
	ASSERT_TRUE(AnswerOpen());
	EXPECT_EQ(Step(Popup), TEXT("50/50")) << "70 held";
	Popup->OkBtn_Clicked(0);
	ASSERT_TRUE(AnswerOpen());
	// 120 less two requests of 50 leaves 20, now below the limit, so the held count becomes the
	// maximum.
	EXPECT_EQ(Step(Popup), TEXT("20/20"));

	// Plus stops at the maximum; the slider truncates; minus reaches none and then opens nothing.
	Popup->AddBtn_Click();
	EXPECT_EQ(Popup->SelectCount_, 20);
	EXPECT_FALSE(Popup->btn_Add->GetIsEnabled());
	Popup->SliderValueChange(0.5f);
	EXPECT_EQ(Popup->SelectCount_, 10);
	// The front bar is scaled to the chosen share, 10 of 20.
	EXPECT_FLOAT_EQ(Popup->img_progFront->RenderTransform.Scale.X, 0.5f);
	// Twelve presses from a count of 10: the last two come at zero and must not take it below.
	for (int32 I = 0; I < 12; ++I)
	{
		Popup->SubBtn_Click();
	}
	EXPECT_EQ(Popup->SelectCount_, 0);
	EXPECT_FALSE(Popup->btn_Sub->GetIsEnabled());
	// Two requests have already gone out, so the check compares with this number and not with
	// zero.
	const int32 Sent = Proxy->Sent.Num();
	Popup->OkBtn_Clicked(0);
	EXPECT_EQ(Proxy->Sent.Num(), Sent);
}

TEST_F(RandomBoxPopupTest, SliderOfAFewBoxesTruncatesAndAPopupOfNoneClosesAtOnce)
{
	UWL_Randombox_Popup* Popup = Open(7);
	ASSERT_TRUE(Popup);
	Popup->SliderValueChange(0.5f);
	// Half of 7 is 3.5, cut to 3.
	EXPECT_EQ(Popup->SelectCount_, 3);
	EXPECT_EQ(Step(Popup), TEXT("3/7"));
	Popup->Close(true);

	// No boxes, no item id and a negative count. Each must close inside SetData itself, as no
	// frame is run before the check.
	for (const FItemCount& Item : {FItemCount(Chest, QVUnitCount(int64(0))), FItemCount(0, QVUnitCount(int64(5))),
			 FItemCount(Chest, QVUnitCount(int64(-4)))})
	{
		SCOPED_TRACE(Item.ItemID);
		UWL_Randombox_Popup* Empty = Cast<UWL_Randombox_Popup>(UI()->MakeDefaultWidget(UWL_Randombox_Popup::GetResourcePath(), nullptr, 0));
		ASSERT_TRUE(Empty);
		Empty->SetData(Item);
		EXPECT_TRUE(Empty->isClose);
	}
}

TEST_F(RandomBoxPopupTest, AutoOpensTheRestTwoSecondsAfterEachAnswerAndClosesWhenNoneIsLeft)
{
	UWL_Randombox_Popup* Popup = Open(120);
	ASSERT_TRUE(Popup);
	ASSERT_TRUE(Popup->CheckBox_Auto->Toggle());
	// With auto on the count is not the player's to change, so plus and the slider are disabled.
	EXPECT_FALSE(Popup->btn_Add->GetIsEnabled());
	EXPECT_FALSE(Popup->Slider_0->GetIsEnabled());
	// Switching auto on sends nothing by itself; this press starts the chain.
	Popup->OkBtn_Clicked(0);
	EXPECT_EQ(LastCount(), 50);
	ASSERT_TRUE(AnswerOpen());

	// Nothing before two seconds; then the next fifty.
	Seconds(1.9f);
	EXPECT_EQ(Proxy->Sent.Num(), 1);
	// Together with the 1.9 s before, this passes the two-second delay.
	Seconds(0.2f);
	ASSERT_EQ(Proxy->Sent.Num(), 2);
	EXPECT_EQ(LastCount(), 50);
	ASSERT_TRUE(AnswerOpen());
	Seconds(2.1f);
	ASSERT_EQ(Proxy->Sent.Num(), 3);
	EXPECT_EQ(LastCount(), 20);
	ASSERT_TRUE(AnswerOpen());
	// The requests took 50, 50 and 20 of the 120. The last answer leaves none, so the popup closes
	// on it and no further re-open follows.
	EXPECT_TRUE(Popup->isClose);
	Seconds(3.0f);
	EXPECT_EQ(Proxy->Sent.Num(), 3);
}

TEST_F(RandomBoxPopupTest, AutoStopsWhenSwitchedOffOrClosedAndAFailedAnswerLeavesTheButtonWorking)
{
	struct FCase
	{
		const char* Why;
		// Runs after the first answer, while the automatic re-open is pending.
		std::function<void(UWL_Randombox_Popup*)> Between;
		// Includes the request sent by the press itself, so 1 means that the re-open was stopped.
		int32 SentAfter;
	};
	const FCase Cases[] = {
		{"auto switched off between two requests", [](UWL_Randombox_Popup* P) { P->CheckBox_Auto->Toggle(); }, 1},
		{"the popup closed by its button", [](UWL_Randombox_Popup* P) { P->CloseBtn_Clicked(); }, 1},
		{"nothing: the next request follows", [](UWL_Randombox_Popup*) {}, 2},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Why);
		// Both logs are emptied so that each case counts its requests from zero.
		Proxy->Sent.Empty();
		Proxy->SentJson.Empty();
		UWL_Randombox_Popup* Popup = Open(120);
		ASSERT_TRUE(Popup);
		Popup->CheckBox_Auto->Toggle();
		Popup->OkBtn_Clicked(0);
		ASSERT_TRUE(AnswerOpen());
		EXPECT_TRUE(Popup->IsAutoPending());
		// While the re-open waits, the open button does nothing.
		Popup->OkBtn_Clicked(0);
		EXPECT_EQ(Proxy->Sent.Num(), 1);
		Case.Between(Popup);
		Seconds(2.5f);
		EXPECT_EQ(Proxy->Sent.Num(), Case.SentAfter);
		// Only the case that lets the re-open run has a request waiting here. Answering it keeps
		// it out of the next case; it leaves 20 boxes with auto on, so the close and the wait
		// below also end that re-open.
		if (Proxy->Held() > 0)
		{
			ASSERT_TRUE(AnswerOpen());
		}
		Popup->Close(true);
		Seconds(2.5f);
	}

	// An automatic request that fails arms nothing, and the open button stays inert until auto is switched off.
	Proxy->Sent.Empty();
	UWL_Randombox_Popup* Popup = Open(120);
	Popup->CheckBox_Auto->Toggle();
	Popup->OkBtn_Clicked(0);
	ASSERT_TRUE(AnswerOpen());
	Seconds(2.1f);
	ASSERT_EQ(Proxy->Sent.Num(), 2);
	ASSERT_TRUE(AnswerOpen(201));
	EXPECT_FALSE(Popup->isClose);
	// The first answer left 70 and the refused one took nothing, so the maximum is still 50; a
	// success would have shown 20/20.
	EXPECT_EQ(Step(Popup), TEXT("50/50")) << "nothing was taken";
	Seconds(2.5f);
	EXPECT_EQ(Proxy->Sent.Num(), 2);
	Popup->OkBtn_Clicked(0);
	EXPECT_EQ(Proxy->Sent.Num(), 2);
	Popup->CheckBox_Auto->Toggle();
	Popup->OkBtn_Clicked(0);
	EXPECT_EQ(Proxy->Sent.Num(), 3);
}
