// Input by point through the viewport's hit test, and widget paths.
#include "Engine/UMG/ScrollBox.h"
#include "Engine/UMG/UMGTestTypes.h"
#include "Engine/UMG/WidgetPath.h"

namespace
{
	// A one-button screen that tests may cover with a popup. btn_Under spans x 100 to 300 and y
	// 100 to 200, the popup's back x 50 to 250, so (150,150) lies on both and (280,150) on the
	// button alone. Those two points serve most of the press tests.
	class FWidgetInputTest : public FUMGTest
	{
	protected:
		// A screen whose canvas holds btn_Under at 100,100 (200 x 100).
		void SetUp() override
		{
			// The base set-up comes first because World, used on the next line, is not a member of
			// this class but comes from FUMGTest.
			FUMGTest::SetUp();
			Screen = CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass(), FName("Screen"));
			ScreenCanvas = NewObject<UCanvasPanel>(Screen, FName("Canvas"));
			Screen->SetRootWidget(ScreenCanvas);
			Under = Place<UButton>(ScreenCanvas, "btn_Under", FVector2D(100.0, 100.0), FVector2D(200.0, 100.0));
			// Both events go to one list, so their order can be checked too: a full click reads
			// "Released Clicked", a cancelled press only "Released".
			Under->OnReleased.AddLambda([this] { Events.Add("Released"); });
			Under->OnClicked.AddLambda([this] { Events.Add("Clicked"); });
			Screen->AddToViewport(0);
		}

		template <typename T>
		T* Place(UCanvasPanel* Canvas, const char* Name, FVector2D Position, FVector2D Size)
		{
			// The new widget's outer is the canvas's own outer, the user widget, and not the
			// canvas. The canvas becomes its parent only through the slot.
			T* Widget = NewObject<T>(Canvas->GetOuter(), FName(Name));
			// The slot exists only once the widget has been added, so position and size have to be
			// set after this call.
			UCanvasPanelSlot* Slot = Canvas->AddChildToCanvas(Widget);
			Slot->SetPosition(Position);
			Slot->SetSize(Size);
			return Widget;
		}

		// A popup over the screen whose back (a border) covers 50,50 to 250,350, the left three quarters of btn_Under.
		UBorder* OpenPopup(int32 ZOrder = 10)
		{
			// Popup keeps just the latest one. A caller that opens several must remove the
			// previous popup first, or it stays in the viewport over the button.
			Popup = CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass(), FName("Popup"));
			UCanvasPanel* Canvas = NewObject<UCanvasPanel>(Popup, FName("Canvas"));
			Popup->SetRootWidget(Canvas);
			UBorder* Back = Place<UBorder>(Canvas, "img_Back", FVector2D(50.0, 50.0), FVector2D(200.0, 300.0));
			Popup->AddToViewport(ZOrder);
			return Back;
		}

		UUMGTestChild* Screen = nullptr;
		UCanvasPanel* ScreenCanvas = nullptr;
		UUMGTestChild* Popup = nullptr;
		UButton* Under = nullptr;
		TArray<FString> Events;
	};
}

TEST_F(FWidgetInputTest, APressReachesOnlyWhatNothingShownAndHitTestableCovers)
{
	const FVector2D OnButton(150.0, 150.0);
	const struct
	{
		const char* Name;
		ESlateVisibility BackVisibility;
		bool bBackEnabled;
		bool bReaches;
	} Cases[] = {
		{"covered by a visible back", ESlateVisibility::Visible, true, false},
		{"covered by a disabled back", ESlateVisibility::Visible, false, false},
		{"hit-test-invisible back passes it", ESlateVisibility::HitTestInvisible, true, true},
		{"self-hit-test-invisible back (no children) passes it", ESlateVisibility::SelfHitTestInvisible, true, true},
		{"hidden back", ESlateVisibility::Hidden, true, true},
		{"collapsed back", ESlateVisibility::Collapsed, true, true},
	};
	for (const auto& Case : Cases)
	{
		Events.Reset();
		UBorder* Back = OpenPopup();
		Back->SetVisibility(Case.BackVisibility);
		Back->SetIsEnabled(Case.bBackEnabled);
		// Runs after the popup is opened and changed, so that the press below meets it in the
		// state this case describes.
		Pass();
		FWidgetViewport::FPointerReply Press = FWidgetViewport::Get().PressAt(OnButton);
		// Asks only whether the button took the press. Who handles a covered press, the back or
		// nobody, is left open, and Press.What is printed on failure to tell.
		EXPECT_EQ(Press.Handler == Under, Case.bReaches) << Case.Name << ": " << *Press.What;
		EXPECT_EQ(Under->IsPressed(), Case.bReaches) << Case.Name;
		// Released in covered cases too, so no press is carried into the next case.
		FWidgetViewport::Get().ReleaseAt(OnButton);
		EXPECT_EQ(Events.Contains("Clicked"), Case.bReaches) << Case.Name;
		EXPECT_FALSE(Under->IsPressed()) << Case.Name;
		// Without this the popups would pile up, and the visible back of the first case would
		// still block the button in the cases that expect it to be reached.
		Popup->RemoveFromParent();
	}
	// The popup's full-screen user widget takes no hit itself: beside its back the button is reached.
	OpenPopup();
	Pass();
	Under->OnClicked.Clear();
	// x 280 is past the back's right edge at 250 but still inside the button, which ends at 300.
	FWidgetViewport::Get().PressAt(FVector2D(280.0, 150.0));
	EXPECT_TRUE(Under->IsPressed()) << "the popup user widget fills the screen but only its back covers";
	FWidgetViewport::Get().ReleaseAt(FVector2D(280.0, 150.0));
}

