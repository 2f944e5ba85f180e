/*
 * Holds what the touch components share: the viewport size last read, the touch area worked out
 * from it, the fingers now held and an optional background widget. On each tick the viewport is
 * compared with the stored size; after a change the percent bounds are renewed first, then the
 * background widget, which may copy them, and then OnViewportSizeIsChanged and the bound delegate
 * are called. Fingers and their locations live in two parallel arrays that the press, move and
 * release handlers keep in step. The list helpers narrow a set of components by priority, bounds
 * or active state.
 */
#include "Ashenwarden/Control/Input/MTC/MTCComponent.h"

#include <cmath>

#include "Engine/Framework/GameFramework.h"
#include "Engine/Framework/World.h"
#include "Engine/UMG/UserWidget.h"
#include "Engine/UMG/WidgetLayoutLibrary.h"

UMTCComponent::UMTCComponent()
{
	// Without this flag the engine does not call TickComponent, and a resized viewport would go
	// unnoticed.
	PrimaryComponentTick.bCanEverTick = true;
}

// ---- Viewport -------------------------------------------------------------------------------------

void UMTCComponent::ReadViewportSize(int32& OutX, int32& OutY) const
{
	const FVector2D Size = UWidgetLayoutLibrary::GetViewportSize(this);
	// Truncated towards zero; a size that does not fit a whole number of pixels counts as 0.
	auto Truncate = [](double V) -> int32 { return std::isfinite(V) && std::fabs(V) < 2147483647.0 ? int32(V) : 0; };
	OutX = Truncate(Size.X);
	OutY = Truncate(Size.Y);
}

float UMTCComponent::GetSafeViewportScale() const
{
	const float Scale = UWidgetLayoutLibrary::GetViewportScale(this);
	return std::isfinite(Scale) && std::fabs(Scale) > 1e-8f ? Scale : 1.0f;
}

void UMTCComponent::BeginPlay()
{
	Super::BeginPlay();
	// Seeds the stored size, so that the first tick reports a change only if the viewport was
	// resized in between.
	ReadViewportSize(ActualViewportSizeX_, ActualViewportSizeY_);
}

void UMTCComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The old size must be saved before CheckIsViewportSizeChanged overwrites it; the delegate
	// below receives it as its first argument.
	TempViewportSizeX_ = ActualViewportSizeX_;
	TempViewportSizeY_ = ActualViewportSizeY_;
	if (!CheckIsViewportSizeChanged())
	{
		return;
	}
	if (UseBounds_ && BoundsInPercentage_)
	{
		ApplyPercentBounds();
	}
	UpdateBackgroundWidget();
	OnViewportSizeIsChanged();
	ViewportSizeChanged_.ExecuteIfBound(FVector2D(TempViewportSizeX_, TempViewportSizeY_), FVector2D(ActualViewportSizeX_, ActualViewportSizeY_));
}

// Not a pure query: it stores the new size, so a second call for the same change returns false.
bool UMTCComponent::CheckIsViewportSizeChanged()
{
	int32 X = 0, Y = 0;
	ReadViewportSize(X, Y);
	if (X == ActualViewportSizeX_ && Y == ActualViewportSizeY_)
	{
		return false;
	}
	ActualViewportSizeX_ = X;
	ActualViewportSizeY_ = Y;
	return true;
}

FVector2D UMTCComponent::GetScreenSizeBySizeInPercents(const FVector2D& InVec) const
{
	// The input is a fraction, not a number out of 100: (0.5, 1) in a 1920 x 1080 viewport gives
	// (960, 1080).
	return InVec * FVector2D(ActualViewportSizeX_, ActualViewportSizeY_);
}

// ---- Bounds ---------------------------------------------------------------------------------------

