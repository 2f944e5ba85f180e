#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Engine/Paint/WidgetPainter.h"

namespace
{
	class FToastLineTest : public FPopupTest
	{
	protected:
		UWL_MessageLineB* NewItemLine()
		{
			UI()->ViewLineMessage(FText::FromString("Found {0}"), 5001);
			const TArray<UWL_MessageLineB*> Lines = InViewport<UWL_MessageLineB>();
			return Lines.IsEmpty() ? nullptr : Lines.Last();
		}
	};
}

// Each step takes 0.02 off the count of 2.0: opaque and rising for 50 steps, fading over the next 50,
// gone on the 101st; the background and the text fade (the text turns white), the item icon never.
TEST_F(FToastLineTest, FadeStepsRiseFadeAndRemove)
{
	UWL_MessageLineB* Line = NewItemLine();
	ASSERT_NE(Line, nullptr);
	Line->txt_Message->SetColorAndOpacity(FLinearColor(1.f, 0.2f, 0.2f, 1.f));
	const FLinearColor IconBefore = Line->img_Item->ColorAndOpacity;
	const float StripLaidOut = Line->img_LineBack->ColorAndOpacity.A;
	EXPECT_FLOAT_EQ(Line->FadeValue, 2.0f);
	EXPECT_EQ(Line->TextUp->GetVisibility(), ESlateVisibility::Collapsed);

	const struct
	{
		int32 Steps; // steps run so far
		bool bInViewport;
		float Alpha; // of the strip and the text; negative: as laid out
		bool bTextTurnedWhite;
	} Cases[] = {
		{1, true, -1.f, false},
		{50, true, -1.f, false},
		{51, true, 0.98f, true},
		{75, true, 0.5f, true},
		{100, true, 0.0f, true},
		{101, false, 0.0f, true},
	};
	int32 Done = 0;
	for (const auto& Case : Cases)
	{
		for (; Done < Case.Steps; ++Done)
		{
			Line->RunFadeOut();
		}
		EXPECT_EQ(Line->IsInViewport(), Case.bInViewport) << Case.Steps;
		if (!Case.bInViewport)
		{
			EXPECT_FALSE(Line->TimerHandle.IsValid()) << "the timer ends with the line";
			continue;
		}
		EXPECT_NEAR(Line->img_LineBack->ColorAndOpacity.A, Case.Alpha < 0.f ? StripLaidOut : Case.Alpha, 1e-3) << Case.Steps;
		EXPECT_NEAR(Line->txt_Message->ColorAndOpacity.A, Case.Alpha < 0.f ? 1.f : Case.Alpha, 1e-3) << Case.Steps;
		EXPECT_EQ(Line->txt_Message->ColorAndOpacity.G == 1.f, Case.bTextTurnedWhite) << Case.Steps;
		EXPECT_FLOAT_EQ(float(Line->RenderTransform.Translation.Y), -3.f * Case.Steps) << Case.Steps;
		EXPECT_EQ(Line->img_Item->ColorAndOpacity, IconBefore) << "the icon never fades";
	}
}

// On the clock: the looping 0.02 s timer removes a line about 2.02 s after its text was set; a text
// set again restarts the count from 2.0 and keeps the height reached.
TEST_F(FToastLineTest, LineLivesAboutTwoSecondsAndRestartsOnANewText)
{
	UI()->ViewLineMessage(FText::FromString("Plain"), -1);
	ASSERT_EQ(InViewport<UWL_MessageLine>().Num(), 1);
	UWL_MessageLine* Line = InViewport<UWL_MessageLine>()[0];
	Harness.AdvanceSeconds(1.0);
	const double Risen = Line->RenderTransform.Translation.Y;
	EXPECT_NEAR(Risen, -150.0, 6.0);
	Line->SetMassage(FText::FromString("Again"));
	EXPECT_FLOAT_EQ(Line->FadeValue, 2.0f);
	Harness.AdvanceSeconds(1.96);
	EXPECT_TRUE(Line->IsInViewport());
	EXPECT_LT(Line->RenderTransform.Translation.Y, Risen - 280.0) << "it keeps rising from where it was";
	Harness.AdvanceSeconds(0.1);
	EXPECT_FALSE(Line->IsInViewport());
	EXPECT_TRUE(InViewport<UWL_MessageLine>().IsEmpty());
}

