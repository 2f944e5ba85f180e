/*
 * Drives the help popup through a stand-alone help button and checks the texts shown, the reuse of
 * an open popup and its closing. The fixture puts one button on the viewport; a kind set on it
 * travels to the popup when the help opens, and the popup then fills its title and body from the
 * string tables. One test changes the kind on a single open popup, so its cases build on each
 * other. The other opens the help over a test popup and closes it by button and by background,
 * counting sounds and updates of the popup beneath.
 */
#include "Ashenwarden/UI/Popup/PopupTestFixture.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Popup/WL_Explanation.h"

namespace
{
	class FExplanationTest : public FPopupTest
	{
	protected:
		void SetUp() override
		{
			// GTEST_SKIP returns from SetUp here, so Button stays null; gtest then leaves the test
			// body out, and nothing dereferences it.
			if (!AwTest::HasGameContent())
			{
				GTEST_SKIP() << "no game content";
			}
			for (const char* Path : {"UI/MainMenu/Common/Message/WL_Explanation.json", "UI/MainMenu/Common/Message/WS_BtnExplanation.json",
					 "StringTables/ExplanationStrings.csv"})
			{
				CopyContent(Path);
			}
			FPopupTest::SetUp();
			UClass* Class = FWidgetLayouts::LoadWidgetClass(TEXT("/Game/UI/MainMenu/Common/Message/WS_BtnExplanation.WS_BtnExplanation_C"));
			ASSERT_NE(Class, nullptr);
			Button = Cast<UWS_BtnExplanation>(CreateWidget<UUserWidget>(GI()->GetWorld(), Class));
			ASSERT_NE(Button, nullptr);
			Button->AddToViewport(0);
		}
		// Looks the popup up by name in the history, so it gives null unless a help popup is
		// registered there.
		UWL_Explanation* Open() const { return Cast<UWL_Explanation>(History()->GetWidgetByName(FName("WL_Explanation"))); }
		// Set in SetUp; gtest builds a new fixture for each test, so a kind set in one test does
		// not carry into the next.
		UWS_BtnExplanation* Button = nullptr;
	};
}

// The texts of each kind: explanation keys, the equipment help's menu title, the empty "my info",
// and the kinds without texts that leave what is shown (out of range too).
TEST_F(FExplanationTest, TextsOfEachKind)
{
	Button->SetExplanationKind(EExplanationKind::Dungeon_Raid);
	ASSERT_EQ(Tap(Button->btn_Button), "released and clicked");
	UWL_Explanation* Popup = Open();
	ASSERT_NE(Popup, nullptr);
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Popup), UILayer::Explanation);
	const FString RaidTitle = UStringMgr::GetStringExplanation(TEXT("Dungeon_Raid_Title")).ToString();
	// The order of the rows matters. Character_MyInfo blanks both texts, Dungeon_Raid fills them
	// again, and the last three rows expect exactly those raid texts to be left standing.
	const struct
	{
		EExplanationKind Kind;
		FString Title; // expected after the kind is set
		FString Body;
	} Cases[] = {
		{EExplanationKind::Dungeon_Gold, "Gold dungeon", "Each phase of the golden boss pays out more gold."},
		{EExplanationKind::Bag_Equip, UStringMgr::GetStringMenu(TEXT("Equipment")).ToString(),
			UStringMgr::GetStringExplanation(TEXT("Bag_Equip")).ToString()},
		{EExplanationKind::Bag_Treasure, UStringMgr::GetStringMenu(TEXT("Equipment")).ToString(),
			UStringMgr::GetStringExplanation(TEXT("Bag_Equip")).ToString()},
		{EExplanationKind::Character_MyInfo, "", ""},
		{EExplanationKind::Dungeon_Raid, RaidTitle, UStringMgr::GetStringExplanation(TEXT("Dungeon_Raid")).ToString()},
		{EExplanationKind::MaxCount, RaidTitle, UStringMgr::GetStringExplanation(TEXT("Dungeon_Raid")).ToString()},
		{EExplanationKind(200), RaidTitle, UStringMgr::GetStringExplanation(TEXT("Dungeon_Raid")).ToString()},
		{EExplanationKind::None, RaidTitle, UStringMgr::GetStringExplanation(TEXT("Dungeon_Raid")).ToString()},
	};
	for (const auto& Case : Cases)
	{
		Popup->SetExplanationKind(Case.Kind);
		EXPECT_EQ(Popup->txt_Title->GetText().ToString(), Case.Title) << int32(Case.Kind);
		EXPECT_EQ(Popup->txt_Explanation->GetText().ToString(), Case.Body) << int32(Case.Kind);
	}
	// Every kind with keys finds both in the tables.
	for (int32 Value = 0; Value < int32(EExplanationKind::MaxCount); ++Value)
	{
		FString Title;
		FString Body;
		if (UWL_Explanation::GetKeys(EExplanationKind(Value), Title, Body))
		{
			EXPECT_FALSE(UStringMgr::GetStringExplanation(Body).ToString().Contains(TEXT("MISSING"))) << *Body;
		}
	}
}

