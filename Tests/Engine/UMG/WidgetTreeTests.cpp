/*
 * Checks the widget tree from creation to input, layout and text dump. Most tests build a popup or
 * child widget, put it in the viewport, change visibility, parents or enabled state, and run Pass
 * before looking at the outcome. What happened is read from the shared UMGTrace list, from tick
 * counters, from button events or from the geometry. The trace and the counters keep growing, so a
 * test empties them before the step it wants to measure. The last test needs no widgets: it feeds
 * generated layout text to the parser.
 */
#include "Engine/UMG/UMGTestTypes.h"

#include <vector>

namespace
{
	using FWidgetTreeTest = FUMGTest;

	TArray<FString> Names(const TArray<FWidgetViewport::FEntry>& Entries)
	{
		TArray<FString> Out;
		for (const FWidgetViewport::FEntry& E : Entries)
		{
			// The weak entry is used without a check, so each listed widget must still be alive.
			// Order is kept, which lets the caller compare the viewport's order directly.
			Out.Add(E.Widget.Get()->GetName());
		}
		return Out;
	}
}

TEST_F(FWidgetTreeTest, FlatTreeFromBindingsHoldsTheRequiredChildrenOnly)
{
	UUMGTestPopup* Popup = CreateWidget<UUMGTestPopup>(World, UUMGTestPopup::StaticClass(), FName("Popup"));
	ASSERT_NE(Popup, nullptr);
	ASSERT_NE(Popup->txt_Title.Get(), nullptr);
	ASSERT_NE(Popup->btn_Ok.Get(), nullptr);
	EXPECT_EQ(Popup->img_Optional.Get(), nullptr);
	// A binding that is optional, or an animation, stays null when the class has no layout to take
	// it from; the title and the button are made all the same.
	EXPECT_EQ(Popup->FadeIn.Get(), nullptr);
	EXPECT_EQ(Popup->GetWidgetFromName(FName("txt_Title")), Popup->txt_Title.Get());
	EXPECT_EQ(Popup->txt_Title->GetOwningUserWidget(), Popup);
	EXPECT_EQ(Popup->GetOuter(), World);
	// Creating the widget initialises it but does not construct it, since it has not been added to
	// the viewport.
	EXPECT_EQ(UMGTrace(), TArray<FString>({"Init Popup"}));
}

TEST_F(FWidgetTreeTest, LifecycleRunsInitialiseOnceAndConstructOnEveryAdd)
{
	UUMGTestPopup* Popup = CreateWidget<UUMGTestPopup>(World, UUMGTestPopup::StaticClass(), FName("Popup"));
	UUMGTestChild* Child = CreateWidget<UUMGTestChild>(Popup, UUMGTestChild::StaticClass(), FName("Child"));
	// Joining a popup that is not shown adds nothing to the trace: the child is constructed only
	// when the popup enters the viewport.
	Cast<UPanelWidget>(Popup->GetRootWidget())->AddChild(Child);
	Popup->AddToViewport(5);
	Popup->AddToViewport(9);  // ignored: already shown
	// The second add does not change the order either, so Z stays 5 and not 9.
	EXPECT_EQ(FWidgetViewport::Get().GetZOrder(Popup), 5);
	Popup->RemoveFromParent();
	Popup->AddToViewport(5);
	// Children are constructed before their parent and destructed after it. The second add
	// constructs both again without another Init.
	EXPECT_EQ(UMGTrace(), TArray<FString>({"Init Popup", "Init Child", "Construct Child", "Construct Popup", "Destruct Popup",
		"Destruct Child", "Construct Child", "Construct Popup"}));
	// A child added to and taken from a shown tree is constructed and destructed.
	UMGTrace().Empty();
	Child->RemoveFromParent();
	Cast<UPanelWidget>(Popup->GetRootWidget())->AddChild(Child);
	EXPECT_EQ(UMGTrace(), TArray<FString>({"Destruct Child", "Construct Child"}));
}

TEST_F(FWidgetTreeTest, ViewportOrdersByZThenInsertion)
{
	const struct
	{
		const char* Name;
		int32 Z;
	} Adds[] = {{"A", 5}, {"B", 30}, {"C", 5}, {"D", 0}, {"E", 30}};
	for (const auto& Add : Adds)
	{
		CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass(), FName(Add.Name))->AddToViewport(Add.Z);
	}
	// D has the lowest Z. A and C share 5, and B and E share 30, so each pair keeps the order in
	// which it was added.
	EXPECT_EQ(Names(FWidgetViewport::Get().GetEntries()), TArray<FString>({"D", "A", "C", "B", "E"}));
	// The adds left their own lines in the trace; without this the comparison below would see more
	// than the ticks.
	UMGTrace().Empty();
	Pass();
	EXPECT_EQ(UMGTrace(), TArray<FString>({"Tick D", "Tick A", "Tick C", "Tick B", "Tick E"}));
}