// The item line: an id below 1 keeps the text as given ("{0}" stays) and the icon as laid out; an
// item id puts its name in "{0}".
TEST_F(FToastLineTest, ItemLineFormatsOnlyWithAnItem)
{
	UWL_MessageLineB* Line = NewItemLine();
	ASSERT_NE(Line, nullptr);
	const FString Name = UQVPlayerDataManager::Get()->Item_GetName(5001).ToString();
	EXPECT_EQ(Line->txt_Message->GetText().ToString(), "Found " + Name);

	const FSlateBrush LaidOut = Line->img_Item->Brush;
	Line->SetMassage(0, FText::FromString("Raw {0}"));
	EXPECT_EQ(Line->txt_Message->GetText().ToString(), FString("Raw {0}"));
	Line->SetMassage(-4, FText::FromString("Minus {0}"));
	EXPECT_EQ(Line->txt_Message->GetText().ToString(), FString("Minus {0}"));
	EXPECT_EQ(Line->img_Item->Brush.GetResourceObject(), LaidOut.GetResourceObject());
}

// As laid out, an item line is a dark band with an icon of its own size, not a layer over the whole
// screen (its icon was drawn as a strip down the left edge), and its back stays dark while it fades:
// the fade writes a white tint with the falling alpha, so the band's darkness must come from the
// brush it multiplies (a plain white tint turned the band into a white sheet half-way through).
TEST_F(FToastLineTest, ItemLineIsADarkBandWhileItFades)
{
	UWL_MessageLineB* Line = NewItemLine();
	ASSERT_NE(Line, nullptr);
	FWidgetViewport::Get().RunLayoutPass();
	const FVector2D Screen = FWidgetViewport::Get().GetViewportGeometry().GetAbsoluteSize();
	const FGeometry& Band = Line->img_LineBack->GetCachedGeometry();
	const FGeometry& Icon = Line->img_Item->GetCachedGeometry();
	EXPECT_LE(Band.GetAbsoluteSize().X, Screen.X * 0.9);
	EXPECT_LE(Band.GetAbsoluteSize().Y, Screen.Y * 0.1);
	EXPECT_LE(Icon.GetAbsoluteSize().Y, Band.GetAbsoluteSize().Y);
	EXPECT_GT(Icon.GetAbsoluteSize().Y, 0.0);

	const int32 Width = int32(Screen.X);
	const int32 Height = int32(Screen.Y);
	// A point of the band beside its icon and text, and one of the screen above it.
	const FVector2D InBand = Band.GetAbsolutePosition() + FVector2D(8.0, Band.GetAbsoluteSize().Y * 0.5);
	const FVector2D Above(InBand.X, std::max(0.0, Band.GetAbsolutePosition().Y - 40.0));
	auto Red = [&](const FVector2D& At)
	{
		TArray<uint32> Pixels;
		const FWidgetPainter::FResult Painted = FWidgetPainter::PaintTreePixels(Line, Width, Height, Pixels);
		EXPECT_TRUE(Painted.bWritten) << *Painted.Error;
		return Pixels.IsEmpty() ? 0u : (Pixels[int32(At.Y) * Width + int32(At.X)] >> 16) & 0xFFu;
	};
	const uint32 Background = Red(Above);
	for (const int32 Steps : {0, 75})
	{
		for (int32 Step = 0; Step < Steps; ++Step)
		{
			Line->RunFadeOut();
		}
		// Only the render translation moves the band; the points follow it up.
		const double Risen = Line->RenderTransform.Translation.Y;
		EXPECT_EQ(Red(Above + FVector2D(0.0, Risen)), Background) << "the line leaves the screen above it alone, step " << Steps;
		EXPECT_LT(Red(InBand + FVector2D(0.0, Risen)), 0x50u) << "the band is dark, step " << Steps;
	}
}

// ---- Confirm popup ------------------------------------------------------------------------------

