/*
 * Draws an item's picture and, when asked, its held and needed amounts with a shade for the
 * missing part. Everything starts collapsed, and SetItem and SetCount each reveal only their own
 * widgets, so a box never given a count shows none.
 */
#include "Ashenwarden/UI/Making/WS_ItemViewBox.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWS_ItemViewBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_BackProg, "img_BackProg");
	B.Bind(img_Item, "img_Item");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_Count, "txt_Count");
	B.Bind(Button, "Button");
}

void UWS_ItemViewBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	img_Item->SetVisibility(ESlateVisibility::Collapsed);
	img_BackProg->SetVisibility(ESlateVisibility::Collapsed);
	txt_Name->SetVisibility(ESlateVisibility::Collapsed);
	txt_Count->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_ItemViewBox::SetItem(int32 ItemID)
{
	// The id is stored before the check, so GetItemID returns a negative id even though the
	// picture is not touched.
	ItemID_ = ItemID;
	if (ItemID < 0)
	{
		return;
	}
	img_Item->SetVisibility(ESlateVisibility::Visible);
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	const TSoftObjectPtr<UPaperSprite> Sprite = Data ? Data->Item_GetSprite(ItemID_) : TSoftObjectPtr<UPaperSprite>();
	UUICommonDef::SetBrushFromAtlasInterface(img_Item.Get(), Sprite, true);
}

// Needing 10 and holding 4 gives a ratio of 0.4 and a share of 0.6. Holding 10 or more gives 0.
float UWS_ItemViewBox::MissingShare(int64 NeedCount, int64 HaveCount)
{
	const int64 Shown = FMath::Min(HaveCount, ShownCountCap);
	// A need of 0 or less counts as 1, which avoids a division by zero: holding none then gives a
	// full shade and holding one gives none.
	const int64 Base = NeedCount > 1 ? NeedCount : 1;
	const float Ratio = FMath::Clamp(float(FMath::Min(Shown, Base)) / float(Base), 0.f, 1.f);
	return 1.f - Ratio;
}

void UWS_ItemViewBox::SetCount(int64 NeedCount, int64 HaveCount)
{
	img_BackProg->SetVisibility(ESlateVisibility::Visible);
	txt_Count->SetVisibility(ESlateVisibility::Visible);
	// The held amount is shown up to the cap: a larger stock reads as the cap ("999999/10").
	const int64 Shown = FMath::Min(HaveCount, ShownCountCap);
	// Only the held side is capped; the need is printed in full.
	txt_Count->SetText(FText::FromString(FString::Printf(TEXT("%lld/%lld"), (long long)Shown, (long long)NeedCount)));
	// Only the vertical scale changes; the width stays at 1.
	img_BackProg->SetRenderScale(FVector2D(1.0, double(MissingShare(NeedCount, HaveCount))));
}

FString UWS_ItemViewBox::DescribeForDump() const
{
	FString Text = FString::Printf(TEXT("item box %d"), ItemID_);
	// The count becomes visible only through SetCount, so a box without one reports just its id.
	if (txt_Count->IsVisible())
	{
		Text += FString::Printf(TEXT(" %s shade %.2f"), *txt_Count->GetText().ToString(), img_BackProg->RenderTransform.Scale.Y);
	}
	return Text;
}
