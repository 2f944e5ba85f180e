// The widget layer: making a popup of 32 widgets from its layout (read once per path), adding it to
// the viewport, removing it and freeing it; and one UI pass over 200 live widgets with 20 running
// tweens. Targets: under 50 us per popup, under 20 us per pass (Release, one core).
#include <benchmark/benchmark.h>

#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	// A popup: a canvas with a title, a body text, 10 rows of (box, icon, label, button) and a close
	// button: 3 + 10 x 3 ... = 34 widgets.
	FString PopupLayout()
	{
		FString Rows;
		for (int32 Row = 0; Row < 10; ++Row)
		{
			Rows += FString::Printf(R"(%s{"Type": "HorizontalBox", "Name": "row_%d", "Children": [
				{"Type": "Image", "Name": "img_%d", "Brush": {"ImageSize": {"X": 48, "Y": 48}}},
				{"Type": "TextBlock", "Name": "txt_%d", "Text": "Row label %d", "Font": {"Size": 20}}]})",
				Row == 0 ? "" : ",", Row, Row, Row, Row);
		}
		return FString::Printf(R"({"Class": "UserWidget", "Animations": [{"Name": "FadeIn", "Length": 0.3}],
			"Root": {"Type": "CanvasPanel", "Name": "Root", "Children": [
				{"Type": "TextBlock", "Name": "txt_Title", "Text": "Title", "Slot": {"Position": {"X": 10, "Y": 10}}},
				{"Type": "VerticalBox", "Name": "box_Rows", "Children": [%s]},
				{"Type": "Button", "Name": "btn_Close", "Children": [{"Type": "TextBlock", "Name": "txt_Close", "Text": "Close"}]}
			]}})", *Rows);
	}

	UClass* PopupClass()
	{
		static UClass* Class = [] {
			FString Error;
			UClass* C = FWidgetLayouts::ParseLayoutText("/Game/Bench/WL_Popup.WL_Popup_C", PopupLayout(), true, Error);
			if (!C)
			{
				fprintf(stderr, "layout: %s\n", *Error);
			}
			return C;
		}();
		return Class;
	}

	void BM_LayoutFirstRead(benchmark::State& State)
	{
		const FString Text = PopupLayout();
		for (auto _ : State)
		{
			FString Error;
			benchmark::DoNotOptimize(FWidgetLayouts::ParseLayoutText("/Game/Bench/WL_Read.WL_Read_C", Text, false, Error));
		}
	}
	BENCHMARK(BM_LayoutFirstRead);

	void BM_PopupMakeConstructRemoveFree(benchmark::State& State)
	{
		UClass* Class = PopupClass();
		for (auto _ : State)
		{
			UUserWidget* Popup = CreateWidget<UUserWidget>(GetTransientPackage(), Class);
			Popup->AddToViewport(5);
			Popup->RemoveFromParent();
			Popup->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
		}
		FWidgetViewport::Get().Reset();
	}
	BENCHMARK(BM_PopupMakeConstructRemoveFree);

	void BM_UIPass200Widgets20Tweens(benchmark::State& State)
	{
		UClass* Class = PopupClass();
		TArray<UUserWidget*> Popups;
		// 6 popups of 34 widgets: 204 live widgets.
		for (int32 Index = 0; Index < 6; ++Index)
		{
			UUserWidget* Popup = CreateWidget<UUserWidget>(GetTransientPackage(), Class);
			Popup->AddToViewport(Index);
			Popups.Add(Popup);
		}
		int32 Frame = 0;
		auto StartTweens = [&] {
			for (int32 Index = 0; Index < 20; ++Index)
			{
				UWidget* Target = Popups[Index % 6]->GetWidgetFromName(FName(*FString::Printf("img_%d", Index / 6)));
				UBUITween::Create(Target, 1000.f).ToOpacity(0.f).ToTranslation(FVector2D(10.0, 0.0)).Begin();
			}
		};
		StartTweens();
		for (auto _ : State)
		{
			FWidgetViewport::Get().TickPhase(1.f / 60.f);
			// Tweens of 1000 s end after 60,000 frames: the next twenty begin.
			if (++Frame % 60000 == 0)
			{
				StartTweens();
			}
		}
		State.counters["tweens"] = double(UBUITween::GetNumTweens());
		UBUITween::Reset();
		for (UUserWidget* Popup : Popups)
		{
			Popup->RemoveFromParent();
			Popup->MarkAsGarbage();
		}
		FObjectSystem::CollectGarbage();
		FWidgetViewport::Get().Reset();
	}
	BENCHMARK(BM_UIPass200Widgets20Tweens);
}

