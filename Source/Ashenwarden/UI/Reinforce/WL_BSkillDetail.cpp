/*
 * Runs the detail window of one skill, which is either a BSkill or a passive: it shows its state,
 * levels it up, awakens it and steps to its neighbours. UpdateData rebuilds the whole window when
 * a skill is set or first learned, while OnRefreshData updates it in place after a change; both
 * read the state through ReadSkillState and fill the shared texts and buttons through
 * Update_CommonData. The Shown values hold what is on screen. An action copies them with
 * KeepBeforeValues, changes the skill, refreshes, and then calls ActivateEffect, which animates
 * what differs, so that order must be kept. Where both data pointers are set, Data_BSkill wins.
 */
#include "Ashenwarden/UI/Reinforce/WL_BSkillDetail.h"

#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/Controller/Ctrl_Passive.h"
#include "Ashenwarden/UI/Controller/Data_BSkill.h"
#include "Ashenwarden/UI/Controller/Data_Passive.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/Reinforce/WL_SetSkillHotKeyPopup.h"
#include "Ashenwarden/UI/Reinforce/WS_BSkillList.h"
#include "Ashenwarden/UI/Reinforce/WS_PassiveList.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillBoxDetail.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillLearn.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/BUITween.h"

namespace
{
	// Update_CommonData keeps btn_Equip disabled for this skill id, even when the skill can be
	// used.
	constexpr int32 FixedSkillID = 11;

	UClientDataManager* ClientData() { return UClientDataManager::_Instance.Get(); }

	void TextPop(UWidget* Text, float Scale, float Duration)
	{
		// Starts enlarged or shrunk by Scale and ends at the resting look: scale 1, opaque white,
		// no rotation and no offset. Every end value is given, so the text settles the same way
		// whatever state it was in.
		UBUITween::Create(Text, Duration, 0.f, false)
			.FromScale(FVector2D(Scale, Scale))
			.ToScale(FVector2D(1.0, 1.0))
			.ToOpacity(1.f)
			.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
			.ToRotation(0.f)
			.ToTranslation(FVector2D(0.0, 0.0))
			.Easing(EBUIEasingType::Linear)
			.Begin();
	}
}

void UWL_BSkillDetail::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_CoinCount, "WS_CoinCount");
	B.Bind(btn_Close, "btn_Close");
	B.Bind(btn_Equip, "btn_Equip");
	B.Bind(btn_LevelUp, "btn_LevelUp");
	B.Bind(btn_PrevSkill, "btn_PrevSkill");
	B.Bind(btn_NextSkill, "btn_NextSkill");
	B.Bind(WS_SkillBox_Detail, "WS_SkillBox_Detail");
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(txt_SkillDesc, "txt_SkillDesc");
	B.Bind(txt_SkillDesc2, "txt_SkillDesc2");
	B.Bind(txt_MpInfo, "txt_MpInfo");
	B.Bind(txt_CoolTimeInfo, "txt_CoolTimeInfo");
	B.Bind(ListView_AwakenEffect, "ListView_AwakenEffect");
	B.Bind(ListView_AwakenRequire, "ListView_AwakenRequire");
	B.Bind(WS_SkillLearn, "WS_SkillLearn");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
	B.Bind(wg_AwakenComplete, "wg_AwakenComplete");
	// Bound with false, unlike the widgets above; UpdateData tests the equip guide before using
	// it, whereas the others are used without a test and must exist in the blueprint.
	B.Bind(WS_QuestGuideDepth_Equip, "WS_QuestGuideDepth_Equip", false);
	B.Bind(WS_QuestGuideDepth_LevelUp, "WS_QuestGuideDepth_LevelUp", false);
}

