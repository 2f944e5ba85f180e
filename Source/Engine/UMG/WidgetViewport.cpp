#include "Engine/UMG/WidgetViewport.h"

#include <algorithm>
#include <unordered_map>

#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/CoreUObjectDelegates.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/GameViewportClient.h"
#include "Engine/Framework/LevelLoader.h"
#include "Engine/Framework/StreamableManager.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/TextMeasure.h"
#include "Engine/Text/Internationalization.h"

FWidgetViewport& FWidgetViewport::Get()
{
	static FWidgetViewport Viewport;
	return Viewport;
}

bool FWidgetViewport::Add(UUserWidget* Widget, int32 ZOrder)
{
	if (!IsValid(Widget) || Contains(Widget))
	{
		return false;
	}
	FEntry Entry;
	Entry.Widget = Widget;
	Entry.ZOrder = ZOrder;
	Entry.Sequence = NextSequence++;
	// After every entry of a lower or equal z-order.
	int32 At = Entries.Num();
	while (At > 0 && Entries[At - 1].ZOrder > ZOrder)
	{
		--At;
	}
	Entries.Insert(Entry, At);
	Widget->InvalidateLayout();
	NoteTreeChanged();
	return true;
}

bool FWidgetViewport::Remove(UUserWidget* Widget)
{
	for (int32 Index = 0; Index < Entries.Num(); ++Index)
	{
		if (Entries[Index].Widget.Get(true) == Widget)
		{
			Entries.RemoveAt(Index);
			NoteTreeChanged();
			return true;
		}
	}
	return false;
}

bool FWidgetViewport::Contains(const UUserWidget* Widget) const
{
	return GetZOrder(Widget) != INDEX_NONE || (Widget && Widget->IsViewportRoot() && IsValid(Widget));
}

int32 FWidgetViewport::GetZOrder(const UUserWidget* Widget) const
{
	for (const FEntry& Entry : Entries)
	{
		if (Widget && Entry.Widget.Get() == Widget)
		{
			return Entry.ZOrder;
		}
	}
	return INDEX_NONE;
}

void FWidgetViewport::Prune()
{
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		if (!Entries[Index].Widget.Get())
		{
			Entries.RemoveAt(Index);
			NoteTreeChanged();
		}
	}
}

TArray<FWidgetViewport::FEntry> FWidgetViewport::GetEntries() const
{
	TArray<FEntry> Out;
	for (const FEntry& Entry : Entries)
	{
		if (Entry.Widget.Get())
		{
			Out.Add(Entry);
		}
	}
	return Out;
}

int32 FWidgetViewport::Num() const
{
	return GetEntries().Num();
}

void FWidgetViewport::RemoveAllForTravel()
{
	const TArray<FEntry> Snapshot = GetEntries();
	for (const FEntry& Entry : Snapshot)
	{
		if (UUserWidget* Widget = Entry.Widget.Get())
		{
			Widget->RemoveFromParent();
		}
	}
	Prune();
}

void FWidgetViewport::Reset()
{
	for (const FEntry& Entry : Entries)
	{
		if (UUserWidget* Widget = Entry.Widget.Get(true))
		{
			Widget->SetViewportEntered(false);
		}
	}
	Entries.Empty();
	PressedButtons.Empty();
	PointPresses.Empty();
	TickedThisPass.Empty();
	NoteTreeChanged();
	LayoutDifferences = 0;
}

FVector2D FWidgetViewport::GetViewportSize() const
{
	FVector2D Size(1080.0, 1920.0);
	float Scale = GetDPIScale();
	if (FEngineLoop* Loop = FEngineLoop::Get())
	{
		UGameInstance* Instance = Loop->GetGameInstance();
		if (UGameViewportClient* Client = Instance ? Instance->GetGameViewportClient() : nullptr)
		{
			Size = FVector2D(Client->ViewportSize.X, Client->ViewportSize.Y);
		}
	}
	return Scale > 0.f ? Size / double(Scale) : Size;
}