// The main screen and its menu bar, made from the game's layouts on the client's managers and the
// sample tables: laying the HUD out for a battle kind (target under 5 us), and one UI pass with the
// main screen and the bar shown in the story layout (within the 200-widget pass target above).
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/MainUI.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "BenchManagers.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Paint/WidgetPainter.h"

#include <filesystem>

namespace
{
	int32 CountWidgets(const UWidget* Widget)
	{
		int32 Count = 1;
		for (int32 Index = 0; Index < Widget->GetNumTreeChildren(); ++Index)
		{
			if (const UWidget* Child = Widget->GetTreeChild(Index))
			{
				Count += CountWidgets(Child);
			}
		}
		return Count;
	}

	struct FMainScreenBench
	{
		AwBench::FClientManagers Managers{true};
		UMainUI* Screen = nullptr;

		FMainScreenBench()
		{
			FEventInfo Event;
			Event.EventID = 1;
			Event.EndDate = FDateTime::MaxValue();
			Managers.Client->SetEventInfo(Event);
			Screen = CreateWidget<UMainUI>(GetTransientPackage(), FWidgetLayouts::LoadWidgetClass(UMainUI::GetResourcePath()));
			if (Screen)
			{
				Screen->AddToViewport(0);
			}
		}
		~FMainScreenBench()
		{
			if (Screen)
			{
				Screen->RemoveFromParent();
				Screen->MarkAsGarbage();
			}
			FObjectSystem::CollectGarbage();
			FWidgetViewport::Get().Reset();
		}
	};

	void BM_MainScreenSetViewKind(benchmark::State& State)
	{
		FMainScreenBench Bench;
		if (!Bench.Screen)
		{
			State.SkipWithError("no main screen layout");
			return;
		}
		int32 Kind = 0;
		for (auto _ : State)
		{
			Bench.Screen->SetViewKind(static_cast<EBattleKind>(Kind));
			Kind = Kind == 13 ? 0 : Kind + 1;
		}
	}
	BENCHMARK(BM_MainScreenSetViewKind);

	void BM_UIPassMainScreenAndMenuBar(benchmark::State& State)
	{
		FMainScreenBench Bench;
		if (!Bench.Screen)
		{
			State.SkipWithError("no main screen layout");
			return;
		}
		Bench.Screen->SetViewKind(EBattleKind::StoryStage);
		for (auto _ : State)
		{
			FWidgetViewport::Get().TickPhase(1.f / 60.f);
		}
		State.counters["widgets"] = double(CountWidgets(Bench.Screen));
	}
	BENCHMARK(BM_UIPassMainScreenAndMenuBar);

	// The layout pass alone with the main screen open and nothing changed since the last one
	// (target under 5 us), and beside it the same screen laid out whole, as every pass did before
	// layout followed changes; and a pass after one text of the screen changed.
	void BM_LayoutPassMainScreen(benchmark::State& State)
	{
		FMainScreenBench Bench;
		if (!Bench.Screen)
		{
			State.SkipWithError("no main screen layout");
			return;
		}
		Bench.Screen->SetViewKind(EBattleKind::StoryStage);
		const int64 Mode = State.range(0);
		FWidgetViewport& Viewport = FWidgetViewport::Get();
		UTextBlock* Text = nullptr;
		AwUMG::ForEachWidget(Bench.Screen, [&Text](UWidget* W) {
			Text = Text ? Text : Cast<UTextBlock>(W);
			return W->IsVisible();
		});
		for (int32 Settle = 0; Settle < 3; ++Settle)
		{
			Viewport.TickPhase(1.f / 60.f);
		}
		int64 Count = 0;
		for (auto _ : State)
		{
			if (Mode == 1)
			{
				Viewport.RunFullLayoutPass();
				continue;
			}
			if (Mode == 2 && Text)
			{
				Text->SetText(FText::AsNumber(Count++ % 1000));
			}
			Viewport.RunLayoutPass();
		}
		State.SetLabel(Mode == 0 ? "unchanged" : Mode == 1 ? "whole" : "one text changed");
		State.counters["widgets"] = double(CountWidgets(Bench.Screen));
	}
	BENCHMARK(BM_LayoutPassMainScreen)->Arg(0)->Arg(1)->Arg(2);