void UWL_BSkillDetail::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	layerZOrder = 20;
	btn_Close->OnMouseButtonDownEvent.BindUObject(this, &UWL_BSkillDetail::CloseBtn_Clicked);
	btn_Equip->OnClickDelegate.BindUObject(this, &UWL_BSkillDetail::EquipBtn_Clicked);
	// Level-up listens to press, click and release because one hold can take several levels: the
	// press opens a round, clicks take levels, and the release reports them.
	btn_LevelUp->OnPressDelegate.BindUObject(this, &UWL_BSkillDetail::LevelUpBtn_Pressed);
	btn_LevelUp->OnClickDelegate.BindUObject(this, &UWL_BSkillDetail::LevelUpBtn_Clicked);
	btn_LevelUp->OnReleaseDelegate.BindUObject(this, &UWL_BSkillDetail::LevelUpBtn_Release);
	btn_PrevSkill->OnClicked.AddUnique(this, &UWL_BSkillDetail::PrevSkillBtn_Clicked);
	btn_NextSkill->OnClicked.AddUnique(this, &UWL_BSkillDetail::NextSkillBtn_Clicked);
	// The list creates its row widgets itself, so their awaken buttons can be connected only when
	// each row is generated.
	ListView_AwakenRequire->OnEntryWidgetGenerated().AddUObject(this, &UWL_BSkillDetail::RequireListView_EntryWidgetGenerated);
	WS_SkillLearn->OnLearnClicked.BindUObject(this, &UWL_BSkillDetail::AwakenBtn_Clicked);
}

void UWL_BSkillDetail::NativeConstruct()
{
	Super::NativeConstruct();
	Tween_Appear();
}

void UWL_BSkillDetail::NativeDestruct()
{
	// The window may close while the button is still held, so its press is reset before the base
	// class takes the window down.
	btn_LevelUp->ResetPressButton();
	Super::NativeDestruct();
}

void UWL_BSkillDetail::SetBSkillInfo(UData_BSkill* Skill, UWS_BSkillListBar* Row)
{
	// Data_Passive is not cleared here, nor Data_BSkill in SetPassiveInfo, and the BSkill is
	// tested first throughout, so one window should serve only one of the two kinds.
	Data_BSkill = Skill;
	ws_BSkillListBar = Row;
	// Without a row the list view known so far is kept; the previous and next buttons need it to
	// find the neighbour's row.
	if (Row)
	{
		pOwnerListView = Row->GetOwningListView();
	}
	UpdateData();
}

void UWL_BSkillDetail::SetPassiveInfo(UData_Passive* Passive, UWS_PassiveListBar* Row)
{
	Data_Passive = Passive;
	ws_PassiveListBar = Row;
	if (Row)
	{
		pOwnerListView = Row->GetOwningListView();
	}
	UpdateData();
}

int32 UWL_BSkillDetail::PassiveStep()
{
	// The number of levels one click asks for on a passive, never less than 1, even if the setting
	// is 0.
	return FMath::Max(1, UUICommonDef::GetAddPassiveLevel());
}

void UWL_BSkillDetail::ReadSkillState(bool bPassiveMaxIsOne)
{
	// Cleared first, so with no skill set the row stays null, which makes Update_CommonData and
	// OnRefreshData return early.
	CurSkillRow_ = nullptr;
	AwakenLv_ = 0;
	SkillLv_ = 0;
	AwakenMaxLv_ = 0;
	if (const UData_BSkill* Skill = Data_BSkill.Get())
	{
		CurSkillRow_ = Skill->GetBSkillTable(0);
		AwakenLv_ = Skill->GetSkillAwakenLevel();
		SkillLv_ = Skill->GetSkillLevel();
		AwakenMaxLv_ = Skill->GetSKillAwakenLevel_Max();
	}
	else if (const UData_Passive* Passive = Data_Passive.Get())
	{
		CurSkillRow_ = Passive->GetSkillTable(0);
		AwakenLv_ = Passive->GetSkillAwakenLevel();
		SkillLv_ = Passive->GetSkillLevel();
		// UpdateData passes false and uses the passive's own maximum; OnRefreshData passes true
		// and works with 1. The flag has no influence on a BSkill.
		AwakenMaxLv_ = bPassiveMaxIsOne ? 1 : Passive->GetSKillAwakenLevel_Max();
	}
}

