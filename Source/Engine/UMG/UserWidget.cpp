/*
 * Carries user widgets from creation through showing and hiding, and runs the clocks of their
 * animations. CreateWidgetOfClass makes the object and calls Initialize, which needs a tree before
 * it can resolve bindings and needs both before the widget may be constructed. AddToViewport and
 * RemoveFromParent keep the viewport flag in step with the construct and destruct notifications.
 * TickAnimations steps the active players and hands those that ended to FinishPlayer, which the
 * stop methods use as well, so both ways raise the same events.
 */
#include "Engine/UMG/UserWidget.h"

#include <algorithm>

#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"

// ---- Sequence player ----------------------------------------------------------------------------

void UUMGSequencePlayer::Start(UWidgetAnimation* InAnimation, float StartAtTime, int32 NumLoops, EUMGSequencePlayMode Mode, float InSpeed, bool bInRestoreState)
{
	Animation = InAnimation;
	PlayMode = Mode;
	Speed = std::max(0.f, InSpeed);
	// A negative count becomes 0 and so loops for ever.
	LoopsLeft = std::max(0, NumLoops);
	bRestoreState = bInRestoreState;
	const float End = InAnimation ? InAnimation->GetEndTime() : 0.f;
	const float At = std::clamp(StartAtTime, 0.f, End);
	bForward = Mode != EUMGSequencePlayMode::Reverse;
	// In reverse the start time is counted back from the end: with a length of 2 and a start of
	// 0.5 the cursor begins at 1.5.
	TimeCursor = bForward ? At : End - At;
	bPlaying = true;
}

bool UUMGSequencePlayer::Advance(float DeltaSeconds)
{
	UWidgetAnimation* Anim = Animation.Get();
	// A playing player whose animation is gone reports an end, so that TickAnimations finishes it;
	// a stopped one reports none.
	if (!bPlaying || !Anim)
	{
		return bPlaying;
	}
	const float End = Anim->GetEndTime();
	float Step = DeltaSeconds * Speed;
	// A bound on passes per step, so that a very short looping animation cannot hold the frame.
	for (int32 Pass = 0; Pass < 10000; ++Pass)
	{
		// Time left in the current direction. A step that exceeds it carries over into the next
		// pass: a forward loop of length 1 at 0.75, stepped by 0.5, uses 0.25 to reach the end and
		// lands at 0.25.
		const float Room = bForward ? End - TimeCursor : TimeCursor;
		if (Step < Room)
		{
			TimeCursor += bForward ? Step : -Step;
			return false;
		}
		Step -= Room;
		TimeCursor = bForward ? End : 0.f;
		// The last pass leaves the cursor at the end it reached. A count of 0 matches neither test
		// and is never lowered, which makes it endless.
		if (LoopsLeft == 1)
		{
			return true;
		}
		if (LoopsLeft > 1)
		{
			--LoopsLeft;
		}
		// Each direction counts as one loop, so a ping-pong with 2 loops goes there and back once.
		if (PlayMode == EUMGSequencePlayMode::PingPong)
		{
			bForward = !bForward;
		}
		else
		{
			TimeCursor = bForward ? 0.f : End;
		}
		if (End <= 0.f)
		{
			// An empty animation that loops for ever makes one pass per frame.
			return false;
		}
	}
	// The pass limit was reached: the rest of the step is dropped and the animation plays on next
	// frame.
	return false;
}

// ---- Bindings -----------------------------------------------------------------------------------

void FWidgetBindings::Add(const char* Name, UClass* Type, bool bRequired, bool bAnimation, const TFunction<void(UObject*)>& Set)
{
	FEntry Entry;
	Entry.Name = FName(Name);
	Entry.Type = Type;
	Entry.bRequired = bRequired;
	Entry.bAnimation = bAnimation;
	Entries.Add(Entry);
	// Without a target the declaration is only recorded, and the bound field is left untouched.
	if (!Target)
	{
		return;
	}
	UObject* Found = bAnimation ? static_cast<UObject*>(Target->FindAnimation(Entry.Name)) : static_cast<UObject*>(Target->GetWidgetFromName(Entry.Name));
	if (Found && !Found->IsA(Type))
	{
		// The first error stands; later declarations are still resolved but do not replace it.
		if (bRequired && Error.IsEmpty())
		{
			Error = FString::Printf("child '%s': expected %s, found %s", Name, *Type->GetName(), *Found->GetClass()->GetName());
		}
		else if (!bRequired)
		{
			UE_LOG(LogUMG, Warning, "%s: optional child '%s' is a %s, not a %s; left unbound", *Target->GetClass()->GetName(), Name,
				*Found->GetClass()->GetName(), *Type->GetName());
		}
		Found = nullptr;
	}
	else if (!Found && bRequired && Error.IsEmpty())
	{
		Error = FString::Printf("%s '%s' (%s) is missing", bAnimation ? "animation" : "child", Name, *Type->GetName());
	}
	// Runs for failed lookups too, so a field without a fitting child ends up null.
	Set(Found);
}