	// A snapshot of the main screen in the story layout: the layout pass and the paint into a PNG
	// file (target under 30 ms).
	void BM_SnapshotMainScreen(benchmark::State& State)
	{
		FMainScreenBench Bench;
		if (!Bench.Screen)
		{
			State.SkipWithError("no main screen layout");
			return;
		}
		Bench.Screen->SetViewKind(EBattleKind::StoryStage);
		const FString File = FString((std::filesystem::temp_directory_path() / "aw_bench_snapshot.png").string());
		FWidgetPainter::FResult Result;
		for (auto _ : State)
		{
			Result = FWidgetPainter::PaintViewport(File);
		}
		if (!Result.bWritten)
		{
			State.SkipWithError("the snapshot was not written");
		}
		State.counters["widgets"] = double(Result.Widgets);
		State.counters["texts"] = double(Result.Texts);
		std::filesystem::remove(std::filesystem::path(*File));
	}
	BENCHMARK(BM_SnapshotMainScreen)->Unit(benchmark::kMillisecond);
}

// ---- Battle HUD ---------------------------------------------------------------------------------
// One frame with the battle HUD shown over five popups (about 200 live widgets): the HUD redraws
// its timer bar every frame, copying and setting back the bar's whole style; and the bar's redraw
// alone. Target: the frame within the 200-widget UI pass above.
#include "Ashenwarden/UI/BattleHUD.h"

namespace
{
	const char* BenchTimerBarPath = "/Game/Bench/WS_BattleTimerBar.WS_BattleTimerBar_C";
	const char* BenchHUDPath = "/Game/Bench/WL_BattleHUD.WL_BattleHUD_C";

	UClass* BenchHUDClass()
	{
		static UClass* Class = [] {
			FString Error;
			FWidgetLayouts::ParseLayoutText(BenchTimerBarPath, R"({"Class": "BattleTimerBar", "Root": {"Type": "CanvasPanel", "Name": "Root",
				"Children": [{"Type": "ProgressBar", "Name": "TimerBar", "Slot": {"Size": {"X": 200, "Y": 16}}},
					{"Type": "Image", "Name": "img_PlayPoint"}, {"Type": "Image", "Name": "img_TimePoint"}]}})", true, Error);
			UClass* C = FWidgetLayouts::ParseLayoutText(BenchHUDPath, R"({"Class": "BattleHUD", "Root": {"Type": "CanvasPanel", "Name": "Root",
				"Children": [{"Type": "CheckBox", "Name": "cb_Auto"}, {"Type": "Button", "Name": "btn_Pause"},
					{"Type": "TextBlock", "Name": "txt_Timer", "Text": "00:00"}, {"Type": "TextBlock", "Name": "txt_ScoreValue"},
					{"Path": "/Game/Bench/WS_BattleTimerBar.WS_BattleTimerBar_C", "Name": "WS_BattleTimerBar",
					 "Slot": {"Size": {"X": 200, "Y": 32}}}]}})", true, Error);
			if (!C)
			{
				fprintf(stderr, "layout: %s\n", *Error);
			}
			return C;
		}();
		return Class;
	}

	void BM_UIPassBattleHUDAndTimerBar(benchmark::State& State)
	{
		UClass* Popup = PopupClass();
		TArray<UUserWidget*> Widgets;
		for (int32 Index = 0; Index < 5; ++Index)
		{
			UUserWidget* Widget = CreateWidget<UUserWidget>(GetTransientPackage(), Popup);
			Widget->AddToViewport(Index + 2);
			Widgets.Add(Widget);
		}
		UBattleHUD* HUD = CreateWidget<UBattleHUD>(GetTransientPackage(), BenchHUDClass());
		HUD->AddToViewport(1);
		Widgets.Add(HUD);
		HUD->SetPlayValues(30, 100);
		float Time = 0.f;
		for (auto _ : State)
		{
			Time += 1.f / 60.f;
			HUD->SetTimeValues(FMath::Fmod(Time, 100.f), 100.f);
			FWidgetViewport::Get().TickPhase(1.f / 60.f);
		}
		State.counters["fill"] = double(HUD->GetTimerBar()->TimerBar->GetPercent());
		for (UUserWidget* Widget : Widgets)
		{
			Widget->RemoveFromParent();
			Widget->MarkAsGarbage();
		}
		FObjectSystem::CollectGarbage();
		FWidgetViewport::Get().Reset();
	}
	BENCHMARK(BM_UIPassBattleHUDAndTimerBar);

	void BM_TimerBarRedrawWithStyleCopy(benchmark::State& State)
	{
		BenchHUDClass();
		UBattleTimerBar* Bar = CreateWidget<UBattleTimerBar>(GetTransientPackage(), FWidgetLayouts::LoadWidgetClass(BenchTimerBarPath));
		FGeometry Geometry;
		Geometry.LocalSize = FVector2D(200.0, 16.0);
		Bar->TimerBar->SetCachedGeometry(Geometry);
		float Ratio = 0.f;
		for (auto _ : State)
		{
			Ratio = Ratio > 1.f ? 0.f : Ratio + 0.001f;
			Bar->Update_Bar(Ratio, 1.f - Ratio);
			benchmark::DoNotOptimize(Bar->GetPlayPointPosition());
		}
		Bar->MarkAsGarbage();
		FObjectSystem::CollectGarbage();
	}
	BENCHMARK(BM_TimerBarRedrawWithStyleCopy);
}