bool UWL_BSkillDetail::IsExistSkillDesc(int32 AwakenLevel) const
{
	const FSkillRow* Row = Data_BSkill ? Data_BSkill->GetBSkillTable(AwakenLevel)
					   : Data_Passive ? Data_Passive->GetSkillTable(AwakenLevel)
									  : nullptr;
	// False for level 0, for a level without a table row and for a row without a description, so
	// such levels get no line in the effect list.
	return AwakenLevel >= 1 && Row && !Row->AwakenDescStringID.IsEmpty();
}

void UWL_BSkillDetail::UpdateData()
{
	ReadSkillState(false);
	UClientDataManager* Client = ClientData();
	if (UData_BSkill* Skill = Data_BSkill.Get())
	{
		txt_Exp->SetText(UStringMgr::GetStringMenu(TEXT("SkillExp")));
		WS_CoinCount->SetMoneyKind(EMoneyKind::AWAKENING_STONE, 0);
		WS_SkillBox_Detail->SetData(Skill);
		btn_LevelUp->SetCoinKind(EMoneyKind::AWAKENING_STONE, 0);
		UCtrl_BSkill* Skills = Client ? Client->CtrlBSkill.Get() : nullptr;
		// A neighbour button disappears at its end of the order, and also when the controller is
		// not available.
		btn_PrevSkill->SetVisibility(Skills && Skills->GetPrevBSkill(Skill) ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
		btn_NextSkill->SetVisibility(Skills && Skills->GetNextBSkill(Skill) ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
		txt_MpInfo->SetVisibility(ESlateVisibility::Visible);
		txt_CoolTimeInfo->SetVisibility(ESlateVisibility::Visible);
		if (WS_QuestGuideDepth_Equip)
		{
			WS_QuestGuideDepth_Equip->SetSkillID(Skill->GetSkillID());
		}
	}
	else if (UData_Passive* Passive = Data_Passive.Get())
	{
		txt_Exp->SetText(Passive->GetFTextAttrName());
		WS_CoinCount->SetMoneyKind(EMoneyKind::SKILL_POINT, 0);
		WS_SkillBox_Detail->SetData(Passive);
		btn_LevelUp->SetCoinKind(EMoneyKind::SKILL_POINT, 0);
		UCtrl_Passive* Passives = Client ? Client->CtrlPassive.Get() : nullptr;
		btn_PrevSkill->SetVisibility(Passives && Passives->GetPrevSkill(Passive) ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
		btn_NextSkill->SetVisibility(Passives && Passives->GetNextSkill(Passive) ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
		txt_MpInfo->SetVisibility(ESlateVisibility::Collapsed);
		txt_CoolTimeInfo->SetVisibility(ESlateVisibility::Collapsed);
		if (WS_QuestGuideDepth_Equip)
		{
			WS_QuestGuideDepth_Equip->SetSkillID(Passive->GetSkillID());
		}
	}
	ShownAwakenLv_ = AwakenLv_;
	Update_CommonData(CurSkillRow_, SkillLv_);

	// The awaken effects: the levels that have a description.
	TArray<UObject*> Effects;
	// Levels without a description are left out, so a position in this list is not always the
	// level minus one.
	for (int32 Level = 1; Level <= AwakenMaxLv_; ++Level)
	{
		if (IsExistSkillDesc(Level))
		{
			Effects.Add(UData_Skill_AwakenIndex::Make(this, Data_BSkill, Data_Passive, Level));
		}
	}
	ListView_AwakenEffect->SetListItems(Effects);
	// Scrolls to the effect after the current one: with five described levels and awaken level 2,
	// index 2 is the row of level 3. At level 5 the index is held at 4, and an empty list uses 0.
	ListView_AwakenEffect->ScrollIndexIntoView(Effects.Num() ? FMath::Min(FMath::Max(AwakenLv_, 0), Effects.Num() - 1) : 0);

	// Awaken level 0 means the skill is not learned yet: page 1 then offers learning it as level
	// 1, while page 0 lists what the further levels require.
	if (AwakenLv_ != 0)
	{
		WidgetSwitcher_0->SetActiveWidgetIndex(0);
		RebuildRequireList();
	}
	else
	{
		WidgetSwitcher_0->SetActiveWidgetIndex(1);
		WS_SkillLearn->SetData(UData_Skill_AwakenIndex::Make(this, Data_BSkill, Data_Passive, 1));
	}
	// The row in the list behind the window shows the same skill, so it is refreshed along with
	// it; the pointer is null when that row has no widget.
	if (UWS_BSkillListBar* Row = ws_BSkillListBar.Get())
	{
		Row->UpdateData();
	}
	if (UWS_PassiveListBar* Row = ws_PassiveListBar.Get())
	{
		Row->UpdateData();
	}
	ListView_AwakenEffect->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	ListView_AwakenRequire->SetScrollbarVisibility(ESlateVisibility::Collapsed);
}

void UWL_BSkillDetail::RebuildRequireList()
{
	TArray<UObject*> Levels;
	// Lists only levels still to be reached: at 2 of 5 these are 3, 4 and 5. At the maximum the
	// list is empty and the completion widget is shown in its place.
	for (int32 Level = AwakenLv_ + 1; Level <= AwakenMaxLv_; ++Level)
	{
		Levels.Add(UData_Skill_AwakenIndex::Make(this, Data_BSkill, Data_Passive, Level));
	}
	ListView_AwakenRequire->SetListItems(Levels);
	wg_AwakenComplete->SetVisibility(Levels.Num() ? ESlateVisibility::Hidden : ESlateVisibility::SelfHitTestInvisible);
}

void UWL_BSkillDetail::Update_CommonData(const FSkillRow* Row, int32 Level)
{
	// Returns before touching anything, so the texts and Shown values of the last valid row stay.
	if (!Row)
	{
		return;
	}
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (const UData_BSkill* Skill = Data_BSkill.Get())
	{
		const bool bOwned = Skill->IsCanUse();
		btn_Equip->SetVisibility(ESlateVisibility::Visible);
		btn_Equip->SetButtonEnable(bOwned && Skill->GetSkillID() != FixedSkillID);
		btn_LevelUp->SetIsEnabled(bOwned && !Skill->IsMaxLevel());
		// The price of the next level from the current one; without player data it shows 0.
		btn_LevelUp->SetNeedCoin(QVUnitCount(PlayerData ? PlayerData->Skill_GetLevelUpCost(Skill->GetSkillID(), Skill->GetSkillLevel()) : 0));
		txt_SkillDesc->SetText(AwSkillAwaken::SkillDesc(*Row, Level));
		const FText Extra = Row->GetAdditionalSkillDesc();
		txt_SkillDesc2->SetVisibility(Extra.IsEmpty() ? ESlateVisibility::Collapsed : ESlateVisibility::HitTestInvisible);
		txt_SkillDesc2->SetText(Extra);
	}
	else if (const UData_Passive* Passive = Data_Passive.Get())
	{
		txt_SkillDesc2->SetVisibility(ESlateVisibility::Collapsed);
		btn_Equip->SetVisibility(ESlateVisibility::Collapsed);
		btn_LevelUp->SetIsEnabled(Passive->IsCanUse() && !Passive->IsMaxLevel());
		// The price covers no more levels than are left: with a step of 10 at level 95 of 100 it
		// is 5 times the cost, and at the maximum it is 0.
		const int64 Levels = FMath::Min<int64>(PassiveStep(), FMath::Max(0, Passive->GetMaxLevel() - Passive->GetSkillLevel()));
		// The cost at the current level is used for every level of the step, and 64-bit arithmetic
		// keeps the product from overflowing an int32.
		const int64 PerLevel = PlayerData ? PlayerData->Passive_GetLevelUpCost(Passive->GetSkillID(), Passive->GetSkillLevel()) : 0;
		btn_LevelUp->SetNeedCoin(QVUnitCount(PerLevel * Levels));
		txt_SkillDesc->SetText(Passive->GetFTextAttrValue());
	}
	WS_SkillBox_Detail->RefreshData();
	// A skill at level 0 shows the MP use of level 1. The two Shown values are what ActivateEffect
	// later compares with the kept ones.
	ShownUseMp_ = UQVPlayerDataManager::Calcul_SkillUseMp(Row, FMath::Max(Level, 1));
	ShownCoolTime_ = Row->CoolTime;
	txt_MpInfo->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("UseMP_{0}")), FText::AsNumber(ShownUseMp_)));
	txt_CoolTimeInfo->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("CoolTime_{0}")), FText::AsNumber(ShownCoolTime_)));
}