namespace
{
	class FConfirmPopupTest : public FPopupTest
	{
	protected:
		UWL_DefMessagePopup* Open(bool bWithCancel)
		{
			auto* Popup = Cast<UWL_DefMessagePopup>(UI()->MakeDefaultWidget(UWL_DefMessagePopup::ResourcePath, nullptr, 0));
			if (!Popup)
			{
				return nullptr;
			}
			Popup->SetText(UStringMgr::GetStringShort(TEXT("Notice")), FText::FromString("Roll the abilities again?"));
			Popup->SetEvent(FSimpleDelegate::CreateLambda([this] { ++Oks; }),
				bWithCancel ? FSimpleDelegate::CreateLambda([this] { ++Cancels; }) : FSimpleDelegate());
			Harness.AdvanceSeconds(0.25);
			return Popup;
		}
		int32 Oks = 0;
		int32 Cancels = 0;
	};
}

// What each way out runs: OK and cancel their answers at once (once, however often pressed while
// the window shrinks), a tap beside the window and the back key nothing; each closes it once.
TEST_F(FConfirmPopupTest, EachWayOutRunsItsAnswerOnce)
{
	enum class EAct { Ok, Cancel, Beside, BackKey };
	const struct
	{
		const char* Name;
		bool bWithCancel;
		TArray<EAct> Acts;
		int32 Oks;
		int32 Cancels;
	} Cases[] = {
		{"OK", true, {EAct::Ok}, 1, 0},
		{"cancel", true, {EAct::Cancel}, 0, 1},
		{"OK twice while shrinking", true, {EAct::Ok, EAct::Ok}, 1, 0},
		{"OK then cancel while shrinking", true, {EAct::Ok, EAct::Cancel}, 1, 0},
		{"beside the window", true, {EAct::Beside}, 0, 0},
		{"beside the window, no cancel answer", false, {EAct::Beside}, 0, 0},
		{"back key", true, {EAct::BackKey}, 0, 0},
	};
	for (const auto& Case : Cases)
	{
		Oks = Cancels = 0;
		UWL_DefMessagePopup* Popup = Open(Case.bWithCancel);
		ASSERT_NE(Popup, nullptr) << Case.Name;
		EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Popup), UILayer::Default) << Case.Name;
		EXPECT_EQ(Popup->ws_BtnTypeA_Cancel->GetVisibility() == ESlateVisibility::Collapsed, !Case.bWithCancel) << Case.Name;
		EXPECT_EQ(Popup->SizeBox_BtnTab->GetVisibility() == ESlateVisibility::Collapsed, !Case.bWithCancel) << Case.Name;
		FAudioRecorder::Get().Reset();
		for (EAct Act : Case.Acts)
		{
			switch (Act)
			{
			case EAct::Ok:
				EXPECT_EQ(Tap(Popup->ws_BtnTypeA_Ok->btn_Button), "released and clicked") << Case.Name;
				break;
			case EAct::Cancel:
				Popup->ws_BtnTypeA_Cancel->OnClickDelegate.ExecuteIfBound(0);
				break;
			case EAct::Beside:
				Harness.RunFrames(1);
				FWidgetViewport::Get().PressAt(FVector2D(40.0, 60.0));
				FWidgetViewport::Get().ReleaseAt(FVector2D(40.0, 60.0));
				break;
			case EAct::BackKey:
				UI()->Call_AndroidBackButton();
				break;
			}
		}
		Harness.AdvanceSeconds(0.3);
		EXPECT_EQ(Oks, Case.Oks) << Case.Name;
		EXPECT_EQ(Cancels, Case.Cancels) << Case.Name;
		EXPECT_FALSE(Popup->IsInViewport()) << Case.Name;
		EXPECT_EQ(History()->GetWidgetByName(FName("WL_DefMessagePopup")), nullptr) << Case.Name;
		EXPECT_EQ(CountSounds("UI_Close"), Case.Acts[0] == EAct::BackKey ? 0 : 1) << Case.Name << ": closed once, the back key silently";
	}
}