float FWidgetViewport::GetDPIScale() const
{
	if (FEngineLoop* Loop = FEngineLoop::Get())
	{
		UGameInstance* Instance = Loop->GetGameInstance();
		if (UGameViewportClient* Client = Instance ? Instance->GetGameViewportClient() : nullptr)
		{
			return Client->DPIScale > 0.f ? Client->DPIScale : 1.f;
		}
	}
	return 1.f;
}

FGeometry FWidgetViewport::GetViewportGeometry() const
{
	FGeometry G;
	G.LocalSize = GetViewportSize();
	G.Scale = GetDPIScale();
	return G;
}

// ---- Input --------------------------------------------------------------------------------------

void FWidgetViewport::AddPressedButton(UButton* Button)
{
	PressedButtons.AddUnique(Button);
}

void FWidgetViewport::RemovePressedButton(UButton* Button)
{
	PressedButtons.Remove(Button);
}

void FWidgetViewport::ReleaseLostCaptures()
{
	ReleaseCoveredPresses();
	if (PressedButtons.IsEmpty())
	{
		return;
	}
	const TArray<TWeakObjectPtr<UButton>> Snapshot = PressedButtons;
	for (const TWeakObjectPtr<UButton>& Weak : Snapshot)
	{
		if (UButton* Button = Weak.Get())
		{
			Button->ReleaseIfCaptureLost();
		}
		else
		{
			PressedButtons.Remove(Weak);
		}
	}
}

// ---- The UI pass --------------------------------------------------------------------------------

namespace
{
	void CollectTicks(UWidget* Widget, TArray<TWeakObjectPtr<UUserWidget>>& Out)
	{
		if (!Widget || !Widget->IsVisible())
		{
			return;
		}
		if (UUserWidget* User = Cast<UUserWidget>(Widget))
		{
			Out.Add(User);
		}
		const int32 Num = Widget->GetNumTreeChildren();
		for (int32 Index = 0; Index < Num; ++Index)
		{
			CollectTicks(Widget->GetTreeChild(Index), Out);
		}
	}

	// The widgets laid out inside a widget: a panel's own children (every page of a switcher, so
	// that pages keep their sizes) or a user widget's root.
	template <typename FFn>
	void ForEachLayoutChild(UWidget* Widget, FFn&& Fn)
	{
		if (UPanelWidget* Panel = Cast<UPanelWidget>(Widget))
		{
			for (int32 Index = 0; Index < Panel->GetChildrenCount(); ++Index)
			{
				if (UWidget* Child = Panel->GetChildAt(Index))
				{
					Fn(Child);
				}
			}
		}
		else if (UUserWidget* User = Cast<UUserWidget>(Widget))
		{
			if (UWidget* Root = User->GetRootWidget())
			{
				Fn(Root);
			}
		}
	}

	void MeasureSelf(UWidget* Widget)
	{
		Widget->ClearMeasureMark();
		Widget->SetLayoutResult(Widget->GetVisibility() == ESlateVisibility::Collapsed ? FVector2D(0.0, 0.0) : Widget->ComputeDesiredSize());
	}

	// With bContentAnew every text is measured as a fresh layout measures it (its shown words
	// changed with the culture: a box that followed the old words would wrap the new ones).
	void MeasureTree(UWidget* Widget, bool bContentAnew = false)
	{
		ForEachLayoutChild(Widget, [bContentAnew](UWidget* Child) { MeasureTree(Child, bContentAnew); });
		if (bContentAnew)
		{
			Widget->MeasureContentAnew();
		}
		MeasureSelf(Widget);
	}

	// Only the marked widgets: every other one keeps the desired size it has, as nothing it is
	// measured from changed (a mark goes up to the root of the tree).
	void MeasureMarked(UWidget* Widget)
	{
		if (!Widget->NeedsMeasure())
		{
			return;
		}
		ForEachLayoutChild(Widget, [](UWidget* Child) { MeasureMarked(Child); });
		MeasureSelf(Widget);
	}

