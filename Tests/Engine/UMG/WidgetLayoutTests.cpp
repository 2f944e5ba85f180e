/*
 * Turns JSON layout files into widget classes and live widgets, and checks the trees, the errors
 * and the widgets' lifetime across level travel. A test writes its files through the harness,
 * boots the engine, loads a class with FWidgetLayouts::LoadWidgetClass and makes widgets from it
 * with CreateWidget. The widgets are then inspected directly, through the viewport or through
 * captured errors. Loaded layouts, the init trace and the viewport are shared static state, so the
 * fixture resets the layouts around each test, and a test that rewrites a layout file after
 * loading it must reset them again.
 */
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/GameplayStatics.h"
#include "Engine/Text/Internationalization.h"
#include "Engine/Text/StringTable.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/UMGTestTypes.h"

namespace
{
	// The quoted form of the path. The first test checks that it and the bare /Game/... form lead
	// to the same class.
	const char* PopupPath = "WidgetBlueprint'/Game/UI/Test/WL_Popup.WL_Popup_C'";

	// txt_Title and btn_Ok are required by UMGTestPopup: a layout lacking one of them, or giving
	// it another type, is refused, as the bad-layout cases show. ws_Child is nested by path and
	// brings its own tree from WS_Child.json.
	const char* PopupLayout = R"({
		"Class": "UMGTestPopup",
		"Properties": { "ButtonName": "OK" },
		"Animations": [ { "Name": "FadeIn", "Length": 0.5 } ],
		"Root": { "Type": "CanvasPanel", "Name": "Root", "Children": [
			{ "Type": "TextBlock", "Name": "txt_Title", "Text": "Hello", "Visibility": "SelfHitTestInvisible",
			  "Slot": { "Position": { "X": 10, "Y": 20 }, "Size": { "X": 200, "Y": 40 } } },
			{ "Type": "Button", "Name": "btn_Ok", "Children": [ { "Type": "TextBlock", "Name": "txt_Ok", "Text": "OK" } ] },
			{ "Path": "/Game/UI/Test/WS_Child.WS_Child_C", "Name": "ws_Child" }
		] } })";

	// Leaves booting to each test, so that a test can first add its own maps and layout files.
	class FWidgetLayoutTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The trace is global, and the first test compares it as a whole, so entries left by
			// earlier tests have to go.
			UMGTrace().Empty();
			FWidgetLayouts::Reset();
			Harness.AddMap("Login", R"({"Actors": []})");
			// The empty level that the travel tests move to.
			Harness.AddMap("Next", R"({"Actors": []})");
			// Has to exist for WL_Popup to load, since that layout nests this one by path.
			Harness.WriteFile("Content/UI/Test/WS_Child.json", R"({"Class": "UMGTestChild", "Root": {"Type": "Image", "Name": "img_Icon"}})");
			Harness.WriteFile("Content/UI/Test/WL_Popup.json", PopupLayout);
		}
		void TearDown() override { FWidgetLayouts::Reset(); }

		bool Boot() { return Harness.Boot(); }

		FEngineTestHarness Harness;
	};
}

