// The screen check: each kind of finding on a small screen that shows it, and on the same screen
// mended (where the check must find nothing at all: a check that cries wolf is no check). Texts are
// measured by the fonts that paint them, as in the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <tuple>

#include "Engine/Framework/EngineTestHarness.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Framework/Texture2D.h"
#include "Engine/Paint/FontText.h"
#include "Engine/Paint/WidgetCheck.h"
#include "Engine/Text/Internationalization.h"
#include "Engine/Text/StringTable.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/ScrollBox.h"
#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	class FWidgetCheckTest : public ::testing::Test
	{
	public:
		void SetUp() override
		{
			FWidgetCheck::RegisterConsoleCommands();
			Harness.AddMap("Login", R"({"Actors": []})");
			ASSERT_TRUE(Harness.Boot());
			Screen = FWidgetViewport::Get().GetViewportSize();
			Root = NewScreen(0);
			Canvas = Cast<UCanvasPanel>(Root->GetRootWidget());
		}
		void TearDown() override
		{
			FInternationalization::Get().ResetForTests();
			FStringTableRegistry::Get().UnregisterStringTable(TableId);
		}

		UUserWidget* NewScreen(int32 ZOrder)
		{
			UUserWidget* Widget = CreateWidget<UUserWidget>(Harness.GetWorld(), UUserWidget::StaticClass());
			Widget->SetRootWidget(NewObject<UCanvasPanel>(Widget));
			Widget->AddToViewport(ZOrder);
			return Widget;
		}

		template <class T>
		T* Place(UPanelWidget* Panel, FVector2D Position, FVector2D Size)
		{
			T* Widget = NewObject<T>(Panel);
			if (UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Panel->AddChild(Widget)))
			{
				Slot->SetPosition(Position);
				Slot->SetSize(Size);
			}
			return Widget;
		}
		UTextBlock* Text(UPanelWidget* Panel, const char* Shown, FVector2D Position, FVector2D Size, int32 FontSize = 24)
		{
			UTextBlock* Widget = Place<UTextBlock>(Panel, Position, Size);
			Widget->SetText(FText::FromString(Shown));
			FSlateFontInfo Font;
			Font.Size = FontSize;
			Widget->SetFont(Font);
			return Widget;
		}
		UBorder* Fill(UPanelWidget* Panel, FVector2D Position, FVector2D Size, FLinearColor Color)
		{
			UBorder* Widget = Place<UBorder>(Panel, Position, Size);
			Widget->BrushColor = Color;
			return Widget;
		}

		// A window: a dark panel with a canvas on it for its contents.
		UCanvasPanel* Window(FVector2D Position, FVector2D Size, UPanelWidget* On = nullptr)
		{
			UBorder* Panel = Fill(On ? On : Canvas, Position, Size, Dark());
			Panel->SetPadding(FMargin(0.f));
			UCanvasPanel* Inside = NewObject<UCanvasPanel>(Panel);
			Panel->AddChild(Inside);
			return Inside;
		}
		static FLinearColor Dark() { return FLinearColor(0.02f, 0.02f, 0.03f, 1.f); }
		// A popup's tree above the screen, over a dark veil across the whole viewport.
		UCanvasPanel* DimmedPopup()
		{
			UCanvasPanel* Popup = Cast<UCanvasPanel>(NewScreen(5)->GetRootWidget());
			Place<UImage>(Popup, FVector2D(0, 0), Screen)->SetColorAndOpacity(FLinearColor(0.f, 0.f, 0.f, 0.6f));
			return Popup;
		}

		// A table of the game's texts with a Korean translation for some of them.
		void KoreanTable(std::initializer_list<std::tuple<const char*, const char*, const char*>> Rows)
		{
			FStringTablePtr Table = std::make_shared<FStringTable>(TableId);
			for (const auto& [Key, Source, Korean] : Rows)
			{
				Table->SetSourceString(Key, Source);
				if (*Korean)
				{
					Table->SetTranslation(TEXT("ko"), Key, Korean);
				}
			}
			Table->MarkTranslationsLoaded(TEXT("ko"));
			FStringTableRegistry::Get().RegisterStringTable(TableId, Table);
			ASSERT_TRUE(FInternationalization::Get().SetCurrentCulture(TEXT("ko")));
		}

		FWidgetCheck::FReport Check(const FString& Path = FString()) { return FWidgetCheck::Run(Path); }

		static int32 CountOf(const FWidgetCheck::FReport& Report, const FString& Kind)
		{
			int32 Count = 0;
			for (const FWidgetCheck::FFinding& Finding : Report.Findings)
			{
				Count += Finding.Kind == Kind && Finding.Waived.IsEmpty() ? 1 : 0;
			}
			return Count;
		}
		static FString Describe(const FWidgetCheck::FReport& Report) { return FString::Join(Report.Lines(), TEXT("\n")); }

		FEngineTestHarness Harness;
		AwPaint::FFontTextMeasure Fonts;
		FScopedTextMeasure MeasureScope{Fonts};
		FVector2D Screen;
		UUserWidget* Root = nullptr;
		UCanvasPanel* Canvas = nullptr;
		const FName TableId{TEXT("/Game/StringTables/CheckTestStrings.CheckTestStrings")};
	};

	const FLinearColor Dark(0.02f, 0.02f, 0.03f, 1.f);

	struct FCase
	{
		const char* Kind;
		// Builds the screen with the fault (true) or mended (false).
		std::function<void(FWidgetCheckTest&, bool)> Build;
		// Tells apart two cases of one kind.
		const char* Variant = "";
	};

	const FCase Cases[] = {
		{"clipped",
			[](FWidgetCheckTest& T, bool bFault) {
				UTextBlock* Caption = T.Text(T.Canvas, "Guest Login", FVector2D(100, 100), FVector2D(bFault ? 60 : 300, 40));
				Caption->SetAutoWrapText(false);
			}},
		{"wrapped",
			[](FWidgetCheckTest& T, bool bFault) { T.Text(T.Canvas, "Daily reward ready", FVector2D(100, 100), FVector2D(bFault ? 120 : 400, 40)); }},
		{"text-over-text",
			[](FWidgetCheckTest& T, bool bFault) {
				T.Text(T.Canvas, "Gold 1500", FVector2D(100, 100), FVector2D(300, 40));
				T.Text(T.Canvas, "00:00", FVector2D(bFault ? 120 : 500, 100), FVector2D(200, 40));
			}},
		{"covered",
			[](FWidgetCheckTest& T, bool bFault) {
				// A reward icon over a count's last digits hides far less than a quarter of the text.
				const double Width = T.Fonts.Measure(TArray<FTextMeasureRun>({FTextMeasureRun{TEXT("Raise Attack Power (0 / 5) 50"), 24, NAME_None}}), 0.0).Size.X;
				T.Text(T.Canvas, "Raise Attack Power (0 / 5) 50", FVector2D(100, 100), FVector2D(Width + 40, 40));
				T.Fill(T.Canvas, FVector2D(bFault ? 100 + 0.82 * Width : 100, bFault ? 100 : 300), FVector2D(0.15 * Width, 40), FLinearColor(0.3f, 0.3f, 0.3f, 1.f));
			}},
		{"picture-over-text",
			[](FWidgetCheckTest& T, bool bFault) {
				T.Text(T.Canvas, "x 12", FVector2D(170, 100), FVector2D(100, 40));
				UCanvasPanel* Cell = T.Place<UCanvasPanel>(T.Canvas, FVector2D(100, 100), FVector2D(64, 64));
				UImage* Icon = T.Place<UImage>(Cell, FVector2D(0, 0), FVector2D(bFault ? 128 : 64, 64));
				Icon->SetColorAndOpacity(FLinearColor(0.4f, 0.2f, 0.1f, 1.f));
			}},
		{"contrast",
			[](FWidgetCheckTest& T, bool bFault) {
				T.Fill(T.Canvas, FVector2D(80, 80), FVector2D(400, 80), bFault ? FLinearColor::White : Dark);
				T.Text(T.Canvas, "75 / 0", FVector2D(100, 100), FVector2D(300, 40));
			}},
		{"no-area",
			[](FWidgetCheckTest& T, bool bFault) { T.Place<UButton>(T.Canvas, FVector2D(100, 100), FVector2D(bFault ? 0 : 120, 80)); }},
		{"unreachable",
			[](FWidgetCheckTest& T, bool bFault) {
				// A popup's backdrop that closes it takes the presses beside its window.
				T.Place<UButton>(T.Canvas, FVector2D(0, 0), T.Screen);
				T.Fill(T.Canvas, FVector2D(100, T.Screen.Y / 3), FVector2D(T.Screen.X - 200, T.Screen.Y / 3), Dark);
				const double Top = T.Screen.Y / 3;
				T.Place<UButton>(T.Canvas, FVector2D(150, Top + 50), FVector2D(120, 80));
				T.Fill(T.Canvas, FVector2D(bFault ? 140 : 500, Top + 40), FVector2D(140, 100), FLinearColor(0.2f, 0.2f, 0.2f, 0.5f));
			}},
		{"outside",
			[](FWidgetCheckTest& T, bool bFault) { T.Fill(T.Canvas, FVector2D(T.Screen.X - (bFault ? 50 : 200), 100), FVector2D(100, 100), Dark); }},
		{"backdrop",
			[](FWidgetCheckTest& T, bool bFault) {
				// Laid out for a landscape screen, it dims only the top of a portrait one; a panel as
				// wide as the viewport below its top bar is no backdrop.
				UImage* Dim = T.Place<UImage>(T.Canvas, FVector2D(0, 0), bFault ? FVector2D(T.Screen.Y, T.Screen.X) : T.Screen);
				Dim->SetColorAndOpacity(FLinearColor(0.f, 0.f, 0.f, 0.6f));
				UImage* Panel = T.Place<UImage>(T.Canvas, FVector2D(0, 200), FVector2D(T.Screen.X, T.Screen.Y * 0.6));
				Panel->SetColorAndOpacity(Dark);
			}},
		{"missing-picture",
			[](FWidgetCheckTest& T, bool bFault) {
				UImage* Icon = T.Place<UImage>(T.Canvas, FVector2D(100, 100), FVector2D(64, 64));
				FSlateBrush Brush;
				Brush.ResourcePath = bFault ? TEXT("/Game/UI/Icon/T_NotThere") : TEXT("");
				Icon->SetBrush(Brush);
				Icon->SetColorAndOpacity(FLinearColor(0.4f, 0.2f, 0.1f, 1.f));
			}},
		{"missing-picture",
			[](FWidgetCheckTest& T, bool bFault) {
				// An item icon whose texture never came paints the engine's plain white square; a
				// tinted image with no picture is a coloured panel, and a faint white one a highlight.
				UImage* Icon = T.Place<UImage>(T.Canvas, FVector2D(100, 100), FVector2D(64, 64));
				Icon->SetBrushFromTexture(nullptr);
				UImage* Highlight = T.Place<UImage>(T.Canvas, FVector2D(300, 100), FVector2D(64, 64));
				Highlight->SetColorAndOpacity(FLinearColor(1.f, 1.f, 1.f, 0.2f));
				if (!bFault)
				{
					Icon->SetColorAndOpacity(FLinearColor(0.4f, 0.2f, 0.1f, 1.f));
				}
			},
			"blank"},
		{"missing-string",
			[](FWidgetCheckTest& T, bool bFault) {
				T.Text(T.Canvas, bFault ? "<MISSING STRING TABLE ENTRY>" : "Rune +3", FVector2D(100, 100), FVector2D(700, 40));
			}},
		{"missing-glyph",
			[](FWidgetCheckTest& T, bool bFault) {
				// Thai and Korean have their fonts; a character of a private plane has none.
				T.Text(T.Canvas, bFault ? "\xF4\x8F\xBF\xBD\xF4\x8F\xBF\xBC" : "\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2 \xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4",
					FVector2D(100, 100), FVector2D(400, 40));
			}},
		{"over-tree",
			[](FWidgetCheckTest& T, bool bFault) {
				// The menu bar's button, and a page of a screen above it whose panel runs across its top
				// (its centre stays free).
				UButton* Menu = T.Place<UButton>(T.Canvas, FVector2D(100, 1700), FVector2D(200, 120));
				Menu->BackgroundColor = FLinearColor(0.1f, 0.1f, 0.12f, 1.f);
				Menu->AddChild(NewObject<UTextBlock>(Menu));
				Cast<UTextBlock>(Menu->GetChildAt(0))->SetText(FText::FromString("Bag"));
				UUserWidget* Page = T.NewScreen(5);
				T.Fill(Cast<UCanvasPanel>(Page->GetRootWidget()), FVector2D(0, 1200), FVector2D(T.Screen.X, bFault ? 530 : 480), T.Dark());
				T.Text(Cast<UCanvasPanel>(Page->GetRootWidget()), "Pet care", FVector2D(40, 1220), FVector2D(300, 40));
			}},
		{"see-through",
			[](FWidgetCheckTest& T, bool bFault) {
				// A stage name half under the progress bar drawn after it, and a text under a glassy panel.
				T.Text(T.Canvas, "1-1", FVector2D(100, 100), FVector2D(200, 40));
				UProgressBar* Bar = T.Place<UProgressBar>(T.Canvas, FVector2D(100, bFault ? 118 : 150), FVector2D(300, 30));
				Bar->SetPercent(0.5f);
				T.Text(T.Canvas, "Forest Wolf", FVector2D(100, 400), FVector2D(300, 40));
				T.Fill(T.Canvas, FVector2D(80, bFault ? 380 : 480), FVector2D(400, 80), FLinearColor(0.3f, 0.3f, 0.35f, 0.5f));
			}},
		{"see-through",
			[](FWidgetCheckTest& T, bool bFault) {
				// A popup's window that lets the screen's texts under it show: through its dim they are
				// the screen behind, through its window they are noise on it.
				T.Text(T.Canvas, "Skill slots", FVector2D(300, 900), FVector2D(400, 40));
				UCanvasPanel* Popup = T.DimmedPopup();
				UImage* Window = T.Place<UImage>(Popup, FVector2D(100, 600), FVector2D(880, 700));
				Window->SetColorAndOpacity(FLinearColor(0.1f, 0.08f, 0.12f, bFault ? 0.8f : 1.f));
				T.Text(Popup, "Pets", FVector2D(140, 620), FVector2D(300, 40));
			},
			"window"},
		{"off-centre",
			[](FWidgetCheckTest& T, bool bFault) {
				// A kit button with its caption laid over it: left in the corner, or centred by its slot.
				UOverlay* Kit = T.Place<UOverlay>(T.Canvas, FVector2D(100, 100), FVector2D(300, 100));
				UButton* Button = NewObject<UButton>(Kit);
				Button->BackgroundColor = FLinearColor(0.1f, 0.1f, 0.12f, 1.f);
				Kit->AddChild(Button);
				UTextBlock* Caption = NewObject<UTextBlock>(Kit);
				Caption->SetText(FText::FromString("Cancel"));
				FSlateFontInfo Font;
				Font.Size = 36;
				Caption->SetFont(Font);
				UOverlaySlot* Slot = Cast<UOverlaySlot>(Kit->AddChild(Caption));
				if (!bFault)
				{
					Slot->SetHorizontalAlignment(EHorizontalAlignment::HAlign_Center);
					Slot->SetVerticalAlignment(EVerticalAlignment::VAlign_Center);
				}
			}},
		{"flush",
			[](FWidgetCheckTest& T, bool bFault) {
				// A result window's title against its top edge while its lines keep their margin.
				UCanvasPanel* Inside = T.Window(FVector2D(200, 400), FVector2D(600, 400));
				T.Text(Inside, "VICTORY", FVector2D(200, bFault ? 0 : 24), FVector2D(300, 48), 32);
				T.Text(Inside, "Gold 1,500", FVector2D(40, 120), FVector2D(300, 40));
				T.Text(Inside, "Exp 320", FVector2D(40, 180), FVector2D(300, 40));
			}},
		{"flush",
			[](FWidgetCheckTest& T, bool bFault) {
				// The window as layouts make it: a canvas over its background image.
				UCanvasPanel* Window = T.Place<UCanvasPanel>(T.Canvas, FVector2D(90, 260), FVector2D(900, 1300));
				UImage* Back = T.Place<UImage>(Window, FVector2D(0, 0), FVector2D(900, 1300));
				Back->SetColorAndOpacity(FLinearColor(0.25f, 0.22f, 0.3f, 1.f));
				T.Text(Window, "VICTORY", FVector2D(bFault ? 0 : 50, 60), FVector2D(400, 110), 80);
				T.Text(Window, "Stage clear!", FVector2D(50, 200), FVector2D(400, 50));
				T.Text(Window, "Rewards", FVector2D(50, 380), FVector2D(400, 50));
			},
			"background"},
		{"outside-window",
			[](FWidgetCheckTest& T, bool bFault) {
				UCanvasPanel* Inside = T.Window(FVector2D(200, 400), FVector2D(600, 400));
				UButton* Next = T.Place<UButton>(Inside, FVector2D(bFault ? 580 : 500, 160), FVector2D(80, 80));
				Next->BackgroundColor = FLinearColor(0.2f, 0.2f, 0.25f, 1.f);
			}},
		{"cut",
			[](FWidgetCheckTest& T, bool bFault) {
				// A row of a list wider than the list: its far end never scrolls into view.
				UScrollBox* List = T.Place<UScrollBox>(T.Canvas, FVector2D(100, 300), FVector2D(400, 300));
				UHorizontalBox* Row = NewObject<UHorizontalBox>(List);
				List->AddChild(Row);
				USizeBox* Cell = NewObject<USizeBox>(Row);
				Cell->SetWidthOverride(bFault ? 600.f : 380.f);
				Cell->SetHeightOverride(100.f);
				Row->AddChild(Cell);
				Cell->AddChild(NewObject<UButton>(Cell));
			}},
		{"cut",
			[](FWidgetCheckTest& T, bool bFault) {
				// The next section's panel laid over the end of a button.
				UButton* Awaken = T.Place<UButton>(T.Canvas, FVector2D(100, 300), FVector2D(240, 72));
				Awaken->BackgroundColor = FLinearColor(0.4f, 0.25f, 0.05f, 1.f);
				T.Fill(T.Canvas, FVector2D(bFault ? 300 : 360, 200), FVector2D(300, 300), T.Dark());
			},
			"panel"},
		{"outside-window",
			[](FWidgetCheckTest& T, bool bFault) {
				// A detail popup: its dim, its window, and its next button below the window.
				UCanvasPanel* Popup = T.DimmedPopup();
				UCanvasPanel* Inside = T.Window(FVector2D(120, 560), FVector2D(840, 700), Popup);
				T.Text(Inside, "Slime", FVector2D(40, 20), FVector2D(300, 40));
				UButton* Next = T.Place<UButton>(bFault ? Popup : Inside, bFault ? FVector2D(820, 1280) : FVector2D(700, 560), FVector2D(120, 110));
				Next->BackgroundColor = FLinearColor(0.2f, 0.2f, 0.25f, 1.f);
			},
			"popup"},
		{"outside-window",
			[](FWidgetCheckTest& T, bool bFault) {
				// The same band and buttons over a veil are a popup's; over an opaque backdrop they are a
				// title screen's, whose corner menu and start button lie on no popup's window.
				UCanvasPanel* Title = Cast<UCanvasPanel>(T.NewScreen(5)->GetRootWidget());
				T.Place<UImage>(Title, FVector2D(0, 0), T.Screen)->SetColorAndOpacity(FLinearColor(0.18f, 0.09f, 0.07f, bFault ? 0.6f : 1.f));
				T.Place<UImage>(Title, FVector2D(0, 1300), FVector2D(1080, 620))->SetColorAndOpacity(FLinearColor(0.55f, 0.2f, 0.08f, 0.5f));
				T.Text(Title, "ASHENWARDEN", FVector2D(240, 420), FVector2D(600, 100), 60);
				T.Place<UButton>(Title, FVector2D(930, 60), FVector2D(120, 90))->BackgroundColor = FLinearColor(0.2f, 0.2f, 0.26f, 1.f);
			},
			"title"},
		{"small",
			[](FWidgetCheckTest& T, bool bFault) { T.Place<UButton>(T.Canvas, FVector2D(100, 100), bFault ? FVector2D(24, 90) : FVector2D(60, 90)); }},
		{"blank-close",
			[](FWidgetCheckTest& T, bool bFault) {
				UButton* Close = T.Place<UButton>(T.Canvas, FVector2D(900, 100), FVector2D(100, 100));
				Close->Rename(TEXT("btn_Close"));
				Close->BackgroundColor = FLinearColor(0.1f, 0.1f, 0.12f, 1.f);
				if (!bFault)
				{
					UTextBlock* Glyph = NewObject<UTextBlock>(Close);
					Glyph->SetText(FText::FromString("X"));
					Close->AddChild(Glyph);
				}
			}},
		{"empty-value",
			[](FWidgetCheckTest& T, bool bFault) {
				T.Text(T.Canvas, "Attack", FVector2D(100, 100), FVector2D(150, 40));
				T.Text(T.Canvas, bFault ? "" : "1,250", FVector2D(300, 100), FVector2D(150, 40));
			}},
		{"identifier",
			[](FWidgetCheckTest& T, bool bFault) { T.Text(T.Canvas, bFault ? "ForestWolf" : "Forest Wolf", FVector2D(100, 100), FVector2D(400, 40)); }},
		{"identifier",
			[](FWidgetCheckTest& T, bool bFault) { T.Text(T.Canvas, bFault ? "EVENT_PAY_2: 20" : "Event Coin: 20", FVector2D(100, 100), FVector2D(400, 40)); },
			"underscores"},
		{"count-noun",
			[](FWidgetCheckTest& T, bool bFault) {
				T.Text(T.Canvas, bFault ? "1 lines" : "1 line", FVector2D(100, 100), FVector2D(400, 40));
				T.Text(T.Canvas, bFault ? "3 ticket left" : "3 tickets left", FVector2D(100, 200), FVector2D(400, 40));
			}},
		{"flat-picture",
			[](FWidgetCheckTest& T, bool bFault) {
				// A texture holds no picture headless; a sprite is drawn as its labelled tile.
				UImage* Icon = T.Place<UImage>(T.Canvas, FVector2D(100, 100), FVector2D(96, 96));
				if (bFault)
				{
					Icon->SetBrushFromTexture(NewObject<UTexture2D>(Icon));
				}
				else
				{
					UPaperSprite* Sprite = NewObject<UPaperSprite>(Icon);
					Sprite->FillColor = FLinearColor(0.6f, 0.5f, 0.1f, 1.f);
					Sprite->Label = TEXT("Gold");
					Icon->SetBrushResourceObject(Sprite);
				}
			}},
		{"untranslated",
			[](FWidgetCheckTest& T, bool bFault) {
				T.KoreanTable({{"Equip", "Equip", bFault ? "" : "\xEC\x9E\xA5\xEC\xB0\xA9"}, {"Level", "Lv.{0}", bFault ? "" : "Lv.{0}"},
					{"Up", "Level up", "\xEB\xA0\x88\xEB\xB2\xA8\xEC\x97\x85"}});
				T.Text(T.Canvas, bFault ? "Equip" : "\xEC\x9E\xA5\xEC\xB0\xA9", FVector2D(100, 100), FVector2D(300, 40));
				T.Text(T.Canvas, "Lv.30", FVector2D(100, 200), FVector2D(300, 40));
				T.Text(T.Canvas, "\xEB\xA0\x88\xEB\xB2\xA8\xEC\x97\x85", FVector2D(100, 300), FVector2D(300, 40));
			}},
		{"untranslated",
			[](FWidgetCheckTest& T, bool bFault) {
				// The code wrote the English words of an entry the culture has: a price "Free" where the
				// table reads "무료", a label "Max Level 200" where it reads "최대 레벨 200".
				T.KoreanTable({{"Free", "Free", "\xEB\xAC\xB4\xEB\xA3\x8C"},
					{"MaxLevel", "Max Level {0}", "\xEC\xB5\x9C\xEB\x8C\x80 \xEB\xA0\x88\xEB\xB2\xA8 {0}"}, {"Name", "Lv.{0}", "Lv.{0}"}});
				T.Text(T.Canvas, bFault ? "Free" : "\xEB\xAC\xB4\xEB\xA3\x8C", FVector2D(100, 100), FVector2D(300, 40));
				T.Text(T.Canvas, bFault ? "Max Level 200" : "\xEC\xB5\x9C\xEB\x8C\x80 \xEB\xA0\x88\xEB\xB2\xA8 200", FVector2D(100, 200), FVector2D(300, 40));
				T.Text(T.Canvas, "Lv.30", FVector2D(100, 300), FVector2D(300, 40));
			},
			"translated"},
		{"untranslated",
			[](FWidgetCheckTest& T, bool bFault) {
				// A badge's picture labelled with an entry's English words; mended, the label names
				// the entry and shows the culture's words.
				T.KoreanTable({{"Lock", "Lock", "\xEC\x9E\xA0\xEA\xB8\x88"}});
				UImage* Badge = T.Place<UImage>(T.Canvas, FVector2D(100, 100), FVector2D(48, 56));
				UPaperSprite* Sprite = NewObject<UPaperSprite>(Badge);
				Sprite->FillColor = FLinearColor(0.16f, 0.17f, 0.2f, 1.f);
				Sprite->Label = TEXT("Lock");
				if (!bFault)
				{
					Sprite->LabelTable = T.TableId.ToString();
					Sprite->LabelKey = TEXT("Lock");
				}
				Badge->SetBrushResourceObject(Sprite);
			},
			"label"},
		{"english",
			[](FWidgetCheckTest& T, bool bFault) {
				// English words no table holds (a content row's own name, a literal badge) in the Korean
				// game, where a word of them is an English entry's: "Short Sword" beside "Rusty Sword".
				// A word the culture shows too ("VIP") and a name of no entry's words stay.
				T.KoreanTable({{"1001", "Rusty Sword", "\xEB\x85\xB9\xEC\x8A\xA8 \xEA\xB2\x80"},
					{"Vip", "VIP {0}", "VIP {0}"}, {"Lock", "Locked: ", "\xEC\x9E\xA0\xEA\xB9\x80: "}});
				T.Text(T.Canvas, bFault ? "Short Sword" : "\xEB\x8B\xA8\xEA\xB2\x80", FVector2D(100, 100), FVector2D(300, 40));
				T.Text(T.Canvas, bFault ? "LOCKED" : "\xEC\x9E\xA0\xEA\xB9\x80", FVector2D(100, 200), FVector2D(300, 40));
				T.Text(T.Canvas, "VIP 3", FVector2D(100, 300), FVector2D(300, 40));
				T.Text(T.Canvas, "Ashley", FVector2D(100, 400), FVector2D(300, 40));
				T.Text(T.Canvas, "\xEA\xB2\x80 Sword", FVector2D(100, 500), FVector2D(300, 40));
			}},
		{"bare-count",
			[](FWidgetCheckTest& T, bool bFault) {
				// A price: the coin's icon and its count in one row.
				UHorizontalBox* Price = T.Place<UHorizontalBox>(T.Canvas, FVector2D(100, 100), FVector2D(300, 60));
				UImage* Coin = NewObject<UImage>(Price);
				Coin->Rename(TEXT("img_Coin"));
				Coin->SetBrushSize(FVector2D(48, 48));
				UPaperSprite* Sprite = NewObject<UPaperSprite>(Coin);
				Sprite->FillColor = FLinearColor(0.6f, 0.5f, 0.1f, 1.f);
				Sprite->Label = TEXT("G");
				Coin->SetBrushResourceObject(Sprite);
				Coin->SetVisibility(bFault ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
				Price->AddChild(Coin);
				UTextBlock* Count = NewObject<UTextBlock>(Price);
				Count->SetText(FText::FromString("0"));
				Price->AddChild(Count);
			}},
		{"uncaptioned",
			[](FWidgetCheckTest& T, bool bFault) {
				UHorizontalBox* Row = T.Place<UHorizontalBox>(T.Canvas, FVector2D(100, 100), FVector2D(800, 60));
				for (const char* Shown : {bFault ? "12,345" : "Gold 12,345", bFault ? "3" : "Kills 3", bFault ? "120" : "Exp 120"})
				{
					UTextBlock* Text = NewObject<UTextBlock>(Row);
					Text->SetText(FText::FromString(Shown));
					Row->AddChild(Text);
				}
			}},
		{"empty-popup",
			[](FWidgetCheckTest& T, bool bFault) {
				UCanvasPanel* Popup = Cast<UCanvasPanel>(T.NewScreen(5)->GetRootWidget());
				T.Fill(Popup, FVector2D(240, 760), FVector2D(600, 400), T.Dark());
				if (!bFault)
				{
					T.Text(Popup, "Reward", FVector2D(300, 800), FVector2D(300, 40));
				}
			}},
		{"empty-popup",
			[](FWidgetCheckTest& T, bool bFault) {
				// The mailbox's list with no mail says so.
				UCanvasPanel* Popup = T.Window(FVector2D(140, 500), FVector2D(800, 900), Cast<UCanvasPanel>(T.NewScreen(5)->GetRootWidget()));
				T.Text(Popup, "Mail", FVector2D(40, 20), FVector2D(300, 40));
				T.Place<UScrollBox>(Popup, FVector2D(40, 100), FVector2D(720, 600));
				if (!bFault)
				{
					T.Text(Popup, "No mail yet", FVector2D(240, 360), FVector2D(400, 40));
				}
			},
			"list"},
		{"misplaced",
			[](FWidgetCheckTest& T, bool bFault) {
				UCanvasPanel* Popup = Cast<UCanvasPanel>(T.NewScreen(5)->GetRootWidget());
				const FVector2D At = bFault ? FVector2D(0, 0) : FVector2D(30, 580);
				T.Fill(Popup, At, FVector2D(1020, 760), T.Dark());
				T.Text(Popup, "Tap a slot to place the skill", At + FVector2D(30, 20), FVector2D(900, 40));
			}},
		{"load-failed",
			[](FWidgetCheckTest& T, bool bFault) {
				if (bFault)
				{
					EXPECT_EQ(TSoftObjectPtr<UTexture2D>(FString(TEXT("/Game/UI/Portrait/TX_NotThere"))).LoadSynchronous(), nullptr);
				}
				T.NewScreen(5);
			}},
		{"empty-value",
			[](FWidgetCheckTest& T, bool bFault) {
				// Stat rows with a "now" and a "next" box: a row that shows its value in one of them
				// has it; a row with both blank has none.
				T.Text(T.Canvas, "Success chance", FVector2D(100, 100), FVector2D(300, 40));
				T.Text(T.Canvas, "", FVector2D(420, 100), FVector2D(150, 40));
				T.Text(T.Canvas, bFault ? "" : "35.0%", FVector2D(590, 100), FVector2D(150, 40));
				T.Text(T.Canvas, "Pet success chance", FVector2D(100, 200), FVector2D(300, 40));
				T.Text(T.Canvas, bFault ? "" : "100.00%", FVector2D(420, 200), FVector2D(150, 40));
				T.Text(T.Canvas, "", FVector2D(590, 200), FVector2D(150, 40));
			},
			"other-box"},
		{"see-through",
			[](FWidgetCheckTest& T, bool bFault) {
				// A popup's faded (disabled) button over a text of the screen below: beside its window
				// the text shows through it; on its window, the window lies between.
				T.Text(T.Canvas, "Registration 1: attack +2%", FVector2D(100, 1300), FVector2D(700, 40));
				UCanvasPanel* Popup = T.DimmedPopup();
				UCanvasPanel* Inside = T.Window(FVector2D(300, 400), FVector2D(700, 1100), Popup);
				T.Text(Inside, "Picture", FVector2D(40, 20), FVector2D(300, 40));
				UButton* Register = T.Place<UButton>(bFault ? Popup : Inside, bFault ? FVector2D(120, 1280) : FVector2D(20, 880), FVector2D(170, 80));
				Register->BackgroundColor = FLinearColor(0.55f, 0.35f, 0.1f, 1.f);
				Register->SetIsEnabled(false);
			},
			"faded-on-window"},
	};
}

