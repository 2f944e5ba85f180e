// The ad roulette and the main screen's roulette button, on the game's roulette table (slot 1
// 6001 x 100 ... slot 8 1005 x 1). Requests are held by the proxy until the test answers them; the
// server layer grants an answer's prize and collects it for the reward popup as in play.
#include <gtest/gtest.h>

#include "Ashenwarden/UI/Summon/SummonTestFixture.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/MainMenu/Roulette/WL_Roulette.h"
#include "Ashenwarden/UI/MainMenu/Roulette/WS_BtnRoulette.h"

namespace
{
	class RouletteTest : public FSummonTest
	{
	protected:
		void SetUp() override
		{
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"Tavik/Table/jsons/SummonRoulette.json", "UI/MainMenu/Roulette/WL_Roulette.json", "UI/HUD/WS_BtnRoulette.json",
					 "UI/MainMenu/Common/Message/WL_RewardAll2.json"})
			{
				CopyContent(Path);
			}
			FSummonTest::SetUp();
			SetTickets(3);
		}

		static FDateTime Now() { return GetGameServices().GetServerTime(); }
		static void SetTickets(int64 Count) { Record().PlayerInfo_.Money.SetMoney(EMoneyKind::AD_SUMMON_ROULETTE, QVUnitCount(Count)); }
		static FDateTime& CoolDownEnd() { return Record().ContentInfo_.SummonRouletteEndCoolTime; }

		UWL_Roulette* Open()
		{
			UWL_Roulette* Screen = Cast<UWL_Roulette>(UI()->MakeDefaultWidget(UWL_Roulette::GetResourcePath(), nullptr, 0));
			Harness.RunFrames(1);
			return Screen;
		}
		bool IsOpen(const UWL_Roulette* Screen) const { return Screen->IsInViewport() && !Screen->isClose; }
		bool RewardPopupOpen() const { return UI()->GetPopupWidgetByName(FName(TEXT("WL_RewardAll2"))) != nullptr; }
		FString PriceText(const UWL_Roulette* Screen) const { return Screen->BtnSpin->txt_vNeedCoinCount->GetText().ToString(); }

		// A successful roulette answer with these results and the server's cool-down end.
		bool AnswerSpin(const char* Results, FDateTime End)
		{
			return Proxy->Answer(FString::Printf(TEXT(R"({"errors": 0, "kind": 6, "total_summon_count": 1, "ad_summon_end_cool_time": "%s", "results": "%s"})"),
				*End.ToHttpDate(), Results));
		}
		// Lets the wheel come to rest (at most a few seconds of slowing down).
		void LetTheWheelStop() { Harness.AdvanceSeconds(4.0); }
	};
}

TEST_F(RouletteTest, TheSlotsShowTheTableAndTheSpinButtonItsTicketsOrTheCoolDown)
{
	UWL_Roulette* Screen = Open();
	ASSERT_NE(Screen, nullptr);
	ASSERT_EQ(Screen->ItemTexts.Num(), UWL_Roulette::SlotCount);
	const char* Counts[] = {"100", "100,000", "500", "3", "30", "200", "1,000", "1"};
	for (int32 Index = 0; Index < UWL_Roulette::SlotCount; ++Index)
	{
		EXPECT_EQ(Screen->ItemTexts[Index]->GetText().ToString(), FString(Counts[Index])) << Index;
	}
	// Never spun: the tickets held and the price.
	EXPECT_EQ(PriceText(Screen), FString("3 / 1"));
	EXPECT_TRUE(Screen->BtnSpin->bActivation);
	Screen->Close(true);

	// A cool-down running shows its time left, and ends into the price once it has passed.
	CoolDownEnd() = Now() + FTimespan::FromSeconds(90.0);
	Screen = Open();
	Harness.AdvanceSeconds(1.1);
	EXPECT_EQ(PriceText(Screen), FString("01:28"));
	EXPECT_FALSE(Screen->BtnSpin->bActivation);
	Harness.AdvanceSeconds(90.0);
	EXPECT_EQ(PriceText(Screen), FString("3 / 1"));
	EXPECT_TRUE(Screen->BtnSpin->bActivation);
}

