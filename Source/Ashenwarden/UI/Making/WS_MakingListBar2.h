// UWS_MakingListBar2: the crafting row whose materials are reward icons (see WS_MakingListBar.h):
// a booty opens the material source popup, a weapon, soul, accessory, glove or belt the store on its
// first tab, an armour the growth menu and then the class screen on its second tab. Game thread
// only.
#pragma once

#include "Ashenwarden/UI/Making/WS_MakingListBar.h"

class UWS_RewardItem;

class UWS_MakingListBar2 : public UWS_MakingListBarBase
{
	AW_CLASS(UWS_MakingListBar2, UWS_MakingListBarBase)

public:
	static constexpr const TCHAR* ClassScreenPath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Class/WL_Class.WL_Class_C'");

	TObjectPtr<UWS_RewardItem> WS_RewardItem_Source0;
	TObjectPtr<UWS_RewardItem> WS_RewardItem_Source1;
	TObjectPtr<UWS_RewardItem> WS_RewardItem_Source2;
	TObjectPtr<UWS_RewardItem> WS_RewardItem_Source3;
	TObjectPtr<UWS_RewardItem> WS_RewardItem_Source4;
	TArray<TObjectPtr<UWS_RewardItem>> SourceItems;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

protected:
	UWidget* MaterialWidget(int32 Index) const override;
	UButton* MaterialButton(int32 Index) const override;
	void ShowMaterial(int32 Index, int32 ItemID, int64 NeedCount, int64 HeldCount) override;
	void DescribeMaterial(int32 Index, FString& Out) const override;
	bool RouteOtherMaterial(EItemCategory Category) override;
};