// Each case twice: the screen with the fault shows its kind; mended, the check finds nothing at all.
class FWidgetCheckKindTest : public FWidgetCheckTest, public ::testing::WithParamInterface<std::tuple<int32, bool>>
{
};

TEST_P(FWidgetCheckKindTest, FindsTheKindOnTheScreenThatShowsItAndNothingOnTheMendedOne)
{
	const FCase& Case = Cases[std::get<0>(GetParam())];
	const bool bFault = std::get<1>(GetParam());
	Case.Build(*this, bFault);
	const FWidgetCheck::FReport Report = Check();
	ASSERT_TRUE(Report.Error.IsEmpty()) << *Report.Error;
	if (bFault)
	{
		EXPECT_GE(CountOf(Report, Case.Kind), 1) << *Describe(Report);
	}
	else
	{
		EXPECT_EQ(Report.Count(), 0) << *Describe(Report);
	}
	EXPECT_EQ(Report.Lines().Last(), FString::Printf(TEXT("ui.check: %d finding%s in %d widgets, %d texts"), Report.Count(),
		Report.Count() == 1 ? "" : "s", Report.Widgets, Report.Texts));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FWidgetCheckKindTest, ::testing::Combine(::testing::Range(0, int32(std::size(Cases))), ::testing::Bool()),
	[](const ::testing::TestParamInfo<std::tuple<int32, bool>>& Info) {
		const FCase& Case = Cases[std::get<0>(Info.param)];
		std::string Name = std::string(Case.Kind) + (*Case.Variant ? std::string("_") + Case.Variant : std::string());
		std::replace(Name.begin(), Name.end(), '-', '_');
		return Name + (std::get<1>(Info.param) ? "_Shown" : "_Mended");
	});

