// The damage meter of a content battle (UWL_DamageLog), opened from the battle HUD's damage-log
// button: how much the hero and each of its souls dealt in the current run, and how the hero's
// damage splits over its skills, each with its share (floor(part x 10000 / total) / 100 percent).
//
// The meter reads the stage manager's damage logs once a second while it is shown. Rows keep their
// places between re-sorts, which come at most every five seconds (the first refresh of a new meter
// sorts both lists): a soul that passes another moves only at the next re-sort, a new soul's row
// joins after the known ones. At a re-sort the hero's base skill (11) leads the skill list. The lists
// are redrawn in place while their row counts stay, and regenerated when a row comes or goes.
// Closing stops the refresh timer (the re-sort one runs on until the next opening). Rows whose soul
// or skill has no table row are hidden.
//
// Layout: /Game/UI/MainMenu/Etc/WL_DamageLog. Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVUnitCount.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

struct FSoulInfoRow;
struct FSkillRow;

class UData_DamageLog_ListBar : public UObject
{
	AW_CLASS(UData_DamageLog_ListBar, UObject)

public:
	// 1: the hero; a soul id; a skill id; 0: never filled.
	int32 ID = 0;
	QVUnitCount Damage_Accure;
	float Damage_Percent = 0.f;
};

class UWS_DamageLog_Character_ListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_DamageLog_Character_ListBar, UUserWidget)

public:
	TObjectPtr<UWidget> topWidget;
	TObjectPtr<UWidgetSwitcher> WidgetSwitch_Icon;
	TObjectPtr<UImage> img_Soul;
	TObjectPtr<UTextBlock> txt_CharacterCategory;
	TObjectPtr<UTextBlock> txt_Damage;
	TObjectPtr<UTextBlock> txt_DamagePercent;
	const FSoulInfoRow* pSoulRow = nullptr;
	TObjectPtr<UData_DamageLog_ListBar> pData;

	void Update_Data();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	FString DescribeForDump() const override;

private:
	int32 SoulRowID_ = 0;
};

class UWS_DamageLog_Skill_ListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_DamageLog_Skill_ListBar, UUserWidget)

public:
	TObjectPtr<UWidget> topWidget;
	TObjectPtr<UImage> img_Icon;
	TObjectPtr<UTextBlock> txt_SkillName;
	TObjectPtr<UTextBlock> txt_Damage;
	TObjectPtr<UTextBlock> txt_DamagePercent;
	TObjectPtr<UData_DamageLog_ListBar> pData;
	const FSkillRow* pSkillRow = nullptr;

	void Update_Data();

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* ListItemObject) override;
	FString DescribeForDump() const override;
};

class UWL_DamageLog : public UBasePopupWidget
{
	AW_CLASS(UWL_DamageLog, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath() { return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Etc/WL_DamageLog.WL_DamageLog_C'"); }
	static constexpr float RefreshPeriod = 1.0f;
	static constexpr float SortPeriod = 5.0f;
	// The hero's base skill, first in the skill list at a re-sort.
	static constexpr int32 BaseSkillID = 11;
	static constexpr int32 HeroRowID = 1;

	TObjectPtr<UWidget> MainWidget;
	TObjectPtr<UListView> ListView_Character;
	TObjectPtr<UListView> ListView_Skill;
	// Says so while the hero has no skill damage yet (optional in the layout).
	TObjectPtr<UTextBlock> txt_SkillEmpty;
	TObjectPtr<UButton> btn_Back;
	bool bSortCharacter = true;
	bool bSortSkill = true;
	TArray<TObjectPtr<UData_DamageLog_ListBar>> CharacterDataList;
	TArray<TObjectPtr<UData_DamageLog_ListBar>> SkillDataList;
	FTimerHandle UpdateTimerHandle;
	FTimerHandle SortTimerHandle;

	// floor(Part x 10000 / Total) / 100; 0 for no damage or no total.
	static float Calcul_Percent(const FBigInteger& Total, const FBigInteger& Part);

	void UpdateData() override;
	void ResetSort();
	void ButtonBack_Click();
	void Update_DamageLogData();
	void OnClose() override;
	// The meter grows and shrinks its main panel.
	UWidget* GetTweenWindow() const override;
	// The base exit closes at once; the end of the shrink only closes.
	void Exit() override { UBaseUIWidget::Exit(); }
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
};