// Keeps the items and scroll position of the effect list and only has its visible rows redraw. It
// does not switch between the learn and require pages, so learning a skill needs UpdateData
// instead.
void UWL_BSkillDetail::OnRefreshData()
{
	ReadSkillState(true);
	if (!CurSkillRow_)
	{
		return;
	}
	ShownAwakenLv_ = AwakenLv_;
	Update_CommonData(CurSkillRow_, SkillLv_);
	for (UUserWidget* Entry : ListView_AwakenEffect->GetDisplayedEntryWidgets())
	{
		if (UWS_SkillAwakenSkill_ListBar* Row = Cast<UWS_SkillAwakenSkill_ListBar>(Entry))
		{
			Row->UpdateData();
		}
	}
	// The require list holds only levels above the one it was built for, so finding the current
	// level in it means a level was gained. Going from 2 to 3 with items 3, 4 and 5 finds 3 and
	// rebuilds the list as 4 and 5; if nothing changed, there is no match and the visible rows are
	// just updated.
	for (const TObjectPtr<UObject>& Item : ListView_AwakenRequire->GetListItems())
	{
		const UData_Skill_AwakenIndex* Record = Cast<UData_Skill_AwakenIndex>(Item.Get());
		if (Record && Record->AwakenLv == AwakenLv_)
		{
			// The level just taken: its row and those before it go.
			RebuildRequireList();
			return;
		}
	}
	for (UUserWidget* Entry : ListView_AwakenRequire->GetDisplayedEntryWidgets())
	{
		if (UWS_SkillAwaken_Require_ListBar* Row = Cast<UWS_SkillAwaken_Require_ListBar>(Entry))
		{
			Row->UpdateData();
		}
	}
}