TEST_F(FWidgetLayoutTest, ALayoutFileGivesTreeValuesAnimationsAndNestedWidgets)
{
	ASSERT_TRUE(Boot());
	UClass* Class = FWidgetLayouts::LoadWidgetClass(PopupPath);
	ASSERT_NE(Class, nullptr);
	EXPECT_EQ(FWidgetLayouts::LoadWidgetClass("/Game/UI/Test/WL_Popup.WL_Popup_C"), Class) << "the bare form names the same class";
	EXPECT_EQ(Class->GetName(), FString("WL_Popup_C"));
	UUMGTestPopup* Popup = CreateWidget<UUMGTestPopup>(Harness.GetWorld(), Class);
	ASSERT_NE(Popup, nullptr);
	// NameAtInit is compared with the ButtonName value from the layout's Properties, so it shows
	// what the widget could already see while initialising.
	EXPECT_EQ(Popup->NameAtInit, FString("OK")) << "designer values come before NativeOnInitialized";
	EXPECT_EQ(Popup->txt_Title->GetText().ToString(), FString("Hello"));
	EXPECT_EQ(Popup->txt_Title->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	ASSERT_NE(Popup->FadeIn.Get(), nullptr);
	EXPECT_EQ(Popup->FadeIn->GetEndTime(), 0.5f);
	// Slot is held as a general slot type; only a canvas slot has a position, hence the cast.
	EXPECT_EQ(Cast<UCanvasPanelSlot>(Popup->txt_Title->Slot.Get())->GetPosition(), FVector2D(10.0, 20.0));
	// The path crosses from the popup's tree into the nested widget's own tree, where img_Icon
	// lives.
	UWidget* Icon = Popup->FindWidgetByPath("ws_Child/img_Icon");
	ASSERT_NE(Icon, nullptr);
	EXPECT_TRUE(Icon->IsA<UImage>());
	// Compared as a whole list: each widget initialises exactly once, the nested one before the
	// popup that holds it.
	EXPECT_EQ(UMGTrace(), TArray<FString>({"Init ws_Child", "Init " + Popup->GetName()})) << "children initialise first";
	Popup->AddToViewport(5);
	// Absolute positions exist only after a layout pass, so one frame is run first. The slot's
	// 10,20 then comes out unchanged as the absolute position.
	Harness.RunFrames(1);
	EXPECT_EQ(Popup->txt_Title->GetCachedGeometry().GetAbsolutePosition(), FVector2D(10.0, 20.0));
	EXPECT_EQ(Harness.Loop.GetPhaseOwner(EEngineLoopPhase::UIPass), &FWidgetViewport::Get());
}

TEST_F(FWidgetLayoutTest, BadLayoutsGiveNullAndOneErrorNamingPathAndField)
{
	// Each row breaks one rule, and Expected is a part of the message, not all of it. The rules
	// include: unknown classes, types, fields and properties are errors, not ignored; a name may
	// be used once per layout; a layout may not nest itself; required children must be there with
	// the right type; and an Image takes no children.
	const struct
	{
		const char* Text;
		const char* Expected;
	} Cases[] = {
		{"not json", "is not a JSON object"},
		{R"({"Class": "NoSuchWidget"})", "unknown user widget class 'NoSuchWidget'"},
		{R"({"Class": "UMGTestPopup", "Colour": 1})", "unknown field 'Colour'"},
		{R"({"Class": "UMGTestPopup", "Root": {"Type": "Gizmo", "Name": "g"}})", "unknown widget type 'Gizmo'"},
		{R"({"Class": "UMGTestPopup", "Root": {"Type": "TextBlock", "Name": "t", "Colr": 1}})", "unknown property 'Colr'"},
		{R"({"Class": "UMGTestPopup", "Properties": {"Count": "many"}})", "property 'Count'"},
		{R"({"Class": "UMGTestPopup", "Root": {"Type": "TextBlock", "Name": "t", "Visibility": "Sometimes"}})", "property 'Visibility'"},
		{R"({"Class": "UMGTestPopup", "Root": {"Type": "Overlay", "Name": "a", "Children": [{"Type": "Image", "Name": "a"}]}})", "'a': the name is used twice"},
		{R"({"Class": "UMGTestPopup", "Root": {"Path": "/Game/UI/Test/WL_Bad.WL_Bad_C", "Name": "me"}})", "nests itself"},
		{R"({"Class": "UMGTestPopup", "Root": {"Type": "Overlay", "Name": "r", "Children": [{"Type": "Button", "Name": "txt_Title"}, {"Type": "Button", "Name": "btn_Ok"}]}})",
			"child 'txt_Title': expected TextBlock, found Button"},
		{R"({"Class": "UMGTestPopup", "Root": {"Type": "Overlay", "Name": "r", "Children": [{"Type": "TextBlock", "Name": "txt_Title"}]}})",
			"child 'btn_Ok' (Button) is missing"},
		{R"({"Class": "UMGTestPopup", "Root": {"Type": "Image", "Name": "i", "Children": [{"Type": "Image"}]}})", "holds no children"},
	};
	// All cases share one path, so after this loop the file holds the last case's text. The loop
	// after Boot writes each text again just before it is read.
	for (const auto& Case : Cases)
	{
		Harness.WriteFile("Content/UI/Test/WL_Bad.json", Case.Text);
	}
	ASSERT_TRUE(Boot());
	for (const auto& Case : Cases)
	{
		// Makes the loader forget the previous case. Otherwise what it kept for WL_Bad could
		// answer instead of the text written next.
		FWidgetLayouts::Reset();
		Harness.WriteFile("Content/UI/Test/WL_Bad.json", Case.Text);
		// Created anew in each round, so the count below covers one case only.
		FUMGErrorCapture Capture;
		UClass* Class = FWidgetLayouts::LoadWidgetClass("WidgetBlueprint'/Game/UI/Test/WL_Bad.WL_Bad_C'");
		// A bad layout may fail while loading or while the widget is made; both must end in null.
		// A null class is not passed on, because CreateWidget reports an error for that itself,
		// which would break the count of one.
		UUserWidget* Widget = Class ? CreateWidget<UUserWidget>(Harness.GetWorld(), Class) : nullptr;
		EXPECT_EQ(Widget, nullptr) << Case.Text;
		// An ASSERT, because the next lines read Errors[0].
		ASSERT_EQ(Capture.Errors.Num(), 1) << Case.Text;
		EXPECT_TRUE(Capture.Errors[0].Contains("/Game/UI/Test/WL_Bad")) << *Capture.Errors[0];
		EXPECT_TRUE(Capture.Errors[0].Contains(Case.Expected)) << *Capture.Errors[0];
	}
}

TEST_F(FWidgetLayoutTest, RegisteredClassWithoutAFileGetsItsFlatTreeAndUnknownPathsFail)
{
	ASSERT_TRUE(Boot());
	// No WL_Flat.json exists, so the path leads only to the registered C++ class. The popup must
	// still get btn_Ok, which then comes from the class's own bindings and not from a file.
	UClass::RegisterAssetPath("/Game/UI/Test/WL_Flat.WL_Flat_C", UUMGTestPopup::StaticClass());
	UUMGTestPopup* Popup = CreateWidget<UUMGTestPopup>(Harness.GetWorld(), FWidgetLayouts::LoadWidgetClass("WidgetBlueprint'/Game/UI/Test/WL_Flat.WL_Flat_C'"));
	ASSERT_NE(Popup, nullptr);
	EXPECT_NE(Popup->btn_Ok.Get(), nullptr);
	// Starts after the working case, so the two errors are those of the unknown path and of the
	// null class, one each.
	FUMGErrorCapture Capture;
	EXPECT_EQ(FWidgetLayouts::LoadWidgetClass("/Game/UI/Test/WL_None.WL_None_C"), nullptr);
	EXPECT_EQ(CreateWidget<UUserWidget>(Harness.GetWorld(), static_cast<UClass*>(nullptr)), nullptr);
	EXPECT_EQ(Capture.Errors.Num(), 2);
}

TEST_F(FWidgetLayoutTest, TravelRemovesViewportWidgetsAndFreesWorldWidgets)
{
	ASSERT_TRUE(Boot());
	UWorld* World = Harness.GetWorld();
	// The owner passed to CreateWidget decides the lifetime. A widget made for the world goes with
	// it, while those made for the game instance or a player outlive the travel.
	UUserWidget* InWorld = CreateWidget<UUMGTestChild>(World, UUMGTestChild::StaticClass(), FName("InWorld"));
	UUserWidget* ForInstance = CreateWidget<UUMGTestChild>(Harness.GetGameInstance(), UUMGTestChild::StaticClass(), FName("ForInstance"));
	UUMGTestSticky* Sticky = CreateWidget<UUMGTestSticky>(Harness.GetGameInstance(), UUMGTestSticky::StaticClass(), FName("Sticky"));
	APlayerController* Player = World->GetFirstPlayerController();
	ASSERT_NE(Player, nullptr);
	UUserWidget* ForPlayer = CreateWidget<UUMGTestChild>(Player, UUMGTestChild::StaticClass(), FName("ForPlayer"));
	EXPECT_EQ(ForPlayer->GetOwningPlayer(), Player);
	// Weak pointers, because a raw pointer can't tell whether its widget was freed. InWorld must
	// not be used after the travel.
	TWeakObjectPtr<UUserWidget> WeakPlayer(ForPlayer);
	TWeakObjectPtr<UUserWidget> WeakWorld(InWorld);
	TWeakObjectPtr<UUserWidget> WeakInstance(ForInstance);
	// ForPlayer is not added to the viewport, so its survival below rests on its owner alone.
	InWorld->AddToViewport(1);
	ForInstance->AddToViewport(2);
	Sticky->AddToViewport(3);
	UGameplayStatics::OpenLevel(World, FName("Next"));
	// The frames carry out the travel and the freeing of the old world's widgets; neither is
	// checked before they have run.
	Harness.RunFrames(2);
	EXPECT_FALSE(WeakWorld.IsValid());
	// Asserted before ForInstance is used through its raw pointer below.
	ASSERT_TRUE(WeakInstance.IsValid());
	EXPECT_TRUE(WeakPlayer.IsValid()) << "a player's widget lives with the game instance";
	EXPECT_FALSE(ForInstance->IsInViewport());
	EXPECT_TRUE(Sticky->IsInViewport()) << "a widget that refuses to leave stays";
	// Three widgets were added and only Sticky is left, so the other two were removed and not
	// merely hidden.
	EXPECT_EQ(FWidgetViewport::Get().Num(), 1);
}

TEST_F(FWidgetLayoutTest, DumpCommandPrintsTheViewport)
{
	ASSERT_TRUE(Boot());
	CreateWidget<UUserWidget>(Harness.GetWorld(), FWidgetLayouts::LoadWidgetClass(PopupPath), FName("WL_Popup"))->AddToViewport(30);
	// Lays the popup out, so the dump can print the title's real rectangle, [10,20 200x40].
	Harness.RunFrames(1);
	// Collects log lines as text. It lives on the stack, so it must be taken off GLog before the
	// test ends, or the log would keep a pointer to a dead object.
	class FCapture : public FOutputDevice
	{
	public:
		void Serialize(const char* Message, ELogVerbosity::Type, const FName&) override { Text += FString(Message) + "\n"; }
		FString Text;
	} Capture;
	GLog->AddOutputDevice(&Capture);
	// Picks the widget by its class path; the second dump below picks one by its object name.
	EXPECT_TRUE(IConsoleManager::Get().Exec("ui.dump /Game/UI/Test/WL_Popup.WL_Popup_C"));
	GLog->RemoveOutputDevice(&Capture);
	EXPECT_TRUE(Capture.Text.Contains("z=30 WL_Popup WL_Popup_C")) << *Capture.Text;
	EXPECT_TRUE(Capture.Text.Contains("TextBlock txt_Title SelfHitTestInvisible \"Hello\" [10,20 200x40]")) << *Capture.Text;

	// A widget added since the last frame is laid out by the dump itself, not printed at zero.
	CreateWidget<UUserWidget>(Harness.GetWorld(), FWidgetLayouts::LoadWidgetClass(PopupPath), FName("WL_Late"))->AddToViewport(31);
	// Emptied so that the title line found below can come only from the second dump. Both popups
	// print the same line, and the old text would satisfy the check.
	Capture.Text.Empty();
	GLog->AddOutputDevice(&Capture);
	EXPECT_TRUE(IConsoleManager::Get().Exec("ui.dump WL_Late"));
	GLog->RemoveOutputDevice(&Capture);
	EXPECT_TRUE(Capture.Text.Contains("TextBlock txt_Title SelfHitTestInvisible \"Hello\" [10,20 200x40]")) << *Capture.Text;
}

TEST_F(FWidgetLayoutTest, AUserWidgetPlacedByTypeGetsTheLayoutNamedAfterItsClass)
{
	// UMGTestChild has a layout of its own; UMGTestSticky's namesake file is another class's, so
	// Sticky keeps the flat tree of its (no) bindings.
	Harness.WriteFile("Content/UI/Test/Kit/UMGTestChild.json",
		R"({"Class": "UMGTestChild", "Root": {"Type": "Overlay", "Name": "Root", "Children": [{"Type": "Image", "Name": "img_Named"}]}})");
	// The file name matches UMGTestSticky but its Class says UMGTestChild, so it must not be taken
	// as Sticky's layout.
	Harness.WriteFile("Content/UI/Test/UMGTestSticky.json", R"({"Class": "UMGTestChild", "Root": {"Type": "Image", "Name": "img_Stranger"}})");
	// Neither nested widget gives a path. ws_ByType must find its layout by class name, and that
	// file lies in the subfolder Kit, so the lookup is not tied to the host's own folder.
	Harness.WriteFile("Content/UI/Test/WL_Host.json", R"({"Class": "UMGTestPopup", "Root": {"Type": "CanvasPanel", "Name": "Root", "Children": [
		{"Type": "TextBlock", "Name": "txt_Title"}, {"Type": "Button", "Name": "btn_Ok"},
		{"Type": "UMGTestChild", "Name": "ws_ByType", "Slot": {"Position": {"X": 5, "Y": 6}}},
		{"Type": "UMGTestSticky", "Name": "ws_Flat"}]}})");
	ASSERT_TRUE(Boot());
	FUMGErrorCapture Capture;
	UUserWidget* Host = CreateWidget<UUserWidget>(Harness.GetWorld(), FWidgetLayouts::LoadWidgetClass("/Game/UI/Test/WL_Host.WL_Host_C"));
	// The message reads Errors[0] only if there is one: the host could be null without an error
	// having been logged.
	ASSERT_NE(Host, nullptr) << (Capture.Errors.IsEmpty() ? "" : *Capture.Errors[0]);
	UUserWidget* ByType = Cast<UUserWidget>(Host->FindWidgetByPath("ws_ByType"));
	ASSERT_NE(ByType, nullptr);
	EXPECT_TRUE(ByType->IsA<UUMGTestChild>());
	// img_Named occurs only in Kit/UMGTestChild.json, so finding it proves which layout was used.
	EXPECT_NE(Host->FindWidgetByPath("ws_ByType/img_Named"), nullptr);
	UUserWidget* Flat = Cast<UUserWidget>(Host->FindWidgetByPath("ws_Flat"));
	ASSERT_NE(Flat, nullptr);
	// No root means that img_Stranger's file was passed over and that a class without bindings
	// gets an empty tree.
	EXPECT_EQ(Flat->GetRootWidget(), nullptr);
	// A namesake file of another class is no error. The message is built only when the check
	// fails, so Errors[0] is not read from an empty list.
	EXPECT_TRUE(Capture.Errors.IsEmpty()) << *Capture.Errors[0];
}

