// The text inputs, the effect widget and the scroll bar's visibility.
#include "Engine/UMG/EditableTextBox.h"
#include "Engine/UMG/NiagaraSystemWidget.h"
#include "Engine/UMG/ScrollBox.h"
#include "Engine/UMG/UMGTestTypes.h"

namespace
{
	using FInputsAndEffectsTest = FUMGTest;
}

TEST_F(FInputsAndEffectsTest, TextInputsRaiseChangesAndCommitsAndAReadOnlyOneRefusesTyping)
{
	// The three classes share the base UTextInputWidget, so one body drives them all through a
	// base pointer.
	for (UClass* Class : {UEditableTextBox::StaticClass(), UEditableText::StaticClass(), UMultiLineEditableTextBox::StaticClass()})
	{
		SCOPED_TRACE(*Class->GetName());
		UTextInputWidget* Input = NewObject<UTextInputWidget>(World, Class);
		// The handlers hold this list by reference and write to it in call order. It is new for
		// each class, so the comparison at the end sees one widget's events only.
		TArray<FString> Events;
		Input->OnTextChanged.AddLambda([&Events](const FText& Text) { Events.Add("changed " + Text.ToString()); });
		Input->OnTextCommitted.AddLambda([&Events](const FText& Text, ETextCommit::Type Method) {
			Events.Add(FString::Printf("committed %s %d", *Text.ToString(), int32(Method)));
		});
		Input->SetHintText(FText::FromString("Your e-mail"));
		// The dump shows the hint while the text is empty; once there is text, the dump further
		// down leaves it out.
		EXPECT_EQ(Input->DescribeForDump(), FString("\"\" hint \"Your e-mail\""));
		// Setting the text from code raises no change event: the list at the end has no "changed
		// set".
		Input->SetText(FText::FromString("set"));
		EXPECT_TRUE(Input->Type("typed"));
		// Typing the same text is still accepted and returns true; only the event is left out.
		// False is for a refusal, as with the read-only input below.
		EXPECT_TRUE(Input->Type("typed")) << "the same text again changes nothing";
		Input->Commit(ETextCommit::OnEnter);
		Input->SetIsReadOnly(true);
		EXPECT_FALSE(Input->Type("refused"));
		EXPECT_EQ(Input->GetText().ToString(), FString("typed"));
		EXPECT_EQ(Input->DescribeForDump(), FString("\"typed\" read-only"));
		EXPECT_EQ(Events, TArray<FString>({"changed typed", "committed typed 1"}));
	}
	UMultiLineEditableTextBox* Lines = NewObject<UMultiLineEditableTextBox>(World);
	// Measured while the text is empty, which still takes the height of one line. Two line breaks
	// then make three lines.
	const double OneLine = Lines->ComputeDesiredSize().Y;
	Lines->SetText(FText::FromString("first\nsecond\nthird"));
	EXPECT_EQ(Lines->ComputeDesiredSize().Y, 3 * OneLine);
}

