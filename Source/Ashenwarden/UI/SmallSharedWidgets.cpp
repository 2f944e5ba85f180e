/*
 * Implements a previous/next button pair, a small item box and a list row that fills such a box.
 * The pair reports a press to its owner's callback and then slides the owner's widget in. In the
 * row, the list hands over an item, and Update_Data resets the box with Init before applying
 * picture, grade and level through the box's own methods. Init does not touch the badge or the
 * tint, so the row sets both for an empty item too.
 */
#include "Ashenwarden/UI/SmallSharedWidgets.h"

#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_Item.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/UMG/BUITween.h"

// ---- Previous/next pair ---------------------------------------------------------------------------

void UWS_BefoNextButton::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Befo, "btn_Befo");
	B.Bind(btn_Next, "btn_Next");
}

void UWS_BefoNextButton::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	BefoOrNextDelegate.Unbind();
	btn_Befo->OnClicked.AddDynamic(this, &UWS_BefoNextButton::ButtonBefo_Clicked);
	btn_Next->OnClicked.AddDynamic(this, &UWS_BefoNextButton::ButtonNext_Clicked);
}

void UWS_BefoNextButton::ButtonBefo_Clicked()
{
	if (!BefoOrNextDelegate.IsBound())
	{
		return;
	}
	// The owner hears of the press before the slide starts, so content it swaps inside the
	// callback is already in place when the widget moves.
	BefoOrNextDelegate.ExecuteIfBound(0);
	Tween_BefoOrNext(false);
}

void UWS_BefoNextButton::ButtonNext_Clicked()
{
	if (!BefoOrNextDelegate.IsBound())
	{
		return;
	}
	BefoOrNextDelegate.ExecuteIfBound(1);
	Tween_BefoOrNext(true);
}

void UWS_BefoNextButton::Tween_BefoOrNext(bool bNext)
{
	if (!pTweenTarget)
	{
		return;
	}
	// Next passes -100 and previous 100 as the horizontal start, and the tween brings the widget
	// back to 0.
	const FVector2D From = UUICommonDef::FromTranslation(this, bNext ? -SlideDistance : SlideDistance, 0.f);
	// Scale, opacity, colour and rotation are also driven to their neutral values, so a widget
	// that an earlier tween left half changed still ends in its normal look.
	UBUITween::Create(pTweenTarget.Get(), SlideSeconds, 0.f, false)
		.ToScale(FVector2D(1.0, 1.0))
		.ToOpacity(1.f)
		.FromTranslation(From)
		.ToTranslation(FVector2D(0.0, 0.0))
		.ToColor(FLinearColor::White)
		.ToRotation(0.f)
		.Easing(EBUIEasingType::OutCubic)
		.Begin();
}

