/*
 * Draws a square item icon from values pushed in by its owner, and wraps that icon as a pooled
 * list entry. The box keeps little state: most setters write straight to the bound widgets, while
 * bViewStar steers SetGrade and bTweenEnd follows the appear animation. Init returns the box to a
 * bare look, after which each setter reveals the part it fills. The list entry takes a record,
 * passes its picture and then its grade to the box, and on release resets the box for the next
 * record.
 */
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_EquipBase.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/Core/Math.h"
#include "Engine/UMG/BUITween.h"
#include "Engine/UMG/NiagaraSystemWidget.h"

namespace
{
	constexpr ESlateVisibility Shown = ESlateVisibility::SelfHitTestInvisible;
	constexpr ESlateVisibility Gone = ESlateVisibility::Collapsed;
}

// ---- Item box -------------------------------------------------------------------------------------

void UWS_ObjectBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_Object, "img_Object");
	B.Bind(ws_IconGrade, "ws_IconGrade");
	B.Bind(ws_IconStar, "ws_IconStar");
	B.Bind(ProgressBar_0, "ProgressBar_0");
	B.Bind(img_Black, "img_Black");
	B.Bind(img_Frame, "img_Frame");
	B.Bind(img_Lock, "img_Lock");
	B.Bind(fx_EquipOn, "fx_EquipOn");
	B.Bind(img_EquipOn, "img_EquipOn");
	B.Bind(txt_Level, "txt_Level");
	B.Bind(txt_Count, "txt_Count");
	B.Bind(txt_BigCount, "txt_BigCount");
	B.Bind(Overlay_Down, "Overlay_Down");
	B.Bind(Overlay_Lock, "Overlay_Lock");
	B.Bind(img_White, "img_White");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_ObjectBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Init();
}

void UWS_ObjectBox::Init()
{
	// The casts give the list one element type, which a braced list of different widget classes
	// needs.
	for (UWidget* Part : {static_cast<UWidget*>(img_Object.Get()), static_cast<UWidget*>(Overlay_Down.Get()), static_cast<UWidget*>(Overlay_Lock.Get()),
			 static_cast<UWidget*>(txt_BigCount.Get()), static_cast<UWidget*>(txt_Level.Get()), static_cast<UWidget*>(txt_Count.Get()),
			 static_cast<UWidget*>(img_White.Get()), static_cast<UWidget*>(btn_Button.Get()), static_cast<UWidget*>(img_EquipOn.Get())})
	{
		Part->SetVisibility(Gone);
	}
	fx_EquipOn->DeactivateSystem();
	// The field starts as false, so without this a box that was never animated would report that
	// it is still appearing.
	bTweenEnd = true;
}

void UWS_ObjectBox::ViewStringMounting(bool bEquipped)
{
	if (bEquipped)
	{
		img_EquipOn->SetVisibility(Shown);
		fx_EquipOn->ActivateSystem(true);
	}
	else
	{
		img_EquipOn->SetVisibility(Gone);
		fx_EquipOn->DeactivateSystem();
	}
}

UImage* UWS_ObjectBox::GetObjectImage()
{
	img_Object->SetVisibility(ESlateVisibility::Visible);
	return img_Object.Get();
}

UButton* UWS_ObjectBox::GetButton()
{
	btn_Button->SetVisibility(ESlateVisibility::Visible);
	return btn_Button.Get();
}

bool UWS_ObjectBox::SetObjectSprite(const TSoftObjectPtr<UPaperSprite>& Sprite)
{
	// The picture is made visible before the load is tried, so after a false result the box shows
	// whatever brush it had.
	img_Object->SetVisibility(ESlateVisibility::Visible);
	return UUICommonDef::SetBrushFromAtlasInterface(img_Object.Get(), Sprite, true);
}

bool UWS_ObjectBox::SetObjectSprite(UObject* AtlasRegion)
{
	img_Object->SetVisibility(ESlateVisibility::Visible);
	return UUICommonDef::SetBrushFromAtlasInterface(img_Object.Get(), AtlasRegion, true);
}

void UWS_ObjectBox::SetView_Star(bool bView)
{
	// SetGrade skips the stars while this is false. Switching them on later only makes them
	// visible, with the grade they last received, so call this before SetGrade.
	bViewStar = bView;
	ws_IconStar->SetVisibility(bView ? Shown : Gone);
}

bool UWS_ObjectBox::ShowsGradeBadge(EItemCategory Category)
{
	switch (Category)
	{
	case EItemCategory::WEAPON:
	case EItemCategory::SOUL:
	case EItemCategory::ARMOR:
	case EItemCategory::ACCESSORY:
	case EItemCategory::GLOVE:
	case EItemCategory::BELT:
		return true;
	default:
		return false;
	}
}

