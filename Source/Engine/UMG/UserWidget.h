// UUserWidget: a widget with a tree of its own, made from a class (and, for blueprint classes, the
// layout file at the blueprint's place; see WidgetLayout.h).
//
// Lifecycle, in the order screens rely on:
//   - CreateWidget builds the tree, applies the layout's designer values, binds the class's bound
//     children (checked: a required child that is missing or of another type fails the creation,
//     which gives null and one error), then runs NativeOnInitialized, once per object. Nested user
//     widgets are created (and initialised) while their parent's tree is built, so children run
//     NativeOnInitialized before their parent.
//   - AddToViewport(z) and every entry into a tree that is in the viewport run NativeConstruct,
//     children first; RemoveFromParent and every exit run NativeDestruct, parent first. Adding a
//     widget that is already in the viewport is ignored.
//   - NativeTick runs in the UI pass only while the widget is in the viewport with every ancestor
//     shown (not Collapsed or Hidden); widget animations advance only while it ticks.
//
// Ownership: a widget made for the game instance or a player controller belongs to the game
// instance and outlives level travel; one made in a world belongs to that world and goes with it;
// one made for another widget belongs to that widget. Level travel removes every widget from the
// viewport (through the virtual RemoveFromParent).
#pragma once

#include "Engine/Framework/GameFramework.h"
#include "Engine/UMG/Components.h"

class UGameInstance;
class UUserWidget;
class UWidgetAnimation;
class UUMGSequencePlayer;

AW_ENUM(EUMGSequencePlayMode, uint8, Forward, Reverse, PingPong)

// A named animation of a user widget, as long as its layout says. Nothing is animated headless:
// a player only runs its clock and raises its events.
class UWidgetAnimation : public UObject
{
	AW_CLASS(UWidgetAnimation, UObject)

public:
	float GetStartTime() const { return 0.f; }
	float GetEndTime() const { return Length; }
	void SetLength(float InLength) { Length = InLength; }

private:
	float Length = 0.f;
};

DECLARE_MULTICAST_DELEGATE_OneParam(FOnSequenceFinishedPlaying, UUMGSequencePlayer&);
DECLARE_DYNAMIC_DELEGATE(FWidgetAnimationDynamicEvent);

// Plays one animation of one widget on the UI pass's clock.
class UUMGSequencePlayer : public UObject
{
	AW_CLASS(UUMGSequencePlayer, UObject)

public:
	UWidgetAnimation* GetAnimation() const { return Animation.Get(); }
	bool IsPlaying() const { return bPlaying; }
	float GetCurrentTime() const { return TimeCursor; }
	EUMGSequencePlayMode GetPlayMode() const { return PlayMode; }
	float GetPlaybackSpeed() const { return Speed; }
	void SetPlaybackSpeed(float InSpeed) { Speed = InSpeed; }

	// Raised when the animation ends by itself or is stopped.
	FOnSequenceFinishedPlaying OnSequenceFinishedPlaying;

	// Layer internals.
	void Start(UWidgetAnimation* InAnimation, float StartAtTime, int32 NumLoops, EUMGSequencePlayMode Mode, float InSpeed, bool bInRestoreState);
	// Advances; true when it reached its end in this step.
	bool Advance(float DeltaSeconds);
	void MarkStopped() { bPlaying = false; }
	bool ShouldRestoreState() const { return bRestoreState; }

private:
	TObjectPtr<UWidgetAnimation> Animation;
	float TimeCursor = 0.f;
	float Speed = 1.f;
	// 0: for ever.
	int32 LoopsLeft = 1;
	bool bForward = true;
	bool bPlaying = false;
	bool bRestoreState = false;
	EUMGSequencePlayMode PlayMode = EUMGSequencePlayMode::Forward;
};

// The bound children and animations of a user widget class, declared in DeclareBindings:
//     void DeclareBindings(FWidgetBindings& B) override
//     {
//         Super::DeclareBindings(B);
//         B.Bind(txt_Title, "txt_Title");                // required
//         B.Bind(img_Lock, "img_Lock", /*bRequired*/ false);
//         B.BindAnimation(FadeIn, "FadeIn", false);
//     }
class FWidgetBindings
{
public:
	struct FEntry
	{
		FName Name;
		UClass* Type = nullptr;
		bool bRequired = true;
		bool bAnimation = false;
	};