TEST_F(FWidgetLayoutTest, ALayoutThatHoldsItselfByTypeFailsWithoutRecursing)
{
	const struct
	{
		// Up to two files per case, each a path and its text. A null path marks an unused place,
		// which the loop below skips.
		const char* Files[2][2];
		const char* Expected;
	} Cases[] = {
		{{{"Content/UI/Test/UMGTestChild.json", R"({"Class": "UMGTestChild", "Root": {"Type": "UMGTestChild", "Name": "me"}})"}, {nullptr, nullptr}},
			"the layout nests itself"},
		{{{"Content/UI/Test/UMGTestChild.json", R"({"Class": "UMGTestChild", "Root": {"Type": "UMGTestSticky", "Name": "other"}})"},
			 {"Content/UI/Test/UMGTestSticky.json", R"({"Class": "UMGTestSticky", "Root": {"Type": "Overlay", "Name": "r", "Children": [
				{"Path": "/Game/UI/Test/UMGTestChild.UMGTestChild_C", "Name": "back"}]}})"}},
			"a cycle"},
	};
	ASSERT_TRUE(Boot());
	for (const auto& Case : Cases)
	{
		// Both cases write UMGTestChild.json, so what was loaded for the first must be dropped
		// before the second.
		FWidgetLayouts::Reset();
		for (const auto& File : Case.Files)
		{
			if (File[0])
			{
				Harness.WriteFile(File[0], File[1]);
			}
		}
		FUMGErrorCapture Capture;
		// In the second case the loop closes through both ways of nesting: UMGTestChild holds
		// UMGTestSticky by type, and that holds UMGTestChild again by path. Getting null back at
		// all shows that loading stops instead of following the circle.
		EXPECT_EQ(FWidgetLayouts::LoadWidgetClass("/Game/UI/Test/UMGTestChild.UMGTestChild_C"), nullptr) << Case.Expected;
		// The number of errors is not fixed here. The checks look at the last one, which must name
		// the layout that was asked for.
		ASSERT_FALSE(Capture.Errors.IsEmpty());
		EXPECT_TRUE(Capture.Errors.Last().Contains("/Game/UI/Test/UMGTestChild")) << *Capture.Errors.Last();
		EXPECT_TRUE(Capture.Errors.Last().Contains(Case.Expected)) << *Capture.Errors.Last();
	}
}