// ---- Pooled list view ---------------------------------------------------------------------------
// A list view of 1,000 items, 60 units a line, 1,200 units tall on the screen (20 lines and one
// more), scrolled through once from top to bottom (980 lines; the next run bottom to top), each
// frame one whole UI pass. The argument is the lines a frame: 10 (half the view, a fling: 98
// frames) and 1 (980 frames). The entries of the first screenful are reused and no entry is made
// after it (counter made_after_first_screen, which must read 0); frame_us is one frame's pass.
// Target: under 2 ms for the fling's whole scroll (Release, one core).
#include "Engine/UMG/ListView.h"

class UBenchListItem : public UObject
{
	AW_CLASS(UBenchListItem, UObject)

public:
	FText Label;
};

class UBenchListEntry : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UBenchListEntry, UUserWidget)

public:
	TObjectPtr<UTextBlock> txt_Label;
	void DeclareBindings(FWidgetBindings& B) override
	{
		Super::DeclareBindings(B);
		B.Bind(txt_Label, "txt_Label");
	}
	void NativeOnListItemObjectSet(UObject* Item) override
	{
		IUserObjectListEntry::NativeOnListItemObjectSet(Item);
		if (const UBenchListItem* Record = Cast<UBenchListItem>(Item))
		{
			txt_Label->SetText(Record->Label);
		}
	}
};