	// A switcher's inactive pages are not arranged (as it places only its active page): their lists
	// make no entries until their page is shown, and keep what they last had. With bOnlyChanged only
	// the marked widgets and those whose geometry moved place their children again. A widget whose
	// desired size comes from its own geometry is measured again in the next pass once it moved.
	void ArrangeTree(UWidget* Widget, bool bOnlyChanged, TArray<UWidget*>& Remeasure)
	{
		if (bOnlyChanged && !Widget->NeedsArrange() && !Widget->HasGeometryChanged())
		{
			return;
		}
		if (Widget->DesiredSizeDependsOnGeometry()
			&& (Widget->HasGeometryChanged() || Widget->GetMeasureWidth() != Widget->GetCachedGeometry().GetLocalSize().X))
		{
			Remeasure.Add(Widget);
			Widget->SetMeasureWidth(Widget->GetCachedGeometry().GetLocalSize().X);
		}
		Widget->ClearArrangeMarks();
		Widget->ArrangeChildren(Widget->GetCachedGeometry());
		const UWidgetSwitcher* Switcher = Cast<UWidgetSwitcher>(Widget);
		const UWidget* Active = Switcher ? Switcher->GetActiveWidget() : nullptr;
		ForEachLayoutChild(Widget, [Switcher, Active, bOnlyChanged, &Remeasure](UWidget* Child) {
			if (!Switcher || Child == Active)
			{
				ArrangeTree(Child, bOnlyChanged, Remeasure);
			}
		});
	}

	// What the layout gave a widget, to compare two passes.
	struct FLaidOut
	{
		UWidget* Widget = nullptr;
		UWidget::FLayoutState State;
	};

	void CollectLaidOut(UWidget* Widget, TArray<FLaidOut>& Out)
	{
		Out.Add({Widget, Widget->GetLayoutState()});
		ForEachLayoutChild(Widget, [&Out](UWidget* Child) { CollectLaidOut(Child, Out); });
	}

	FString LayoutPathOf(const UWidget* Widget)
	{
		FString Path = Widget->GetName();
		for (const UWidget* Up = Widget->GetLogicalParent(); Up; Up = Up->GetLogicalParent())
		{
			Path = Up->GetName() + "/" + Path;
		}
		return Path;
	}

	FString DescribeLaidOut(const FVector2D& Desired, const FGeometry& G)
	{
		return FString::Printf("[%g,%g %gx%g scale %g] desired %gx%g", G.AbsolutePosition.X, G.AbsolutePosition.Y, G.LocalSize.X, G.LocalSize.Y,
			double(G.Scale), Desired.X, Desired.Y);
	}
}

void FWidgetViewport::MeasureWidget(UWidget* Root)
{
	if (Root)
	{
		MeasureTree(Root);
	}
}

void FWidgetViewport::LayOut(bool bOnlyChanged)
{
	// A text's extent also follows the culture (texts resolve in it) and the measure installed.
	const uint32 CultureRevision = FInternationalization::Get().GetCultureRevision();
	const ITextMeasure* Measure = ITextMeasure::GetInstalled();
	bool bTextsAnew = false;
	if (CultureRevision != LastCultureRevision || Measure != LastTextMeasure)
	{
		bOnlyChanged = false;
		bTextsAnew = true;
		LastCultureRevision = CultureRevision;
		LastTextMeasure = Measure;
	}
	for (int32 Index = WatchedLists.Num() - 1; Index >= 0; --Index)
	{
		if (UListView* List = WatchedLists[Index].Get())
		{
			List->CheckLayoutInputs();
		}
		else
		{
			WatchedLists.RemoveAtSwap(Index);
		}
	}
	const FGeometry Full = GetViewportGeometry();
	TArray<UWidget*> Remeasure;
	for (const FEntry& Entry : Entries)
	{
		if (UUserWidget* Widget = Entry.Widget.Get())
		{
			if (bOnlyChanged)
			{
				MeasureMarked(Widget);
			}
			else
			{
				MeasureTree(Widget, bTextsAnew);
			}
			Widget->SetGeometryResult(Full);
			ArrangeTree(Widget, bOnlyChanged, Remeasure);
		}
	}
	for (UWidget* Widget : Remeasure)
	{
		Widget->InvalidateLayout();
	}
}

void FWidgetViewport::WatchLayoutInputs(UListView& List)
{
	for (const TWeakObjectPtr<UListView>& Watched : WatchedLists)
	{
		if (Watched.Get() == &List)
		{
			return;
		}
	}
	WatchedLists.Add(&List);
}