TEST_F(FWidgetLayoutTest, ATextNamesAStringTableEntryAndFollowsTheCulture)
{
	Harness.WriteFile("Content/StringTables/LayoutTest.csv", "Key,SourceString\nGreeting,Welcome\n");
	// The Korean table has the same file name and key under Localization/ko, so a change of
	// culture changes the string without touching the layout.
	Harness.WriteFile("Content/Localization/ko/StringTables/LayoutTest.csv", "Key,SourceString\nGreeting,환영합니다\n");
	// Covers a table named shortly, a table named by its full asset path, a plain string, and a
	// key the table lacks. txt_Title and btn_Ok are there because UMGTestPopup requires them.
	Harness.WriteFile("Content/UI/Test/WL_Texts.json", R"({"Class": "UMGTestPopup", "Root": {"Type": "Overlay", "Name": "Root", "Children": [
		{"Type": "TextBlock", "Name": "txt_Title", "Text": {"Table": "LayoutTest", "Key": "Greeting"}},
		{"Type": "Button", "Name": "btn_Ok", "Children": [{"Type": "TextBlock", "Name": "txt_Literal", "Text": "OK"}]},
		{"Type": "TextBlock", "Name": "txt_ById", "Text": {"Table": "/Game/StringTables/LayoutTest.LayoutTest", "Key": "Greeting"}},
		{"Type": "TextBlock", "Name": "txt_Missing", "Text": {"Table": "LayoutTest", "Key": "NoSuchKey"}}]}})");
	// A table without a key is a malformed value and fails the whole layout, unlike a well-formed
	// reference to a missing entry, which only shows a placeholder text.
	Harness.WriteFile("Content/UI/Test/WL_BadText.json", R"({"Class": "UMGTestPopup", "Root": {"Type": "TextBlock", "Name": "txt_Title",
		"Text": {"Table": "LayoutTest"}}})");
	ASSERT_TRUE(Boot());
	FUMGErrorCapture Capture;
	UUMGTestPopup* Popup = CreateWidget<UUMGTestPopup>(Harness.GetWorld(), FWidgetLayouts::LoadWidgetClass("/Game/UI/Test/WL_Texts.WL_Texts_C"));
	ASSERT_NE(Popup, nullptr) << (Capture.Errors.IsEmpty() ? "" : *Capture.Errors[0]);
	// Path must name a text block in this popup, since the cast's result is used directly.
	const auto TextOf = [Popup](const char* Path) { return Cast<UTextBlock>(Popup->FindWidgetByPath(Path))->GetText().ToString(); };
	EXPECT_EQ(TextOf("txt_Title"), FString("Welcome"));
	EXPECT_EQ(TextOf("txt_ById"), FString("Welcome"));
	EXPECT_EQ(TextOf("txt_Missing"), FStringTableRegistry::MissingEntryText()) << "a missing entry shows, it does not fail the screen";
	// The widget is neither reloaded nor rebuilt. Its text changes because it refers to the table
	// entry, not to the string read at load time; the plain "OK" stays.
	ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture("ko"));
	EXPECT_EQ(TextOf("txt_Title"), FString("환영합니다"));
	EXPECT_EQ(TextOf("txt_Literal"), FString("OK"));
	FInternationalization::Get().ResetForTests();
	EXPECT_EQ(TextOf("txt_Title"), FString("Welcome"));
	// Checked before the bad layout is loaded, so the single error counted below belongs to
	// WL_BadText.
	EXPECT_TRUE(Capture.Errors.IsEmpty()) << *Capture.Errors[0];

	EXPECT_EQ(FWidgetLayouts::LoadWidgetClass("/Game/UI/Test/WL_BadText.WL_BadText_C"), nullptr);
	ASSERT_EQ(Capture.Errors.Num(), 1);
	EXPECT_TRUE(Capture.Errors[0].Contains("property 'Text'")) << *Capture.Errors[0];
}

