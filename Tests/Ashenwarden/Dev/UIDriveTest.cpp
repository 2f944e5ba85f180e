// The ui.* driving commands on a small screen: what each one does, and what each one refuses.
#include <gtest/gtest.h>

#include "Ashenwarden/Dev/UI/UIDrive.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/UMG/EditableTextBox.h"
#include "Engine/UMG/ScrollBox.h"
#include "Engine/UMG/WidgetViewport.h"

// A screen the commands can open by class name.
class UUIDriveTestPanel : public UUserWidget
{
	AW_CLASS(UUIDriveTestPanel, UUserWidget)
};

namespace
{
	// Keeps one screen of placed widgets and one command runner for the tests. The delegates write
	// to Events while the command's own words go to Printed and Warned, so a test can compare what
	// the widgets felt with what the command says.
	class FUIDriveTest : public ::testing::Test
	{
	protected:
		// WS_Screen: btn_Ok at 100,100 (200 x 100), chk_Sound, txt_Name (an editable box) and a
		// scroll box of a tall canvas.
		void SetUp() override
		{
			Harness.AddMap("Login", R"({"Actors": []})");
			ASSERT_TRUE(Harness.Boot());
			World = Harness.GetWorld();
			Screen = CreateWidget<UUserWidget>(World, UUserWidget::StaticClass(), FName("WS_Screen"));
			UCanvasPanel* Canvas = NewObject<UCanvasPanel>(Screen, FName("Canvas"));
			Screen->SetRootWidget(Canvas);
			Ok = Place<UButton>(Canvas, "btn_Ok", FVector2D(100.0, 100.0), FVector2D(200.0, 100.0));
			Sound = Place<UCheckBox>(Canvas, "chk_Sound", FVector2D(100.0, 300.0), FVector2D(50.0, 50.0));
			Name = Place<UEditableTextBox>(Canvas, "txt_Name", FVector2D(100.0, 400.0), FVector2D(300.0, 40.0));
			Scroll = Place<UScrollBox>(Canvas, "Scroll", FVector2D(500.0, 500.0), FVector2D(200.0, 100.0));
			UCanvasPanel* Tall = NewObject<UCanvasPanel>(Screen, FName("Tall"));
			Scroll->AddChild(Tall);
			// The row ends at 900 + 100 = 1000 inside a box 100 high, so there is far more content
			// than a scroll of 250 needs.
			Place<UImage>(Tall, "img_Row", FVector2D(0.0, 900.0), FVector2D(100.0, 100.0));
			Ok->OnClicked.AddLambda([this] { Events.Add("Ok clicked"); });
			// Both handlers write to one list, which lets the tests check the order: released
			// comes before clicked.
			Ok->OnReleased.AddLambda([this] { Events.Add("Ok released"); });
			Name->OnTextCommitted.AddLambda([this](const FText& Text, ETextCommit::Type) { Events.Add("committed " + Text.ToString()); });
			Screen->AddToViewport(0);
			Harness.RunFrames(1);
		}

		template <typename T>
		T* Place(UCanvasPanel* Canvas, const char* WidgetName, FVector2D Position, FVector2D Size)
		{
			// The screen is the outer even for widgets placed on the inner canvas, while the
			// position counts from the canvas passed in. The slot exists only once the child is
			// added, so position and size follow it.
			T* Widget = NewObject<T>(Screen, FName(WidgetName));
			UCanvasPanelSlot* Slot = Canvas->AddChildToCanvas(Widget);
			Slot->SetPosition(Position);
			Slot->SetSize(Size);
			return Widget;
		}

		// Runs a command line; the printed lines and the warnings are kept apart.
		bool Run(const FString& Line)
		{
			// Cleared first, so the checks after a run see that command's text alone. Events is
			// left as it is, and a test that needs a fresh list resets it.
			Printed.Reset();
			Warned.Reset();
			TArray<FString> Words;
			Line.ParseIntoArrayWS(Words);
			// The line must hold at least one word. The text to type is split too: Kim Hana
			// arrives as two words and is expected back as one text.
			const FString Command = Words[0];
			Words.RemoveAt(0);
			return AwUIDrive::Run(
				Command, Words, World, [this](const FString& L) { Printed += L + "\n"; }, [this](const FString& L) { Warned += L + "\n"; });
		}

		FEngineTestHarness Harness;
		UWorld* World = nullptr;
		UUserWidget* Screen = nullptr;
		UButton* Ok = nullptr;
		UCheckBox* Sound = nullptr;
		UEditableTextBox* Name = nullptr;
		UScrollBox* Scroll = nullptr;
		TArray<FString> Events;
		FString Printed;
		FString Warned;
	};
}