namespace
{
	void BM_ListView1000ItemsScrolledThroughOnce(benchmark::State& State)
	{
		FString Error;
		UClass* EntryClass = FWidgetLayouts::ParseLayoutText("/Game/Bench/WS_ListEntry.WS_ListEntry_C", R"({"Class": "BenchListEntry",
			"Root": {"Type": "HorizontalBox", "Name": "Root", "Children": [
				{"Type": "Image", "Name": "img_Icon", "Brush": {"ImageSize": {"X": 48, "Y": 48}}},
				{"Type": "TextBlock", "Name": "txt_Label", "Font": {"Size": 20}}]}})", true, Error);
		UClass* ScreenClass = FWidgetLayouts::ParseLayoutText("/Game/Bench/WL_List.WL_List_C", R"({"Root": {"Type": "CanvasPanel", "Name": "Root",
			"Children": [{"Type": "ListView", "Name": "ListView_Items", "EntryWidgetClass": "/Game/Bench/WS_ListEntry.WS_ListEntry_C",
				"EntryHeight": 60, "Slot": {"Position": {"X": 40, "Y": 300}, "Size": {"X": 1000, "Y": 1200}}}]}})", true, Error);
		if (!EntryClass || !ScreenClass)
		{
			State.SkipWithError(*Error);
			return;
		}
		UUserWidget* Screen = CreateWidget<UUserWidget>(GetTransientPackage(), ScreenClass);
		UListView* List = Cast<UListView>(Screen->GetWidgetFromName("ListView_Items"));
		TArray<UObject*> Items;
		for (int32 Index = 0; Index < 1000; ++Index)
		{
			UBenchListItem* Item = NewObject<UBenchListItem>(Screen);
			Item->Label = FText::FromString(FString::Printf("Item %d", Index));
			Items.Add(Item);
		}
		List->SetListItems(Items);
		Screen->AddToViewport(0);
		FWidgetViewport::Get().TickPhase(1.f / 60.f);
		const int32 FirstScreenful = List->GetNumEntriesMade();
		const int32 Step = int32(State.range(0));
		bool bDown = true;
		int32 Frames = 0;
		for (auto _ : State)
		{
			// Top to bottom, then bottom to top: each a scroll through the whole list.
			for (int32 Line = Step; Line <= 980; Line += Step)
			{
				List->SetScrollOffset(float(bDown ? Line : 980 - Line));
				FWidgetViewport::Get().TickPhase(1.f / 60.f);
				++Frames;
			}
			bDown = !bDown;
		}
		State.counters["made_after_first_screen"] = double(List->GetNumEntriesMade() - FirstScreenful);
		State.counters["entries"] = double(List->GetNumLiveEntries() + List->GetNumPooledEntries());
		State.counters["frame_us"] = benchmark::Counter(double(Frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
		Screen->RemoveFromParent();
		Screen->MarkAsGarbage();
		FObjectSystem::CollectGarbage();
		FWidgetViewport::Get().Reset();
	}
	BENCHMARK(BM_ListView1000ItemsScrolledThroughOnce)->Arg(10)->Arg(1)->Unit(benchmark::kMillisecond);
}

// The kit gallery (a development screen): opened from its layouts with the sample player's data,
// every kit widget in it created, initialised, constructed and given its first check by one UI pass,
// then closed. Target: under 5 ms.
#if defined(AW_DEVELOPMENT_TOOLS) && AW_DEVELOPMENT_TOOLS
#include "Ashenwarden/Dev/UI/WL_KitGallery.h"

namespace
{
	void BM_KitGalleryOpenAndFill(benchmark::State& State)
	{
		AwBench::FClientManagers Managers{true};
		if (!Managers.PlayerData || !AwTest::HasGameContent())
		{
			State.SkipWithError("no sample content");
			return;
		}
		Managers.PlayerData->Money_SetCount(EMoneyKind::GOLD, QVUnitCount(123456), TEXT("bench"));
		Managers.PlayerData->Money_SetCount(EMoneyKind::SAPPHIRE, QVUnitCount(4321), TEXT("bench"));
		UClass* Class = FWidgetLayouts::LoadWidgetClass(UWL_KitGallery::GetResourcePath());
		if (!Class)
		{
			State.SkipWithError("no gallery layout");
			return;
		}
		int32 Widgets = 0;
		for (auto _ : State)
		{
			UWL_KitGallery* Gallery = CreateWidget<UWL_KitGallery>(GetTransientPackage(), Class);
			Gallery->AddToViewport(5);
			FWidgetViewport::Get().TickPhase(1.f / 60.f);
			State.PauseTiming();
			Widgets = CountWidgets(Gallery);
			Gallery->RemoveFromParent();
			Gallery->MarkAsGarbage();
			FObjectSystem::CollectGarbage();
			State.ResumeTiming();
		}
		State.counters["widgets"] = double(Widgets);
		FWidgetViewport::Get().Reset();
	}
	BENCHMARK(BM_KitGalleryOpenAndFill)->Unit(benchmark::kMillisecond);
}
#endif
// The kit's polling widgets: 150 red dots of menu keys in the viewport, each asking the player data
// every half second; one UI pass on a frame where no period elapses (target under 50 us).
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"