// The button: None collapses it, a kind shows it again; a click while the help is open reuses it
// (texts changed, no second appear); the back button and the background close it once, with the
// click sound on release and the opener refreshed once.
TEST_F(FExplanationTest, ButtonOpensOnceAndTheHelpClosesOnce)
{
	Button->SetExplanationKind(EExplanationKind::None);
	EXPECT_EQ(Button->GetVisibility(), ESlateVisibility::Collapsed);
	Button->SetExplanationKind(EExplanationKind::Dungeon_Gold);
	EXPECT_EQ(Button->GetVisibility(), ESlateVisibility::Visible);

	for (const bool bBackground : {false, true})
	{
		// Opened before the help, so that the help records it as the widget beneath and refreshes
		// it on closing.
		UUITestPopup* Opener = Cast<UUITestPopup>(UI()->MakeDefaultWidget(PopupAPath, nullptr, 0));
		ASSERT_NE(Opener, nullptr);
		UWL_Explanation* Popup = Button->OpenHelp();
		ASSERT_NE(Popup, nullptr);
		EXPECT_EQ(Popup->GetBeforeWidget(), Opener);
		// Lets the appear animation finish; a tween seen after the second OpenHelp could then only
		// come from a replayed appear.
		Harness.AdvanceSeconds(0.25);
		Button->SetExplanationKind(EExplanationKind::Dungeon_PVP);
		EXPECT_EQ(Button->OpenHelp(), Popup) << "reused";
		EXPECT_FALSE(UBUITween::GetIsTweening(Popup->canvas_Window)) << "no second appear";
		EXPECT_EQ(Popup->txt_Title->GetText().ToString(), FString("Arena"));
		// Drops the sounds made so far, so the counts below cover the closing alone.
		FAudioRecorder::Get().Reset();
		const int32 UpdatesBefore = Opener->UpdateCount;
		if (bBackground)
		{
			Harness.RunFrames(1);
			FWidgetViewport::Get().PressAt(FVector2D(40.0, 60.0));
			FWidgetViewport::Get().ReleaseAt(FVector2D(40.0, 60.0));
		}
		else
		{
			EXPECT_EQ(Tap(Popup->btn_Back), "released and clicked");
			Harness.AdvanceSeconds(0.1);
			EXPECT_EQ(Tap(Popup->btn_Back), "released and clicked") << "a second press restarts the shrink";
		}
		// Counted from the last press: on the button pass the second tap comes 0.1 s into the
		// shrink and starts it over.
		Harness.AdvanceSeconds(0.3);
		EXPECT_FALSE(Popup->IsInViewport()) << bBackground;
		EXPECT_EQ(CountSounds("UI_Close"), 1) << bBackground;
		// The button pass taps twice and clicks twice, the background pass presses once; UI_Close
		// still sounds once in both.
		EXPECT_EQ(CountSounds("UI_BtnClick"), bBackground ? 1 : 2) << bBackground;
		EXPECT_EQ(Opener->UpdateCount, UpdatesBefore + 1) << bBackground;
		Opener->Close(true);
		// Puts the kind back, so that in the next pass the switch to Dungeon_PVP is again a real
		// change of text.
		Button->SetExplanationKind(EExplanationKind::Dungeon_Gold);
	}
}