	template <typename T>
	void Bind(TObjectPtr<T>& Field, const char* Name, bool bRequired = true)
	{
		Add(Name, T::StaticClass(), bRequired, false, [&Field](UObject* O) { Field = Cast<T>(O); });
	}
	void BindAnimation(TObjectPtr<UWidgetAnimation>& Field, const char* Name, bool bRequired = true)
	{
		Add(Name, UWidgetAnimation::StaticClass(), bRequired, true, [&Field](UObject* O) { Field = Cast<UWidgetAnimation>(O); });
	}

	const TArray<FEntry>& GetEntries() const { return Entries; }

	// Layer internals: with a widget, every declaration is resolved against its tree.
	explicit FWidgetBindings(UUserWidget* InTarget = nullptr) : Target(InTarget) {}
	const FString& GetError() const { return Error; }

private:
	void Add(const char* Name, UClass* Type, bool bRequired, bool bAnimation, const TFunction<void(UObject*)>& Set);

	UUserWidget* Target = nullptr;
	TArray<FEntry> Entries;
	FString Error;
};

class UUserWidget : public UWidget
{
	AW_CLASS(UUserWidget, UWidget)

public:
	FLinearColor ColorAndOpacity = FLinearColor::White;
	AW_REFLECT_DERIVED(UWidget, ColorAndOpacity)

	// ---- Creation -----------------------------------------------------------------------------
	// Builds the tree and runs NativeOnInitialized; false (with the reason) when the layout or a
	// binding does not fit. CreateWidget calls it; a second call does nothing and returns true.
	bool Initialize(FString* OutError = nullptr);
	bool IsInitialized() const { return bInitialized; }

	// ---- Viewport -----------------------------------------------------------------------------
	void AddToViewport(int32 ZOrder = 0);
	void AddToPlayerScreen(int32 ZOrder = 0) { AddToViewport(ZOrder); }
	bool IsInViewport() const;
	void RemoveFromParent() override;
	void RemoveFromViewport() { RemoveFromParent(); }
	// True between NativeConstruct and NativeDestruct.
	bool IsConstructed() const { return bConstructed; }

	// ---- Tree ---------------------------------------------------------------------------------
	UWidget* GetRootWidget() const { return RootWidget.Get(); }
	UWidget* GetWidgetFromName(const FName& Name) const;
	// "ws_MainMenuC/btn_Button_t1": through nested user widgets by name.
	UWidget* FindWidgetByPath(const FString& Path) const;
	UWidgetAnimation* FindAnimation(const FName& Name) const;
	const TArray<TObjectPtr<UWidgetAnimation>>& GetAnimations() const { return Animations; }

	// Where a viewport root sits and how large it wants to be, in viewport layout units (a position
	// given in pixels has the DPI scale removed). Headless they are recorded for the touch controls.
	void SetPositionInViewport(FVector2D Position, bool bRemoveDPIScale = true);
	FVector2D GetPositionInViewport() const { return ViewportPosition; }
	void SetDesiredSizeInViewport(FVector2D Size) { ViewportDesiredSize = Size; }
	FVector2D GetDesiredSizeInViewport() const { return ViewportDesiredSize; }

	APlayerController* GetOwningPlayerController() const { return OwningPlayer.Get(); }
	void SetOwningPlayer(APlayerController* Player) { OwningPlayer = Player; }

	void SetColorAndOpacity(FLinearColor InColor) { ColorAndOpacity = InColor; }
	FLinearColor GetTweenColor() const override { return ColorAndOpacity; }
	void SetTweenColor(const FLinearColor& Color) override { ColorAndOpacity = Color; }

	// ---- Animations ---------------------------------------------------------------------------
	// Plays from StartAtTime; NumLoopsToPlay 0 plays for ever. Playing an animation that is playing
	// restarts its player. Null for a null animation.
	UUMGSequencePlayer* PlayAnimation(UWidgetAnimation* InAnimation, float StartAtTime = 0.f, int32 NumLoopsToPlay = 1,
		EUMGSequencePlayMode PlayMode = EUMGSequencePlayMode::Forward, float PlaybackSpeed = 1.f, bool bRestoreState = false);
	UUMGSequencePlayer* PlayAnimationForward(UWidgetAnimation* InAnimation, float PlaybackSpeed = 1.f, bool bRestoreState = false)
	{
		return PlayAnimation(InAnimation, 0.f, 1, EUMGSequencePlayMode::Forward, PlaybackSpeed, bRestoreState);
	}
	UUMGSequencePlayer* PlayAnimationReverse(UWidgetAnimation* InAnimation, float PlaybackSpeed = 1.f, bool bRestoreState = false)
	{
		return PlayAnimation(InAnimation, 0.f, 1, EUMGSequencePlayMode::Reverse, PlaybackSpeed, bRestoreState);
	}
	// Stops it where it is and raises its finished event (as an animation that ends does): a caller
	// that wants no event unbinds first.
	void StopAnimation(const UWidgetAnimation* InAnimation);
	void StopAllAnimations();
	bool IsAnimationPlaying(const UWidgetAnimation* InAnimation) const;
	bool IsAnyAnimationPlaying() const;
	UUMGSequencePlayer* GetSequencePlayer(const UWidgetAnimation* InAnimation) const;
	void BindToAnimationFinished(UWidgetAnimation* InAnimation, FWidgetAnimationDynamicEvent Delegate);
	void UnbindFromAnimationFinished(UWidgetAnimation* InAnimation, FWidgetAnimationDynamicEvent Delegate);
	void UnbindAllFromAnimationFinished(UWidgetAnimation* InAnimation);