// Must run before the skill changes and the window refreshes, since the refresh overwrites the
// Shown values copied here.
void UWL_BSkillDetail::KeepBeforeValues()
{
	BeforeUseMp_ = ShownUseMp_;
	BeforeCoolTime_ = ShownCoolTime_;
	BeforeAwakenLv_ = ShownAwakenLv_;
}

void UWL_BSkillDetail::LevelUpBtn_Pressed(int32 ButtonIndex)
{
	// A new press opens a new round, so its release may report again.
	bLevelUpReported_ = false;
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		// Called at the press, before any level of this round has been taken.
		PlayerData->Save_CombatPowerCach();
	}
}

void UWL_BSkillDetail::LevelUpBtn_Clicked(int32 ButtonIndex)
{
	KeepBeforeValues();
	bool bDone = false;
	bool bNowMax = false;
	if (const UData_BSkill* Skill = Data_BSkill.Get())
	{
		// One level per click for a BSkill; a passive asks for PassiveStep levels at once.
		bDone = Skill->AddLevelUp();
		bNowMax = bDone && Skill->IsMaxLevel();
	}
	else if (const UData_Passive* Passive = Data_Passive.Get())
	{
		bDone = Passive->AddLevelUp(PassiveStep());
		bNowMax = bDone && Passive->IsMaxLevel();
	}
	if (bDone)
	{
		// A level taken is reported by the release that ends this tap or hold.
		bLevelUpReported_ = false;
		OnRefreshData();
		if (bNowMax)
		{
			// No further level can follow, so the round is reported now instead of waiting for the
			// button to be let go.
			LevelUpBtn_Release(ButtonIndex);
		}
		WS_SkillBox_Detail->Fx_LevelUp();
	}
	else
	{
		// A refused level also ends the round, so levels taken earlier in the same hold are
		// reported here.
		LevelUpBtn_Release(ButtonIndex);
	}
	// Comes after the refresh, when the Shown values already hold the new state and can be
	// compared with the kept ones.
	ActivateEffect();
}