TEST_F(FWidgetTreeTest, TickOnlyWhenShownWithEveryAncestor)
{
	UUMGTestPopup* Popup = CreateWidget<UUMGTestPopup>(World, UUMGTestPopup::StaticClass(), FName("Popup"));
	UUMGTestChild* Child = CreateWidget<UUMGTestChild>(Popup, UUMGTestChild::StaticClass(), FName("Child"));
	Cast<UPanelWidget>(Popup->GetRootWidget())->AddChild(Child);
	const struct
	{
		ESlateVisibility Root;
		ESlateVisibility Own;
		bool bInViewport;
		// The popup is the parent of its root widget, so hiding the root stops the child but not
		// the popup itself. The hit-test values affect input only and leave ticking on.
		int32 PopupTicks;
		int32 ChildTicks;
	} Cases[] = {
		{ESlateVisibility::Visible, ESlateVisibility::Visible, false, 0, 0},
		{ESlateVisibility::Visible, ESlateVisibility::Visible, true, 1, 1},
		{ESlateVisibility::Collapsed, ESlateVisibility::Visible, true, 1, 0},
		{ESlateVisibility::Hidden, ESlateVisibility::Visible, true, 1, 0},
		{ESlateVisibility::HitTestInvisible, ESlateVisibility::Visible, true, 1, 1},
		{ESlateVisibility::Visible, ESlateVisibility::Collapsed, true, 1, 0},
		{ESlateVisibility::Visible, ESlateVisibility::SelfHitTestInvisible, true, 1, 1},
	};
	for (const auto& Case : Cases)
	{
		Popup->GetRootWidget()->SetVisibility(Case.Root);
		Child->SetVisibility(Case.Own);
		if (Case.bInViewport)
		{
			// From the third case on the popup is shown already and this call changes nothing; the
			// visibilities set above are what differs.
			Popup->AddToViewport(0);
		}
		else
		{
			Popup->RemoveFromParent();
		}
		// Counters add up over passes, so they start at zero for the single pass that is measured.
		Popup->Ticks = 0;
		Child->Ticks = 0;
		Pass();
		EXPECT_EQ(Popup->Ticks, Case.PopupTicks) << *EnumToString(Case.Root) << " " << *EnumToString(Case.Own);
		EXPECT_EQ(Child->Ticks, Case.ChildTicks) << *EnumToString(Case.Root) << " " << *EnumToString(Case.Own);
	}
}

// A tree outside the viewport changes the ticked list only when it joins a shown tree: what it
// showed or hid meanwhile is ticked as it stands then.
TEST_F(FWidgetTreeTest, ATreeChangedOutsideTheViewportTicksAsItStandsOnceItJoins)
{
	UUMGTestPopup* Popup = CreateWidget<UUMGTestPopup>(World, UUMGTestPopup::StaticClass(), FName("Popup"));
	UUMGTestChild* Child = CreateWidget<UUMGTestChild>(Popup, UUMGTestChild::StaticClass(), FName("Child"));
	UUMGTestChild* Loose = CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass(), FName("Loose"));
	Cast<UPanelWidget>(Popup->GetRootWidget())->AddChild(Child);
	Popup->AddToViewport(0);
	// One pass while shown, so the changes below are made to a tree that has already been ticked.
	Pass();
	// Runs exactly one pass from zeroed counters and returns the ticks in the order popup, child,
	// loose.
	const auto Ticks = [&] {
		Popup->Ticks = Child->Ticks = Loose->Ticks = 0;
		Pass();
		return std::vector<int32>{Popup->Ticks, Child->Ticks, Loose->Ticks};
	};
	// Out of the viewport: hidden there, shown again there, then added back.
	Popup->RemoveFromParent();
	Child->SetVisibility(ESlateVisibility::Collapsed);
	EXPECT_EQ(Ticks(), (std::vector<int32>{0, 0, 0}));
	Child->SetVisibility(ESlateVisibility::Visible);
	Loose->SetVisibility(ESlateVisibility::Collapsed);
	Popup->AddToViewport(0);
	EXPECT_EQ(Ticks(), (std::vector<int32>{1, 1, 0}));
	// A loose widget hidden and shown again outside, then added into the shown tree.
	Loose->SetVisibility(ESlateVisibility::Visible);
	// Being visible is not enough: the loose widget has no shown parent yet, so it still gets no
	// tick.
	EXPECT_EQ(Ticks(), (std::vector<int32>{1, 1, 0}));
	Cast<UPanelWidget>(Popup->GetRootWidget())->AddChild(Loose);
	EXPECT_EQ(Ticks(), (std::vector<int32>{1, 1, 1}));
	// Inside a shown tree a change of visibility counts from the next pass, without leaving and
	// joining again.
	Loose->SetVisibility(ESlateVisibility::Collapsed);
	EXPECT_EQ(Ticks(), (std::vector<int32>{1, 1, 0}));
}