void UMTCComponent::ApplyPercentBounds()
{
	const FVector2D V(ActualViewportSizeX_, ActualViewportSizeY_);
	const double W = BoundsSizePercent_.X * V.X;
	const double H = BoundsSizePercent_.Y * V.Y;
	if (Rectangular_)
	{
		// The longer side wins: 0.25 x 1920 = 480 against 0.5 x 1080 = 540 makes a 540 x 540
		// square. The origin is worked out separately, so the square grows to the right and down.
		const double Side = double(float(FMath::Max(W, H)));
		BoundsSize_ = FVector2D(Side, Side);
	}
	else
	{
		BoundsSize_ = FVector2D(W, H);
	}
	BoundsOrigin_ = BoundsOriginPercent_ * V;
}

void UMTCComponent::SetupBounds(bool IsEnabled, const FVector2D& BoundsOrigin, const FVector2D& BoundsSize, bool InPercent, bool Rect_ByGreaterValue)
{
	// Switching bounds off clears only this flag; the stored origin and size stay, which is why
	// CheckBounds tests the flag too.
	UseBounds_ = IsEnabled;
	if (!IsEnabled)
	{
		return;
	}
	// Percentages need the current size, which BeginPlay or a tick may not have read yet.
	ReadViewportSize(ActualViewportSizeX_, ActualViewportSizeY_);
	if (InPercent)
	{
		BoundsOriginPercent_ = BoundsOrigin;
		BoundsSizePercent_ = BoundsSize;
		Rectangular_ = Rect_ByGreaterValue;
		BoundsInPercentage_ = true;
		ApplyPercentBounds();
	}
	else
	{
		BoundsOrigin_ = BoundsOrigin;
		BoundsSize_ = BoundsSize;
	}
}

void UMTCComponent::CheckBounds(const FVector& Location, bool& InBounds, bool& WithoutBounds, bool& InBoundsByX, bool& InBoundsByY)
{
	// Both comparisons are strict, so edges count as outside: origin 100 with size 200 accepts 101
	// to 299 but neither 100 nor 300.
	InBoundsByX = BoundsOrigin_.X < Location.X && Location.X < BoundsOrigin_.X + BoundsSize_.X;
	InBoundsByY = BoundsOrigin_.Y < Location.Y && Location.Y < BoundsOrigin_.Y + BoundsSize_.Y;
	const bool bNoArea = BoundsSize_.X == 0.0 && BoundsSize_.Y == 0.0;
	// Bounds switched off, or a size of zero on both axes, means that the whole screen counts as
	// inside. An area with just one zero side is still an area, and no point can lie in it. The
	// per-axis flags report the plain comparison in either case.
	InBounds = bNoArea || !UseBounds_ ? true : (InBoundsByX && InBoundsByY);
	IsInBounds_ = InBounds;
	WithoutBounds = false;
}

bool UMTCComponent::IsBoundingEnabled() const
{
	return UseBounds_ && !(BoundsSize_.X == 0.0 && BoundsSize_.Y == 0.0);
}

void UMTCComponent::UpdateBoundsInPercent(bool IsViewportSizeChanged)
{
	if (IsViewportSizeChanged && UseBounds_ && BoundsInPercentage_)
	{
		ApplyPercentBounds();
	}
}

// ---- Fingers --------------------------------------------------------------------------------------

bool UMTCComponent::AddFingerLocation(ETouchIndex::Type FingerIndex, const FVector& Location)
{
	const int32 FingerAt = Fingers_.Add(FingerIndex);
	const int32 LocationAt = Locations_.Add(Location);
	// Readers pair a finger with its location by index, so both adds must land at the same place;
	// otherwise both are undone and the arrays are as before.
	if (FingerAt != LocationAt)
	{
		Fingers_.RemoveAt(FingerAt);
		Locations_.RemoveAt(LocationAt);
		return false;
	}
	return true;
}

void UMTCComponent::RemoveFingerLocation(ETouchIndex::Type FingerIndex)
{
	const int32 At = Fingers_.Find(FingerIndex);
	if (At != INDEX_NONE)
	{
		// Later entries move down and keep their press order: taking finger 0 out of [0, 1] leaves
		// finger 1 at index 0. The location must go too, or the remaining fingers would read the
		// wrong positions.
		Fingers_.RemoveAt(At);
		if (Locations_.IsValidIndex(At))
		{
			Locations_.RemoveAt(At);
		}
	}
}

