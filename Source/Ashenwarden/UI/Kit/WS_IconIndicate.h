// UWS_IconIndicate: the red dot over a menu button, tab, row or prize button. Each one answers one
// question (its IndicateMenuKind, a designer value or set by code), for the per-item keys about one
// id or one advancement step; it asks the player data (or the step) at once when constructed, again
// on the first tick, and then every half second while it is on screen. Screens may force the dot
// with SetView. A key the player data holds no flag for leaves the dot off.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class UData_Advancement;

class UWS_IconIndicate : public UUserWidget
{
	AW_CLASS(UWS_IconIndicate, UUserWidget)

public:
	// Seconds between two checks (a check runs once more than this has gathered).
	static constexpr float CheckPeriod = 0.5f;

	TObjectPtr<UOverlay> Overlay_Indicate;
	// The frame around the dot (no operation uses it).
	TObjectPtr<UImage> img_Frame;
	EIndicateMenuKind IndicateMenuKind = EIndicateMenuKind::None;
	AW_REFLECT_DERIVED(UUserWidget, IndicateMenuKind)

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

	// Stores the key; the next periodic check (or SetID) uses it.
	void SetIndicateMenuKind(EIndicateMenuKind Kind) { IndicateMenuKind = Kind; }
	// Stores the id the per-item keys check and checks at once.
	void SetID(int32 ID);
	int32 GetID() const { return ID_; }
	// The advancement step the challenge key looks at (not owned); no check.
	void SetDataAdvancement(UData_Advancement* Data);
	// Shows or collapses the dot, whatever the key says.
	void SetView(bool bShow);
	bool IsViewOn() const { return bView; }
	// Asks the key's source and shows its answer; the two "new" keys, and the challenge key
	// without a step, leave the dot as it is.
	void ViewCheck();

	FString DescribeForDump() const override;

private:
	TWeakObjectPtr<UData_Advancement> DataAdvancement;
	bool bView = false;
	float DeltaTime = 0.f;
	int32 ID_ = 0;
};
