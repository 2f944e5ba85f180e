// Small widgets that screens place in their layouts:
//   - UWS_BefoNextButton: a previous/next pair. It tells its owner which button was pressed (0
//     previous, 1 next) and slides the owner's content in from the side: 100 units, 0.2 s, OutCubic,
//     from the left after next and from the right after previous; a second press restarts it.
//   - UWS_Simple_ObjectBox: a small item icon: the background tinted by the grade tier, the
//     picture, the grade badge and stars, and a level text.
//   - UWS_Simple_ObjectBox_ListBar: a list-view entry that shows one UData_Item in its box.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Engine/Object/Delegate.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UData_Item;
class UWS_IconGrade;
class UWS_IconStar;

DECLARE_DELEGATE_OneParam(FOnBefoOrNext, int);

class UWS_BefoNextButton : public UUserWidget
{
	AW_CLASS(UWS_BefoNextButton, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WS_BefoNextButton.WS_BefoNextButton_C'");
	static constexpr float SlideDistance = 100.f;
	static constexpr float SlideSeconds = 0.2f;

	TObjectPtr<UButton> btn_Befo;
	TObjectPtr<UButton> btn_Next;
	// The owner's widget that slides in; set by the owner.
	TObjectPtr<UWidget> pTweenTarget;
	// The owner's callback: 0 for previous, 1 for next.
	FOnBefoOrNext BefoOrNextDelegate;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	// Unbinds the owner's callback (owners bind after it) and binds the two buttons.
	void NativeOnInitialized() override;

	// Only with the callback bound and its object alive: the callback, then the slide.
	void ButtonBefo_Clicked();
	void ButtonNext_Clicked();
	void Tween_BefoOrNext(bool bNext);
	void SetVisibility_BefoButton(bool bShow);
	void SetVisibility_NextButton(bool bShow);
};

class UWS_Simple_ObjectBox : public UUserWidget
{
	AW_CLASS(UWS_Simple_ObjectBox, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WS_Simple_ObjectBox.WS_Simple_ObjectBox_C'");

	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Object;
	TObjectPtr<UWS_IconGrade> ws_IconGrade;
	TObjectPtr<UWS_IconStar> ws_IconStar;
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UTextBlock> txt_BigCount;
	TObjectPtr<UImage> img_Frame;
	TObjectPtr<UButton> btn_Button;
	// Whether a grade also shows the stars.
	bool bViewStar = true;
	AW_REFLECT_DERIVED(UUserWidget, bViewStar)

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	// Collapses the picture, the count, the level and the button; the badge, stars, tint and
	// bViewStar stay.
	void Init();
	// Shows the picture and hands it over.
	UImage* GetObjectImage();
	void SetView_Star(bool bView);
	void SetView_Grade(bool bView);
	// The badge for the equipment kinds and souls only.
	void SetView_Grade(EItemCategory Category);
	void SetGrade(EObjectGrade Grade);
	// The tier's colour of the standard grades (white without a row).
	void SetGradeColor(EObjectGrade Grade);
	void SetLevel(int32 Level);

	// The tint tier of a grade: the kit item box's rule (0 below Normal4_4 and from MaxCount on,
	// else 1 + (grade - 5) / 4).
	static int32 GradeColorTier(EObjectGrade Grade);
};

class UWS_Simple_ObjectBox_ListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_Simple_ObjectBox_ListBar, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/Common/WS_Simple_ObjectBox_ListBar.WS_Simple_ObjectBox_ListBar_C'");

	TObjectPtr<UWS_Simple_ObjectBox> WS_Simple_ObjectBox;
	// The record shown, or null.
	TObjectPtr<UData_Item> pData_Item;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	void Update_Data();
};
