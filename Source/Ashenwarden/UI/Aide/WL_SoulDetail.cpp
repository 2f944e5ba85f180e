/*
 * Shows one soul in a popup and lets the player level, upgrade, awaken and mount it. SetData must
 * supply the soul first, since the drawing methods and action handlers do nothing without one.
 * Drawing is split in two: UpdateData_Fixed covers name, grade, skills and the next-grade box,
 * UpdateData_Dynamic covers what a level, upgrade or mount can change. The handlers change the
 * player data, hand the result to SendLevelUp_Soul and redraw. On closing, the opener is asked to
 * refresh itself.
 */
#include "Ashenwarden/UI/Aide/WL_SoulDetail.h"

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Aide/WL_Aide.h"
#include "Ashenwarden/UI/Aide/WS_AttrLineViewB.h"
#include "Ashenwarden/UI/Aide/WS_SoulBox.h"
#include "Ashenwarden/UI/Aide/WS_SoulSkill.h"
#include "Ashenwarden/UI/Controller/Ctrl_Soul.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/NiagaraSystemWidget.h"

namespace
{
	constexpr int32 TopGrade = 7;

	UQVPlayerDataManager* PlayerData() { return UQVPlayerDataManager::Get(); }

	// Relies on the table numbering a soul's next grade as its ID plus one: soul 1203 leads to
	// 1204. Soul must not be null, and the result is null when no such soul exists.
	UData_Soul* NextSoul(const UData_Soul* Soul)
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		const UCtrl_Soul* Souls = Client ? Client->CtrlSoul.Get() : nullptr;
		return Souls ? Souls->GetDataSoul(Soul->GetID() + 1) : nullptr;
	}

	// Passes no figure of its own. LevelUpBtn_Pressed and EquipBtn_Click call Save_CombatPowerCach
	// before the change, and this follows after it.
	void BattlePowerToast()
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenPopupMessage(ESimpleMessageBoxType::BattlePower, FText::GetEmpty(), 0, QVUnitInt());
		}
	}

	void SendSoulLevels()
	{
		if (UQVPlayerDataManager* Data = PlayerData())
		{
			Data->SendLevelUp_Soul();
		}
	}
}

void UWL_SoulDetail::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_CoinCount, "WS_CoinCount");
	B.Bind(txt_MaxLevelValue, "txt_MaxLevelValue");
	B.Bind(txt_CurLevelValue, "txt_CurLevelValue");
	B.Bind(txt_GradeValue, "txt_GradeValue");
	B.Bind(txt_CostValue, "txt_CostValue");
	B.Bind(txt_SoulType, "txt_SoulType");
	B.Bind(fx_Up, "fx_Up");
	B.Bind(img_SoulImage, "img_SoulImage");
	B.Bind(WS_AttrLineViewB_1, "WS_AttrLineViewB_1");
	B.Bind(WS_AttrLineViewB_2, "WS_AttrLineViewB_2");
	B.Bind(WS_AttrLineViewB_3, "WS_AttrLineViewB_3");
	B.Bind(WS_AttrLineViewB_4, "WS_AttrLineViewB_4");
	B.Bind(WS_SoulSkill_1, "WS_SoulSkill_1");
	B.Bind(WS_SoulSkill_2, "WS_SoulSkill_2");
	B.Bind(btn_Close, "btn_Close");
	B.Bind(WS_SoulBox_Awaken, "WS_SoulBox_Awaken");
	B.Bind(btn_Awaken, "btn_Awaken");
	B.Bind(img_Awaken, "img_Awaken");
	B.Bind(txt_AwakenValue, "txt_AwakenValue");
	B.Bind(WS_SoulBox_UpGrade_Cur, "WS_SoulBox_UpGrade_Cur");
	B.Bind(WS_SoulBox_UpGrade_Next, "WS_SoulBox_UpGrade_Next");
	B.Bind(txt_Upgrade_MaxNoti, "txt_Upgrade_MaxNoti");
	B.Bind(btn_Upgrade, "btn_Upgrade");
	B.Bind(img_Upgrade, "img_Upgrade");
	B.Bind(txt_UpgradeValue, "txt_UpgradeValue");
	B.Bind(btn_LevelUp, "btn_LevelUp");
	B.Bind(btn_Equip, "btn_Equip");
}