void UWL_BSkillDetail::LevelUpBtn_Release(int32 ButtonIndex)
{
	// Refreshes even if the round was already reported, so the window shows the final state after
	// every release.
	OnRefreshData();
	if (bLevelUpReported_)
	{
		return;
	}
	// One report per round: a hold that takes five levels opens one popup and sends once, and a
	// real release after an early one from LevelUpBtn_Clicked stops at the test above.
	bLevelUpReported_ = true;
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->OpenPopupMessage(ESimpleMessageBoxType::BattlePower, FText::GetEmpty(), 0, QVUnitInt());
	}
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->SendLevelUp_Skill();
	}
}

void UWL_BSkillDetail::EquipBtn_Clicked(int32 ButtonIndex)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	// Only a BSkill can be put on a hotkey; for a passive the equip button is collapsed.
	if (Data_BSkill && UI)
	{
		UI->MakeDefaultWidget(UWL_SetSkillHotKeyPopup::GetResourcePath(), nullptr, 0);
	}
}

// Serves both the learn panel and the rows of the require list. AwakenLevel only decides how the
// window is refreshed; the skill itself always goes up by one level from where it stands.
void UWL_BSkillDetail::AwakenBtn_Clicked(int32 AwakenLevel)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!PlayerData || !UI)
	{
		return;
	}
	const int32 SkillID = Data_BSkill ? Data_BSkill->GetSkillID() : Data_Passive ? Data_Passive->GetSkillID() : 0;
	const ECommonErrCode Code = PlayerData->Skill_IsAbleToAwakeLevelUp2(SkillID);
	if (Code == ECommonErrCode::Lock_OpenContent)
	{
		const FText Condition = PlayerData->OpenContents_GetText(EOpenContent::SkillEnable, SkillID);
		// A content lock is explained by its own condition text; if that is empty, the general
		// message for the error code below is used.
		if (!Condition.IsEmpty())
		{
			UI->OpenPopupMessage(Condition, 0);
			return;
		}
	}
	if (Code != ECommonErrCode::Success)
	{
		UI->OpenPopupMessage(Code);
		return;
	}
	KeepBeforeValues();
	const EEquipType Type = Data_BSkill ? EEquipType::Skill : EEquipType::Passive;
	// Zero or less means no level was added, so the window stays as it is and nothing is sent.
	if (PlayerData->Common_AddAwakenLevel(Type, SkillID, 1) <= 0)
	{
		return;
	}
	if (AwakenLevel == 1)
	{
		// Learning the skill moves the window from the learn page to the require page, which only
		// the full rebuild does.
		UpdateData();
	}
	else
	{
		OnRefreshData();
	}
	PlayerData->SendLevelUp_Skill();
	ActivateEffect();
}

void UWL_BSkillDetail::RequireListView_EntryWidgetGenerated(UUserWidget& Entry)
{
	if (UWS_SkillAwaken_Require_ListBar* Row = Cast<UWS_SkillAwaken_Require_ListBar>(&Entry))
	{
		// A single-cast binding, so a row widget that is generated again replaces its handler
		// instead of calling it twice.
		Row->OnAwakenClicked.BindUObject(this, &UWL_BSkillDetail::AwakenBtn_Clicked);
	}
}