// From the ad's result to the wheel's rest: what each answer leaves.
TEST_F(RouletteTest, ASpinEndsOnTheWonSlotOrEndsWithTheScreenWhenNoPrizeCame)
{
	enum EAfter { Resting, Closed, Idle };
	const struct
	{
		const char* Name;
		int32 AdResult;
		// Null: no answer comes.
		const char* Answer;
		EAfter After;
		int32 Slot;
	} Cases[] = {
		{"no ad", -1, nullptr, Idle, 0},
		{"a watched ad, slot 3", 0, R"({"errors": 0, "kind": 6, "results": "6003:500"})", Resting, 3},
		{"the ad remover, slot 8", 1, R"({"errors": 0, "kind": 6, "results": "1005:1"})", Resting, 8},
		{"two pairs: the second decides, three numbers are ignored", 0, R"({"errors": 0, "kind": 6, "results": "6001:100,6020:200,6002:1:1"})", Resting, 6},
		{"the server's cool-down refusal", 0, R"({"errors": 7102})", Closed, 0},
		{"no results", 0, R"({"errors": 0, "kind": 6})", Closed, 0},
		{"results false", 0, R"({"errors": 0, "kind": 6, "results": "FALSE"})", Closed, 0},
		{"a prize of no slot", 0, R"({"errors": 0, "kind": 6, "results": "6001:7"})", Closed, 0},
		{"a garbled pair", 0, R"({"errors": 0, "kind": 6, "results": "6001:1x0,:,"})", Closed, 0},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		CoolDownEnd() = FDateTime(0);
		UWL_Roulette* Screen = Open();
		ASSERT_NE(Screen, nullptr);
		const int32 SentBefore = Proxy->Count(int32(EServerAction::Summon));
		Screen->ShowAdResult_Callback(Case.AdResult);
		if (Case.AdResult < 0)
		{
			EXPECT_FALSE(Screen->bPlaySpin);
			EXPECT_EQ(Proxy->Count(int32(EServerAction::Summon)), SentBefore);
			EXPECT_EQ(CoolDownEnd().GetTicks(), 0) << "no spin, no cool-down";
			Screen->Close(true);
			continue;
		}
		EXPECT_TRUE(Screen->bPlaySpin);
		EXPECT_EQ(Screen->RouletteState, ERouletteState::Spin);
		EXPECT_EQ(Screen->ServerState_, EServerState::WaitingRecv);
		ASSERT_EQ(Proxy->Count(int32(EServerAction::Summon)), SentBefore + 1);
		const TSharedPtr<FJsonObject> Body = Proxy->LastBody();
		ASSERT_TRUE(Body);
		EXPECT_EQ(Body->GetStringField(TEXT("kind")), FString("6"));
		EXPECT_EQ(Body->GetStringField(TEXT("summon_kind")), FString("26"));
		EXPECT_GT(CoolDownEnd(), Now() + FTimespan::FromSeconds(299.0)) << "the cool-down shows from the request";

		// The wheel turns without end until the answer.
		Harness.AdvanceSeconds(2.0);
		EXPECT_EQ(Screen->RouletteState, ERouletteState::Spin);
		ASSERT_TRUE(Proxy->Answer(FString(Case.Answer)));
		if (Case.After == Closed)
		{
			EXPECT_FALSE(IsOpen(Screen));
			EXPECT_FALSE(Screen->bPlaySpin);
			LetTheWheelStop();
			EXPECT_FALSE(RewardPopupOpen());
			// The main screen's button opens it again, idle, its close button working.
			UWL_Roulette* Again = Open();
			ASSERT_NE(Again, nullptr);
			EXPECT_FALSE(Again->bPlaySpin);
			Again->CloseClicked(0);
			EXPECT_FALSE(IsOpen(Again));
			continue;
		}
		EXPECT_EQ(Screen->RouletteState, ERouletteState::Spin_SlowDonw);
		EXPECT_EQ(Screen->TargetIndex, Case.Slot - 1);
		EXPECT_TRUE(Screen->bPlaySpin) << "still slowing down";
		LetTheWheelStop();
		EXPECT_EQ(Screen->RouletteState, ERouletteState::Stop);
		EXPECT_FALSE(Screen->bPlaySpin);
		EXPECT_FLOAT_EQ(Screen->spin->GetRenderTransformAngle(), UWL_Roulette::RestAngle(Case.Slot - 1));
		// The pictures turned with the wheel: the won prize's stands under the pointer, nearer to it
		// than any other.
		const auto Shown = [](const UWidget* Widget)
		{
			const UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Widget->Slot.Get());
			return Slot->GetPosition() + Slot->GetSize() * 0.5 + Widget->RenderTransform.Translation;
		};
		const FVector2D Pointer = Shown(Screen->arrow);
		const double WonDistance = (Shown(Screen->ItemIcons[Case.Slot - 1]) - Pointer).Size();
		EXPECT_LT(WonDistance, 200.0);
		for (int32 Index = 0; Index < Screen->ItemIcons.Num(); ++Index)
		{
			if (Index != Case.Slot - 1)
			{
				EXPECT_GT((Shown(Screen->ItemIcons[Index]) - Pointer).Size(), WonDistance + 50.0) << Index;
			}
		}
		// Each count keeps its dark band under it as the wheel turns.
		for (int32 Index = 0; Index < Screen->ItemTexts.Num(); ++Index)
		{
			const UWidget* Band = Screen->GetWidgetFromName(FName(FString::Printf(TEXT("img_CountBack%02d"), Index + 1)));
			ASSERT_NE(Band, nullptr);
			EXPECT_LT((Shown(Band) - Shown(Screen->ItemTexts[Index])).Size(), 0.5) << Index;
		}
		EXPECT_TRUE(RewardPopupOpen());
		UI()->GetPopupWidgetByName(FName(TEXT("WL_RewardAll2")))->Close(true);
		Screen->Close(true);
	}
}