TEST_F(FWidgetLayoutTest, ALevelLeavesOutQuietlyAWidgetWhoseRequiredClassThisBuildLacks)
{
	// A developers' panel names the class only development builds have: elsewhere it is left out
	// without an error; where the class exists it is made as any other.
	Harness.AddMap("WithBuildWidgets", R"({"Actors": [], "Widgets": [
		{ "Class": "/Game/UI/Test/WL_NotInThisBuild.WL_NotInThisBuild_C", "RequiresClass": "NoSuchPanelClass" },
		{ "Class": "UMGTestChild", "ZOrder": 7, "RequiresClass": "UMGTestChild" }
	]})");
	ASSERT_TRUE(Boot());
	FUMGErrorCapture Capture;
	UGameplayStatics::OpenLevel(Harness.GetWorld(), FName("WithBuildWidgets"));
	Harness.RunFrames(1);
	const TArray<FWidgetViewport::FEntry>& Entries = FWidgetViewport::Get().GetEntries();
	// Of the two listed widgets only the second is made. The first has no layout file either, so
	// the empty error list below shows that its missing required class stops it before its path is
	// loaded.
	ASSERT_EQ(Entries.Num(), 1);
	EXPECT_EQ(Entries[0].ZOrder, 7);
	EXPECT_TRUE(Entries[0].Widget->IsA<UUMGTestChild>());
	EXPECT_TRUE(Capture.Errors.IsEmpty()) << *Capture.Errors.Last();
}

