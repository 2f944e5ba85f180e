// UWL_ExpendableDetail: the detail popup of one consumable: icon, name, held count, description,
// the preview of a hunt ticket's reward, and Use (one) and Use all. A use rides with the idle sync,
// sent at once; its answer's "item_use" object grants the rewards and spends the used items.
//
// The answer is applied whether or not the popup is still open (the server has spent the items
// either way); an open popup then redraws its own item's count and closes when none is left.
// "rewards" is read as id and amount pairs separated by ":" or ",", "items" as "id:count"
// entries separated by ","; a malformed entry, an unknown item or a count below 1 is skipped with
// one warning (without the payload), and the rest is applied. Game thread only.
#pragma once

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/Controller/Ctrl_Expendable.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"

class FJsonObject;
class UWS_BtnTypeA;
class UWS_RewardItem;

class UWL_ExpendableDetail : public UBasePopupWidget
{
	AW_CLASS(UWL_ExpendableDetail, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Bag/WL_ExpendableDetail.WL_ExpendableDetail_C'"); }

	TObjectPtr<UImage> img_Item;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Count;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UHorizontalBox> HorizontalBox_RewardItem;
	TObjectPtr<UWS_RewardItem> WS_RewardItem;
	TObjectPtr<UButton> btn_Background;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Use;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_UseAll;
	TObjectPtr<UData_Expendable> pData_Expendable;

	// The whole popup grows and shrinks; the end of the shrink only closes, and Exit closes at once.
	UWidget* GetTweenWindow() const override { return const_cast<UWL_ExpendableDetail*>(this); }
	void Exit() override { UBaseUIWidget::Exit(); }
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void SetExpendable(UData_Expendable* Item);
	void DrawCount(int32 Count);
	void BtnUse_Clicked(int32 Index);
	void BtnUseAll_Clicked(int32 Index);
	void ButtonBack_Clicked() { Tween_Disappear(); }
	// Applies an idle-sync answer's "item_use" object (ApplyItemUse), then redraws: the count held of
	// the last used entry's id (id 0, so none, when "items" is empty), the buttons, the opener and
	// the bag; closes at once when none of it is left.
	void resp_UseItem(const TSharedPtr<FJsonObject>* ItemUse);

	// What an "item_use" object gave: the granted pairs and the items spent.
	struct FItemUseResult
	{
		TArray<FItemCount> Rewards;
		TArray<TPair<int32, int64>> Used;
		// The id of the last "items" entry; 0 when there is none.
		int32 LastItemID = 0;
		int32 Skipped = 0;
	};
	// Grants the rewards ("item_use_reward", pairs in one run split at ':'), shows them in the reward
	// popup, then spends the used items ("use_item") in the player data.
	static FItemUseResult ApplyItemUse(const FJsonObject& ItemUse);
	// The use buttons show for types 2 to 14.
	static bool ShowsUseButtons(EExpendableType Type);
	FString DescribeForDump() const override;

private:
	void ShowUseButtons();
};
