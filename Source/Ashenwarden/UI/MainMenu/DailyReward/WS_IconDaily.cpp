/*
 * Fills a pooled list tile from the reward record the list hands it, and plays a stamp effect on
 * it. NativeOnListItemObjectSet stores the record in Data_ and UpdateData repaints from that
 * field, so a later change to the record shows only once UpdateData runs again. The item's table
 * row decides the look: its category picks how the stored grade becomes a badge, stars and a
 * background tint. Tween_Appear works on the overlays alone and reads no record, so the caller
 * must pick the right tile.
 */
#include "Ashenwarden/UI/MainMenu/DailyReward/WS_IconDaily.h"
#include "Ashenwarden/Core/QVConvertUtil.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_Reward.h"
#include "Ashenwarden/UI/Kit/WS_IconGrade.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/UMG/BUITween.h"

void UWS_IconDaily::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Day, "txt_Day");
	B.Bind(Overlay_Select, "Overlay_Select");
	B.Bind(Overlay_Complete, "Overlay_Complete");
	B.Bind(wg_Complete_Check, "wg_Complete_Check");
	B.Bind(img_ItemIcon, "img_ItemIcon");
	B.Bind(img_Back, "img_Back");
	B.Bind(txt_Count, "txt_Count");
	B.Bind(WS_IconGrade, "WS_IconGrade");
	B.Bind(WS_IconStar, "WS_IconStar");
}

void UWS_IconDaily::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Hidden until a record arrives, since UpdateData decides whether these show.
	Overlay_Select->SetVisibility(ESlateVisibility::Collapsed);
	WS_IconGrade->SetVisibility(ESlateVisibility::Collapsed);
	WS_IconStar->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_IconDaily::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	// Null, or an object of another type, casts to null here, and UpdateData then takes its
	// empty-tile path.
	Data_ = Cast<UData_Reward>(ListItemObject);
	UpdateData();
}

int32 UWS_IconDaily::GradeTier(int32 Grade)
{
	// Grade 5 gives (5 - 1) / 4 = 1, grade 8 still gives 1, grade 9 gives 2 and grade 28 gives 6.
	if (Grade < 5 || Grade > 28)
	{
		return 0;
	}
	return (Grade - 1) / 4;
}