namespace
{
	void BM_UIPass150PollingKitWidgets(benchmark::State& State)
	{
		AwBench::FClientManagers Managers{true};
		UClass* DotClass = FWidgetLayouts::LoadWidgetClass(TEXT("/Game/UI/Kit/WS_IconIndicate"));
		if (!DotClass)
		{
			State.SkipWithError("no red-dot layout");
			return;
		}
		UUserWidget* Root = CreateWidget<UUserWidget>(GetTransientPackage(), UUserWidget::StaticClass());
		UVerticalBox* Box = NewObject<UVerticalBox>(Root);
		Root->SetRootWidget(Box);
		for (int32 Index = 0; Index < 150; ++Index)
		{
			UWS_IconIndicate* Dot = CreateWidget<UWS_IconIndicate>(Root, DotClass);
			Dot->SetIndicateMenuKind(EIndicateMenuKind(uint8(1 + Index % 80)));
			Box->AddChild(Dot);
		}
		Root->AddToViewport(0);
		// The first tick after construction checks at once; after it no period elapses.
		FWidgetViewport::Get().TickPhase(1.f / 60.f);
		for (auto _ : State)
		{
			FWidgetViewport::Get().TickPhase(0.f);
		}
		State.counters["widgets"] = double(CountWidgets(Root));
		Root->RemoveFromParent();
		Root->MarkAsGarbage();
		FObjectSystem::CollectGarbage();
		FWidgetViewport::Get().Reset();
	}
	BENCHMARK(BM_UIPass150PollingKitWidgets);
}
// A tile view of 100 reward icons on the sample player (every entry on screen): the items set again
// with other records (other items, counts and kinds), so that every entry goes back to the view's
// pool and is refilled for a new item in one UI pass; no entry is made after the first fill.
// Target: under 1 ms per refresh.
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"

namespace
{
	void BM_RewardTileView100Refresh(benchmark::State& State)
	{
		AwBench::FClientManagers Managers{true};
		if (!Managers.PlayerData || !AwTest::HasGameContent())
		{
			State.SkipWithError("no sample content");
			return;
		}
		if (!FWidgetLayouts::LoadWidgetClass(UWS_RewardItem::ResourcePath))
		{
			State.SkipWithError("no reward icon layout");
			return;
		}
		UUserWidget* Root = CreateWidget<UUserWidget>(GetTransientPackage(), UUserWidget::StaticClass());
		UTileView* Tiles = NewObject<UTileView>(Root);
		Tiles->EntryWidgetClass = FString(UWS_RewardItem::ResourcePath);
		Tiles->SetEntryWidth(100.f);
		Tiles->SetEntryHeight(100.f);
		Root->SetRootWidget(Tiles);
		// Equipment of every grade, souls, expendables with an hour badge and monies.
		const int32 ItemIDs[] = {1001, 1005, 1009, 1013, 1017, 1021, 1025, 1029, 1032, 3034, 3001, 6001, 6002, 2101, 2105};
		TArray<UObject*> Sets[2];
		for (int32 Set = 0; Set < 2; ++Set)
		{
			for (int32 Index = 0; Index < 100; ++Index)
			{
				UData_RewardItem* Item = NewObject<UData_RewardItem>(Root);
				Item->ItemID = ItemIDs[(Index + Set * 7) % int32(UE_ARRAY_COUNT(ItemIDs))];
				Item->Count = FBigInteger(int64(1 + (Index * 37 + Set * 1000) % 250000));
				Sets[Set].Add(Item);
			}
		}
		Tiles->SetListItems(Sets[0]);
		Root->AddToViewport(0);
		FWidgetViewport::Get().TickPhase(1.f / 60.f);
		const int32 FirstFill = Tiles->GetNumEntriesMade();
		int32 Next = 1;
		for (auto _ : State)
		{
			Tiles->SetListItems(Sets[Next]);
			FWidgetViewport::Get().TickPhase(1.f / 60.f);
			Next = 1 - Next;
		}
		State.counters["entries"] = double(Tiles->GetNumLiveEntries());
		State.counters["made_after_first_fill"] = double(Tiles->GetNumEntriesMade() - FirstFill);
		Root->RemoveFromParent();
		Root->MarkAsGarbage();
		FObjectSystem::CollectGarbage();
		FWidgetViewport::Get().Reset();
	}
	BENCHMARK(BM_RewardTileView100Refresh)->Unit(benchmark::kMicrosecond);
}