	// ---- Hooks --------------------------------------------------------------------------------
	virtual void DeclareBindings(FWidgetBindings& Bindings) {}
	virtual void NativeOnInitialized() {}
	virtual void NativePreConstruct() {}
	virtual void NativeConstruct() {}
	virtual void NativeDestruct() {}
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) {}
	virtual void OnAnimationStarted(const UWidgetAnimation* Animation) {}
	virtual void OnAnimationFinished(const UWidgetAnimation* Animation) {}

	// ---- Layer internals ----------------------------------------------------------------------
	int32 GetNumTreeChildren() const override { return RootWidget ? 1 : 0; }
	UWidget* GetTreeChild(int32 Index) const override { return RootWidget.Get(); }
	FVector2D ComputeDesiredSize() const override;
	void ArrangeChildren(const FGeometry& MyGeometry) override;
	void OnTreeShown() override;
	void OnTreeHidden() override;

	void SetRootWidget(UWidget* InRoot);
	void RegisterNamedWidget(UWidget* Widget);
	void AddAnimation(UWidgetAnimation* Animation) { Animations.Add(Animation); }
	// Advances the playing animations (the UI pass).
	void TickAnimations(float DeltaSeconds);
	void SetViewportEntered(bool bIn) { bInViewport = bIn; }
	bool IsViewportRoot() const { return bInViewport; }

private:
	void FinishPlayer(UUMGSequencePlayer* Player);

	TObjectPtr<UWidget> RootWidget;
	TMap<FName, TWeakObjectPtr<UWidget>> NamedWidgets;
	TArray<TObjectPtr<UWidgetAnimation>> Animations;
	TArray<TObjectPtr<UUMGSequencePlayer>> ActivePlayers;
	TMap<FName, TArray<FWidgetAnimationDynamicEvent>> AnimationFinishedBindings;
	TWeakObjectPtr<APlayerController> OwningPlayer;
	FVector2D ViewportPosition = FVector2D::ZeroVector;
	FVector2D ViewportDesiredSize = FVector2D::ZeroVector;
	bool bInitialized = false;
	bool bConstructed = false;
	bool bInViewport = false;
};

namespace AwUMG
{
	// Makes a widget of the class for the owner, or null (with one error) when the class is not a
	// user widget or its layout or bindings do not fit.
	UUserWidget* CreateWidgetOfClass(UObject* OwningObject, UClass* Class, FName Name);
}

// Owners: UWorld, UGameInstance, APlayerController or another UWidget. A null class (a class that
// did not load) gives null.
template <typename T = UUserWidget>
T* CreateWidget(UObject* OwningObject, UClass* Class, FName Name = NAME_None)
{
	UUserWidget* Widget = AwUMG::CreateWidgetOfClass(OwningObject, Class, Name);
	T* Typed = Cast<T>(Widget);
	if (Widget && !Typed)
	{
		UE_LOG(LogUMG, Error, "CreateWidget: %s is not a %s", *Widget->GetClass()->GetName(), *T::StaticClass()->GetName());
		Widget->MarkAsGarbage();
	}
	return Typed;
}
template <typename T = UUserWidget>
T* CreateWidget(UObject* OwningObject)
{
	return CreateWidget<T>(OwningObject, T::StaticClass());
}
template <typename T = UUserWidget, typename TSub>
T* CreateWidget(UObject* OwningObject, const TSubclassOf<TSub>& Class, FName Name = NAME_None)
{
	return CreateWidget<T>(OwningObject, Class.Get(), Name);
}