TEST_F(FWidgetLayoutTest, ALevelMakesItsListedWidgetsInItsWorldAndTravelTakesThemAway)
{
	// One good entry, one whose class does not load, one with no class, and one without a ZOrder.
	// The bad ones must not keep the others from being made.
	Harness.AddMap("WithWidgets", R"({"Actors": [], "Widgets": [
		{ "Class": "/Game/UI/Test/WL_Popup.WL_Popup_C", "ZOrder": 4 },
		{ "Class": "/Game/UI/Test/WL_Missing.WL_Missing_C" },
		{ "ZOrder": 9 },
		{ "Class": "UMGTestChild" }
	]})");
	ASSERT_TRUE(Boot());
	FUMGErrorCapture Capture;
	UGameplayStatics::OpenLevel(Harness.GetWorld(), FName("WithWidgets"));
	Harness.RunFrames(1);
	ASSERT_EQ(Harness.GetWorld()->GetName(), FString("WithWidgets"));
	// A reference to the viewport's own list, which changes when the level does, so it is read
	// only until the second OpenLevel.
	const TArray<FWidgetViewport::FEntry>& Entries = FWidgetViewport::Get().GetEntries();
	ASSERT_EQ(Entries.Num(), 2) << "the class that does not load and the entry without a class are skipped";
	// The entries come sorted by z-order, not as listed: UMGTestChild stands last in the map, but
	// its missing ZOrder counts as 0, which is below the popup's 4.
	EXPECT_EQ(Entries[0].ZOrder, 0);
	EXPECT_TRUE(Entries[0].Widget->IsA<UUMGTestChild>());
	EXPECT_EQ(Entries[1].ZOrder, 4);
	EXPECT_TRUE(Entries[1].Widget->IsA<UUMGTestPopup>());
	EXPECT_EQ(Entries[1].Widget->GetOuter(), Harness.GetWorld()) << "made in the level's world";
	ASSERT_FALSE(Capture.Errors.IsEmpty());
	EXPECT_TRUE(Capture.Errors.Last().Contains("WL_Missing")) << *Capture.Errors.Last();
	// Taken from the entry before the travel, since the entry is gone afterwards and only a weak
	// pointer can show that the widget was freed.
	TWeakObjectPtr<UUserWidget> Popup(Entries[1].Widget.Get());
	UGameplayStatics::OpenLevel(Harness.GetWorld(), FName("Next"));
	Harness.RunFrames(2);
	EXPECT_FALSE(Popup.IsValid());
	EXPECT_EQ(FWidgetViewport::Get().Num(), 0);
}

