// The added-ability panels a page places inside itself: a roll button, the three group tabs and the
// line list, without title, back button, story-mode box or auto roll.
//   - UWS_AddAbilityList: the advancement set (UWS_AddAbilityBar lines); the roll button's release
//     sends the advancement lines' changes.
//   - UWS_BSkillAddAbilityList: the skill set (UWS_BSkillAddAbilityBar lines); the button reads
//     "Change x <dice>", and each roll sends the skill lines' changes once it is paid.
// A roll is paid before it is rolled and its dice are recorded for the idle sync. No page places
// the panels yet. Game thread only.
#pragma once

#include "Ashenwarden/UI/AddAbility/WL_AddAbility.h"

class UWS_AddAbilityListBase : public UUserWidget
{
	AW_ABSTRACT_CLASS(UWS_AddAbilityListBase, UUserWidget)

public:
	TObjectPtr<UWS_BtnTypeB> ws_BtnTypeB;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Tab_0;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Tab_1;
	TObjectPtr<UWS_BtnTypeA> ws_BtnTypeA_Tab_2;

	void SetTabCursor(int32 Sel);
	void UpdateData();
	void CheckSelected();
	virtual void ListClickedCallback(UObject* Item);
	void Check_RunDice(int32 ButtonIndex);
	void RunDice();
	void StopDice() {}
	int32 GetSelectTab() const { return SelectTab_; }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;

protected:
	// What differs between the two panels.
	virtual EAddAbilityType SetType() const { return EAddAbilityType::None; }
	virtual UListView* List() const { return nullptr; }
	virtual TArray<UData_AddAbility*>& Lines() = 0;
	virtual const TCHAR* Reason() const = 0;
	virtual void AfterPaidRoll() {}
	virtual void OnCostShown(int32 Cost) {}

	int32 SelectTab_ = 0;

private:
	TArray<UWS_BtnTypeA*> Tabs() const;
};

class UWS_AddAbilityList : public UWS_AddAbilityListBase
{
	AW_CLASS(UWS_AddAbilityList, UWS_AddAbilityListBase)

public:
	TObjectPtr<UListView> ListView_Ability;
	TArray<UData_AddAbility*> DataAddAbilities;

	void Check_RunDice_Released(int32 ButtonIndex);

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

protected:
	EAddAbilityType SetType() const override { return EAddAbilityType::Advancement; }
	UListView* List() const override { return ListView_Ability.Get(); }
	TArray<UData_AddAbility*>& Lines() override { return DataAddAbilities; }
	const TCHAR* Reason() const override { return TEXT("add_ability"); }
};

class UWS_BSkillAddAbilityList : public UWS_AddAbilityListBase
{
	AW_CLASS(UWS_BSkillAddAbilityList, UWS_AddAbilityListBase)

public:
	TObjectPtr<UListView> ListView_BSkill;
	TArray<UData_AddAbility*> ArrayAbility_;

	void DeclareBindings(FWidgetBindings& Bindings) override;

protected:
	EAddAbilityType SetType() const override { return EAddAbilityType::Skill; }
	UListView* List() const override { return ListView_BSkill.Get(); }
	TArray<UData_AddAbility*>& Lines() override { return ArrayAbility_; }
	const TCHAR* Reason() const override { return TEXT("skill_add_ability"); }
	void AfterPaidRoll() override;
	void OnCostShown(int32 Cost) override;
};