void UWS_ObjectBox::SetView_Grade(EItemCategory Category)
{
	SetView_Grade(ShowsGradeBadge(Category));
}

void UWS_ObjectBox::SetView_Grade(bool bView)
{
	ws_IconGrade->SetVisibility(bView ? Shown : Gone);
}

// Every four grades from Normal4_4 on share one tier, by integer division: offsets 0 to 3 give 1 +
// 0 = 1, offset 4 gives 2, and offset 9 gives 1 + 2 = 3.
int32 UWS_ObjectBox::GradeTier(EObjectGrade Grade)
{
	const int32 Value = int32(Grade);
	if (Value < int32(EObjectGrade::Normal4_4) || Value >= int32(EObjectGrade::MaxCount))
	{
		return 0;
	}
	return 1 + (Value - int32(EObjectGrade::Normal4_4)) / 4;
}

void UWS_ObjectBox::SetGrade(EObjectGrade Grade)
{
	ws_IconGrade->SetGrade(Grade);
	if (bViewStar)
	{
		ws_IconStar->SetGrade(Grade);
	}
	else
	{
		ws_IconStar->SetVisibility(Gone);
	}
	// White stays as the tint when there is no table manager or no row for the tier.
	FLinearColor Tint = FLinearColor::White;
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		if (const FGradeDTRow* Row = Tables->StandardGradeDataTable_Find(GradeTier(Grade)))
		{
			Tint = Row->BaseColor;
		}
	}
	img_Back->SetColorAndOpacity(Tint);
}

void UWS_ObjectBox::SetLevel(int32 Level)
{
	txt_Level->SetVisibility(Shown);
	txt_Level->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("Lv.{0}")), Level));
}

void UWS_ObjectBox::SetProgressBar(float Percent)
{
	// NaN is tested first because every ordered comparison with it is false, which would leave the
	// clamp's result to the argument order. Otherwise 1.7 becomes 1 and -0.2 becomes 0.
	const float Value = FMath::IsNaN(Percent) ? 1.f : FMath::Max(0.f, FMath::Min(Percent, 1.f));
	ProgressBar_0->SetVisibility(Shown);
	ProgressBar_0->SetPercent(Value);
}

void UWS_ObjectBox::SetCount(const FBigInteger& First, const FBigInteger& Second, bool bSecondOnly)
{
	const FString SecondText = QVUnitInt(Second).ToString(ENumberViewType::Unit);
	const FString Text = bSecondOnly ? SecondText : FString::Printf(TEXT("%s/%s"), *QVUnitInt(First).ToString(ENumberViewType::Unit), *SecondText);
	// Init collapses both the band and the text, so both have to be shown again here.
	Overlay_Down->SetVisibility(Shown);
	txt_Count->SetVisibility(Shown);
	txt_Count->SetText(FText::FromString(Text));
}

void UWS_ObjectBox::SetBigCount(int32 Count)
{
	txt_BigCount->SetVisibility(Shown);
	if (Count >= 1)
	{
		// The overlay is shared with SetLockView, so a count of 1 or more also takes away a lock
		// view set earlier.
		Overlay_Lock->SetVisibility(Gone);
		txt_BigCount->SetText(FText::FromString(FString::Printf(TEXT("+%d"), Count)));
		return;
	}
	// Nothing more to add: the overlay dims the box, without the lock image.
	Overlay_Lock->SetVisibility(Shown);
	img_Lock->SetVisibility(Gone);
	txt_BigCount->SetText(FText::FromString(TEXT("0")));
}

void UWS_ObjectBox::SetBigCountOff()
{
	txt_BigCount->SetVisibility(Gone);
	Overlay_Lock->SetVisibility(Gone);
}

void UWS_ObjectBox::SetBigCountColor(const FSlateColor& Color)
{
	// Only the plain colour value is used; a colour rule held by the FSlateColor is ignored.
	txt_BigCount->SetColorAndOpacity(Color.SpecifiedColor);
}

void UWS_ObjectBox::SetLockView(bool bLock)
{
	Overlay_Lock->SetVisibility(bLock ? Shown : Gone);
}

FLinearColor UWS_ObjectBox::GetGradeColor() const
{
	// The tint is read back from the back image, which is its only store, so any other change to
	// that image's colour shows up here too.
	return img_Back->ColorAndOpacity;
}

void UWS_ObjectBox::Tween_Appear()
{
	bTweenEnd = false;
	// The zoom shrinks the box from 5 times its size to normal while it fades in. InCubic starts
	// slowly: at half the time the progress is 0.5 cubed, 0.125, so the scale is still 5 - 4 *
	// 0.125 = 4.5.
	UBUITween::Create(this, AppearSeconds, 0.f, false)
		.FromScale(FVector2D(AppearStartScale, AppearStartScale))
		.ToScale(FVector2D(1.0, 1.0))
		.FromOpacity(0.f)
		.ToOpacity(1.f)
		.ToTranslation(FVector2D(0.0, 0.0))
		.ToColor(FLinearColor::White)
		.ToRotation(0.f)
		.Easing(EBUIEasingType::InCubic)
		.OnComplete(FBUITweenSignature::CreateUObject(this, &UWS_ObjectBox::Tween_AppearOnComplete))
		.Begin();
}

