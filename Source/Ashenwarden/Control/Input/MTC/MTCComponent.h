// UMTCComponent: the base of the battle screen's touch components (joystick, tap, pinch).
//
// It keeps the fingers it holds with their locations (two parallel arrays, in the order the fingers
// came), a rectangular touch area in viewport pixels (or derived from fractions of the viewport), a
// finger-slot limit and a priority; it follows the viewport size every tick and can show an
// optional background widget over its area. The player controller feeds it touches through the
// virtual touch events; the base events only add, move and remove the finger, so a subclass that
// calls the base first sees its arrays already updated.
//
// Bounds are strict on both edges: a touch on the left or top edge of the area is outside. A
// component with bounds off or a (0, 0) size accepts every location.
#pragma once

#include "Engine/Core/CoreMinimal.h"
#include "Engine/Framework/ActorComponent.h"
#include "Engine/Framework/PlayerInput.h"
#include "Engine/Object/Delegate.h"

class AController;
class UUserWidget;

DECLARE_DELEGATE_TwoParams(FMTCViewportSizeChanged, FVector2D /*OldSize*/, FVector2D /*NewSize*/);

class UMTCComponent : public UActorComponent
{
	AW_CLASS(UMTCComponent, UActorComponent)

public:
	UMTCComponent();

	bool UseBounds_ = false;
	FVector2D BoundsOrigin_ = FVector2D::ZeroVector;
	FVector2D BoundsSize_ = FVector2D::ZeroVector;
	bool BoundsInPercentage_ = false;
	FVector2D BoundsOriginPercent_ = FVector2D::ZeroVector;
	FVector2D BoundsSizePercent_ = FVector2D::ZeroVector;
	bool Rectangular_ = false;
	int32 Priority_ = 0;
	// Finger slots; 0 means no limit. Subclasses set it in their BeginPlay.
	int32 MaxFingersCount_ = 0;
	bool CheckNetworkConnection_ = false;
	bool EnableDebugDrawing_ = true;
	int32 ActualViewportSizeX_ = 0;
	int32 ActualViewportSizeY_ = 0;
	bool IsInBounds_ = false;
	bool OwnerIsPawnOrController_ = false;
	bool IsPossessed_ = false;
	int32 TempViewportSizeX_ = 0;
	int32 TempViewportSizeY_ = 0;
	TArray<FVector> Locations_;
	TArray<ETouchIndex::Type> Fingers_;
	FVector ScreenUpVector_ = FVector(0.0, -1.0, 0.0);
	FVector ScreenRightVector_ = FVector(1.0, 0.0, 0.0);
	UUserWidget* BackgroundWidget_ = nullptr;
	bool BGW_HideIfPawnUnpossessed_ = false;
	bool BGW_UseBoundsSizeAndOrigin_ = false;
	FVector2D BGW_ForceSize_ = FVector2D::ZeroVector;
	bool BGW_SizeInPercent_ = false;
	bool BGW_RectangularSize_ = false;
	FVector2D BGW_ForceOrigin_ = FVector2D::ZeroVector;
	bool BGW_OriginInPercent_ = false;
	FMTCViewportSizeChanged ViewportSizeChanged_;

	void BeginPlay() override;
	void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	// ---- Events (the player controller calls them) ----
	virtual void OnPawnPossesed(AController* pNewController);
	virtual void OnPawnUnpossesed(AController* pOldController);
	virtual void OnEventTouchPressed(const FVector& Location, ETouchIndex::Type FingerIndex);
	virtual void OnEventTouchMoved(const FVector& Location, ETouchIndex::Type FingerIndex);
	virtual void OnEventTouchReleased(const FVector& Location, ETouchIndex::Type FingerIndex);
	virtual void OnViewportSizeIsChanged() {}

	// ---- Fingers ----
	// Appends the finger and its location; false (and nothing kept) when the arrays were out of step.
	// It neither refuses a finger already held nor checks the slot limit: the callers do.
	bool AddFingerLocation(ETouchIndex::Type FingerIndex, const FVector& Location);
	void RemoveFingerLocation(ETouchIndex::Type FingerIndex);
	void UpdateFingerLocation(ETouchIndex::Type FingerIndex, const FVector& NewLocation);
	void EmptyFingerLocation();
	int32 GetFingersLength() const { return Fingers_.Num(); }
	bool IsFingerLocationExists(ETouchIndex::Type FingerIndex) const;
	bool GetFingerIndexAndLocationByindex(int32 Index, FVector& Location, ETouchIndex::Type& FingerIndex) const;
	bool IsFingerSlotsAvailable() const;

	// ---- Bounds ----
	void SetupBounds(bool IsEnabled, const FVector2D& BoundsOrigin, const FVector2D& BoundsSize, bool InPercent, bool Rect_ByGreaterValue);
	void CheckBounds(const FVector& Location, bool& InBounds, bool& WithoutBounds, bool& InBoundsByX, bool& InBoundsByY);
	bool IsBoundingEnabled() const;
	void UpdateBoundsInPercent(bool IsViewportSizeChanged);
	bool CheckIsViewportSizeChanged();
	FVector2D GetScreenSizeBySizeInPercents(const FVector2D& InVec) const;

	// ---- Background widget ----
	void SetupBackgroundWidget(UClass* BackgroundWidgetClass, bool HideIfPawnUnpossessed, bool UseBoundsSizeandOrigin, const FVector2D& Origin,
		bool OriginInPercent, const FVector2D& Size, bool SizeInPercent, bool Rectangular);
	void SetupBackgroundByBounds(UClass* BackgroundWidgetClass, bool HideIfPawnUnpossessed);
	void SetupBackgroundBySizeandOrigin(UClass* WidgetClass, bool HideIfPawnUnpossessed, const FVector2D& Origin, bool OriginInPercent,
		const FVector2D& Size, bool SizeInPercent, bool Rectangular);
	void UpdateBackgroundWidget();

	// ---- Possession ----
	void GetIsPawnPossessedByPC(bool& IsPossessedByPC, bool& IsLocallyControlled);
	void IsPawnPossessedByPC(bool& IsPossessed, bool& IsLocallyControlled) { GetIsPawnPossessedByPC(IsPossessed, IsLocallyControlled); }
	bool IsPlayerControllerLoaded() const;

	// ---- Lists of components ----
	static void SortByPriority(const TArray<UMTCComponent*>& inMTCComponents, TArray<UMTCComponent*>& outMTCComponents);
	static void FilterByBounds(const TArray<UMTCComponent*>& inMTCComponents, const FVector& Location, TArray<UMTCComponent*>& outInBounds,
		TArray<UMTCComponent*>& outOutBounds, TArray<UMTCComponent*>& outBoth);
	static TArray<UMTCComponent*> FilterByActive(const TArray<UMTCComponent*>& inMTCComponents);

	// The viewport's DPI scale as the touch layer uses it: a scale of magnitude 1e-8 or less counts
	// as 1, so that no division by it goes wrong.
	float GetSafeViewportScale() const;
	// The viewport size now, each side truncated to whole pixels.
	void ReadViewportSize(int32& OutX, int32& OutY) const;
	// "fingers 0@(x,y) ..., bounds (x,y)+(w,h)" for dumps.
	FString DescribeFingers() const;

private:
	void ApplyPercentBounds();
};