void UWL_SoulDetail::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Close->OnMouseButtonDownEvent.BindUObject(this, &UWL_SoulDetail::CloseBtn_Click);
	btn_Awaken->OnClickedDelegate.BindUObject(this, &UWL_SoulDetail::AwakenBtn_Click);
	btn_Upgrade->OnClickedDelegate.BindUObject(this, &UWL_SoulDetail::UpgradeBtn_Click);
	btn_Upgrade->OnReleasedDelegate.BindUObject(this, &UWL_SoulDetail::UpgradeBtn_Release);
	btn_LevelUp->OnClickedDelegate.BindUObject(this, &UWL_SoulDetail::LevelUpBtn_Click);
	btn_LevelUp->OnPressedDelegate.BindUObject(this, &UWL_SoulDetail::LevelUpBtn_Pressed);
	btn_LevelUp->OnReleasedDelegate.BindUObject(this, &UWL_SoulDetail::LevelUpBtn_Released);
	btn_Equip->OnClickedDelegate.BindUObject(this, &UWL_SoulDetail::EquipBtn_Click);
	// The order here is the order in which the lines are filled, and for skills the position is
	// also the skill index given to the line. Both lists must exist before SetData draws.
	AttrLineView_List = {WS_AttrLineViewB_1, WS_AttrLineViewB_2, WS_AttrLineViewB_3, WS_AttrLineViewB_4};
	SoulSkill_List = {WS_SoulSkill_1, WS_SoulSkill_2};
}

void UWL_SoulDetail::NativeConstruct()
{
	Super::NativeConstruct();
	Tween_Appear();
}

void UWL_SoulDetail::SetData(UData_Soul* Soul)
{
	pSoulData_ = Soul;
	const UQVPlayerDataManager* Data = PlayerData();
	const bool bOwned = Soul && Data && Data->Common_IsEnable(EEquipType::Soul, Soul->GetID());
	// Set before UpdateData, which names the button only if it is visible. DescribeForDump also
	// reads this visibility as the sign of ownership.
	btn_Equip->SetVisibility(bOwned ? ESlateVisibility::Visible : ESlateVisibility::Hidden);
	UpdateData();
}

// The fixed part goes first because it hands the next-grade box its soul; the dynamic part then
// only asks that box to redraw.
void UWL_SoulDetail::UpdateData()
{
	UpdateData_Fixed();
	UpdateData_Dynamic();
}

void UWL_SoulDetail::OnClose()
{
	// Levels and mounting may have changed while the popup was open, so the opener redraws.
	// Without an opener there is nothing to do.
	if (UBaseUIWidget* Opener = pBeforeWidget.Get())
	{
		Opener->OnRefreshData();
	}
}

bool UWL_SoulDetail::HasNextGrade() const
{
	const FSoulInfoRow* Row = pSoulData_ ? pSoulData_->GetRow() : nullptr;
	// The grade test stops a grade 7 soul from taking whatever soul has the following ID as its
	// upgrade. The row test comes first and also guards NextSoul, which reads the soul without a
	// null check.
	return Row && Row->Grade < TopGrade && NextSoul(pSoulData_.Get()) != nullptr;
}