void UMTCComponent::UpdateFingerLocation(ETouchIndex::Type FingerIndex, const FVector& NewLocation)
{
	const int32 At = Fingers_.Find(FingerIndex);
	// A move of a finger that was not added here is ignored and does not create an entry.
	if (At != INDEX_NONE && Locations_.IsValidIndex(At))
	{
		Locations_[At] = NewLocation;
	}
}

void UMTCComponent::EmptyFingerLocation()
{
	Fingers_.Empty();
	Locations_.Empty();
}

bool UMTCComponent::IsFingerLocationExists(ETouchIndex::Type FingerIndex) const
{
	const int32 At = Fingers_.Find(FingerIndex);
	return At != INDEX_NONE && Locations_.IsValidIndex(At);
}

bool UMTCComponent::GetFingerIndexAndLocationByindex(int32 Index, FVector& Location, ETouchIndex::Type& FingerIndex) const
{
	if (Index < 0 || !Fingers_.IsValidIndex(Index) || !Locations_.IsValidIndex(Index))
	{
		// On failure the output arguments keep the caller's values, so the return value has to be
		// tested first.
		return false;
	}
	Location = Locations_[Index];
	FingerIndex = Fingers_[Index];
	return true;
}

bool UMTCComponent::IsFingerSlotsAvailable() const
{
	// A maximum of 0 means no limit. AddFingerLocation does not ask this itself, so the limit
	// holds only where a caller checks before pressing.
	return MaxFingersCount_ == 0 || MaxFingersCount_ > GetFingersLength();
}

void UMTCComponent::OnEventTouchPressed(const FVector& Location, ETouchIndex::Type FingerIndex)
{
	AddFingerLocation(FingerIndex, Location);
}

void UMTCComponent::OnEventTouchMoved(const FVector& Location, ETouchIndex::Type FingerIndex)
{
	UpdateFingerLocation(FingerIndex, Location);
}

void UMTCComponent::OnEventTouchReleased(const FVector& Location, ETouchIndex::Type FingerIndex)
{
	RemoveFingerLocation(FingerIndex);
}

// ---- Possession -----------------------------------------------------------------------------------

void UMTCComponent::OnPawnPossesed(AController* pNewController)
{
	if (!pNewController)
	{
		return;
	}
	// Possession by a controller that is not a player controller sets the flag to false.
	IsPossessed_ = pNewController->IsA(APlayerController::StaticClass());
	if (IsPossessed_ && BackgroundWidget_)
	{
		BackgroundWidget_->SetVisibility(ESlateVisibility::Visible);
	}
}

void UMTCComponent::OnPawnUnpossesed(AController* pOldController)
{
	// The cast also yields null for a null controller, so in both cases the possession state and
	// the widget stay as they are.
	if (!Cast<APlayerController>(pOldController))
	{
		return;
	}
	if (GetFingersLength() > 0)
	{
		IsPossessed_ = false;
	}
	if (BackgroundWidget_ && BGW_HideIfPawnUnpossessed_)
	{
		BackgroundWidget_->SetVisibility(ESlateVisibility::Collapsed);
	}
}

void UMTCComponent::GetIsPawnPossessedByPC(bool& IsPossessedByPC, bool& IsLocallyControlled)
{
	IsPossessedByPC = false;
	IsLocallyControlled = false;
	AActor* Owner = GetOwner();
	if (!Owner)
	{
		return;
	}
	if (Cast<APawn>(Owner))
	{
		OwnerIsPawnOrController_ = true;
		return;
	}
	// For a controller owner this query also writes state: IsPossessed_ becomes true when there is
	// a pawn and is otherwise left alone.
	if (APlayerController* Controller = Cast<APlayerController>(Owner))
	{
		OwnerIsPawnOrController_ = true;
		IsLocallyControlled = Controller->IsLocalController();
		if (Controller->GetPawn())
		{
			IsPossessed_ = true;
			IsPossessedByPC = true;
		}
	}
}