// ---- User widget --------------------------------------------------------------------------------

bool UUserWidget::Initialize(FString* OutError)
{
	if (bInitialized)
	{
		return true;
	}
	FString Error;
	// A root that was set beforehand is used as it stands; the layout is built only when there is
	// none.
	if (!RootWidget && !FWidgetLayouts::BuildTree(this, Error))
	{
		if (OutError)
		{
			*OutError = Error;
		}
		return false;
	}
	FWidgetBindings Bindings(this);
	DeclareBindings(Bindings);
	if (!Bindings.GetError().IsEmpty())
	{
		if (OutError)
		{
			*OutError = Bindings.GetError();
		}
		return false;
	}
	// Set before the hook, so that a call of Initialize from inside it returns at once. A failure
	// above leaves it unset, and OnTreeShown then skips the widget.
	bInitialized = true;
	NativeOnInitialized();
	return true;
}

void UUserWidget::SetRootWidget(UWidget* InRoot)
{
	RootWidget = InRoot;
	if (InRoot)
	{
		InRoot->SetLogicalParent(this);
	}
	InvalidateLayout();
	FWidgetViewport::Get().NoteTreeChanged();
}

void UUserWidget::RegisterNamedWidget(UWidget* Widget)
{
	if (Widget)
	{
		NamedWidgets.Add(Widget->GetFName(), Widget);
	}
}

UWidget* UUserWidget::GetWidgetFromName(const FName& Name) const
{
	const TWeakObjectPtr<UWidget>* Found = NamedWidgets.Find(Name);
	// The map holds weak pointers: a name whose widget is gone gives null, just as an unknown name
	// does.
	return Found ? Found->Get() : nullptr;
}

UWidget* UUserWidget::FindWidgetByPath(const FString& Path) const
{
	TArray<FString> Parts;
	Path.ParseIntoArray(Parts, "/", true);
	const UUserWidget* Current = this;
	UWidget* Found = nullptr;
	for (int32 Index = 0; Index < Parts.Num(); ++Index)
	{
		if (!Current)
		{
			return nullptr;
		}
		Found = Current->GetWidgetFromName(FName(Parts[Index]));
		if (!Found)
		{
			return nullptr;
		}
		// Null when the widget has no tree of its own. That is fine for the last part of a path,
		// but ends the search if another part follows.
		Current = Cast<UUserWidget>(Found);
	}
	return Found;
}

UWidgetAnimation* UUserWidget::FindAnimation(const FName& Name) const
{
	for (const TObjectPtr<UWidgetAnimation>& Anim : Animations)
	{
		if (Anim && Anim->GetFName() == Name)
		{
			return Anim.Get();
		}
	}
	return nullptr;
}

void UUserWidget::AddToViewport(int32 ZOrder)
{
	if (!IsValid(this))
	{
		return;
	}
	if (IsInViewport())
	{
		// Already shown: ignored.
		return;
	}
	if (GetParent())
	{
		UE_LOG(LogUMG, Warning, "AddToViewport: %s is inside a panel; remove it from there first", *GetName());
		return;
	}
	FWidgetViewport& Viewport = FWidgetViewport::Get();
	// The viewport takes over the UI pass only if nobody owns it yet; an existing owner stays in
	// place.
	if (FEngineLoop* Loop = FEngineLoop::Get(); Loop && Loop->GetPhaseOwner(EEngineLoopPhase::UIPass) == nullptr)
	{
		Viewport.InstallOn(*Loop);
	}
	if (Viewport.Add(this, ZOrder))
	{
		// Set before the notification, so that NativeConstruct already sees the widget as in the
		// viewport.
		bInViewport = true;
		AwUMG::NotifyTreeConstructed(this);
	}
}

bool UUserWidget::IsInViewport() const
{
	return bInViewport;
}

void UUserWidget::RemoveFromParent()
{
	if (bInViewport)
	{
		FWidgetViewport::Get().Remove(this);
		// Cleared before the destruct hooks run, so that a RemoveFromParent called from one of
		// them does not take this branch again.
		bInViewport = false;
		AwUMG::NotifyTreeDestructed(this);
		FWidgetViewport::Get().ReleaseLostCaptures();
		return;
	}
	Super::RemoveFromParent();
}