void FWidgetViewport::RunLayoutPass()
{
	if (VerifyLayout != 0)
	{
		VerifyAgainstFullPass();
		return;
	}
	LayOut(IncrementalLayout != 0);
}

void FWidgetViewport::RunFullLayoutPass()
{
	LayOut(false);
}

namespace
{
	TArray<FLaidOut> CollectEntries(const TArray<FWidgetViewport::FEntry>& Entries)
	{
		TArray<FLaidOut> Out;
		for (const FWidgetViewport::FEntry& Entry : Entries)
		{
			if (UUserWidget* Widget = Entry.Widget.Get())
			{
				CollectLaidOut(Widget, Out);
			}
		}
		return Out;
	}

	bool SameLayout(const UWidget::FLayoutState& A, const UWidget::FLayoutState& B)
	{
		// Geometry is what everything reads (paint, hit tests, the dump); a desired size is a step
		// towards it (a list's also follows the entries its last arrangement made, which a second
		// pass from the same start does not undo).
		return A.Geometry.LocalSize == B.Geometry.LocalSize && A.Geometry.AbsolutePosition == B.Geometry.AbsolutePosition &&
			A.Geometry.Scale == B.Geometry.Scale;
	}
}

int32 FWidgetViewport::VerifyAgainstFullPass()
{
	// Both passes start from what the widgets hold now: the incremental one, then (the widgets put
	// back) the full one, whose results stay.
	// A culture the first pass met anew is new to the second too.
	const TArray<FLaidOut> Start = CollectEntries(Entries);
	const uint32 StartCultureRevision = LastCultureRevision;
	const ITextMeasure* StartTextMeasure = LastTextMeasure;
	LayOut(true);
	const TArray<FLaidOut> Incremental = CollectEntries(Entries);
	for (const FLaidOut& Before : Start)
	{
		Before.Widget->RestoreLayoutState(Before.State);
	}
	LastCultureRevision = StartCultureRevision;
	LastTextMeasure = StartTextMeasure;
	LayOut(false);
	const TArray<FLaidOut> Full = CollectEntries(Entries);
	std::unordered_map<const UWidget*, const UWidget::FLayoutState*> FullByWidget;
	for (const FLaidOut& After : Full)
	{
		FullByWidget.emplace(After.Widget, &After.State);
	}
	// The widgets there were at the start: an entry a list made during the first pass is already
	// made, measured and placed when the second begins, so the two passes do not start alike there.
	std::unordered_map<const UWidget*, bool> AtStart;
	for (const FLaidOut& Before : Start)
	{
		AtStart.emplace(Before.Widget, true);
	}
	int32 Differences = 0;
	for (const FLaidOut& Mine : Incremental)
	{
		if (!AtStart.contains(Mine.Widget))
		{
			continue;
		}
		const auto Found = FullByWidget.find(Mine.Widget);
		if (Found == FullByWidget.end() || !SameLayout(Mine.State, *Found->second))
		{
			++Differences;
			UE_LOG(LogUMG, Error, "ui.VerifyLayout: %s (%s) laid out %s, a full pass gives %s", *LayoutPathOf(Mine.Widget),
				*Mine.Widget->GetClass()->GetName(), *DescribeLaidOut(Mine.State.Desired, Mine.State.Geometry),
				Found == FullByWidget.end() ? TEXT("no such widget") : *DescribeLaidOut(Found->second->Desired, Found->second->Geometry));
		}
	}
	LayoutDifferences += Differences;
	return Differences;
}