TEST_F(FWidgetInputTest, TheTopmostOfOverlappingWidgetsTakesThePress)
{
	// Later siblings lie on top; a canvas slot's z-order comes before the order of adding.
	UButton* Later = Place<UButton>(ScreenCanvas, "btn_Later", FVector2D(150.0, 120.0), FVector2D(100.0, 50.0));
	// btn_Later covers x 150 to 250 and y 120 to 170, wholly inside btn_Under, so (160,130) lies
	// on both buttons and only stacking order decides.
	Pass();
	// HitTest returns a path from the root widget down, so Last() is the widget that takes the
	// point.
	EXPECT_EQ(FWidgetViewport::Get().HitTest(FVector2D(160.0, 130.0)).Last(), Later);
	// btn_Under was added first and lost the check above; z-order 5 now outranks that. No Pass
	// runs in between, so the hit test has to take in the new order without one.
	Cast<UCanvasPanelSlot>(Under->Slot.Get())->SetZOrder(5);
	EXPECT_EQ(FWidgetViewport::Get().HitTest(FVector2D(160.0, 130.0)).Last(), Under);
	// Moved by its render transform, a widget takes the point where it is drawn.
	Later->SetRenderTranslation(FVector2D(400.0, 0.0));
	// The translation moves btn_Later from x 150 to 250 over to 550 to 650, with y unchanged, so
	// (560,130) now falls on it although its slot position is the same.
	const TArray<UWidget*> Path = FWidgetViewport::Get().HitTest(FVector2D(560.0, 130.0));
	ASSERT_FALSE(Path.IsEmpty());
	EXPECT_EQ(Path.Last(), Later);
	EXPECT_EQ(Path[0], Screen) << "the path starts at the tree's root";
	EXPECT_TRUE(FWidgetViewport::Get().HitTest(FVector2D(900.0, 900.0)).IsEmpty()) << "nothing but layout panels there";
}

TEST_F(FWidgetInputTest, AScrollBoxsChildrenTakeNoPointOutsideTheBox)
{
	UScrollBox* Scroll = Place<UScrollBox>(ScreenCanvas, "Scroll", FVector2D(500.0, 0.0), FVector2D(200.0, 100.0));
	UCanvasPanel* Inner = NewObject<UCanvasPanel>(Screen, FName("Inner"));
	Scroll->AddChild(Inner);
	UButton* Far = Place<UButton>(Inner, "btn_Far", FVector2D(0.0, 150.0), FVector2D(100.0, 40.0));
	UButton* Near = Place<UButton>(Inner, "btn_Near", FVector2D(0.0, 10.0), FVector2D(100.0, 40.0));
	Pass();
	// Guards the last check: if the far button were laid out inside the box, the empty hit below
	// would be missing for another reason. Its slot starts at y 150, while the box ends at 100.
	ASSERT_GT(Far->GetCachedGeometry().GetAbsolutePosition().Y, 100.0) << "the far button lies below the box";
	// The 5,5 offset puts the point inside the button instead of on its corner.
	EXPECT_EQ(FWidgetViewport::Get().HitTest(Near->GetCachedGeometry().GetAbsolutePosition() + FVector2D(5.0, 5.0)).Last(), Near);
	// This point is inside btn_Far's own rectangle, so only clipping by the scroll box can leave
	// the path empty.
	EXPECT_TRUE(FWidgetViewport::Get().HitTest(Far->GetCachedGeometry().GetAbsolutePosition() + FVector2D(5.0, 5.0)).IsEmpty());
}