void UUserWidget::OnTreeShown()
{
	if (!bConstructed && bInitialized)
	{
		// The flag changes before the hooks, so a repeated notification during them cannot
		// construct the widget twice.
		bConstructed = true;
		NativePreConstruct();
		NativeConstruct();
	}
}

void UUserWidget::OnTreeHidden()
{
	if (bConstructed)
	{
		bConstructed = false;
		NativeDestruct();
	}
}

FVector2D UUserWidget::ComputeDesiredSize() const
{
	const UWidget* Root = RootWidget.Get();
	return Root && Root->GetVisibility() != ESlateVisibility::Collapsed ? Root->GetDesiredSize() : FVector2D(0.0, 0.0);
}

void UUserWidget::ArrangeChildren(const FGeometry& MyGeometry)
{
	if (UWidget* Root = RootWidget.Get())
	{
		// The root fills the whole geometry of the user widget.
		Root->SetGeometryResult(MyGeometry);
	}
}

// ---- Animations ---------------------------------------------------------------------------------

UUMGSequencePlayer* UUserWidget::GetSequencePlayer(const UWidgetAnimation* InAnimation) const
{
	for (const TObjectPtr<UUMGSequencePlayer>& Player : ActivePlayers)
	{
		if (Player && Player->GetAnimation() == InAnimation)
		{
			return Player.Get();
		}
	}
	return nullptr;
}

UUMGSequencePlayer* UUserWidget::PlayAnimation(UWidgetAnimation* InAnimation, float StartAtTime, int32 NumLoopsToPlay,
	EUMGSequencePlayMode PlayMode, float PlaybackSpeed, bool bRestoreState)
{
	if (!IsValid(InAnimation))
	{
		return nullptr;
	}
	// Restarting reuses the active player, which keeps one player per animation. Handlers bound to
	// that player stay bound, and the run cut short raises no finished event.
	UUMGSequencePlayer* Player = GetSequencePlayer(InAnimation);
	if (!Player)
	{
		Player = NewObject<UUMGSequencePlayer>(this);
		ActivePlayers.Add(Player);
	}
	Player->Start(InAnimation, StartAtTime, NumLoopsToPlay, PlayMode, PlaybackSpeed, bRestoreState);
	OnAnimationStarted(InAnimation);
	return Player;
}

void UUserWidget::FinishPlayer(UUMGSequencePlayer* Player)
{
	UWidgetAnimation* Anim = Player->GetAnimation();
	Player->MarkStopped();
	// Taken off the list before any event is raised: a handler that plays the same animation again
	// then gets a new player, not this one, which is marked as garbage at the end.
	ActivePlayers.Remove(Player);
	Player->OnSequenceFinishedPlaying.Broadcast(*Player);
	// A handler may have destroyed the widget, in which case its hook and bindings are not
	// touched.
	if (!IsValid(this))
	{
		return;
	}
	OnAnimationFinished(Anim);
	if (Anim)
	{
		if (const TArray<FWidgetAnimationDynamicEvent>* Bound = AnimationFinishedBindings.Find(Anim->GetFName()))
		{
			// Iterates over a copy because a handler may bind or unbind and so change the array.
			// The bindings themselves stay for the next run.
			const TArray<FWidgetAnimationDynamicEvent> Copy = *Bound;
			for (const FWidgetAnimationDynamicEvent& Event : Copy)
			{
				Event.ExecuteIfBound();
			}
		}
	}
	Player->MarkAsGarbage();
}

void UUserWidget::StopAnimation(const UWidgetAnimation* InAnimation)
{
	if (UUMGSequencePlayer* Player = GetSequencePlayer(InAnimation))
	{
		FinishPlayer(Player);
	}
}

void UUserWidget::StopAllAnimations()
{
	// The list is read afresh each time round, since the events can add or remove players. An
	// animation started by a handler is therefore stopped as well.
	while (ActivePlayers.Num() > 0)
	{
		UUMGSequencePlayer* Player = ActivePlayers.Last().Get();
		if (!Player)
		{
			// An empty entry has to be popped here, or the loop would never end.
			ActivePlayers.Pop();
			continue;
		}
		FinishPlayer(Player);
	}
}

bool UUserWidget::IsAnimationPlaying(const UWidgetAnimation* InAnimation) const
{
	const UUMGSequencePlayer* Player = GetSequencePlayer(InAnimation);
	return Player && Player->IsPlaying();
}

bool UUserWidget::IsAnyAnimationPlaying() const
{
	return ActivePlayers.Num() > 0;
}

