#include "Ashenwarden/UI/Kit/WS_GaugeItem.h"

#include <algorithm>

#include "Ashenwarden/Manager/QVGameLookups.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Engine/Framework/MaterialInterface.h"

// ---- Shared -------------------------------------------------------------------------------------

void UWS_GaugeItemBase::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Box_DryPaint, "Box_DryPaint");
	B.Bind(txt_XCount, "txt_XCount");
	B.Bind(txt_GaugeCount, "txt_GaugeCount");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_GaugeItemBase::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	OnClickedDelegate.Unbind();
	btn_Button->OnClicked.AddUObject(this, &UWS_GaugeItemBase::Button_Clicked);
	txt_XCount->SetVisibility(ESlateVisibility::Collapsed);
	txt_GaugeCount->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_GaugeItemBase::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	DeltaTime_ += InDeltaTime;
	if (DeltaTime_ > PollPeriod)
	{
		DeltaTime_ = 0.f;
		UpdateData();
	}
}

void UWS_GaugeItemBase::SetData(ESummonItemKind Kind, int32 Step)
{
	Kind_ = Kind;
	Step_ = Step;
	UpdateData();
}

void UWS_GaugeItemBase::UpdateData()
{
	UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	if (Kind_ == ESummonItemKind::None || !Player)
	{
		return;
	}
	SetItemID(Player->Summon_GetBonusItemID(Kind_, Step_));
	SetItemCount(Player->Summon_GetBonusItemCount(Kind_, Step_));
	SetGauge(UQVPlayerDataManager::Summon_MaxBonusCount(Kind_, Step_), Player->Summon_GetBonusCount(Kind_, Step_));
}

void UWS_GaugeItemBase::SetItemID(int32 ItemID)
{
	if (ItemID == ShownItemID_)
	{
		return;
	}
	ShownItemID_ = ItemID;
	ShowItem(ItemID);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (const FItemRow* Row = Tables ? Tables->ItemTable_Find(ItemID) : nullptr)
	{
		Box_DryPaint->SetColorAndOpacity(UQVGameLookups::GetGradeColor(Row->Grade, Row->Category));
	}
}

void UWS_GaugeItemBase::SetItemCount(int32 Count)
{
	if (Count == ShownCount_)
	{
		return;
	}
	ShownCount_ = Count;
	if (Count < 1)
	{
		txt_XCount->SetVisibility(ESlateVisibility::Collapsed);
		ShowClaimable(false);
		return;
	}
	ShowCountText(Count);
	txt_XCount->SetVisibility(ESlateVisibility::Visible);
	ShowClaimable(true);
}

void UWS_GaugeItemBase::SetGauge(int32 Target, int32 Current)
{
	if (Target < 1 || Current < 0 || (Target == ShownTarget_ && Current == ShownCurrent_))
	{
		return;
	}
	ShownTarget_ = Target;
	ShownCurrent_ = Current;
	Fill_ = std::clamp(float(Current) / float(Target), 0.f, 1.f);
	ShowGauge(Fill_, Target, Current);
}

void UWS_GaugeItemBase::Button_Clicked()
{
	if (OnClickedDelegate.IsBound())
	{
		OnClickedDelegate.Execute(Step_);
	}
}

FString UWS_GaugeItemBase::DescribeForDump() const
{
	return FString::Printf(TEXT("gauge %s step %d item %d x%d %d/%d"), *EnumToString(Kind_), Step_, ShownItemID_, std::max(ShownCount_, 0),
		std::max(ShownCurrent_, 0), std::max(ShownTarget_, 0));
}

// ---- The material gauge -------------------------------------------------------------------------

void UWS_GaugeItem::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_Item, "img_Item");
	B.Bind(img_Gauge, "img_Gauge");
	B.Bind(SizeBox_Particle, "SizeBox_Particle");
}

void UWS_GaugeItem::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	img_Item->SetVisibility(ESlateVisibility::Collapsed);
	img_Gauge->SetVisibility(ESlateVisibility::Collapsed);
	SizeBox_Particle->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_GaugeItem::ShowItem(int32 ItemID)
{
	const UQVPlayerDataManager* Player = UQVPlayerDataManager::Get();
	const bool bShown = Player && UUICommonDef::SetBrushFromAtlasInterface(img_Item.Get(), Player->Item_GetSprite(ItemID), true);
	img_Item->SetVisibility(bShown ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

void UWS_GaugeItem::ShowCountText(int32 Count)
{
	txt_XCount->SetText(FText::FromString(FString::Printf(TEXT("x%d"), Count)));
}

void UWS_GaugeItem::ShowClaimable(bool bShown)
{
	SizeBox_Particle->SetVisibility(bShown ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
}

void UWS_GaugeItem::ShowGauge(float Fill, int32 Target, int32 Current)
{
	img_Gauge->SetVisibility(ESlateVisibility::Visible);
	if (UMaterialInstanceDynamic* Material = img_Gauge->GetDynamicMaterial())
	{
		Material->SetScalarParameterValue(FName(GaugeParameter), Fill);
	}
	txt_GaugeCount->SetVisibility(ESlateVisibility::Visible);
	txt_GaugeCount->SetText(FText::FromString(FString::Printf(TEXT("%d/%d"), Current, Target)));
}

// ---- The bar gauge ------------------------------------------------------------------------------

void UWS_GaugeItem_TypeB::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_RewardItem, "WS_RewardItem");
	B.Bind(bar_GaugeCount, "bar_GaugeCount");
}

void UWS_GaugeItem_TypeB::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Box_DryPaint->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_GaugeItem_TypeB::SetData(ESummonItemKind Kind, int32 Step)
{
	bUpdateLock = false;
	SummonItemKind_ = Kind;
	Super::SetData(Kind, Step);
}

void UWS_GaugeItem_TypeB::UpdateData()
{
	if (!bUpdateLock)
	{
		Super::UpdateData();
	}
}

void UWS_GaugeItem_TypeB::ShowItem(int32 ItemID)
{
	WS_RewardItem->SetItemID(FItemCount(ItemID, QVUnitCount()), 0);
}

void UWS_GaugeItem_TypeB::ShowCountText(int32 Count)
{
	txt_XCount->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("x{0}")), FText::AsNumber(Count)));
}

void UWS_GaugeItem_TypeB::ShowClaimable(bool bShown)
{
	Box_DryPaint->SetVisibility(bShown ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
}

void UWS_GaugeItem_TypeB::ShowGauge(float Fill, int32 Target, int32 Current)
{
	bar_GaugeCount->SetPercent(Fill);
	txt_GaugeCount->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	txt_GaugeCount->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("{0}/{1}")), FText::AsNumber(Current), FText::AsNumber(Target)));
}