// A question asked while the last one shrinks away is a popup of its own, and its OK answers it.
TEST_F(FConfirmPopupTest, AQuestionAskedWhileTheLastOneLeavesIsAnswered)
{
	UWL_DefMessagePopup* First = Open(false);
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(Tap(First->ws_BtnTypeA_Ok->btn_Button), "released and clicked");
	ASSERT_EQ(Oks, 1);
	ASSERT_TRUE(First->isLock) << "it shrinks away";

	int32 SecondOks = 0;
	auto* Second = Cast<UWL_DefMessagePopup>(UI()->MakeDefaultWidget(UWL_DefMessagePopup::ResourcePath, nullptr, 0));
	ASSERT_NE(Second, nullptr);
	EXPECT_NE(Second, First);
	EXPECT_FALSE(First->IsInViewport());
	Second->SetText(UStringMgr::GetStringShort(TEXT("Notice")), FText::FromString("Buy it?"));
	Second->SetEvent(FSimpleDelegate::CreateLambda([&SecondOks] { ++SecondOks; }), FSimpleDelegate());
	Harness.AdvanceSeconds(0.25);
	EXPECT_TRUE(Second->IsInViewport()) << "the first one's end does not take the second along";
	EXPECT_EQ(History()->GetWidgetByName(FName("WL_DefMessagePopup")), Second);
	EXPECT_EQ(Tap(Second->ws_BtnTypeA_Ok->btn_Button), "released and clicked");
	Harness.AdvanceSeconds(0.3);
	EXPECT_EQ(SecondOks, 1);
	EXPECT_EQ(Oks, 1);
	EXPECT_FALSE(Second->IsInViewport());
}

// The window grows from nothing as the texts are set; a second request while it is open reuses it.
TEST_F(FConfirmPopupTest, AppearsGrowingAndIsReusedByName)
{
	UWL_DefMessagePopup* Popup = Cast<UWL_DefMessagePopup>(UI()->MakeDefaultWidget(UWL_DefMessagePopup::ResourcePath, nullptr, 0));
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(Popup->canvas_Window->RenderTransform.Scale, FVector2D(1.0, 1.0)) << "no texts set: the layout's scale";
	Popup->SetText(FText::FromString("T"), FText::FromString("B"));
	Harness.AdvanceSeconds(0.1);
	EXPECT_GT(Popup->canvas_Window->RenderTransform.Scale.X, 0.5);
	EXPECT_LT(Popup->canvas_Window->RenderTransform.Scale.X, 1.0);
	Harness.AdvanceSeconds(0.15);
	EXPECT_EQ(Popup->canvas_Window->RenderTransform.Scale, FVector2D(1.0, 1.0));
	EXPECT_EQ(UI()->MakeDefaultWidget(UWL_DefMessagePopup::ResourcePath, nullptr, 0), Popup);
	EXPECT_EQ(Popup->txt_Title->GetText().ToString(), FString("T"));
}

// ---- Exit question ------------------------------------------------------------------------------

namespace
{
	class FExitQuestionTest : public FPopupTest
	{
	protected:
		UWL_ExitMessage* Open()
		{
			UBaseUIWidget* Made = Rewards() ? Rewards()->Open_ExitWindow(FSimpleDelegate::CreateLambda([this] { ++Oks; }),
												  FSimpleDelegate::CreateLambda([this] { ++Cancels; }))
											: nullptr;
			Harness.AdvanceSeconds(0.25);
			return Cast<UWL_ExitMessage>(Made);
		}
		int32 Oks = 0;
		int32 Cancels = 0;
	};
}