TEST_F(FWidgetInputTest, AHeldButtonThatAPopupComesToCoverIsReleasedWithoutAClick)
{
	Pass();
	ASSERT_EQ(FWidgetViewport::Get().PressAt(FVector2D(150.0, 150.0)).Handler, Under);
	// A pass with the button held and nothing over it must not end the press; otherwise the
	// release after the popup opens would prove nothing.
	Pass();
	EXPECT_TRUE(Under->IsPressed()) << "nothing covers it yet";
	OpenPopup();
	Pass();
	EXPECT_FALSE(Under->IsPressed());
	// Released without Clicked: the button lets go but its action does not run, although the
	// pointer was never released.
	EXPECT_EQ(FString::Join(Events, " "), FString("Released"));
	EXPECT_EQ(FWidgetViewport::Get().ReleaseAt(FVector2D(150.0, 150.0)).Handler, nullptr) << "the press is over";

	// A press away from the popup's back stays while the popup shows.
	Events.Reset();
	// The popup is still open here. The point lies right of its back, so the passes have no reason
	// to end this press, and it finishes as a normal click.
	FWidgetViewport::Get().PressAt(FVector2D(280.0, 150.0));
	Pass();
	EXPECT_TRUE(Under->IsPressed());
	FWidgetViewport::Get().ReleaseAt(FVector2D(280.0, 150.0));
	EXPECT_EQ(FString::Join(Events, " "), FString("Released Clicked"));
}

TEST_F(FWidgetInputTest, PathsNameWidgetsFromTheViewportDownAndSayWhereTheyStop)
{
	// A nested user widget with its own tree, and a vertical box of three buttons.
	UUMGTestChild* Menu = CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass(), FName("WS_Menu"));
	UVerticalBox* Box = NewObject<UVerticalBox>(Menu, FName("box_Buttons"));
	Menu->SetRootWidget(Box);
	UButton* Buttons[3] = {};
	// The buttons are added in the order of their numbers, so box_Buttons[2] and btn_Menu2 must
	// name the same widget.
	for (int32 I = 0; I < 3; ++I)
	{
		Buttons[I] = NewObject<UButton>(Menu, FName(*FString::Printf("btn_Menu%d", I)));
		Box->AddChild(Buttons[I]);
	}
	// The overlay puts an extra panel between Screen and WS_Menu. No path below mentions it, which
	// shows that panels may be left out of a path.
	Place<UOverlay>(ScreenCanvas, "ov_Holder", FVector2D(0.0, 0.0), FVector2D(300.0, 300.0))->AddChild(Menu);

	// The rows cover the accepted spellings: a widget's name or its class name, letter case
	// ignored, spaces around parts ignored, and [n] for a panel's child counted from 0.
	// "Screen/btn_Menu1" also skips WS_Menu, so the search goes down into nested user widgets.
	const struct
	{
		const char* Path;
		UWidget* Expected;
	} Found[] = {
		{"Screen/btn_Under", Under},
		{"UMGTestChild/btn_Under", Under},
		{"screen/WS_Menu/btn_Menu2", Buttons[2]},
		{"Screen/btn_Menu1", Buttons[1]},
		{"Screen/UMGTestChild/box_Buttons[0]", Buttons[0]},
		{" Screen / WS_Menu / box_Buttons[2] ", Buttons[2]},
	};
	for (const auto& Case : Found)
	{
		const AwWidgetPath::FResolved R = AwWidgetPath::Resolve(FString(Case.Path));
		EXPECT_EQ(R.Widget, Case.Expected) << Case.Path << ": " << *R.Error;
	}
	// PathOf writes the user widgets on the way and the widget itself, leaving out ov_Holder and
	// box_Buttons. Resolving the result must lead back to the same button.
	EXPECT_EQ(AwWidgetPath::PathOf(Buttons[1]), FString("Screen/WS_Menu/btn_Menu1"));
	EXPECT_EQ(AwWidgetPath::Resolve(AwWidgetPath::PathOf(Buttons[1])).Widget, Buttons[1]);

	// Each error tells how far the path got. btn_Menu9 is reported under Screen/WS_Menu, the part
	// that resolved, and an unknown first part lists what the viewport holds. With three children
	// the valid indices are 0 to 2, so [3] is refused. An index needs a name before it, which is
	// why "[1]" alone is no widget name.
	const struct
	{
		const char* Path;
		const char* ErrorHas;
	} Refused[] = {
		{"Screen/WS_Menu/btn_Menu9", "no widget 'btn_Menu9' under Screen/WS_Menu"},
		{"Nowhere/btn_Under", "no widget 'Nowhere' in the viewport (it holds: Screen)"},
		{"Screen/box_Buttons[3]", "Screen/box_Buttons has 3 entries, no [3]"},
		{"Screen/box_Buttons[x]", "is no widget name"},
		{"Screen/[1]", "is no widget name"},
		{"", "an empty widget path"},
	};
	for (const auto& Case : Refused)
	{
		const AwWidgetPath::FResolved R = AwWidgetPath::Resolve(FString(Case.Path));
		EXPECT_EQ(R.Widget, nullptr) << Case.Path;
		EXPECT_TRUE(R.Error.Contains(Case.ErrorHas)) << Case.Path << ": " << *R.Error;
	}
}