TEST_F(FWidgetTreeTest, ButtonClicksOnlyWhenReleasedOverItAndLosesItsPress)
{
	enum class EEnd { ReleaseOver, ReleaseOutside, Hide, Disable, Remove, LeaveViewport, CollapseParent, ParentHitTestInvisible };
	const struct
	{
		EEnd End;
		// The events in order, joined by spaces. Every way of losing the press still raises
		// Released, so a listener can undo its pressed look, but only a release over the button
		// adds Clicked.
		const char* Expected;
	} Cases[] = {
		{EEnd::ReleaseOver, "Pressed Released Clicked"},
		{EEnd::ReleaseOutside, "Pressed Released"},
		{EEnd::Hide, "Pressed Released"},
		{EEnd::Disable, "Pressed Released"},
		{EEnd::Remove, "Pressed Released"},
		{EEnd::LeaveViewport, "Pressed Released"},
		{EEnd::CollapseParent, "Pressed Released"},
		{EEnd::ParentHitTestInvisible, "Pressed Released"},
	};
	for (const auto& Case : Cases)
	{
		// A new popup for each case, because some endings leave the button disabled, hidden or
		// without a parent.
		UUMGTestPopup* Popup = CreateWidget<UUMGTestPopup>(World, UUMGTestPopup::StaticClass());
		Popup->AddToViewport(0);
		UButton* Button = Popup->btn_Ok;
		TArray<FString> Events;
		Button->OnPressed.AddLambda([&] { Events.Add("Pressed"); });
		Button->OnReleased.AddLambda([&] { Events.Add("Released"); });
		Button->OnClicked.AddLambda([&] { Events.Add("Clicked"); });
		// Press succeeds only for a button that can take input, so the popup must be in the
		// viewport by now.
		ASSERT_TRUE(Button->Press());
		switch (Case.End)
		{
		case EEnd::ReleaseOver: Button->Release(true); break;
		case EEnd::ReleaseOutside: Button->Release(false); break;
		case EEnd::Hide: Button->SetVisibility(ESlateVisibility::Hidden); break;
		case EEnd::Disable: Button->SetIsEnabled(false); break;
		case EEnd::Remove: Button->RemoveFromParent(); break;
		case EEnd::LeaveViewport: Popup->RemoveFromParent(); break;
		case EEnd::CollapseParent: Popup->GetRootWidget()->SetVisibility(ESlateVisibility::Collapsed); break;
		case EEnd::ParentHitTestInvisible: Popup->GetRootWidget()->SetVisibility(ESlateVisibility::HitTestInvisible); break;
		}
		// The events are compared after a pass, so the order of the change and the pass must stay
		// as it is for each ending.
		Pass();
		EXPECT_EQ(FString::Join(Events, " "), FString(Case.Expected)) << int(Case.End);
		EXPECT_FALSE(Button->IsPressed());
		// The press has ended in every case, even where Release was not called, so there is
		// nothing left to release and the result is false.
		EXPECT_FALSE(Button->Release(true)) << "a second release does nothing";
		Popup->RemoveFromParent();
	}
}

