/*
 * Ties a page of passives to its rows through one shared value, the level step held in
 * UUICommonDef. The page stores the step and hands the list its records; a row reads the step
 * back, both to price its button and to raise its passive. A reset runs as a chain of answers,
 * OnResetStat to resp_IdleSync to resp_ResetStat, with bResetPending_ standing from the first send
 * until the chain ends. Rows also redraw themselves about once a second, so they follow changes
 * that nobody announces to them.
 */
#include "Ashenwarden/UI/Reinforce/WS_PassiveList.h"

#include <charconv>
#include <string_view>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Controller/Ctrl_Passive.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Reinforce/SkillRowLock.h"
#include "Ashenwarden/UI/Reinforce/WL_BSkillDetail.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Framework/PaperSprite.h"

namespace
{
	// Index 0 gives 1, index 1 gives 10 and any other index gives 50. The order must match the
	// Steps array in NativeOnInitialized and the comparisons in TintStepButtons.
	int32 StepOfCursor(int32 Cursor) { return Cursor == 0 ? 1 : Cursor == 1 ? 10 : 50; }

	// A whole decimal number of the type, nothing before or after it.
	template <typename T>
	bool ReadWhole(std::string_view Text, T& Out)
	{
		// Catches an empty part, such as the count in "7:".
		if (Text.empty())
		{
			return false;
		}
		const char* End = Text.data() + Text.size();
		const std::from_chars_result Read = std::from_chars(Text.data(), End, Out);
		// from_chars stops at the first character that does not fit, so "12x" reads 12 without an
		// error and only the end check refuses it. A value too large for T, such as 3000000000 for
		// an int32, comes back as an error. A minus sign is accepted, so the caller has to check
		// the range.
		return Read.ec == std::errc() && Read.ptr == End;
	}
}

// ---- The page ---------------------------------------------------------------------------------------

TArray<FItemCount> UWS_PassiveList::ReadRefund(const FString& Text)
{
	// With item 7 in the table, "7:500,7:20,9:0" gives two entries for item 7, 500 and 20, and
	// skips the third for its count of 0. Repeated ids are not merged.
	TArray<FItemCount> Items;
	TArray<FString> Entries;
	// Empty entries are dropped here, so a trailing comma does not count as a skipped entry.
	Text.ParseIntoArray(Entries, ",", true);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	int32 Skipped = 0;
	const TCHAR* Reason = nullptr;
	for (const FString& Entry : Entries)
	{
		TArray<FString> Parts;
		// Empty parts are kept, unlike above: "7::5" has to come out as three parts and be
		// refused, not pass as "7:5".
		Entry.ParseIntoArray(Parts, ":", false);
		int32 ItemID = 0;
		int64 Count = 0;
		const TCHAR* Fault = nullptr;
		// The part count is tested first because the reads index Parts[0] and Parts[1].
		if (Parts.Num() != 2 || !ReadWhole(Parts[0].View(), ItemID) || !ReadWhole(Parts[1].View(), Count))
		{
			Fault = TEXT("not an item id and a count");
		}
		else if (Count <= 0)
		{
			Fault = TEXT("a count not above 0");
		}
		else if (!Tables || !Tables->ItemTable_Find(ItemID))
		{
			// Without a table manager no id can be checked, so a well-formed entry is skipped as
			// well.
			Fault = TEXT("an unknown item");
		}
		if (Fault)
		{
			++Skipped;
			// Keeps the first reason for the log; later faults only raise the count.
			Reason = Reason ? Reason : Fault;
			continue;
		}
		Items.Add(FItemCount(ItemID, QVUnitCount(Count)));
	}
	if (Skipped > 0)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Passive reset: %d refund entr%s skipped (first: %s)"), Skipped,
			Skipped == 1 ? TEXT("y") : TEXT("ies"), Reason);
	}
	return Items;
}

void UWS_PassiveList::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_Passive, "ListView_Passive");
	B.Bind(WS_BtnTypeResetStat, "WS_BtnTypeResetStat");
	B.Bind(ws_BtnTypeA_x1, "ws_BtnTypeA_x1");
	B.Bind(ws_BtnTypeA_x10, "ws_BtnTypeA_x10");
	B.Bind(ws_BtnTypeA_x50, "ws_BtnTypeA_x50");
}