void FWidgetViewport::TickPhase(float DeltaSeconds)
{
	Prune();
	// 1. Lost captures.
	ReleaseLostCaptures();
	// 2. Widget ticks: the user widgets shown, collected again when the trees changed.
	if (TickedRevision != TreeRevision)
	{
		TickedRevision = TreeRevision;
		TickedThisPass.Reset();
		for (const FEntry& Entry : Entries)
		{
			CollectTicks(Entry.Widget.Get(), TickedThisPass);
		}
	}
	for (const TWeakObjectPtr<UUserWidget>& Weak : TickedThisPass)
	{
		if (UUserWidget* Widget = Weak.Get(); Widget && Widget->IsConstructed())
		{
			Widget->NativeTick(Widget->GetCachedGeometry(), DeltaSeconds);
		}
	}
	// 3. Tweens.
	UBUITween::Update(DeltaSeconds);
	// 4. Animations.
	for (const TWeakObjectPtr<UUserWidget>& Weak : TickedThisPass)
	{
		if (UUserWidget* Widget = Weak.Get())
		{
			Widget->TickAnimations(DeltaSeconds);
		}
	}
	// 5. Layout; a popup that arrived this frame covers what it covers from now on.
	Prune();
	RunLayoutPass();
	ReleaseCoveredPresses();
}

// ---- Dump ---------------------------------------------------------------------------------------

namespace
{
	void DumpWidget(const UWidget* Widget, int32 Depth, FString& Out)
	{
		if (!Widget)
		{
			return;
		}
		FString Line = FString::ChrN(Depth * 2, ' ');
		Line += Widget->GetClass()->GetName() + " " + Widget->GetName() + " " + EnumToString(Widget->GetVisibility());
		if (!Widget->GetIsEnabled())
		{
			Line += " disabled";
		}
		const FString Extra = Widget->DescribeForDump();
		if (!Extra.IsEmpty())
		{
			Line += " " + Extra;
		}
		const FWidgetTransform& T = Widget->RenderTransform;
		if (!T.IsIdentity())
		{
			Line += FString::Printf(" transform(t=%g,%g s=%g,%g a=%g)", T.Translation.X, T.Translation.Y, T.Scale.X, T.Scale.Y, double(T.Angle));
			if (Widget->RenderTransformPivot != FVector2D(0.5, 0.5))
			{
				Line += FString::Printf(" pivot=%g,%g", Widget->RenderTransformPivot.X, Widget->RenderTransformPivot.Y);
			}
		}
		if (Widget->GetRenderOpacity() != 1.f)
		{
			Line += FString::Printf(" opacity=%g", double(Widget->GetRenderOpacity()));
		}
		const FGeometry& G = Widget->GetCachedGeometry();
		Line += FString::Printf(" [%g,%g %gx%g]\n", G.AbsolutePosition.X, G.AbsolutePosition.Y, G.LocalSize.X, G.LocalSize.Y);
		Out += Line;
		ForEachLayoutChild(const_cast<UWidget*>(Widget), [&](UWidget* Child) { DumpWidget(Child, Depth + 1, Out); });
	}

	bool Matches(const UUserWidget* Widget, const FString& Filter)
	{
		if (Filter.IsEmpty())
		{
			return true;
		}
		if (Widget->GetName().Equals(Filter, ESearchCase::IgnoreCase))
		{
			return true;
		}
		// The class's name, with or without the blueprint's "_C", as widget paths take it.
		const auto WithoutSuffix = [](const FString& Name) {
			return Name.EndsWith(TEXT("_C"), ESearchCase::IgnoreCase) ? Name.LeftChop(2) : Name;
		};
		if (WithoutSuffix(Widget->GetClass()->GetName()).Equals(WithoutSuffix(Filter), ESearchCase::IgnoreCase))
		{
			return true;
		}
		const FString& Path = Widget->GetClass()->GetAssetPath();
		return !Path.IsEmpty() && UClass::NormalizeAssetPath(Path) == UClass::NormalizeAssetPath(Filter);
	}
}

FString FWidgetViewport::DumpTree(const UWidget* Root)
{
	FString Out;
	DumpWidget(Root, 0, Out);
	return Out;
}

FString FWidgetViewport::Dump(const FString& Filter) const
{
	const TArray<FEntry> Live = GetEntries();
	FString Out = FString::Printf("Viewport: %d widget(s), bottom first\n", Live.Num());
	for (const FEntry& Entry : Live)
	{
		const UUserWidget* Widget = Entry.Widget.Get();
		Out += FString::Printf("  z=%d %s %s\n", Entry.ZOrder, *Widget->GetName(), *Widget->GetClass()->GetName());
	}
	for (const FEntry& Entry : Live)
	{
		const UUserWidget* Widget = Entry.Widget.Get();
		if (Matches(Widget, Filter))
		{
			Out += DumpTree(Widget);
		}
	}
	return Out;
}