void UWL_SoulDetail::UpdateData_Fixed()
{
	UData_Soul* Soul = pSoulData_.Get();
	if (!Soul)
	{
		return;
	}
	UUICommonDef::SetBrushFromAtlasInterface(img_SoulImage.Get(), Soul->GetUPaperSprite(), false);
	txt_SoulType->SetText(Soul->GetFTextName());
	const int32 Grade = Soul->GetGrade();
	if (const UUIManager* UI = UUIManager::_Instance.Get())
	{
		txt_GradeValue->SetText(UI->GetGradeText(Grade));
		txt_GradeValue->SetColorAndOpacity(UI->GetGradeColor_Text(Grade));
	}
	txt_CostValue->SetText(FText::AsNumber(Soul->GetEquipCost()));
	// A soul below the top grade whose next grade has no row shows as the top grade.
	if (!HasNextGrade())
	{
		txt_Upgrade_MaxNoti->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		WS_SoulBox_UpGrade_Next->SetVisibility(ESlateVisibility::Collapsed);
		btn_Upgrade->SetIsEnabled(false);
	}
	else
	{
		txt_Upgrade_MaxNoti->SetVisibility(ESlateVisibility::Collapsed);
		WS_SoulBox_UpGrade_Next->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		// Cannot be null here, as HasNextGrade has just found the same soul.
		WS_SoulBox_UpGrade_Next->SetSoulData(NextSoul(Soul));
		btn_Upgrade->SetIsEnabled(true);
	}
	if (Soul->GetRow())
	{
		for (int32 Index = 0; Index < SoulSkill_List.Num(); ++Index)
		{
			UWS_SoulSkill* Line = SoulSkill_List[Index].Get();
			// The line reports whether it has a skill to show, and one without is collapsed so
			// that it takes no space.
			Line->SetVisibility(Line->SetData(Soul, Index) ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
		}
	}
}

void UWL_SoulDetail::UpdateData_Dynamic()
{
	const UData_Soul* Soul = pSoulData_.Get();
	if (!Soul)
	{
		return;
	}
	txt_CurLevelValue->SetText(FText::AsNumber(Soul->GetLevel()));
	txt_MaxLevelValue->SetText(FText::AsNumber(Soul->GetMaxLevel()));
	UpdateData_Awaken();
	UpdateData_Upgrade();
	UpdateData_LevelUp();
	if (btn_Equip->IsVisible())
	{
		btn_Equip->SetName(UStringMgr::GetStringShort(Soul->IsEquipping() ? TEXT("UnEquip") : TEXT("Equip")));
	}
	const FSoulInfoRow* Row = Soul->GetRow();
	// Without a table row the attribute lines stay as they were, though the levels and buttons
	// above are already up to date.
	if (!Row)
	{
		return;
	}
	// Equip effects first, then possess effects; a stat with nothing to show leaves its line to
	// the next one, and stats past the last line are not shown.
	int32 Line = 0;
	for (const bool bEquip : {true, false})
	{
		for (const auto& Pair : bEquip ? Row->Equip_Stats : Row->Possess_Stats)
		{
			if (Line >= AttrLineView_List.Num())
			{
				break;
			}
			if (AttrLineView_List[Line]->SetData(Soul, bEquip, Pair.Key))
			{
				AttrLineView_List[Line]->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
				++Line;
			}
		}
	}
	// Collapses the lines not filled this time, which may still show stats from an earlier draw.
	for (; Line < AttrLineView_List.Num(); ++Line)
	{
		AttrLineView_List[Line]->SetVisibility(ESlateVisibility::Collapsed);
	}
}

// Shows only the first entry of Needs, and the amount is what the step costs, not what the player
// holds. Both widgets are made visible again each time because an earlier call may have collapsed
// them.
void UWL_SoulDetail::ShowMaterial(UImage* Icon, UTextBlock* Amount, const TArray<FUpgradeNeedItem>& Needs)
{
	const UQVPlayerDataManager* Data = PlayerData();
	if (Needs.IsEmpty() || !Data)
	{
		Icon->SetVisibility(ESlateVisibility::Collapsed);
		Amount->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	Icon->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	Amount->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	UUICommonDef::SetBrushFromAtlasInterface(Icon, Data->Item_GetSprite(Needs[0].ItemID), false);
	Amount->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("X{0}")), FText::AsNumber(Needs[0].Count)));
}

void UWL_SoulDetail::UpdateData_Awaken()
{
	UData_Soul* Soul = pSoulData_.Get();
	if (!Soul)
	{
		return;
	}
	WS_SoulBox_Awaken->SetSoulData_Preview(Soul, Soul->GetMaxLevel());
	if (const FSoulInfoRow* Row = Soul->GetRow())
	{
		ShowMaterial(img_Awaken.Get(), txt_AwakenValue.Get(), Row->AwakeNeedItems);
	}
}