TEST_F(FWidgetCheckTest, ALayoutWaiverWithAReasonAcceptsAFindingAndOneWithoutIsItselfAFinding)
{
	UTextBlock* Caption = Text(Canvas, "Guest Login", FVector2D(100, 100), FVector2D(60, 40));
	Caption->SetAutoWrapText(false);
	Canvas->CheckWaivers.Add(FWidgetCheckWaiver{TEXT("clipped"), TEXT("the caption scrolls as a marquee")});
	FWidgetCheck::FReport Report = Check();
	EXPECT_EQ(Report.Count(), 0) << *Describe(Report);
	EXPECT_EQ(Report.Waived, 1);
	EXPECT_TRUE(Report.Lines().Last().StartsWith(TEXT("ui.check: 0 findings (1 waived)"))) << *Report.Lines().Last();

	Canvas->CheckWaivers[0].Reason = TEXT(" ");
	Caption->CheckWaivers.Add(FWidgetCheckWaiver{TEXT("clipping"), TEXT("a typo of a kind")});
	Report = Check();
	EXPECT_EQ(CountOf(Report, TEXT("clipped")), 1) << *Describe(Report);
	EXPECT_EQ(CountOf(Report, TEXT("waiver")), 2) << *Describe(Report);
}

TEST_F(FWidgetCheckTest, AnEntrysEnglishWordsInAnotherCulturesGameAreWaivedOnlyByAWholeScreen)
{
	KoreanTable({{"Free", "Free", "\xEB\xAC\xB4\xEB\xA3\x8C"}});
	UCanvasPanel* Box = Place<UCanvasPanel>(Canvas, FVector2D(100, 100), FVector2D(400, 100));
	UTextBlock* Price = Text(Box, "Free", FVector2D(0, 0), FVector2D(300, 40));
	Price->CheckWaivers.Add(FWidgetCheckWaiver{TEXT("untranslated"), TEXT("the same in every culture")});
	Box->CheckWaivers.Add(FWidgetCheckWaiver{TEXT("untranslated"), TEXT("the same in every culture")});
	FWidgetCheck::FReport Report = Check();
	EXPECT_EQ(CountOf(Report, TEXT("untranslated")), 1) << *Describe(Report);
	EXPECT_EQ(CountOf(Report, TEXT("waiver")), 2) << *Describe(Report);
	EXPECT_EQ(Report.Waived, 0);

	// A development view written in English waives it on its root.
	Price->CheckWaivers.Reset();
	Box->CheckWaivers.Reset();
	Canvas->CheckWaivers.Add(FWidgetCheckWaiver{TEXT("untranslated"), TEXT("a development view is written in English")});
	Report = Check();
	EXPECT_EQ(Report.Count(), 0) << *Describe(Report);
	EXPECT_EQ(Report.Waived, 1);
}