void UWS_IconDaily::UpdateData()
{
	if (!Data_)
	{
		img_ItemIcon->SetVisibility(ESlateVisibility::Collapsed);
		txt_Count->SetVisibility(ESlateVisibility::Collapsed);
		txt_Day->SetVisibility(ESlateVisibility::Collapsed);
		Overlay_Select->SetVisibility(ESlateVisibility::Collapsed);
		Overlay_Complete->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	txt_Day->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	txt_Day->SetText(FText::AsNumber(Data_->RewardID));
	if (Data_->RewardItems.Num() > 0)
	{
		const FItemCount& Item = Data_->RewardItems[0];
		UTableManager* Tables = UTableManager::_Instance.Get();
		const FItemRow* Row = Tables ? Tables->ItemTable_Find(Item.ItemID) : nullptr;
		// Without a table row the tile is hidden as a whole, so the overlays need no update before
		// the return.
		if (!Row)
		{
			SetVisibility(ESlateVisibility::Collapsed);
			return;
		}
		// Undoes the collapse above when a tile that last held an unknown item is reused.
		SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		img_ItemIcon->SetVisibility(ESlateVisibility::HitTestInvisible);
		txt_Count->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		txt_Count->SetText(FText::FromString(Item.Count.ToString(ENumberViewType::Unit)));
		if (const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
		{
			UUICommonDef::SetBrushFromAtlasInterface(img_ItemIcon.Get(), PlayerData->Item_GetSprite(Item.ItemID), true);
		}
		// The default tint goes on first and badge and stars are shown, so the cases below change
		// only what differs and nothing stays from the tile's previous item.
		img_Back->SetColorAndOpacity(DefaultTint());
		WS_IconGrade->SetVisibility(ESlateVisibility::HitTestInvisible);
		WS_IconStar->SetVisibility(ESlateVisibility::HitTestInvisible);
		// Tables is used unchecked because a row was found, which is only possible with a table
		// manager. A tier without a colour row falls back to white.
		const auto TintOf = [Tables](int32 Tier) {
			const FGradeDTRow* Grade = Tables->StandardGradeDataTable_Find(Tier);
			return Grade ? Grade->BaseColor : FLinearColor::White;
		};
		switch (Row->Category)
		{
		case EItemCategory::WEAPON:
		case EItemCategory::ARMOR:
		case EItemCategory::ACCESSORY:
		case EItemCategory::GLOVE:
		case EItemCategory::BELT:
		{
			// Badge and stars take the low byte of the grade as it is, while the tint goes through
			// GradeTier: grade 14 gives tier 13 / 4 = 3.
			const EObjectGrade Grade = static_cast<EObjectGrade>(uint8(Row->Grade));
			WS_IconGrade->SetGrade(Grade);
			WS_IconStar->SetGrade(Grade);
			img_Back->SetColorAndOpacity(TintOf(GradeTier(Row->Grade & 0xFF)));
			break;
		}
		case EItemCategory::SOUL:
		{
			// The table grade is converted first, and both badge and tint work from the converted
			// value rather than from Row->Grade.
			const EObjectGrade Grade = UQVConvertUtil::Grade_IntToEObjectGrade(Row->Grade, EItemCategory::SOUL, EMoneyKind::None);
			WS_IconGrade->SetGrade(Grade);
			WS_IconStar->SetVisibility(ESlateVisibility::Collapsed);
			img_Back->SetColorAndOpacity(TintOf(GradeTier(uint8(Grade))));
			break;
		}
		case EItemCategory::TREASURE:
			WS_IconGrade->SetVisibility(ESlateVisibility::Collapsed);
			WS_IconStar->SetVisibility(ESlateVisibility::Collapsed);
			// This grade skips GradeTier and is only shifted by one: grade 3 looks up tier 2.
			img_Back->SetColorAndOpacity(TintOf(Row->Grade - 1));
			break;
		default:
			WS_IconGrade->SetVisibility(ESlateVisibility::Collapsed);
			WS_IconStar->SetVisibility(ESlateVisibility::Collapsed);
			break;
		}
	}
	// The two overlays exclude each other, and a state that is neither Take nor ING hides both.
	Overlay_Complete->SetVisibility(Data_->RewardState == ERewardState::Take ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	Overlay_Select->SetVisibility(Data_->RewardState == ERewardState::ING ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

void UWS_IconDaily::Tween_Appear()
{
	Overlay_Select->SetVisibility(ESlateVisibility::Collapsed);
	Overlay_Complete->SetVisibility(ESlateVisibility::Visible);
	// The check shows at its start size through the delay too.
	wg_Complete_Check->SetRenderScale(FVector2D(StampScale, StampScale));
	wg_Complete_Check->SetRenderOpacity(1.f);
	// After the 0.2 s delay the check shrinks for 0.5 s, so TweenComplete runs about 0.7 s after
	// the call. Opacity is 1 at both ends, so only the size visibly changes.
	UBUITween::Create(wg_Complete_Check.Get(), StampTime, StampDelay, false)
		.FromScale(FVector2D(StampScale, StampScale))
		.ToScale(FVector2D(1.0, 1.0))
		.FromOpacity(1.f)
		.ToOpacity(1.f)
		.ToTranslation(FVector2D(0.0, 0.0))
		.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
		.ToRotation(0.f)
		.Easing(EBUIEasingType::OutCirc)
		.OnComplete(FBUITweenSignature::CreateUObject(this, &UWS_IconDaily::TweenComplete))
		.Begin();
}

void UWS_IconDaily::TweenComplete(UWidget* Tweened)
{
	AwUI::PlaySound2D(TEXT("UI_Reward"));
}

FString UWS_IconDaily::DescribeForDump() const
{
	if (!Data_)
	{
		return TEXT("no day");
	}
	const TCHAR* State = Data_->RewardState == ERewardState::Take ? TEXT("rewarded") : Data_->RewardState == ERewardState::ING ? TEXT("today") : TEXT("coming");
	if (Data_->RewardItems.IsEmpty())
	{
		return FString::Printf(TEXT("day %d %s, no item"), Data_->RewardID, State);
	}
	return FString::Printf(TEXT("day %d %s, item %d x %s"), Data_->RewardID, State, Data_->RewardItems[0].ItemID,
		*Data_->RewardItems[0].Count.ToJsonString());
}