void UWL_SoulDetail::UpdateData_Upgrade()
{
	UData_Soul* Soul = pSoulData_.Get();
	const FSoulInfoRow* Row = Soul ? Soul->GetRow() : nullptr;
	if (!Row)
	{
		return;
	}
	WS_SoulBox_UpGrade_Cur->SetSoulData(Soul);
	// Returns before the next-grade box is touched: UpdateData_Fixed collapsed it and gave it no
	// soul in this case.
	if (!HasNextGrade())
	{
		img_Upgrade->SetVisibility(ESlateVisibility::Collapsed);
		txt_UpgradeValue->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	WS_SoulBox_UpGrade_Next->UpdateData();
	ShowMaterial(img_Upgrade.Get(), txt_UpgradeValue.Get(), Row->UpgradeNeedItems);
}

void UWL_SoulDetail::UpdateData_LevelUp()
{
	const UData_Soul* Soul = pSoulData_.Get();
	const UQVPlayerDataManager* Data = PlayerData();
	if (!Soul || !Data)
	{
		return;
	}
	const int32 Level = Soul->GetLevel();
	const int32 MaxLevel = Soul->GetMaxLevel();
	// Only the level decides whether the button is enabled. At 10 of 10 it is disabled with a cost
	// of 0; at 9 of 10 it is enabled with the cost for level 9. Lack of coins shows up later, as a
	// refusal in LevelUpBtn_Click.
	btn_LevelUp->SetIsEnabled(Level != MaxLevel);
	btn_LevelUp->SetNeedCoin(QVUnitCount(Level == MaxLevel ? 0 : Data->Equip_GetLevelUpCost(EEquipType::Soul, Soul->GetID(), Level)));
}

FEventReply UWL_SoulDetail::CloseBtn_Click(FGeometry MyGeometry, const FPointerEvent& MouseEvent)
{
	// Only starts the closing animation; Tween_DisappearOnComplete does the actual close.
	Tween_Disappear();
	return FEventReply::Unhandled();
}

// Stores the combat power at the press, before a level is added, so the starting value is that of
// the whole press and not of its last level.
void UWL_SoulDetail::LevelUpBtn_Pressed(int32 Unused)
{
	if (UQVPlayerDataManager* Data = PlayerData())
	{
		Data->Save_CombatPowerCach();
	}
}

void UWL_SoulDetail::LevelUpBtn_Click(int32 Unused)
{
	UQVPlayerDataManager* Data = PlayerData();
	if (!pSoulData_ || !Data)
	{
		return;
	}
	// Adds one level per call. Any result other than AddLevel_Done counts as a refusal and falls
	// through to the lines below.
	if (Data->Common_AddLevel(EEquipType::Soul, pSoulData_->GetID(), 1) == UQVPlayerDataManager::AddLevel_Done)
	{
		Data->SendLevelUp_Soul();
		UpdateData_Dynamic();
		fx_Up->ActivateSystem(true);
		return;
	}
	// A refusal ends the press. The release handler is called directly so that levels gained
	// earlier are sent and the battle power message appears on this path too.
	btn_LevelUp->ResetPressButton();
	LevelUpBtn_Released(0);
}

void UWL_SoulDetail::LevelUpBtn_Released(int32 Unused)
{
	SendSoulLevels();
	BattlePowerToast();
}

void UWL_SoulDetail::UpgradeBtn_Click(int32 Unused)
{
	UQVPlayerDataManager* Data = PlayerData();
	if (!pSoulData_ || !Data)
	{
		return;
	}
	if (Data->Soul_Upgrade(pSoulData_->GetID(), 1))
	{
		// Nothing is sent after a successful upgrade; that waits for UpgradeBtn_Release, or for a
		// refusal below. The fixed part needs no redraw, as the popup stays on the same soul.
		UpdateData_Dynamic();
		return;
	}
	btn_Upgrade->ResetPressButton();
	Data->SendLevelUp_Soul();
}

void UWL_SoulDetail::UpgradeBtn_Release(int32 Unused)
{
	SendSoulLevels();
}

void UWL_SoulDetail::AwakenBtn_Click(int32 Unused)
{
	UQVPlayerDataManager* Data = PlayerData();
	if (!pSoulData_ || !Data)
	{
		return;
	}
	// Here any non-zero result means something was added, unlike Common_AddLevel, whose result is
	// compared with AddLevel_Done. The whole popup is redrawn either way.
	if (Data->Common_AddAwakenLevel(EEquipType::Soul, pSoulData_->GetID(), 1) != 0)
	{
		Data->SendLevelUp_Soul();
	}
	UpdateData();
}

void UWL_SoulDetail::EquipBtn_Click(int32 Unused)
{
	UQVPlayerDataManager* Data = PlayerData();
	if (!pSoulData_ || !Data)
	{
		return;
	}
	// Levels go out before the mounting changes, and the combat power is stored before it too:
	// taken afterwards, it would already include the new state.
	Data->SendLevelUp_Soul();
	Data->Save_CombatPowerCach();
	if (pSoulData_->IsEquipping())
	{
		pSoulData_->SetRelease();
	}
	else
	{
		UWL_Aide::MountSoul(pSoulData_.Get());
	}
	BattlePowerToast();
	UpdateData_Dynamic();
}

void UWL_SoulDetail::Tween_DisappearOnComplete(UWidget* Tweened)
{
	Close(true);
}

FString UWL_SoulDetail::DescribeForDump() const
{
	const UData_Soul* Soul = pSoulData_.Get();
	if (!Soul)
	{
		return TEXT("soul detail (none)");
	}
	const UQVPlayerDataManager* Data = PlayerData();
	// The batch may be missing, and so may this soul's entry in it; both cases are reported as
	// nothing waiting.
	const FBattleSyncData* Batch = Data ? Data->FindIdleSyncBatch() : nullptr;
	const FLevelUpInfo* Waiting = Batch ? Batch->LevelUpSouls.Find(Soul->GetID()) : nullptr;
	// The grade is read from the text widget, so the dump gives what the screen shows. The
	// formatted text in the last argument is a temporary that lives until the whole return
	// expression ends, so its pointer stays valid for the outer Printf.
	return FString::Printf(TEXT("soul detail %d grade %s Lv.%d/%d, growth stones %lld, %s, %s"), Soul->GetID(),
		*txt_GradeValue->GetText().ToString(), Soul->GetLevel(), Soul->GetMaxLevel(),
		(long long)(Data ? Data->Money_GetSaturated(EMoneyKind::GROWTH_STONE) : 0),
		btn_Equip->IsVisible() ? (Soul->IsEquipping() ? TEXT("mounted") : TEXT("not mounted")) : TEXT("not owned"),
		Waiting ? *FString::Printf(TEXT("%d levels waiting for the idle sync"), Waiting->Level) : TEXT("nothing waiting for the idle sync"));
}