// ---- Engine hook-up -----------------------------------------------------------------------------

void FWidgetViewport::InstallOn(FEngineLoop& Loop)
{
	Loop.SetPhaseOwner(EEngineLoopPhase::UIPass, this);
	IConsoleManager& Console = IConsoleManager::Get();
	if (!Console.FindConsoleObject(TEXT("ui.VerifyLayout")))
	{
		Console.RegisterConsoleVariableRef(TEXT("ui.VerifyLayout"), VerifyLayout,
			TEXT("ui.VerifyLayout 1: after every layout pass a full pass too; an Error line names each widget whose layout differs"));
	}
	if (!Console.FindConsoleObject(TEXT("ui.IncrementalLayout")))
	{
		Console.RegisterConsoleVariableRef(TEXT("ui.IncrementalLayout"), IncrementalLayout,
			TEXT("ui.IncrementalLayout 0: every layout pass measures and arranges every tree whole (1, the default: only what changed)"));
	}
}

namespace
{
	void DumpCommand(const TArray<FString>& Args)
	{
		const FString Filter = FString::Join(Args, " ");
		// Geometry as the next frame would give it: a widget added since the last UI pass (or
		// before the first one) is laid out too, not dumped at zero.
		FWidgetViewport::Get().RunLayoutPass();
		TArray<FString> Lines;
		FWidgetViewport::Get().Dump(Filter).ParseIntoArrayLines(Lines);
		for (const FString& Line : Lines)
		{
			UE_LOG(LogConsoleResponse, Display, "%s", *Line);
		}
	}

	// A level's own widgets: made in its world (they go with it) and shown, in the listed order.
	int32 MakeLevelWidgets(UWorld* World, const TArray<FLevelWidgetDesc>& Widgets)
	{
		int32 Shown = 0;
		for (const FLevelWidgetDesc& Desc : Widgets)
		{
			if (!Desc.RequiredClass.IsEmpty() && !UClass::FindClass(Desc.RequiredClass))
			{
				UE_LOG(LogUMG, Log, "Level %s: widget %s needs class %s, which this build does not have; not shown", *World->GetName(),
					*Desc.ClassName, *Desc.RequiredClass);
				continue;
			}
			UClass* Class = Desc.ClassName.Contains(TEXT("/")) ? FWidgetLayouts::LoadWidgetClass(Desc.ClassName) : UClass::FindClass(Desc.ClassName);
			UUserWidget* Widget = Class && Class->IsChildOf(UUserWidget::StaticClass()) ? CreateWidget<UUserWidget>(World, Class) : nullptr;
			if (!Widget)
			{
				UE_LOG(LogUMG, Error, "Level %s: widget %s cannot be made; skipped", *World->GetName(), *Desc.ClassName);
				continue;
			}
			Widget->AddToViewport(Desc.ZOrder);
			++Shown;
		}
		return Shown;
	}

	const bool GUMGRegistered = []() {
		FLevelLoader::SetWidgetMaker(&MakeLevelWidgets);
		SetWidgetClassLoader(&FWidgetLayouts::LoadLayoutClass);
		FEngineLoop::GetStartupCallbacks().Add([](FEngineLoop& Loop) {
			FWidgetViewport::Get().Reset();
			UBUITween::Reset();
			FWidgetViewport::Get().InstallOn(Loop);
			IConsoleManager& Console = IConsoleManager::Get();
			if (!Console.FindConsoleObject(TEXT("ui.dump")))
			{
				Console.RegisterConsoleCommand(TEXT("ui.dump"), TEXT("ui.dump [name or path]: the viewport (z, name, class) and each widget tree, laid out first"),
					FConsoleCommandWithArgsDelegate::CreateStatic(&DumpCommand));
			}
		});
		FCoreUObjectDelegates::PreLoadMap.AddLambda([](const FString&) { FWidgetViewport::Get().RemoveAllForTravel(); });
		return true;
	}();
}