void UWS_ObjectBox::Tween_AppearOnComplete(UWidget* /*Owner*/)
{
	// The flash starts before the broadcast, so listeners already find IsTweenEnd() true and the
	// white image showing.
	Tween_Disappear();
	OnAppearFinished.Broadcast();
}

void UWS_ObjectBox::Tween_Disappear()
{
	// Set when the flash begins, so IsTweenEnd() covers the zoom only and does not wait for the
	// flash.
	bTweenEnd = true;
	img_White->SetVisibility(Shown);
	// The last flash left the image at scale 1.5 and opacity 0. Without this reset a second flash
	// would run from opacity 0 to 0 and never be seen.
	img_White->SetRenderScale(FVector2D(1.0, 1.0));
	img_White->SetRenderOpacity(1.f);
	UBUITween::Create(img_White.Get(), FlashSeconds, 0.f, false)
		.ToOpacity(0.f)
		.ToScale(FVector2D(FlashEndScale, FlashEndScale))
		.ToTranslation(FVector2D(0.0, 0.0))
		.ToColor(FLinearColor::White)
		.ToRotation(0.f)
		.Easing(EBUIEasingType::Linear)
		.Begin();
}

FString UWS_ObjectBox::DescribeForDump() const
{
	// The true asks for the sRGB conversion, so the hex digits are display values, not the linear
	// ones.
	FString Out = FString::Printf(TEXT("item box tint %s"), *GetGradeColor().ToFColor(true).ToHex());
	if (txt_Level && txt_Level->IsVisible())
	{
		Out += TEXT(" level \"") + txt_Level->GetText().ToString() + TEXT("\"");
	}
	if (txt_Count && txt_Count->IsVisible())
	{
		Out += TEXT(" count \"") + txt_Count->GetText().ToString() + TEXT("\"");
	}
	if (txt_BigCount && txt_BigCount->IsVisible())
	{
		Out += TEXT(" big \"") + txt_BigCount->GetText().ToString() + TEXT("\"");
	}
	// Reports the overlay, not the cause: a big count of 0 also reads as locked.
	if (Overlay_Lock && Overlay_Lock->IsVisible())
	{
		Out += TEXT(" locked");
	}
	if (img_EquipOn && img_EquipOn->IsVisible())
	{
		Out += TEXT(" equipped");
	}
	if (!bTweenEnd)
	{
		Out += TEXT(" appearing");
	}
	return Out;
}

// ---- Equipment list entry -------------------------------------------------------------------------

void UWS_ObjectEBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_ObjectBox, "ws_ObjectBox");
	B.Bind(txt_ItemCount, "txt_ItemCount");
}

void UWS_ObjectEBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	txt_ItemCount->SetVisibility(Gone);
	// Taken here, before any record can replace the brush, since release needs the layout's own
	// picture.
	LayoutObjectBrush = ws_ObjectBox->img_Object->Brush;
}

void UWS_ObjectEBox::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	if (!ListItemObject)
	{
		return;
	}
	pData_Equip = Cast<UData_EquipBase>(ListItemObject);
	UpdateData();
}

void UWS_ObjectEBox::NativeOnEntryReleased()
{
	IUserObjectListEntry::NativeOnEntryReleased();
	pData_Equip = nullptr;
	UWS_ObjectBox* Box = ws_ObjectBox.Get();
	Box->Init();
	// A record whose picture does not load shows the empty picture, not the last record's.
	Box->img_Object->SetBrush(LayoutObjectBrush);
	// The grade goes first and the two widgets are hidden after it, so both end hidden whatever
	// SetGrade did to them. The stars are hidden directly, not through SetView_Star, which would
	// clear bViewStar and keep the next record's grade from reaching them.
	Box->SetGrade(EObjectGrade::None);
	Box->SetView_Grade(false);
	Box->ws_IconStar->SetVisibility(Gone);
}

void UWS_ObjectEBox::UpdateData()
{
	if (!pData_Equip)
	{
		return;
	}
	UWS_ObjectBox* Box = ws_ObjectBox.Get();
	// GetObjectImage also makes the picture visible again after Init collapsed it. If the sprite
	// fails to load, the grade is skipped too, and a released entry keeps its reset tint.
	if (!UUICommonDef::SetBrushFromAtlasInterface(Box->GetObjectImage(), pData_Equip->GetUPaperSprite(), true))
	{
		return;
	}
	Box->SetGrade(pData_Equip->GetObjectGrade());
}