TEST_F(FInputsAndEffectsTest, AnEffectRecordsItsCallsAndIsCompleteWhenItDoesNotRun)
{
	UUMGTestChild* Owner = CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass());
	UCanvasPanel* Canvas = NewObject<UCanvasPanel>(Owner);
	Owner->SetRootWidget(Canvas);
	UNiagaraSystemWidget* Quiet = NewObject<UNiagaraSystemWidget>(Owner, FName("fx_Quiet"));
	// Turned off before the widget is shown, because showing it is what starts an auto-activating
	// system.
	Quiet->bAutoActivate = false;
	UNiagaraSystemWidget* Auto = NewObject<UNiagaraSystemWidget>(Owner, FName("fx_Auto"));
	Auto->NiagaraSystemReference = "/Game/FX/NS_Up.NS_Up";
	Canvas->AddChild(Quiet);
	Canvas->AddChild(Auto);
	EXPECT_TRUE(Auto->IsComplete()) << "nothing plays before the widget is shown";
	Owner->AddToViewport(0);
	EXPECT_TRUE(Auto->IsActive()) << "auto-activated when shown";
	EXPECT_TRUE(Quiet->IsComplete());
	// The first call starts the system, the second finds it running and does nothing, and the
	// third resets it: two activations. All three calls still go into the event record, which
	// lists requests and not starts.
	Quiet->ActivateSystem(false);
	Quiet->ActivateSystem(false);
	Quiet->ActivateSystem(true);
	EXPECT_EQ(Quiet->GetNumActivations(), 2) << "only a reset restarts a running system";
	Quiet->DeactivateSystem();
	EXPECT_TRUE(Quiet->IsComplete());
	EXPECT_EQ(Quiet->GetEvents(), TArray<FString>({"activate", "activate", "activate reset", "deactivate"}));
	Pass();
	const FString Dump = FWidgetViewport::Get().Dump();
	EXPECT_TRUE(Dump.Contains("fx_Auto Visible playing /Game/FX/NS_Up.NS_Up: auto-activate")) << *Dump;
	EXPECT_TRUE(Dump.Contains("fx_Quiet Visible complete: activate, activate, activate reset, deactivate")) << *Dump;
	// Three times the limit pushes out everything recorded earlier, so the size must stop exactly
	// at MaxEvents.
	for (int32 Index = 0; Index < 3 * UNiagaraSystemWidget::MaxEvents; ++Index)
	{
		Quiet->ActivateSystem(true);
	}
	EXPECT_EQ(Quiet->GetEvents().Num(), UNiagaraSystemWidget::MaxEvents) << "the record keeps the latest calls only";
}

TEST_F(FInputsAndEffectsTest, TheScrollBarShowsOnlyWhenVisibleAndTheContentOverflows)
{
	UUMGTestChild* Owner = CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass());
	UCanvasPanel* Canvas = NewObject<UCanvasPanel>(Owner);
	Owner->SetRootWidget(Canvas);
	UScrollBox* Scroll = NewObject<UScrollBox>(Owner);
	UCanvasPanelSlot* Slot = Canvas->AddChildToCanvas(Scroll);
	Slot->SetSize(FVector2D(100, 100));
	UImage* Content = NewObject<UImage>(Owner);
	Content->SetBrushSize(FVector2D(50, 400));
	Scroll->AddChild(Content);
	Owner->AddToViewport(0);
	Pass();
	EXPECT_TRUE(Scroll->IsScrollBarShown());
	// The pair is the thumb's start and its length, as fractions of the content: the box shows 100
	// of 400 units, so the length is 0.25.
	EXPECT_EQ(Scroll->GetScrollBarThumb(), (TPair<float, float>(0.f, 0.25f)));
	// 300 is the largest offset, 400 - 100. The thumb then starts at 300 / 400 = 0.75 and its end
	// reaches 1.
	Scroll->SetScrollOffset(300.f);
	Pass();
	EXPECT_EQ(Scroll->GetScrollBarThumb(), (TPair<float, float>(0.75f, 0.25f))) << "at the end";
	for (ESlateVisibility Gone : {ESlateVisibility::Collapsed, ESlateVisibility::Hidden})
	{
		Scroll->SetScrollbarVisibility(Gone);
		EXPECT_FALSE(Scroll->IsScrollBarShown()) << *EnumToString(Gone);
	}
	// Hidden was the last value the loop set, so that is the one the dump names.
	EXPECT_TRUE(Scroll->DescribeForDump().EndsWith(", scroll bar Hidden")) << *Scroll->DescribeForDump();
	// Made visible again first, so that the missing bar below can only be due to the content,
	// which at 80 is lower than the box's 100.
	Scroll->SetScrollbarVisibility(ESlateVisibility::Visible);
	Content->SetBrushSize(FVector2D(50, 80));
	Pass();
	EXPECT_FALSE(Scroll->IsScrollBarShown()) << "content that fits needs no bar";
}