TEST_F(RouletteTest, WhileTheWheelTurnsCloseAndSpinDoNothing)
{
	UWL_Roulette* Screen = Open();
	Screen->ShowAdResult_Callback(0);
	ASSERT_TRUE(Screen->bPlaySpin);
	FAudioRecorder::Get().Reset();
	Screen->CloseClicked(0);
	Screen->SpinClicked(0);
	EXPECT_TRUE(IsOpen(Screen));
	EXPECT_EQ(CountSounds("UI_BtnClick"), 0);
	// The spin button's next check sees the cool-down: a tap, with tickets held, does not reach the
	// screen; the kit's "ShortOfMoney" line shows and nothing is sent.
	Harness.AdvanceSeconds(1.1);
	UI()->ClearRecords();
	Screen->BtnSpin->btn_Button->Click();
	ASSERT_EQ(UI()->GetToasts().Num(), 1);
	EXPECT_EQ(UI()->GetToasts().Last().Text, UStringMgr::GetStringShort(TEXT("ShortOfMoney")).ToString());
	EXPECT_EQ(Proxy->Count(int32(EServerAction::Summon)), 1);
}

TEST_F(RouletteTest, ASpinThatCannotBeSentStopsAndStartsNoCoolDown)
{
	// Another summon still waits for its answer: the server manager queues no second one.
	ASSERT_TRUE(UServerMgr::_Instance->send_Summon(ESummonItemKind::Weapon, ESummonKind::WEAPON_30, FServerResponseDelegate()));
	UWL_Roulette* Screen = Open();
	Screen->ShowAdResult_Callback(0);
	EXPECT_FALSE(Screen->bPlaySpin);
	EXPECT_EQ(Screen->ServerState_, EServerState::ResultError);
	EXPECT_EQ(CoolDownEnd().GetTicks(), 0);
	EXPECT_EQ(Proxy->Count(int32(EServerAction::Summon)), 1);
	Harness.AdvanceSeconds(1.0);
	EXPECT_NE(Screen->RouletteState, ERouletteState::Spin);
	// The player may close it, or try again.
	Screen->CloseClicked(0);
	EXPECT_FALSE(IsOpen(Screen));
}