void UWS_PassiveList::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	WS_BtnTypeResetStat->OnClickDelegate.BindUObject(this, &UWS_PassiveList::OnResetStat);
	WS_BtnTypeResetStat->SetCoinKind(EMoneyKind::SAPPHIRE, 0);
	WS_BtnTypeResetStat->SetNeedCoin(QVUnitCount(ResetPrice));
	// The array order becomes ButtonIndex 0, 1 and 2, the value SetButtonCursor receives on a
	// click.
	UWS_BtnTypeA* const Steps[] = {ws_BtnTypeA_x1, ws_BtnTypeA_x10, ws_BtnTypeA_x50};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		Steps[Index]->OnClickDelegate.BindUObject(this, &UWS_PassiveList::SetButtonCursor);
		Steps[Index]->ButtonIndex = Index;
	}
}

void UWS_PassiveList::NativeConstruct()
{
	Super::NativeConstruct();
	ListView_Passive->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	// Anything stored other than 10 or 50 falls back to 1, and the result is written back before
	// the rows are built. The tinted button and the step the rows read therefore agree: a stored 0
	// becomes 1 and tints the first button.
	const int32 Stored = UUICommonDef::GetAddPassiveLevel();
	const int32 Step = Stored == 10 || Stored == 50 ? Stored : 1;
	UUICommonDef::SetAddPassiveLevel(Step);
	TintStepButtons(Step == 1 ? 0 : Step == 10 ? 1 : 2);
	UpdateData();
}

void UWS_PassiveList::TintStepButtons(int32 Cursor)
{
	ws_BtnTypeA_x1->SetDefaultColor(Cursor == 0);
	ws_BtnTypeA_x10->SetDefaultColor(Cursor == 1);
	ws_BtnTypeA_x50->SetDefaultColor(Cursor == 2);
}

void UWS_PassiveList::SetButtonCursor(int32 ButtonIndex)
{
	// Stored before UpdateData, because the rows take their price from the stored step.
	UUICommonDef::SetAddPassiveLevel(StepOfCursor(ButtonIndex));
	TintStepButtons(ButtonIndex);
	UpdateData();
}

void UWS_PassiveList::UpdateData()
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// A level sum of 499 leaves the button disabled and 500 enables it; without player data it is
	// disabled too.
	WS_BtnTypeResetStat->SetIsEnabled(PlayerData && PlayerData->Common_GetSumLevel(EEquipType::Passive) > ResetLevelSumAbove);
	// Emptied before the controller is looked up, so a missing controller leaves an empty list
	// instead of old rows.
	ListView_Passive->ClearListItems();
	ListView_Passive->RegenerateAllEntries();
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (UCtrl_Passive* Passives = Client ? Client->CtrlPassive.Get() : nullptr)
	{
		ListView_Passive->SetListItems(Passives->GetDataPassiveAll(true));
	}
}

void UWS_PassiveList::OnResetStat(int32 ButtonIndex)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// A second press during a running chain would start another reset and could charge the price
	// twice. The flag then takes the result of SendIdleSync, so a sync that was not started leaves
	// the button usable.
	if (!PlayerData || bResetPending_)
	{
		return;
	}
	// The local changes go first, so that the reset clears what the server holds.
	bResetPending_ = PlayerData->SendIdleSync(FServerResponseDelegate::CreateUObject(this, &UWS_PassiveList::resp_IdleSync));
}

void UWS_PassiveList::resp_IdleSync(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	// The balance is compared only once the sync is answered; 99999 sapphires stop the reset here.
	// An exit that sends nothing must drop the flag, or later presses would be ignored. When the
	// reset is sent, the flag stays up for resp_ResetStat.
	if (Result != 0 || !Answer || !PlayerData || !Server ||
		PlayerData->Money_Compare(EMoneyKind::SAPPHIRE, QVUnitCount(ResetPrice)) < 0)
	{
		bResetPending_ = false;
		return;
	}
	// The sapphires are spent when the reset is answered (a refused or failed reset costs nothing).
	Server->send_ResetStat(FServerResponseDelegate::CreateUObject(this, &UWS_PassiveList::resp_ResetStat));
}

