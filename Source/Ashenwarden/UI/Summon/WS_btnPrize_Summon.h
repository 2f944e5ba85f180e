// UWS_btnPrize_Summon: one row of the store's summon list, one per summon family. It shows the
// family's icon and title, its summon level with the progress within the level, up to four summon
// buttons (for weapon, accessory, glove and belt the first is paid by a rewarded ad and then waits
// out the server's cool time), the run screen's fast and auto switches, up to four bonus gauges and
// a chance help button. A summon button opens the run screen for its kind, the ad button after the
// ad has been watched. The row refreshes itself every half second; as a list entry it rebuilds
// everything from the record it is handed.
//
// The ad cool time shown is the one the server's summon answer stored: after an ad summon the row
// only puts its ad button into the cool-time state of that stored end. Writing clock + 300 s over it
// brought the button back while the server still refused, so the ad watched then bought nothing.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Engine/Core/Timespan.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class FJsonObject;
class UData_SummonPrize;
class UWS_BtnTypeB;
class UWS_CheckBar_TypeB;
class UWS_GaugeItem_TypeB;
class UWS_IconIndicate;
class UWS_QuestGuideDepth;

class UWS_btnPrize_Summon : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_btnPrize_Summon, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath =
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/Store/Summon/WS_btnPrize_Summon.WS_btnPrize_Summon_C'");
	static constexpr float RefreshSeconds = 0.5f;
	static constexpr int32 ButtonCount = 4;

	TObjectPtr<UWidget> overlay_Bottom;
	TObjectPtr<UWidget> Overlay_ProgBar;
	TObjectPtr<UImage> img_MainIcon;
	TObjectPtr<UProgressBar> bar_Exp;
	TObjectPtr<UTextBlock> txt_Title;
	TObjectPtr<UTextBlock> txt_Level;
	TObjectPtr<UTextBlock> txt_Exp;
	TObjectPtr<UButton> btn_SummonChance_Help;
	TObjectPtr<UWS_CheckBar_TypeB> ws_Check_AutoSummon;
	TObjectPtr<UWS_CheckBar_TypeB> ws_Check_FastSummon;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_0;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_1;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_2;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_3;
	TObjectPtr<UWS_GaugeItem_TypeB> WS_GaugeItem_TypeB_0;
	TObjectPtr<UWS_GaugeItem_TypeB> WS_GaugeItem_TypeB_1;
	TObjectPtr<UWS_GaugeItem_TypeB> WS_GaugeItem_TypeB_2;
	TObjectPtr<UWS_GaugeItem_TypeB> WS_GaugeItem_TypeB_3;
	TObjectPtr<UWS_IconIndicate> ws_IconIndicate_Ad;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth1;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth2;

	// The family icons.
	TMap<ESummonItemKind, TSoftObjectPtr<UPaperSprite>> MainIcon;
	ESummonItemKind Select_SummonItemKind_ = ESummonItemKind::Weapon;
	TObjectPtr<UData_SummonPrize> Data_SummonPrize_;
	float DeltaTime_ = 0.f;
	TArray<TObjectPtr<UWS_BtnTypeB>> SummonBtn_List;
	TArray<TObjectPtr<UWS_GaugeItem_TypeB>> GaugeItem_List;

	UWS_btnPrize_Summon();
	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	void NativeOnEntryReleased() override {}

	void Update_FixedData();
	void Update_Data();
	void SummonButton_Clicked(int32 Index, ESummonKind Kind);
	bool CheckButtonAvailable(int32 Index);
	void SetSummonEquip(int32 Index, ESummonKind Kind);
	// The ad buttons into or out of their cool-time state, by the stored (server's) end.
	void SetCoolTimeState(bool bCoolTime);
	void GetRemainCoolTime(FTimespan& OutRemain);
	void FastButton_Clicked(int32 State);
	void AutoButton_Clicked(int32 State);
	void BonusButton_Clicked(int32 Step);
	void resp_SummonGetBonusItem(int32 Result, const TSharedPtr<FJsonObject>& Payload);
	void OnRecv_DataUpdate();
	void SummonChance_Help_Btn_Click();
	void Button_Sound_Released();

	FString DescribeForDump() const override;

private:
	void OnAdWatched(int32 Result);
};