TEST_F(FUIDriveTest, EachCommandDoesWhatAPlayerWouldAndSaysWhatReacted)
{
	ASSERT_TRUE(Run("ui.click WS_Screen/btn_Ok")) << *Warned;
	EXPECT_EQ(FString::Join(Events, ", "), FString("Ok released, Ok clicked"));
	EXPECT_TRUE(Printed.Contains("WS_Screen/btn_Ok (Button at 100,100 200x100): WS_Screen/btn_Ok released and clicked")) << *Printed;

	Events.Reset();
	ASSERT_TRUE(Run("ui.press WS_Screen/btn_Ok")) << *Warned;
	EXPECT_TRUE(Ok->IsPressed());
	ASSERT_TRUE(Run("ui.release WS_Screen/btn_Ok")) << *Warned;
	// Press and release together give the same two events as one click, so the press by itself has
	// added neither.
	EXPECT_EQ(FString::Join(Events, ", "), FString("Ok released, Ok clicked"));

	ASSERT_TRUE(Run("ui.click WS_Screen/chk_Sound")) << *Warned;
	EXPECT_TRUE(Sound->IsChecked());
	EXPECT_TRUE(Printed.Contains("toggled to checked")) << *Printed;

	Events.Reset();
	ASSERT_TRUE(Run("ui.type WS_Screen/txt_Name Kim Hana")) << *Warned;
	EXPECT_EQ(FString::Join(Events, ", "), FString("committed Kim Hana"));

	ASSERT_TRUE(Run("ui.scroll WS_Screen/Scroll 250")) << *Warned;
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 250.f);

	Events.Reset();
	// The button covers 100 to 300 across and 100 to 200 down, so 150,150 falls on it.
	ASSERT_TRUE(Run("ui.tap 150 150")) << *Warned;
	EXPECT_EQ(FString::Join(Events, ", "), FString("Ok released, Ok clicked"));
	// A tap that nothing takes is refused, as a press on a covered widget is.
	EXPECT_FALSE(Run("ui.tap 900 1500")) << *Printed;
	EXPECT_TRUE(Warned.Contains("hits nothing")) << *Warned;

	ASSERT_TRUE(Run("ui.open UIDriveTestPanel")) << *Warned;
	EXPECT_TRUE(Printed.Contains("(UIDriveTestPanel) at z=100")) << *Printed;
}

TEST_F(FUIDriveTest, AHoldReleasesWhenItsSimulatedSecondsHavePassed)
{
	ASSERT_TRUE(Run("ui.hold WS_Screen/btn_Ok 0.5")) << *Warned;
	// Twenty frames stay under the half second asked for, forty go past it.
	Harness.RunFrames(20);
	EXPECT_TRUE(Ok->IsPressed()) << "a third of a second has passed";
	Harness.RunFrames(20);
	EXPECT_FALSE(Ok->IsPressed());
	EXPECT_EQ(FString::Join(Events, ", "), FString("Ok released, Ok clicked"));
}

TEST_F(FUIDriveTest, WrongPathsKindsAndArgumentsAreRefusedAndChangeNothing)
{
	// A popup whose back covers the button.
	UUserWidget* Popup = CreateWidget<UUserWidget>(World, UUserWidget::StaticClass(), FName("WL_Popup"));
	UCanvasPanel* Canvas = NewObject<UCanvasPanel>(Popup, FName("Canvas"));
	Popup->SetRootWidget(Canvas);
	UBorder* Back = NewObject<UBorder>(Popup, FName("img_Back"));
	UCanvasPanelSlot* Slot = Canvas->AddChildToCanvas(Back);
	Slot->SetPosition(FVector2D(0.0, 0.0));
	// Spans 0 to 400 by 0 to 250 and so covers the button's centre, 100 + 200 / 2 = 200 by 100 +
	// 100 / 2 = 150, the point the first warning names.
	Slot->SetSize(FVector2D(400.0, 250.0));
	// Above the screen, which was added at 0.
	Popup->AddToViewport(10);

	// Pairs a line to refuse with a part of its warning. The cases share one screen, so a click,
	// press or toggle let through would show in the checks after the loop.
	const struct
	{
		const char* Line;
		const char* WarningHas;
	} Cases[] = {
		{"ui.click WS_Screen/btn_Ok", "is covered at 200,150 by WL_Popup/img_Back"},
		{"ui.press WS_Screen/btn_Nope", "no widget 'btn_Nope' under WS_Screen (the nearest existing prefix)"},
		{"ui.press WS_Screen/chk_Sound", "is no button"},
		{"ui.release WS_Screen/btn_Ok", "is not pressed"},
		{"ui.press", "takes one widget path"},
		{"ui.hold WS_Screen/btn_Ok soon", "takes a widget path and a number of simulated seconds"},
		{"ui.tap 150", "takes a point of the viewport"},
		{"ui.scroll WS_Screen/btn_Ok 10", "is no scroll box"},
		{"ui.type WS_Screen/chk_Sound hello", "is no editable text"},
		{"ui.open NoSuchScreen", "names no widget class or layout"},
		{"ui.open /etc/passwd", "is no /Game/UI/... path"},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_FALSE(Run(FString(Case.Line))) << Case.Line;
		EXPECT_TRUE(Warned.Contains(Case.WarningHas)) << Case.Line << ": " << *Warned;
	}
	EXPECT_TRUE(Events.IsEmpty()) << *FString::Join(Events, ", ");
	EXPECT_FALSE(Ok->IsPressed());
	EXPECT_FALSE(Sound->IsChecked());
}