void UWL_BSkillDetail::PrevSkillBtn_Clicked()
{
	UClientDataManager* Client = ClientData();
	if (!Client)
	{
		return;
	}
	if (Data_BSkill)
	{
		UData_BSkill* Prev = Client->CtrlBSkill ? Client->CtrlBSkill->GetPrevBSkill(Data_BSkill) : nullptr;
		if (!Prev)
		{
			return;
		}
		UListView* Owner = pOwnerListView.Get();
		// The neighbour's row may have no widget, for instance when it is scrolled out of view;
		// the pointer is then null and the window works without it. Row and data are both replaced
		// before UpdateData, which would otherwise refresh the old row.
		ws_BSkillListBar = Owner ? Owner->GetEntryWidgetFromItem<UWS_BSkillListBar>(Prev) : nullptr;
		Data_BSkill = Prev;
		UpdateData();
	}
	else if (Data_Passive)
	{
		UData_Passive* Prev = Client->CtrlPassive ? Client->CtrlPassive->GetPrevSkill(Data_Passive) : nullptr;
		if (!Prev)
		{
			return;
		}
		UListView* Owner = pOwnerListView.Get();
		ws_PassiveListBar = Owner ? Owner->GetEntryWidgetFromItem<UWS_PassiveListBar>(Prev) : nullptr;
		Data_Passive = Prev;
		UpdateData();
	}
}

// The counterpart of PrevSkillBtn_Clicked. Neither calls ActivateEffect, so the different values
// of another skill do not set off the change animations.
void UWL_BSkillDetail::NextSkillBtn_Clicked()
{
	UClientDataManager* Client = ClientData();
	if (!Client)
	{
		return;
	}
	if (Data_BSkill)
	{
		UData_BSkill* Next = Client->CtrlBSkill ? Client->CtrlBSkill->GetNextBSkill(Data_BSkill) : nullptr;
		if (!Next)
		{
			return;
		}
		UListView* Owner = pOwnerListView.Get();
		ws_BSkillListBar = Owner ? Owner->GetEntryWidgetFromItem<UWS_BSkillListBar>(Next) : nullptr;
		Data_BSkill = Next;
		UpdateData();
	}
	else if (Data_Passive)
	{
		UData_Passive* Next = Client->CtrlPassive ? Client->CtrlPassive->GetNextSkill(Data_Passive) : nullptr;
		if (!Next)
		{
			return;
		}
		UListView* Owner = pOwnerListView.Get();
		ws_PassiveListBar = Owner ? Owner->GetEntryWidgetFromItem<UWS_PassiveListBar>(Next) : nullptr;
		Data_Passive = Next;
		UpdateData();
	}
}

void UWL_BSkillDetail::ActivateEffect()
{
	// The texts move only if their number changed; a level that leaves MP use and cooldown alone
	// animates neither.
	if (BeforeUseMp_ != ShownUseMp_)
	{
		TextPop(txt_MpInfo, TextAni_Scale, TextAni_Duration);
	}
	if (BeforeCoolTime_ != ShownCoolTime_)
	{
		TextPop(txt_CoolTimeInfo, TextAni_Scale, TextAni_Duration);
	}
	if (BeforeAwakenLv_ == ShownAwakenLv_)
	{
		return;
	}
	WS_SkillBox_Detail->Fx_Awaken();
	for (UUserWidget* Entry : ListView_AwakenEffect->GetDisplayedEntryWidgets())
	{
		UWS_SkillAwakenSkill_ListBar* Row = Cast<UWS_SkillAwakenSkill_ListBar>(Entry);
		// Looks for the row of the level just reached by its AwakenLv, not by position, and only
		// among rows on screen; if it is scrolled out, just the skill box plays its effect.
		if (Row && Row->pData_Skill && Row->pData_Skill->AwakenLv == ShownAwakenLv_)
		{
			Row->Fx_Awaken();
			break;
		}
	}
}

FEventReply UWL_BSkillDetail::CloseBtn_Clicked(FGeometry Geometry, const FPointerEvent& Event)
{
	// Only starts the disappearing animation; the lists behind the window are brought up to date
	// in OnClose.
	Tween_Disappear();
	return FEventReply::Handled();
}

void UWL_BSkillDetail::OnClose()
{
	if (UWS_BSkillListBar* Row = ws_BSkillListBar.Get())
	{
		Row->UpdateData();
	}
	if (UWS_PassiveListBar* Row = ws_PassiveListBar.Get())
	{
		Row->UpdateData();
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		// The widget beneath may show values that changed here, such as coins or levels, so it is
		// asked for a full update.
		UI->TopBaseUIWidget_UpdateData(EUpdateData_Level::ReflashAll);
	}
}