void UWS_PassiveList::resp_ResetStat(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	// Dropped before the result is looked at, so a refused reset also frees the button.
	bResetPending_ = false;
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (Result != 0 || !Answer || !PlayerData)
	{
		return;
	}
	FString Refund;
	// A missing field leaves Refund empty: the levels are still cleared, but no item is added and
	// no popup opens.
	Answer->TryGetStringField(TEXT("Refund"), Refund);
	// The balance was enough before the send but may have fallen while the answer was on its way.
	// With 40000 left the spend fails and the count is set to 0.
	if (!PlayerData->Money_Spend_IfPossible(EMoneyKind::SAPPHIRE, QVUnitCount(ResetPrice), TEXT("reset_stat")))
	{
		// The server has taken its price: the client's count follows it down to nothing.
		PlayerData->Money_SetCount(EMoneyKind::SAPPHIRE, QVUnitCount(0), TEXT("reset_stat"));
	}
	// Cleared before UpdateData, which reads the level sum again for the reset button.
	PlayerData->Common_ClearCount(EEquipType::Passive);
	UpdateData();
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	UCtrl_ActionReward* Rewards = Client ? Client->CtrlActionReward.Get() : nullptr;
	if (!Rewards)
	{
		return;
	}
	const TArray<FItemCount> Items = ReadRefund(Refund);
	// Has to come before the loop, which fills the reward list. A refund goes both to the player's
	// count and to that list for the popup.
	Rewards->Reset(ERewardActionType::All);
	for (const FItemCount& Item : Items)
	{
		PlayerData->Item_AddCount(Item.ItemID, Item.Count, TEXT("reset_stat_refund"));
		Rewards->AddItem(Item.ItemID, Item.Count);
	}
	if (Items.Num() > 0)
	{
		Rewards->Result_Popup(ERewardPopup::RewardAcquisition, -1);
	}
}

// ---- A row ------------------------------------------------------------------------------------------

void UWS_PassiveListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Passive, "img_Passive");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_Level, "txt_Level");
	B.Bind(txt_tAttrName, "txt_tAttrName");
	B.Bind(txt_tAttrValue, "txt_tAttrValue");
	B.Bind(SizeBox_Lock, "SizeBox_Lock");
	B.Bind(txt_LockExp, "txt_LockExp");
	B.Bind(txt_LockCanLearn, "txt_LockCanLearn");
	B.Bind(btn_Button, "btn_Button");
	// The false makes this binding optional, as for WS_QuestGuideDepth below; both are tested for
	// null before use.
	B.Bind(fx_Upgrade, "fx_Upgrade", false);
	B.Bind(WS_IconIndicate, "WS_IconIndicate");
	B.Bind(WS_IconIndicate2, "WS_IconIndicate2");
	B.Bind(WS_QuestGuideDepth, "WS_QuestGuideDepth", false);
	B.Bind(ws_BtnTypeB_LevelUp, "ws_BtnTypeB_LevelUp");
}

void UWS_PassiveListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Stays collapsed until a refresh reaches the lock check at the end of UpdateData.
	SizeBox_Lock->SetVisibility(ESlateVisibility::Collapsed);
	btn_Button->OnClicked.AddUnique(this, &UWS_PassiveListBar::Button_Clicked);
	txt_LockExp->SetText(UStringMgr::GetStringShort(TEXT("Passive_NotLearned")));
	ws_BtnTypeB_LevelUp->OnClickDelegate.BindUObject(this, &UWS_PassiveListBar::AddLevelup);
	ws_BtnTypeB_LevelUp->OnReleaseDelegate.BindUObject(this, &UWS_PassiveListBar::AddLevelupEnd);
	ws_BtnTypeB_LevelUp->SetCoinKind(EMoneyKind::SKILL_POINT, 0);
}

void UWS_PassiveListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (!Item)
	{
		return;
	}
	pDataPassive = Cast<UData_Passive>(Item);
	UpdateData();
}

void UWS_PassiveListBar::NativeOnEntryReleased()
{
	IUserObjectListEntry::NativeOnEntryReleased();
	// The list can reuse a row whose button is still held. Resetting the press keeps the repeat
	// from carrying over to the passive shown next.
	ws_BtnTypeB_LevelUp->ResetPressButton();
}

void UWS_PassiveListBar::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	// Frame times add up until they pass one second; the excess is dropped, so the interval runs
	// slightly over a second.
	DeltaTime_ += InDeltaTime;
	if (DeltaTime_ > 1.0f)
	{
		DeltaTime_ = 0.f;
		UpdateData();
	}
}