// Each widget made from a layout gets the layout's values as reading them into a new widget would:
// a record named in part keeps its other members' defaults, a value with an override flag sets the
// flag, and widgets of one layout hold their own copies (one widget changed leaves the next as read).
TEST_F(FWidgetLayoutTest, EveryWidgetOfALayoutGetsItsOwnCopyOfTheDesignerValues)
{
	// img_Icon names one member of its Brush and img_Whole names three, so the test covers both a
	// partly and a more fully given record.
	Harness.WriteFile("Content/UI/Test/WS_Values.json", R"({"Class": "UMGTestChild", "Root": {"Type": "SizeBox", "Name": "box",
		"WidthOverride": 120, "Children": [ {"Type": "Overlay", "Name": "Stack", "Children": [
			{"Type": "Image", "Name": "img_Icon", "Brush": {"TintColor": {"R": 1, "G": 0, "B": 0, "A": 1}}},
			{"Type": "Image", "Name": "img_Whole", "Brush": {"ImageSize": {"X": 8, "Y": 4}, "TintColor": {"R": 0, "G": 1, "B": 0, "A": 1},
				"ResourcePath": "/Game/UI/Test/T_Whole.T_Whole"}} ] } ] }})");
	ASSERT_TRUE(Boot());
	UClass* Class = FWidgetLayouts::LoadWidgetClass("/Game/UI/Test/WS_Values.WS_Values_C");
	ASSERT_NE(Class, nullptr);
	// The second round is the real test. The first ends by changing its widget; if the values were
	// shared, the second would find a blue tint, a 1x1 size, the path "changed" and a width of 5.
	for (int32 Made = 0; Made < 2; ++Made)
	{
		UUserWidget* Widget = CreateWidget<UUserWidget>(Harness.GetWorld(), Class);
		ASSERT_NE(Widget, nullptr);
		USizeBox* Box = Cast<USizeBox>(Widget->FindWidgetByPath("box"));
		UImage* Icon = Cast<UImage>(Widget->FindWidgetByPath("img_Icon"));
		UImage* Whole = Cast<UImage>(Widget->FindWidgetByPath("img_Whole"));
		ASSERT_TRUE(Box && Icon && Whole);
		EXPECT_EQ(Box->WidthOverride, 120.f) << "widget " << Made;
		EXPECT_TRUE(Box->bOverride_WidthOverride) << "widget " << Made;
		EXPECT_EQ(Icon->Brush.TintColor, FLinearColor(1, 0, 0, 1)) << "widget " << Made;
		// The icon's brush gives only TintColor, so 32x32 must come from the brush's own default,
		// not from zeros or from img_Whole's 8x4.
		EXPECT_EQ(Icon->Brush.ImageSize, FVector2D(32.0, 32.0)) << "a member the layout does not name keeps its default (widget " << Made << ")";
		EXPECT_EQ(Whole->Brush.ImageSize, FVector2D(8.0, 4.0)) << "widget " << Made;
		EXPECT_EQ(Whole->Brush.TintColor, FLinearColor(0, 1, 0, 1)) << "widget " << Made;
		EXPECT_EQ(Whole->Brush.ResourcePath, FString("/Game/UI/Test/T_Whole.T_Whole")) << "widget " << Made;
		// Changed here, read again by the next widget.
		Icon->Brush.TintColor = FLinearColor(0, 0, 1, 1);
		Whole->Brush.ImageSize = FVector2D(1.0, 1.0);
		// A string is changed as well as plain numbers, so a copy that shared the string's storage
		// would be noticed too.
		Whole->Brush.ResourcePath = FString("changed");
		Box->WidthOverride = 5.f;
	}
}
