// UWS_ObjectBox: the kit's square item icon. Its owner hands it everything it shows: the sprite and
// grade (background tint by the grade tier, badge and stars), and as the view needs a level, a
// held/needed count, a big-count badge, a progress bar, a lock overlay, the equipped mark with its
// particle effect and the two-phase appear animation (a 0.3 s zoom-in, then a white flash that
// spreads and fades). It reads no player data itself.
//
// UWS_ObjectEBox: a list entry of equipment records (UData_EquipBase) that shows the record in one
// item box. Released by its list, it forgets the record and resets the box, so a reused entry shows
// nothing of its last item.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Object/Delegate.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/UserWidget.h"

class UData_EquipBase;
class UNiagaraSystemWidget;
class UWS_IconGrade;
class UWS_IconStar;

DECLARE_MULTICAST_DELEGATE(FOnObjectBoxAppearFinished);

class UWS_ObjectBox : public UUserWidget
{
	AW_CLASS(UWS_ObjectBox, UUserWidget)

public:
	static constexpr float AppearSeconds = 0.3f;
	static constexpr float AppearStartScale = 5.f;
	static constexpr float FlashSeconds = 0.3f;
	static constexpr float FlashEndScale = 1.5f;

	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Object;
	TObjectPtr<UWS_IconGrade> ws_IconGrade;
	TObjectPtr<UWS_IconStar> ws_IconStar;
	TObjectPtr<UProgressBar> ProgressBar_0;
	TObjectPtr<UImage> img_Black;
	TObjectPtr<UImage> img_Frame;
	TObjectPtr<UImage> img_Lock;
	TObjectPtr<UNiagaraSystemWidget> fx_EquipOn;
	TObjectPtr<UImage> img_EquipOn;
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UTextBlock> txt_Count;
	TObjectPtr<UTextBlock> txt_BigCount;
	TObjectPtr<UOverlay> Overlay_Down;
	TObjectPtr<UOverlay> Overlay_Lock;
	TObjectPtr<UImage> img_White;
	TObjectPtr<UButton> btn_Button;
	// Whether SetGrade also shows the stars.
	bool bViewStar = true;
	AW_REFLECT_DERIVED(UUserWidget, bViewStar)
	// Raised when the appear zoom has ended (before its white flash).
	FOnObjectBoxAppearFinished OnAppearFinished;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	// Collapses the picture, the count band, the lock, the big count, the level, the count, the
	// flash, the button and the equipped mark and stops the effect; badge, stars, progress bar,
	// lock image and tint stay as they are.
	void Init();
	void ViewStringMounting(bool bEquipped);
	// Shows the picture and hands it over (the caller sets its brush).
	UImage* GetObjectImage();
	// Shows the button and hands it over (the caller binds it).
	UButton* GetButton();
	// Shows the picture with the sprite; false (the brush left as it was) when it does not load.
	bool SetObjectSprite(const TSoftObjectPtr<UPaperSprite>& Sprite);
	// The same with a loaded atlas region (a sprite).
	bool SetObjectSprite(UObject* AtlasRegion);
	void SetView_Star(bool bView);
	// The badge for the equipment kinds and souls only.
	void SetView_Grade(EItemCategory Category);
	void SetView_Grade(bool bView);
	void SetGrade(EObjectGrade Grade);
	void SetLevel(int32 Level);
	// Clamped to 0 .. 1; NaN counts as full.
	void SetProgressBar(float Percent);
	// "held/needed" in unit notation, or the second count alone.
	void SetCount(const FBigInteger& First, const FBigInteger& Second, bool bSecondOnly);
	// "+n" for 1 or more; "0" with the dimming overlay (no lock image) for 0 or less.
	void SetBigCount(int32 Count);
	void SetBigCountOff();
	void SetBigCountColor(const FSlateColor& Color);
	void SetLockView(bool bLock);
	FLinearColor GetGradeColor() const;

	// One grade kept for every box (a screen's choice that outlives one box).
	static void SetLockGrade(EObjectGrade Grade) { LockObjectBoxGrade = Grade; }
	static EObjectGrade GetLockGrade() { return LockObjectBoxGrade; }

	void Tween_Appear();
	void Tween_AppearOnComplete(UWidget* Owner);
	void Tween_Disappear();
	bool IsTweenEnd() const { return bTweenEnd; }

	FString DescribeForDump() const override;

	// The tint tier of a grade: 0 below Normal (and None), 1 .. 7 for Normal .. Immortal, 0 again
	// from MaxCount on. The small shared item box uses the same rule.
	static int32 GradeTier(EObjectGrade Grade);
	// Whether an item of the category shows a grade badge: the equipment kinds and souls.
	static bool ShowsGradeBadge(EItemCategory Category);

private:
	static inline EObjectGrade LockObjectBoxGrade = EObjectGrade::Low4_0;
	bool bTweenEnd = false;
};

class UWS_ObjectEBox : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_ObjectEBox, UUserWidget)

public:
	TObjectPtr<UWS_ObjectBox> ws_ObjectBox;
	TObjectPtr<UTextBlock> txt_ItemCount;
	// The record of the current list item, or null.
	TObjectPtr<UData_EquipBase> pData_Equip;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	// Null changes nothing; an equipment record is kept and shown; any other item drops the record
	// and leaves the box as it was.
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	// Back in the list's pool: no record; the box reset: no picture, badge or stars, the lowest tint.
	void NativeOnEntryReleased() override;
	// The kept record's picture, then its grade (not when the picture does not load).
	void UpdateData();

private:
	// The picture's brush as the layout gave it, put back on release.
	FSlateBrush LayoutObjectBrush;
};