void UWS_PassiveListBar::UpdateData()
{
	const UData_Passive* Passive = pDataPassive.Get();
	const FSkillDTRow* DTRow = Passive ? Passive->GetSkillDataTable() : nullptr;
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Without a table row or player data the row keeps what it last showed.
	if (!DTRow || !PlayerData)
	{
		return;
	}
	const TSoftObjectPtr<UObject> Soft(DTRow->Sprite);
	// The blocking load is needed only while the sprite is not in memory; the refresh repeats
	// every second, so the loaded object is tried first.
	UObject* Icon = Soft.Get() ? Soft.Get() : Soft.LoadSynchronous();
	// Without a sprite the refresh ends here, before the texts, price and lock.
	if (!Cast<UPaperSprite>(Icon))
	{
		return;
	}
	UUICommonDef::SetBrushFromAtlasInterface(img_Passive, Icon, false);
	txt_Name->SetText(Passive->GetFTextName());
	txt_Level->SetText(Passive->GetFTextLevel());
	txt_tAttrName->SetText(Passive->GetFTextAttrName());
	txt_tAttrValue->SetText(Passive->GetFTextAttrValue());
	const int32 SkillID = Passive->GetSkillID();
	WS_IconIndicate2->SetID(SkillID);
	if (WS_QuestGuideDepth)
	{
		WS_QuestGuideDepth->SetSkillID(SkillID);
	}
	// The row's level-up price: one step of levels, at most those left.
	const int64 Levels = FMath::Min<int64>(UUICommonDef::GetAddPassiveLevel(), FMath::Max(0, Passive->GetMaxLevel() - Passive->GetSkillLevel()));
	// With step 50, level 80 and maximum 100, Levels is min(50, 20) = 20; at a cost of 3 the
	// button shows 60. The cast comes before the multiplication so that the product is formed in
	// 64 bits.
	ws_BtnTypeB_LevelUp->SetNeedCoin(QVUnitCount(int64(PlayerData->Passive_GetLevelUpCost(SkillID)) * Levels));
	// Hidden rather than Collapsed, so the button keeps its space and the row's layout does not
	// shift.
	ws_BtnTypeB_LevelUp->SetVisibility(Passive->IsCanUse() && !Passive->IsMaxLevel() ? ESlateVisibility::Visible : ESlateVisibility::Hidden);

	AwSkillRowLock::Show(*PlayerData, SkillID, Passive->IsCanUse(), TEXT("Passive_NotLearned"), SizeBox_Lock.Get(), WS_IconIndicate.Get(),
		txt_LockCanLearn.Get(), txt_LockExp.Get());
}

void UWS_PassiveListBar::Button_Clicked()
{
	UData_Passive* Passive = pDataPassive.Get();
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!Passive || !PlayerData || !PlayerData->IsOpenContents(EOpenContent::SkillEnable, Passive->GetSkillID()))
	{
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UWL_BSkillDetail* Detail = UI ? Cast<UWL_BSkillDetail>(UI->MakeDefaultWidget(UWL_BSkillDetail::GetResourcePath(), nullptr, 0)) : nullptr)
	{
		Detail->SetPassiveInfo(Passive, this);
	}
}

void UWS_PassiveListBar::AddLevelup(int32 ButtonIndex)
{
	const UData_Passive* Passive = pDataPassive.Get();
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const int32 Step = UUICommonDef::GetAddPassiveLevel();
	// AddLevelUp stands last because it is the call that changes levels; the tests before it must
	// pass first. With step 10 and 9 skill points it is not reached.
	if (!Passive || !PlayerData || PlayerData->GetSkillPoint() < Step || !Passive->AddLevelUp(Step))
	{
		return;
	}
	if (fx_Upgrade)
	{
		fx_Upgrade->ActivateSystem(true);
	}
	// Counts the raises of this hold, for the release to see whether there is anything to send.
	++AddLevelCount_;
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->TopBaseUIWidget_UpdateData(EUpdateData_Level::Simple1);
	}
	UpdateData();
}

void UWS_PassiveListBar::AddLevelupEnd(int32 ButtonIndex)
{
	// A release after no successful raise sends nothing. A hold that raised the passive 12 times
	// makes one request, and the count restarts at 0 for the next hold.
	if (AddLevelCount_ <= 0)
	{
		return;
	}
	AddLevelCount_ = 0;
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->SendLevelUp_Skill();
	}
}