bool UMTCComponent::IsPlayerControllerLoaded() const
{
	AActor* Owner = GetOwner();
	if (const APawn* Pawn = Cast<APawn>(Owner))
	{
		return Pawn->GetController() != nullptr;
	}
	// A player controller as owner counts as loaded by itself, while a pawn needs a controller
	// first. Without an owner both casts give null and the answer is false.
	return Cast<APlayerController>(Owner) != nullptr;
}

// ---- Background widget ----------------------------------------------------------------------------

void UMTCComponent::SetupBackgroundWidget(UClass* BackgroundWidgetClass, bool HideIfPawnUnpossessed, bool UseBoundsSizeandOrigin,
	const FVector2D& Origin, bool OriginInPercent, const FVector2D& Size, bool SizeInPercent, bool Rectangular)
{
	if (!BackgroundWidgetClass)
	{
		if (BackgroundWidget_)
		{
			BackgroundWidget_->RemoveFromParent();
		}
		return;
	}
	// The layout settings are kept because UpdateBackgroundWidget reads them again after each
	// viewport change.
	BGW_HideIfPawnUnpossessed_ = HideIfPawnUnpossessed;
	BGW_UseBoundsSizeAndOrigin_ = UseBoundsSizeandOrigin;
	BGW_ForceOrigin_ = Origin;
	BGW_OriginInPercent_ = OriginInPercent;
	BGW_ForceSize_ = Size;
	BGW_SizeInPercent_ = SizeInPercent;
	BGW_RectangularSize_ = Rectangular;
	if (BackgroundWidget_)
	{
		BackgroundWidget_->RemoveFromParent();
		return;
	}
	UWorld* World = GetWorld();
	if (!World || !BackgroundWidgetClass->IsChildOf(UUserWidget::StaticClass()))
	{
		return;
	}
	BackgroundWidget_ = CreateWidget<UUserWidget>(World, BackgroundWidgetClass);
	if (!BackgroundWidget_)
	{
		return;
	}
	BackgroundWidget_->AddToViewport(0);
	bool bPossessed = false, bLocal = false;
	GetIsPawnPossessedByPC(bPossessed, bLocal);
	const bool bController = Cast<APlayerController>(GetOwner()) != nullptr;
	// The widget starts visible only for a local player controller that has a pawn, or with hiding
	// switched off. A local controller still waiting for its pawn starts collapsed if hiding is
	// on; OnPawnPossesed shows the widget later.
	if (!(bController && bLocal && (bPossessed || !BGW_HideIfPawnUnpossessed_)))
	{
		BackgroundWidget_->SetVisibility(ESlateVisibility::Collapsed);
	}
}

void UMTCComponent::SetupBackgroundByBounds(UClass* BackgroundWidgetClass, bool HideIfPawnUnpossessed)
{
	// The zero origin and size are placeholders: with the bounds option on, UpdateBackgroundWidget
	// takes BoundsOrigin_ and BoundsSize_ instead.
	SetupBackgroundWidget(BackgroundWidgetClass, HideIfPawnUnpossessed, true, FVector2D::ZeroVector, false, FVector2D::ZeroVector, false, false);
}

void UMTCComponent::SetupBackgroundBySizeandOrigin(UClass* WidgetClass, bool HideIfPawnUnpossessed, const FVector2D& Origin, bool OriginInPercent,
	const FVector2D& Size, bool SizeInPercent, bool Rectangular)
{
	SetupBackgroundWidget(WidgetClass, HideIfPawnUnpossessed, false, Origin, OriginInPercent, Size, SizeInPercent, Rectangular);
}