TEST_F(FWidgetCheckTest, ALayerOfAnotherTreeWaivesWhatItCoversByDesignAndNothingOfItsOwnTree)
{
	// A message line passing over a store's caption: its back's waiver accepts the caption it covers.
	Text(Canvas, "30x summon", FVector2D(100, 1100), FVector2D(300, 40));
	UCanvasPanel* Line = Cast<UCanvasPanel>(NewScreen(5)->GetRootWidget());
	UBorder* Back = Fill(Line, FVector2D(60, 1000), FVector2D(800, 120), Dark());
	Back->CheckWaivers.Add(FWidgetCheckWaiver{TEXT("covered"), TEXT("a message line shows for a moment over what lies there")});
	FWidgetCheck::FReport Report = Check();
	EXPECT_EQ(CountOf(Report, TEXT("covered")), 0) << *Describe(Report);
	EXPECT_EQ(Report.Waived, 1) << *Describe(Report);

	// A text of the line's own tree under the same back is still a finding.
	Text(Line, "Not enough gold", FVector2D(100, 1050), FVector2D(300, 40));
	UBorder* Over = Fill(Line, FVector2D(60, 1000), FVector2D(800, 120), Dark());
	Over->CheckWaivers.Add(FWidgetCheckWaiver{TEXT("covered"), TEXT("a message line shows for a moment over what lies there")});
	Report = Check();
	EXPECT_EQ(CountOf(Report, TEXT("covered")), 1) << *Describe(Report);
}