// The close runs the last choice made before the window shrank: OK's answer after OK, cancel's after
// anything else (also the back key, at once and silently).
TEST_F(FExitQuestionTest, TheCloseRunsTheLastChoice)
{
	enum class EAct { Ok, Cancel, Beside, BackKey };
	const struct
	{
		const char* Name;
		TArray<EAct> Acts;
		int32 Oks;
		int32 Cancels;
	} Cases[] = {
		{"OK", {EAct::Ok}, 1, 0},
		{"cancel", {EAct::Cancel}, 0, 1},
		{"beside the window", {EAct::Beside}, 0, 1},
		{"back key", {EAct::BackKey}, 0, 1},
		{"OK, then cancel while shrinking", {EAct::Ok, EAct::Cancel}, 0, 1},
		{"cancel, then OK while shrinking", {EAct::Cancel, EAct::Ok}, 1, 0},
		{"OK, then the back key", {EAct::Ok, EAct::BackKey}, 1, 0},
	};
	for (const auto& Case : Cases)
	{
		Oks = Cancels = 0;
		UWL_ExitMessage* Popup = Open();
		ASSERT_NE(Popup, nullptr) << Case.Name;
		EXPECT_EQ(Popup->canvas_Window->RenderTransform.Scale, FVector2D(1.0, 1.0)) << Case.Name << ": grown as it was added";
		for (EAct Act : Case.Acts)
		{
			switch (Act)
			{
			case EAct::Ok:
				EXPECT_EQ(Tap(Popup->ws_BtnTypeA_Ok->btn_Button), "released and clicked") << Case.Name;
				break;
			case EAct::Cancel:
				EXPECT_EQ(Tap(Popup->ws_BtnTypeA_Cancel->btn_Button), "released and clicked") << Case.Name;
				break;
			case EAct::Beside:
				Harness.RunFrames(1);
				FWidgetViewport::Get().PressAt(FVector2D(40.0, 60.0));
				FWidgetViewport::Get().ReleaseAt(FVector2D(40.0, 60.0));
				break;
			case EAct::BackKey:
				UI()->Call_AndroidBackButton();
				break;
			}
		}
		Harness.AdvanceSeconds(0.3);
		EXPECT_EQ(Oks, Case.Oks) << Case.Name;
		EXPECT_EQ(Cancels, Case.Cancels) << Case.Name;
		EXPECT_FALSE(Popup->IsInViewport()) << Case.Name;
		EXPECT_FALSE(UI()->isPopupOpen()) << Case.Name;
	}
}

// The UI manager's exit prompt (the HUD's exit button, the back key outside a story stage): the exit
// question over the popups, once however often asked, with no cancel answer; the collected rewards go.
TEST_F(FExitQuestionTest, TheManagersPromptOpensItOnce)
{
	ASSERT_NE(Rewards(), nullptr);
	Rewards()->Reset(ERewardActionType::All);
	Rewards()->AddItem(5001, QVUnitCount(3));
	UI()->Open_ExitWindow();
	UI()->Open_ExitWindow();
	Harness.AdvanceSeconds(0.25);
	const TArray<UWL_ExitMessage*> Open = InViewport<UWL_ExitMessage>();
	ASSERT_EQ(Open.Num(), 1);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Open[0]), UILayer::Default);
	EXPECT_TRUE(Open[0]->OkEvent_.IsBound());
	EXPECT_FALSE(Open[0]->CancelEvent_.IsBound());
	EXPECT_TRUE(Rewards()->GetRewardItems().IsEmpty());

	// Outside a battle level OK ends nothing and still closes cleanly.
	EXPECT_EQ(Tap(Open[0]->ws_BtnTypeA_Ok->btn_Button), "released and clicked");
	Harness.AdvanceSeconds(0.3);
	EXPECT_FALSE(Open[0]->IsInViewport());
	EXPECT_FALSE(UI()->isPopupOpen());
}

// ---- Plain box ------------------------------------------------------------------------------------

// The plain box shows its layout's message on layer 5, outside the history: the back key passes it
// by (with nothing else open outside a story stage it asks whether to leave), OK removes it silently.
TEST_F(FPopupTest, PlainBoxStaysForTheBackKeyAndGoesOnOk)
{
	UWL_MessageBox* Box = Cast<UWL_MessageBox>(UUICommonDef::ViewMessageBox(GI()->GetWorld(), FText::FromString("ignored")));
	ASSERT_NE(Box, nullptr);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Box), UILayer::Default);
	EXPECT_EQ(Box->txt_Message->GetText().ToString(), FString("Please try again later."));
	EXPECT_FALSE(UI()->isPopupOpen());
	UI()->Call_AndroidBackButton();
	EXPECT_TRUE(Box->IsInViewport());
	EXPECT_NE(History()->GetWidgetByName(FName("WL_ExitMessage")), nullptr);
	UI()->Call_AndroidBackButton();
	EXPECT_FALSE(UI()->isPopupOpen());
	EXPECT_TRUE(Box->IsInViewport());
	FAudioRecorder::Get().Reset();
	EXPECT_EQ(Tap(Box->btn_Ok), "released and clicked");
	EXPECT_FALSE(Box->IsInViewport());
	EXPECT_EQ(CountSounds("UI_Close"), 0);
}