TEST_F(FWidgetTreeTest, InputNeedsAVisibleEnabledWidgetInAShownTree)
{
	const struct
	{
		ESlateVisibility Parent;
		ESlateVisibility Own;
		bool bParentEnabled;
		// SelfHitTestInvisible on the parent spares its children, while HitTestInvisible covers
		// them too. On the button itself SelfHitTestInvisible is enough to refuse input, and so is
		// a disabled parent.
		bool bTakes;
	} Cases[] = {
		{ESlateVisibility::Visible, ESlateVisibility::Visible, true, true},
		{ESlateVisibility::SelfHitTestInvisible, ESlateVisibility::Visible, true, true},
		{ESlateVisibility::HitTestInvisible, ESlateVisibility::Visible, true, false},
		{ESlateVisibility::Collapsed, ESlateVisibility::Visible, true, false},
		{ESlateVisibility::Visible, ESlateVisibility::SelfHitTestInvisible, true, false},
		{ESlateVisibility::Visible, ESlateVisibility::Visible, false, false},
	};
	UUMGTestPopup* Popup = CreateWidget<UUMGTestPopup>(World, UUMGTestPopup::StaticClass());
	EXPECT_FALSE(Popup->btn_Ok->CanTakeInput()) << "not in the viewport";
	Popup->AddToViewport(0);
	for (const auto& Case : Cases)
	{
		Popup->GetRootWidget()->SetVisibility(Case.Parent);
		Popup->GetRootWidget()->SetIsEnabled(Case.bParentEnabled);
		Popup->btn_Ok->SetVisibility(Case.Own);
		EXPECT_EQ(Popup->btn_Ok->CanTakeInput(), Case.bTakes) << *EnumToString(Case.Parent) << " " << *EnumToString(Case.Own);
		int32 Clicks = 0;
		Popup->btn_Ok->OnClicked.AddLambda([&] { ++Clicks; });
		// Click goes through the same rule as CanTakeInput: it raises OnClicked once when input is
		// allowed and not at all otherwise.
		Popup->btn_Ok->Click();
		EXPECT_EQ(Clicks, Case.bTakes ? 1 : 0);
		// The handler refers to this iteration's Clicks; left bound, it would write to a dead
		// local in the next case.
		Popup->btn_Ok->OnClicked.Clear();
	}
}

TEST_F(FWidgetTreeTest, CheckBoxSwitcherAndPanels)
{
	UUMGTestChild* Owner = CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass());
	UCheckBox* Check = NewObject<UCheckBox>(Owner);
	UWidgetSwitcher* Switcher = NewObject<UWidgetSwitcher>(Owner);
	Owner->SetRootWidget(Switcher);
	Switcher->AddChild(Check);
	UImage* Page2 = NewObject<UImage>(Owner);
	Switcher->AddChild(Page2);
	Owner->AddToViewport(0);
	int32 Events = 0;
	Check->OnCheckStateChanged.AddLambda([&](bool) { ++Events; });
	Check->SetIsChecked(true);
	// Setting the state from code raises no event; only Toggle, which acts as the user's input,
	// does.
	EXPECT_EQ(Events, 0);
	EXPECT_TRUE(Check->Toggle());
	EXPECT_FALSE(Check->IsChecked());
	EXPECT_EQ(Events, 1);
	Switcher->SetActiveWidgetIndex(7);
	// An index past the end is held to the last page: 7 becomes 1 with two pages. This also makes
	// the check box's page inactive for the next check.
	EXPECT_EQ(Switcher->GetActiveWidgetIndex(), 1);
	EXPECT_FALSE(Check->Toggle()) << "an inactive page takes no input";
	EXPECT_FALSE(Switcher->AddChild(Switcher)) << "a panel cannot hold itself";
	UBorder* Border = NewObject<UBorder>(Owner);
	EXPECT_NE(Border->AddChild(NewObject<UImage>(Owner)), nullptr);
	// A refused child gives a null slot, so a caller must check the result before using it.
	EXPECT_EQ(Border->AddChild(NewObject<UImage>(Owner)), nullptr) << "a border holds one child";
}

TEST_F(FWidgetTreeTest, LayoutPassGivesDeterministicSizesAndGeometry)
{
	UUMGTestChild* Owner = CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass());
	UVerticalBox* Box = NewObject<UVerticalBox>(Owner);
	Owner->SetRootWidget(Box);
	UTextBlock* Text = NewObject<UTextBlock>(Owner);
	UTextBlock* Empty = NewObject<UTextBlock>(Owner);
	UImage* Image = NewObject<UImage>(Owner);
	// The two escaped bytes are one character in UTF-8, so six bytes of text count as five units
	// in the width.
	Text->SetText(FText::FromString(FString("h\xC3\xA9llo")));  // 5 UTF-16 units
	Text->Font.Size = 20;
	Image->SetBrushSize(FVector2D(64.0, 16.0));
	Box->AddChild(Text);
	Box->AddChild(Empty);
	Cast<UVerticalBoxSlot>(Box->AddChild(Image))->SetPadding(FMargin(2.f));
	EXPECT_EQ(Text->GetCachedGeometry().GetLocalSize(), FVector2D(0.0, 0.0)) << "zero before the first pass";
	Owner->AddToViewport(0);
	Pass();
	// Five units of 20 / 2 = 10 make 50 wide, and one line is 20 * 1.25 = 25 high.
	EXPECT_EQ(Text->GetDesiredSize(), FVector2D(50.0, 25.0)) << "half the size a unit wide, a line a quarter taller than the size";
	// Text without characters takes no line height, so it adds nothing to the box.
	EXPECT_EQ(Empty->GetDesiredSize(), FVector2D(0.0, 0.0));
	// The image with its padding is 64 + 4 by 16 + 4, that is 68 by 20. The box takes the widest
	// child, 68, and the sum of the heights, 25 + 0 + 20 = 45.
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(68.0, 45.0));
	// The left padding gives 2; the text's 25 and the top padding of 2 give 27.
	EXPECT_EQ(Image->GetCachedGeometry().GetAbsolutePosition(), FVector2D(2.0, 27.0));
	Text->SetVisibility(ESlateVisibility::Collapsed);
	Pass();
	// A collapsed child gives up its space, so only the padded image's 20 remains of the height.
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(68.0, 20.0));
}