TEST_F(RouletteTest, AnAdThatEndsAfterTheScreenClosedStartsNothing)
{
	UWL_Roulette* Screen = Open();
	Screen->CloseClicked(0);
	ASSERT_FALSE(IsOpen(Screen));
	Screen->ShowAdResult_Callback(0);
	EXPECT_FALSE(Screen->bPlaySpin);
	EXPECT_EQ(Proxy->Count(int32(EServerAction::Summon)), 0);
}

TEST_F(RouletteTest, TheServersCoolDownEndHoldsAndSurvivesReopening)
{
	UWL_Roulette* Screen = Open();
	Screen->ShowAdResult_Callback(0);
	const FDateTime ServerEnd = Now() + FTimespan::FromSeconds(240.0);
	ASSERT_TRUE(AnswerSpin("6001:100", ServerEnd));
	// The answer's own end replaces the one shown from the request (to the second of its text).
	EXPECT_EQ(CoolDownEnd().GetTicks() / ETimespan::TicksPerSecond, ServerEnd.GetTicks() / ETimespan::TicksPerSecond);
	LetTheWheelStop();
	UI()->GetPopupWidgetByName(FName(TEXT("WL_RewardAll2")))->Close(true);
	Screen->CloseClicked(0);
	ASSERT_FALSE(IsOpen(Screen));

	// Opened again, nothing spins and the same countdown shows.
	Screen = Open();
	EXPECT_FALSE(Screen->bPlaySpin);
	Harness.AdvanceSeconds(1.0);
	EXPECT_TRUE(PriceText(Screen).StartsWith(TEXT("03:5"))) << *PriceText(Screen);
	EXPECT_FALSE(Screen->BtnSpin->bActivation);
}

TEST_F(RouletteTest, TheWonSlotIsTheFirstTableRowOfTheLastWholePair)
{
	const struct
	{
		const char* Results;
		int32 Slot;
	} Cases[] = {
		{"6001:100", 1}, {"6001:1000", 7}, {"1005:1", 8}, {"6001:100,6003:500", 3}, {"6003:500,1:2:3", 3}, {",,6002:100000,", 2},
		{"6001::100", 1}, {"6001:100:", 1}, {"", 0}, {"6001", 0}, {"6001:99", 0}, {"6001:+100", 0}, {"6001: 100", 0},
		{"6001:100x", 0}, {"99999999999:1", 0}, {"6003:500,6001:7", 0},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_EQ(UWL_Roulette::FindWonSlot(FString(Case.Results)), Case.Slot) << Case.Results;
	}
}

TEST_F(RouletteTest, TheMainScreensButtonShowsWhenASpinIsReady)
{
	UWS_BtnRoulette* Button = Cast<UWS_BtnRoulette>(MakeKit(TEXT("WidgetBlueprint'/Game/UI/HUD/WS_BtnRoulette.WS_BtnRoulette_C'")));
	ASSERT_NE(Button, nullptr);
	const struct
	{
		const char* Name;
		int64 Tickets;
		// No cool-down end at all when not set.
		bool bEnd;
		double EndFromNow;
		bool bReady;
		const char* Shown;
	} Cases[] = {
		{"no ticket", 0, false, 0.0, false, ""},
		{"never spun", 1, false, 0.0, true, "Spin!"},
		{"cooling down", 1, true, 75.0, false, "01:15"},
		{"the clock at the end", 1, true, 0.0, false, ""},
		{"a second after the end", 1, true, -1.0, true, "Spin!"},
	};
	for (const auto& Case : Cases)
	{
		SetTickets(Case.Tickets);
		CoolDownEnd() = Case.bEnd ? Now() + FTimespan::FromSeconds(Case.EndFromNow) : FDateTime(0);
		Button->CheckSpin();
		EXPECT_EQ(Button->bSpinReady, Case.bReady) << Case.Name;
		EXPECT_EQ(Button->txt_State->GetText().ToString(), FString(Case.Shown)) << Case.Name;
	}
	// Checked again each second while shown.
	SetTickets(1);
	CoolDownEnd() = Now() + FTimespan::FromSeconds(1.5);
	Button->CheckSpin();
	ASSERT_FALSE(Button->bSpinReady);
	Harness.AdvanceSeconds(2.1);
	EXPECT_TRUE(Button->bSpinReady);
}