void UMTCComponent::UpdateBackgroundWidget()
{
	if (!BackgroundWidget_)
	{
		return;
	}
	const FVector2D Viewport(ActualViewportSizeX_, ActualViewportSizeY_);
	FVector2D Position = BGW_OriginInPercent_ ? BGW_ForceOrigin_ * Viewport : BGW_ForceOrigin_;
	if (BGW_UseBoundsSizeAndOrigin_)
	{
		Position = BoundsOrigin_;
	}
	// The second argument has the engine take the DPI scale out of the position. The size call has
	// no such option, so the size is divided by hand below: 1920 pixels at scale 1.5 become 1280.
	BackgroundWidget_->SetPositionInViewport(Position, true);
	FVector2D Size = BGW_SizeInPercent_ ? BGW_ForceSize_ * Viewport : BGW_ForceSize_;
	if (BGW_RectangularSize_)
	{
		const double Side = double(float(FMath::Max(Size.X, Size.Y)));
		Size = FVector2D(Side, Side);
	}
	// Comes after the square step, so bounds are taken over exactly as they are.
	if (BGW_UseBoundsSizeAndOrigin_)
	{
		Size = BoundsSize_;
	}
	BackgroundWidget_->SetDesiredSizeInViewport(Size / double(GetSafeViewportScale()));
}

// ---- Lists ----------------------------------------------------------------------------------------

void UMTCComponent::SortByPriority(const TArray<UMTCComponent*>& inMTCComponents, TArray<UMTCComponent*>& outMTCComponents)
{
	// Nothing is sorted: only the components sharing the highest priority survive, in input order,
	// so priorities 2, 5, 5, 1 give the two fives. Priorities all below -1 give an empty list. The
	// entries must not be null.
	int32 Highest = -1;
	for (const UMTCComponent* Component : inMTCComponents)
	{
		Highest = FMath::Max(Highest, Component->Priority_);
	}
	TArray<UMTCComponent*> Result;
	for (UMTCComponent* Component : inMTCComponents)
	{
		if (Component->Priority_ == Highest)
		{
			Result.Add(Component);
		}
	}
	// Building the result apart lets a caller pass the same array as input and output.
	outMTCComponents = MoveTemp(Result);
}

void UMTCComponent::FilterByBounds(const TArray<UMTCComponent*>& inMTCComponents, const FVector& Location, TArray<UMTCComponent*>& outInBounds,
	TArray<UMTCComponent*>& outOutBounds, TArray<UMTCComponent*>& outBoth)
{
	// Hits are added to what the output arrays already hold, so a caller who wants this touch
	// alone passes empty ones. Entries are used without a null test; FilterByActive drops nulls
	// and can run first. CheckBounds also renews each component's IsInBounds_.
	for (UMTCComponent* Component : inMTCComponents)
	{
		bool bIn = false, bWithout = false, bX = false, bY = false;
		Component->CheckBounds(Location, bIn, bWithout, bX, bY);
		if (bIn)
		{
			outInBounds.Add(Component);
			outBoth.Add(Component);
		}
	}
}

TArray<UMTCComponent*> UMTCComponent::FilterByActive(const TArray<UMTCComponent*>& inMTCComponents)
{
	TArray<UMTCComponent*> Result;
	for (UMTCComponent* Component : inMTCComponents)
	{
		if (Component && Component->IsActive())
		{
			Result.Add(Component);
		}
	}
	return Result;
}

FString UMTCComponent::DescribeFingers() const
{
	FString Text = FString::Printf(TEXT("%d finger(s)"), Fingers_.Num());
	// Stops at the shorter array. One finger at (640, 360) without bounds reads "1 finger(s)
	// 0@(640,360), no bounds".
	for (int32 Index = 0; Index < Fingers_.Num() && Index < Locations_.Num(); ++Index)
	{
		Text += FString::Printf(TEXT(" %d@(%.0f,%.0f)"), int32(Fingers_[Index]), Locations_[Index].X, Locations_[Index].Y);
	}
	if (UseBounds_)
	{
		Text += FString::Printf(TEXT(", bounds (%.0f,%.0f)+(%.0f,%.0f)"), BoundsOrigin_.X, BoundsOrigin_.Y, BoundsSize_.X, BoundsSize_.Y);
	}
	else
	{
		Text += TEXT(", no bounds");
	}
	return Text;
}