void UUserWidget::BindToAnimationFinished(UWidgetAnimation* InAnimation, FWidgetAnimationDynamicEvent Delegate)
{
	if (InAnimation)
	{
		// Kept by animation name and apart from the player, so a binding can be made before the
		// animation plays and outlasts each player. Binding the same delegate twice makes it run
		// twice.
		AnimationFinishedBindings.FindOrAdd(InAnimation->GetFName()).Add(Delegate);
	}
}

void UUserWidget::UnbindFromAnimationFinished(UWidgetAnimation* InAnimation, FWidgetAnimationDynamicEvent Delegate)
{
	if (!InAnimation)
	{
		return;
	}
	if (TArray<FWidgetAnimationDynamicEvent>* Bound = AnimationFinishedBindings.Find(InAnimation->GetFName()))
	{
		// Walks backwards so that a removal does not shift an entry past the index; every matching
		// binding goes, duplicates included.
		for (int32 Index = Bound->Num() - 1; Index >= 0; --Index)
		{
			if ((*Bound)[Index].IsSameFunction(Delegate))
			{
				Bound->RemoveAt(Index);
			}
		}
	}
}

void UUserWidget::UnbindAllFromAnimationFinished(UWidgetAnimation* InAnimation)
{
	if (InAnimation)
	{
		AnimationFinishedBindings.Remove(InAnimation->GetFName());
	}
}

void UUserWidget::TickAnimations(float DeltaSeconds)
{
	if (ActivePlayers.Num() == 0)
	{
		return;
	}
	// Finishing a player changes ActivePlayers, so the loop runs over a snapshot. Players created
	// by a handler during it first advance on the next tick.
	const TArray<TObjectPtr<UUMGSequencePlayer>> Snapshot = ActivePlayers;
	for (const TObjectPtr<UUMGSequencePlayer>& Ptr : Snapshot)
	{
		UUMGSequencePlayer* Player = Ptr.Get();
		// Checked for each player, because a handler of an earlier one may have stopped this
		// player or destroyed the widget.
		if (!Player || !Player->IsPlaying() || !IsValid(this))
		{
			continue;
		}
		if (Player->Advance(DeltaSeconds))
		{
			FinishPlayer(Player);
		}
	}
}

// ---- Creation -----------------------------------------------------------------------------------

UUserWidget* AwUMG::CreateWidgetOfClass(UObject* OwningObject, UClass* Class, FName Name)
{
	if (!Class)
	{
		UE_LOG(LogUMG, Error, "CreateWidget: no class (it did not load)");
		return nullptr;
	}
	if (!Class->IsChildOf(UUserWidget::StaticClass()) || Class->IsAbstract())
	{
		UE_LOG(LogUMG, Error, "CreateWidget: %s is %s", *Class->GetName(), Class->IsAbstract() ? "abstract" : "not a user widget class");
		return nullptr;
	}
	UObject* Outer = OwningObject;
	APlayerController* Player = nullptr;
	if (APlayerController* AsPlayer = Cast<APlayerController>(OwningObject))
	{
		// A player's widgets live with the game instance, so that they outlive level travel.
		Player = AsPlayer;
		UWorld* World = AsPlayer->GetWorld();
		UGameInstance* Instance = World ? World->GetGameInstance() : nullptr;
		Outer = Instance ? static_cast<UObject*>(Instance) : static_cast<UObject*>(GetTransientPackage());
	}
	else if (UUserWidget* OwnerWidget = Cast<UUserWidget>(OwningObject))
	{
		// A widget made for another widget takes over that widget's player.
		Player = OwnerWidget->GetOwningPlayerController();
	}
	if (!Outer)
	{
		Outer = GetTransientPackage();
	}
	UUserWidget* Widget = NewObject<UUserWidget>(Outer, Class, Name);
	// Set before Initialize, so that NativeOnInitialized can already ask for the owning player.
	Widget->SetOwningPlayer(Player);
	FString Error;
	if (!Widget->Initialize(&Error))
	{
		const FString Where = Class->GetAssetPath().IsEmpty() ? Class->GetName() : Class->GetAssetPath();
		UE_LOG(LogUMG, Error, "%s: %s", *Where, *Error);
		Widget->MarkAsGarbage();
		return nullptr;
	}
	return Widget;
}

void UUserWidget::SetPositionInViewport(FVector2D Position, bool bRemoveDPIScale)
{
	const float Scale = FWidgetViewport::Get().GetDPIScale();
	// At a DPI scale of 2 the pixel position (200, 100) is stored as (100, 50). A scale of 0 would
	// divide by zero, so the position is then kept as given.
	ViewportPosition = bRemoveDPIScale && Scale > 0.f ? Position / double(Scale) : Position;
}