void UWS_BefoNextButton::SetVisibility_BefoButton(bool bShow)
{
	btn_Befo->SetVisibility(bShow ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

void UWS_BefoNextButton::SetVisibility_NextButton(bool bShow)
{
	btn_Next->SetVisibility(bShow ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

// ---- Small item box -------------------------------------------------------------------------------

void UWS_Simple_ObjectBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_Object, "img_Object");
	B.Bind(ws_IconGrade, "ws_IconGrade");
	B.Bind(ws_IconStar, "ws_IconStar");
	B.Bind(txt_Level, "txt_Level");
	B.Bind(txt_BigCount, "txt_BigCount");
	B.Bind(img_Frame, "img_Frame");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_Simple_ObjectBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Init();
}

void UWS_Simple_ObjectBox::Init()
{
	img_Object->SetVisibility(ESlateVisibility::Collapsed);
	txt_BigCount->SetVisibility(ESlateVisibility::Collapsed);
	txt_Level->SetVisibility(ESlateVisibility::Collapsed);
	btn_Button->SetVisibility(ESlateVisibility::Collapsed);
}

UImage* UWS_Simple_ObjectBox::GetObjectImage()
{
	// Init collapses the picture, so asking for the image is also what makes it visible again.
	// Call this only when a picture is about to be set.
	img_Object->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	return img_Object.Get();
}

void UWS_Simple_ObjectBox::SetView_Star(bool bView)
{
	// The choice is remembered because SetGrade reads it: after SetView_Star(false), a later grade
	// keeps the stars collapsed.
	bViewStar = bView;
	ws_IconStar->SetVisibility(bView ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
}

void UWS_Simple_ObjectBox::SetView_Grade(bool bView)
{
	// Unlike the stars, the badge has no flag. Its current visibility is the only record of the
	// choice, which is why SetGrade reads it first and puts it back afterwards.
	ws_IconGrade->SetVisibility(bView ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
}

void UWS_Simple_ObjectBox::SetView_Grade(EItemCategory Category)
{
	SetView_Grade(UWS_ObjectBox::ShowsGradeBadge(Category));
}

void UWS_Simple_ObjectBox::SetGrade(EObjectGrade Grade)
{
	// The badge shows itself with its grade; the box's category rule (SetView_Grade) still decides
	// whether this box shows one.
	const ESlateVisibility BadgeShown = ws_IconGrade->GetVisibility();
	ws_IconGrade->SetGrade(Grade);
	ws_IconGrade->SetVisibility(BadgeShown);
	if (bViewStar)
	{
		ws_IconStar->SetGrade(Grade);
	}
	else
	{
		ws_IconStar->SetVisibility(ESlateVisibility::Collapsed);
	}
	SetGradeColor(Grade);
}

int32 UWS_Simple_ObjectBox::GradeColorTier(EObjectGrade Grade)
{
	// The division is a whole-number one, so grades 5 to 8 share tier 1 and grade 9 begins tier 2.
	return UWS_ObjectBox::GradeTier(Grade);
}

void UWS_Simple_ObjectBox::SetGradeColor(EObjectGrade Grade)
{
	// White remains the tint when there is no table manager to ask.
	FLinearColor Color = FLinearColor::White;
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Color = Tables->StandardGradeDataTable_Find(GradeColorTier(Grade))->BaseColor;
	}
	img_Back->SetColorAndOpacity(Color);
}

void UWS_Simple_ObjectBox::SetLevel(int32 Level)
{
	txt_Level->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	txt_Level->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("Lv.{0}")), Level));
}

// ---- List row -------------------------------------------------------------------------------------

void UWS_Simple_ObjectBox_ListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_Simple_ObjectBox, "WS_Simple_ObjectBox");
}

void UWS_Simple_ObjectBox_ListBar::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	// A null object or one of another type gives a null record, which Update_Data draws as an
	// empty box.
	pData_Item = Cast<UData_Item>(ListItemObject);
	Update_Data();
}

void UWS_Simple_ObjectBox_ListBar::Update_Data()
{
	UWS_Simple_ObjectBox* Box = WS_Simple_ObjectBox.Get();
	// List views reuse their rows, so leftovers of the previous item must go first. Without this,
	// an item of level 0 following one of level 12 would still show the old level text.
	Box->Init();
	// An item ID of 0 counts as empty, just like a null record.
	if (!pData_Item || pData_Item->ItemID_ == 0)
	{
		Box->SetView_Grade(false);
		Box->SetView_Star(false);
		Box->SetGradeColor(EObjectGrade::None);
		return;
	}
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// Without player data an empty sprite reference is passed on, and the grade and level are
	// still applied.
	UUICommonDef::SetBrushFromAtlasInterface(Box->GetObjectImage(), Data ? Data->Item_GetSprite(pData_Item->ItemID_) : TSoftObjectPtr<UPaperSprite>(), true);
	// The category decides here whether the badge shows, and SetGrade on the next line keeps that
	// decision.
	Box->SetView_Grade(pData_Item->Category_);
	Box->SetGrade(UQVConvertUtil::Grade_IntToEObjectGrade(pData_Item->Grade_, pData_Item->Category_, EMoneyKind::None));
	// Level 0 needs no call, as Init has already collapsed the level text.
	if (pData_Item->Level_ > 0)
	{
		Box->SetLevel(pData_Item->Level_);
	}
}