TEST_F(FWidgetCheckTest, APathChecksOneTreeAndAnUnknownPathSaysWhy)
{
	Root->Rename(TEXT("WL_Lower"));
	Text(Canvas, "<MISSING STRING TABLE ENTRY>", FVector2D(100, 100), FVector2D(700, 40));
	UUserWidget* Upper = NewScreen(3);
	Upper->Rename(TEXT("WL_Upper"));
	Text(Cast<UCanvasPanel>(Upper->GetRootWidget()), "Fine", FVector2D(100, 600), FVector2D(300, 40));
	EXPECT_EQ(Check(TEXT("WL_Upper")).Count(), 0);
	EXPECT_EQ(CountOf(Check(TEXT("WL_Lower")), TEXT("missing-string")), 1);
	const FWidgetCheck::FReport Unknown = Check(TEXT("WL_Nowhere"));
	EXPECT_FALSE(Unknown.Error.IsEmpty());
}

TEST_F(FWidgetCheckTest, TextsAreMeasuredByTheirFontsAndCountsNeverBreakBetweenDigits)
{
	UHorizontalBox* Row = NewObject<UHorizontalBox>(Canvas);
	UCanvasPanelSlot* RowSlot = Canvas->AddChildToCanvas(Row);
	RowSlot->SetPosition(FVector2D(10, 10));
	RowSlot->SetAutoSize(true);
	UTextBlock* Narrow = NewObject<UTextBlock>(Row);
	Narrow->SetText(FText::FromString("iiii"));
	UTextBlock* Wide = NewObject<UTextBlock>(Row);
	Wide->SetText(FText::FromString("WWWW"));
	Row->AddChild(Narrow);
	Row->AddChild(Wide);
	FWidgetViewport::Get().RunLayoutPass();
	// The guess gave every character half the size; the fonts do not.
	EXPECT_LT(Narrow->GetDesiredSize().X, 0.5 * Wide->GetDesiredSize().X);
	EXPECT_GT(Narrow->GetDesiredSize().X, 0.0);

	// A count in a box too narrow for it keeps its line (and so is clipped, not broken).
	const FTextExtent Count = Fonts.Measure(TArray<FTextMeasureRun>({FTextMeasureRun{TEXT("75 / 0"), 24, NAME_None}}), 30.0);
	EXPECT_EQ(Count.Lines, 1);
	const FTextExtent Price = Fonts.Measure(TArray<FTextMeasureRun>({FTextMeasureRun{TEXT("GOLD 0"), 24, NAME_None}}), 40.0);
	EXPECT_EQ(Price.Lines, 1);
	const FTextExtent Words = Fonts.Measure(TArray<FTextMeasureRun>({FTextMeasureRun{TEXT("Daily reward ready"), 24, NAME_None}}), 120.0);
	EXPECT_GE(Words.Lines, 2);
	EXPECT_LE(Words.Size.X, 120.0);
	const FTextExtent Thai = Fonts.Measure(TArray<FTextMeasureRun>({FTextMeasureRun{TEXT("\xE0\xB9\x84\xE0\xB8\x97\xE0\xB8\xA2"), 24, NAME_None}}), 0.0);
	EXPECT_EQ(Thai.MissingGlyphs, 0);

	// A rich text measures its runs as they are drawn: a larger span makes a larger text.
	URichTextBlock* Plain = Place<URichTextBlock>(Canvas, FVector2D(10, 300), FVector2D(0, 0));
	Cast<UCanvasPanelSlot>(Plain->Slot.Get())->SetAutoSize(true);
	Plain->SetText(FText::FromString("Held 12"));
	URichTextBlock* Spanned = Place<URichTextBlock>(Canvas, FVector2D(10, 400), FVector2D(0, 0));
	Cast<UCanvasPanelSlot>(Spanned->Slot.Get())->SetAutoSize(true);
	Spanned->SetDecorators(TArray<UClass*>({URichTextBlockInlineDecorator::StaticClass()}));
	Spanned->SetText(FText::FromString("Held <span size=\"48\">12</>"));
	FWidgetViewport::Get().RunLayoutPass();
	EXPECT_GT(Plain->GetDesiredSize().X, 0.0);
	EXPECT_GT(Spanned->GetDesiredSize().X, Plain->GetDesiredSize().X);
	EXPECT_GT(Spanned->GetDesiredSize().Y, Plain->GetDesiredSize().Y);
}
