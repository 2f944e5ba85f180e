// The summon tabs: sub-widgets that a page's layout places, each offering one family's summons:
// three count buttons, for weapon, accessory, glove and belt an ad button paid by a rewarded ad,
// for the equipment families and armor a summon-level bar and four bonus gauges, the fast and auto
// check bars and (all but artifacts) the chance popup's button. A count button, or a watched ad,
// opens the summon run screen.
//
// The armor tab hands the run screen the class record and starts the run there. The other tabs
// only hand the run screen their choice through its SetSummonEquip, which starts nothing: their
// press opens the run screen without a run.
// The equipment families and armor keep their two switches in the family's record (so that the
// run, the store row and the next tab agree); the soul and artifact switches live on the tab only
// and start off on each construction. Each price is shown and checked in the money the summon row
// names. The ad button's cool time is the one the server's summon answer stores; a tab writes none.
//
// UWS_TabSummonEquip holds what every tab shares; each family's class only names its family.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/TableDefs.h"
#include "Ashenwarden/Table/ItemEnums.h"
#include "Engine/Core/DateTime.h"
#include "Engine/Core/Timespan.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/UserWidget.h"

class FJsonObject;
class UData_SummonPrize;
class UWS_BtnTypeB;
class UWS_CheckBar;
class UWS_GaugeItem;

class UWS_TabSummon_Base : public UUserWidget
{
	AW_CLASS(UWS_TabSummon_Base, UUserWidget)

public:
	// Whether the last pressed summon can be paid again.
	virtual bool SummonOk() { return false; }
};

// What a family's tab offers.
struct FTabSummonFamily
{
	ESummonItemKind Kind = ESummonItemKind::None;
	ESummonKind Counts[3] = {ESummonKind::None, ESummonKind::None, ESummonKind::None};
	// None: no ad button.
	ESummonKind AdKind = ESummonKind::None;
	bool bLevelBar = false;
	bool bChanceButton = false;
	ESummonChanceExpState Chances = ESummonChanceExpState::Weapon;
	// The chance popup opens at level 1, or (armor) at the current summon level.
	bool bChancesAtCurrentLevel = false;
	// A content the family needs open before a summon (None: none).
	EOpenContent RequiredContent = EOpenContent::None;
	// The fast and auto switches are kept in the family's record (false: on the tab only).
	bool bStoredSwitches = true;
	// Every availability check refreshes all three count buttons, not just the one asked about.
	bool bCheckAllCounts = false;
	// The tab starts the run itself rather than through the run screen's SetSummonEquip.
	bool bStartsRunItself = false;
};

class UWS_TabSummonEquip : public UWS_TabSummon_Base
{
	AW_CLASS(UWS_TabSummonEquip, UWS_TabSummon_Base)

public:
	static constexpr float RefreshSeconds = 0.5f;
	static constexpr int32 AdButtonIndex = 3;
	// The ad button's label shows this many summons.
	static constexpr int32 AdLabelCount = 15;

	TObjectPtr<UImage> img_proFront;
	TObjectPtr<UTextBlock> txt_SummonLevel;
	TObjectPtr<UWS_CheckBar> ws_Check_0;
	TObjectPtr<UWS_CheckBar> ws_Check_1;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_0;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_1;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_2;
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB_Ad;
	TObjectPtr<UWS_GaugeItem> ws_GaugeItem_0;
	TObjectPtr<UWS_GaugeItem> ws_GaugeItem_1;
	TObjectPtr<UWS_GaugeItem> ws_GaugeItem_2;
	TObjectPtr<UWS_GaugeItem> ws_GaugeItem_3;
	TObjectPtr<UButton> Button_SummonChanceExp;
	TArray<TObjectPtr<UWS_GaugeItem>> ArrayBonusItem;
	TObjectPtr<UData_SummonPrize> Data_SummonPrize_;
	float RefreshTime_ = 0.f;
	int32 SummonIndex_ = 0;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	bool SummonOk() override;

	const FTabSummonFamily& GetFamily() const { return Family_; }
	void SummonButton_Clicked(int32 SummonIndex);
	void BonusButton_Clicked(int32 Index);
	void resp_SummonGetBonusItem(int32 Result, const TSharedPtr<FJsonObject>& Payload);
	void Button_SummonChanceExp_Clicked();
	bool CheckButtonAvailable(int32 Index);
	// The kind of button Index when it can be paid now (an ad kind also out of its cool time), else None.
	ESummonKind TrySummon(int32 Index) const;
	void SetSummonEquip(ESummonKind Kind, int32 Index);
	void SetSummonPercent();
	void GetRemainCoolTime(FTimespan& Timespan);
	void GetEndCoolTime(FDateTime& EndTime);
	// Into or out of the cool-time state of the stored end; out of it also clears the stored end.
	void SetCoolTimeState(bool bCoolTimeState);
	void FastSummonBtn_Clicked(int32 State);
	void AutoSummonBtn_Clicked(int32 State);
	void OnRecv_DataUpdate();

	FString DescribeForDump() const override;

protected:
	FTabSummonFamily Family_;

private:
	UWS_BtnTypeB* GetButton(int32 Index) const;
	ESummonKind KindOf(int32 Index) const;
	void OnAdWatched(int32 Result);
};

class UWS_TabSummonWeapon : public UWS_TabSummonEquip
{
	AW_CLASS(UWS_TabSummonWeapon, UWS_TabSummonEquip)

public:
	UWS_TabSummonWeapon();
};

class UWS_TabSummonAccessory : public UWS_TabSummonEquip
{
	AW_CLASS(UWS_TabSummonAccessory, UWS_TabSummonEquip)

public:
	UWS_TabSummonAccessory();
};

class UWS_TabSummonGlove : public UWS_TabSummonEquip
{
	AW_CLASS(UWS_TabSummonGlove, UWS_TabSummonEquip)

public:
	UWS_TabSummonGlove();
};

class UWS_TabSummonBelt : public UWS_TabSummonEquip
{
	AW_CLASS(UWS_TabSummonBelt, UWS_TabSummonEquip)

public:
	UWS_TabSummonBelt();
};

class UWS_TabSummonArmor : public UWS_TabSummonEquip
{
	AW_CLASS(UWS_TabSummonArmor, UWS_TabSummonEquip)

public:
	UWS_TabSummonArmor();
};

class UWS_TabSummonSoul : public UWS_TabSummonEquip
{
	AW_CLASS(UWS_TabSummonSoul, UWS_TabSummonEquip)

public:
	UWS_TabSummonSoul();
};

class UWS_TabSummonArtifact : public UWS_TabSummonEquip
{
	AW_CLASS(UWS_TabSummonArtifact, UWS_TabSummonEquip)

public:
	UWS_TabSummonArtifact();
};
