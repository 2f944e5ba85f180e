// The mission pass screen's four pages:
//   - UWS_TabDailyPass: goals are attendance days; one pass (product 102001), half rule.
//   - UWS_TabBattlePass: goals are today's monster kills; one pass (product 101001), integer rule.
//   - UWS_TabLevelPass: goals are player levels, in numbered passes of 20 goals under pass tabs
//     (product 100000 + n for pass n), half rule.
//   - UWS_TabOccupationPass: the level page for occupied stages (product 103000 + n).
// The one-pass pages share UWS_TabOnePass, the tabbed ones UWS_TabPagedPass; each page names its
// mission kinds, slot layout and product through FPassPageKinds.
// Game thread only.
#pragma once

#include "Ashenwarden/UI/MainMenu/MissionPass/WS_TabPass.h"
#include "Engine/Core/CoreMinimal.h"

class FJsonObject;
class UWS_BtnTabC;

// What tells the pages of one family apart.
struct FPassPageKinds
{
	EMissionKind Free = EMissionKind::None;
	EMissionKind Paid = EMissionKind::None;
	const TCHAR* SlotPath = TEXT("");
	UWS_TabPass::EBoundaryRule Rule = UWS_TabPass::EBoundaryRule::Half;
	// The product of pass n: ProductBase + n.
	int32 ProductBase = 0;
	// The long string of the explanation line ({0} = the pass number); empty keeps the layout's.
	const TCHAR* ExplanationKey = TEXT("");
};

class UWS_TabOnePass : public UWS_TabPass
{
	AW_ABSTRACT_CLASS(UWS_TabOnePass, UWS_TabPass)

public:
	void NativeConstruct() override;
	void AutoFit() override;

	virtual const FPassPageKinds& GetKinds() const = 0;
	// Whether the pass may only be bought while the shop lists its product.
	virtual bool NeedsShopRecord() const { return false; }

	void ButtonAll_Clicked() { GetAll(); }
	void ButtonBuyPass_Clicked();
	virtual void GetAll() const { TakeAllAndSend(); }
	void MakeSlot();
	void resp_PurchaseCashProduct(int32 Result, const TSharedPtr<FJsonObject>& Answer);
	void btnFreeItem_Clicked(int32) {}
	void btnPayItem_Clicked(int32) {}
};

class UWS_TabDailyPass : public UWS_TabOnePass
{
	AW_CLASS(UWS_TabDailyPass, UWS_TabOnePass)

public:
	int32 GetStep() const override;
	FText GetPassPrice(int32 PassNumber) const override;
	const FPassPageKinds& GetKinds() const override;
	bool NeedsShopRecord() const override { return true; }
};

class UWS_TabBattlePass : public UWS_TabOnePass
{
	AW_CLASS(UWS_TabBattlePass, UWS_TabOnePass)

public:
	int32 GetStep() const override;
	FText GetPassPrice(int32 PassNumber) const override;
	const FPassPageKinds& GetKinds() const override;
};

class UWS_TabPagedPass : public UWS_TabPass
{
	AW_ABSTRACT_CLASS(UWS_TabPagedPass, UWS_TabPass)

public:
	static constexpr FLinearColor TabTextSelected = FLinearColor(1.0f, 0.44f, 0.0f, 1.0f);

	// The number of the pass shown, from 1.
	int32 SelectTab = 0;
	int32 PassMaxCount = 1;
	TArray<TObjectPtr<UWS_BtnTabC>> ArrayTabButtons;

	void NativeConstruct() override;
	void AutoFit() override;
	FText GetPassPrice(int32 PassNumber) const override;
	FString DescribeForDump() const override;

	virtual const FPassPageKinds& GetKinds() const = 0;
	virtual UScrollBox* GetTabBox() const = 0;

	void ButtonAll_Clicked() { GetAll(); }
	void ButtonBuyPass_Clicked();
	void GetAll() const { TakeAllAndSend(); }
	void MakeTabMenu(int32 Count);
	void SetTabCursor(int32 Tab);
	void MakeSlot(int32 Pass);
	void resp_PurchaseCashProduct(int32 Result, const TSharedPtr<FJsonObject>& Answer);
};

class UWS_TabLevelPass : public UWS_TabPagedPass
{
	AW_CLASS(UWS_TabLevelPass, UWS_TabPagedPass)

public:
	TObjectPtr<UScrollBox> ScrollBox_LevelTab;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	int32 GetStep() const override;
	const FPassPageKinds& GetKinds() const override;
	UScrollBox* GetTabBox() const override { return ScrollBox_LevelTab.Get(); }
};

class UWS_TabOccupationPass : public UWS_TabPagedPass
{
	AW_CLASS(UWS_TabOccupationPass, UWS_TabPagedPass)

public:
	TObjectPtr<UScrollBox> ScrollBox_OccupationTab;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	int32 GetStep() const override;
	const FPassPageKinds& GetKinds() const override;
	UScrollBox* GetTabBox() const override { return ScrollBox_OccupationTab.Get(); }
};