TEST_F(FWidgetTreeTest, DumpShowsTheViewportAndTheTrees)
{
	UUMGTestPopup* Popup = CreateWidget<UUMGTestPopup>(World, UUMGTestPopup::StaticClass(), FName("Popup"));
	Popup->txt_Title->SetText(FText::FromString("Hello"));
	Popup->btn_Ok->SetIsEnabled(false);
	Popup->AddToViewport(30);
	CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass(), FName("Other"))->AddToViewport(2);
	// The dump prints geometry, which is zero until a pass has run.
	Pass();
	const FString All = FWidgetViewport::Get().Dump();
	// Other was added last but has the lower Z, so it is listed first.
	EXPECT_TRUE(All.StartsWith("Viewport: 2 widget(s), bottom first\n  z=2 Other UMGTestChild\n  z=30 Popup UMGTestPopup\n")) << *All;
	EXPECT_TRUE(All.Contains("TextBlock txt_Title Visible \"Hello\" [0,0 1080x1920]")) << *All;
	EXPECT_TRUE(All.Contains("Button btn_Ok Visible disabled")) << *All;
	// The filter ignores case and picks one tree: "popup" finds Popup and leaves Other's tree out.
	const FString One = FWidgetViewport::Get().Dump("popup");
	EXPECT_TRUE(One.Contains("UMGTestPopup Popup")) << *One;
	EXPECT_FALSE(One.Contains("UMGTestChild Other")) << *One;
	// By its class's name, with or without a blueprint's "_C".
	for (const char* Filter : {"UMGTestChild", "umgtestchild_C"})
	{
		const FString ByClass = FWidgetViewport::Get().Dump(Filter);
		EXPECT_TRUE(ByClass.Contains("UMGTestChild Other")) << *ByClass;
		EXPECT_FALSE(ByClass.Contains("UMGTestPopup Popup")) << *ByClass;
	}
}

TEST_F(FWidgetTreeTest, LayoutsDeeperOrLargerThanTheBoundsAreRefused)
{
	const struct
	{
		// Levels counted with the innermost images: Depth - 1 nested overlays and then the images,
		// so a depth of 3 means two overlays around them. The first case sits exactly at the
		// limit, the second one level past it.
		int32 Depth;
		// Number of images side by side in the innermost overlay. MaxNodes + 1 of them pass the
		// node limit while the depth stays at 2.
		int32 Breadth;
		const char* Expected;
	} Cases[] = {{FWidgetLayouts::MaxDepth, 1, ""}, {FWidgetLayouts::MaxDepth + 1, 1, "deeper than"}, {2, FWidgetLayouts::MaxNodes + 1, "more than"}};
	for (const auto& Case : Cases)
	{
		FString Text = "{\"Root\": ";
		for (int32 Level = 1; Level < Case.Depth; ++Level)
		{
			Text += "{\"Type\": \"Overlay\", \"Children\": [";
		}
		for (int32 Index = 0; Index < Case.Breadth; ++Index)
		{
			Text += Index == 0 ? "{\"Type\": \"Image\"}" : ", {\"Type\": \"Image\"}";
		}
		// Closes as many overlays as the loop above opened, so the text stays well formed and the
		// bounds are what is tested.
		for (int32 Level = 1; Level < Case.Depth; ++Level)
		{
			Text += "]}";
		}
		Text += "}";
		FString Error;
		// The result is null for every case here, so it cannot tell a refused layout from the
		// others; the checks on Error do that.
		EXPECT_EQ(FWidgetLayouts::ParseLayoutText("/Game/UI/Test/WL_Deep.WL_Deep_C", Text, false, Error), nullptr);
		EXPECT_EQ(Error.IsEmpty(), *Case.Expected == 0) << *Error;
		EXPECT_TRUE(*Case.Expected == 0 || Error.Contains(Case.Expected)) << *Error;
	}
}
