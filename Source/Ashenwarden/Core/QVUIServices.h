// What the model (player data, server, managers) asks of the UI: toasts and the network message
// box. The UI manager installs itself while it is up (TQVServices<IQVUIServices>); without it the
// calls are logged and nothing opens.
#pragma once

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/Core/QVServices.h"
#include "Engine/Core/CoreMinimal.h"
#include "Engine/Object/Delegate.h"
#include "Engine/Object/Enum.h"
#include "Engine/Text/Text.h"

AW_ENUM(EMessageBoxType, uint8, NoButton, ConfirmButton, OkCancelButton, NetReConnectRestartButton, GameQuitButton)

struct FItemCount;
struct FAssignmentRewardInfo;
class FJsonObject;
class UObject;

// What a reward popup is handed once it is made; the popup widgets implement the calls of their kind.
class IQVRewardPopup
{
public:
	virtual ~IQVRewardPopup() = default;
	// The offline-reward popup: the time away as text, the stage that paid and the items.
	virtual void SetRewardData(const FText& TimeText, const FText& StageName, const TArray<FItemCount>& Items) {}
	// The attendance popups: the attendance day and its item.
	virtual void SetDailyData(int32 AttendanceDate, const FItemCount& Item) {}
	// The delivery result of a subscription: its kind, the days left and the items delivered.
	virtual void SetResultData(ERewardPopup Kind, int32 RemainingDays, const TArray<FItemCount>& Items) {}
	// The limited-time product popup: the offer shown.
	virtual void SetLimitedTimeProduct(int32 ProductID) {}
};

class IQVUIServices
{
public:
	virtual ~IQVUIServices() = default;

	// A toast with the text; item id 0 is the plain message kind.
	virtual void OpenPopupMessage(const FText& Text, int32 ItemID);
	// The wait lock over every screen, held per requester (one close releases all its holds).
	virtual void OpenWaitLock(UObject* Requester) {}
	virtual void CloseWaitLock(UObject* Requester) {}
	// Opens the single network message box (reusing it when it is open) with a type, a text and
	// the actions of its first (confirm or reconnect) and second (cancel or restart) buttons.
	virtual void OpenNet_MessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& FirstAction, const FSimpleDelegate& SecondAction);
	// Replaces the confirm caption of the open network message box.
	virtual void Net_MessageBoxButtonTextOverwrite(const FText& Caption) {}
	// Opens the level-up popup of the widget class at ClassPath and hands it the old and the new
	// level; false when it could not be made (no UI, headless), and then nothing is open.
	virtual bool OpenPopup_LevelUp(const FString& ClassPath, int32 OldLevel, int32 NewLevel) { return false; }
	// Opens the rating popup; false when it could not be made.
	virtual bool OpenPopup_Ratings() { return false; }
	// The main menu opens the power-saving screen; nothing without a main menu.
	virtual void MainMenu_OpenPowerSavingMode() {}
	// Makes and opens the popup of a widget class path; null when none could be made.
	virtual IQVRewardPopup* CreatePopupByClass(const FString& ClassPath) { return nullptr; }
	// The popup that the last opening of a popup by path made or handed back; null when it gave none.
	virtual UObject* GetLastOpenedPopup() const { return nullptr; }
	// Whether that popup is still before the player: not closed, and on the screen.
	virtual bool IsPopupShown(const UObject* Popup) const { return false; }

	// ---- Login and account ----

	// Opens the common message box with one confirm button showing Text; OkAction runs when it is
	// confirmed. False when no box could open (no UI, headless): the caller goes on at once.
	virtual bool OpenConfirmMessageBox(const FText& Text, const FSimpleDelegate& OkAction) { return false; }

	// ---- Idle sync and dungeons ----

	// The scrolling notice, repeated Interval times.
	virtual void OpenNoticeMessage(const FText& Message, int32 Interval) {}
	// The assignment screen, when it is open, takes the claimed rewards; false when it is not open.
	virtual bool Assignment_RespReward(const TArray<FAssignmentRewardInfo>& Rewards) { return false; }
	// The item detail popup, when it is open, spends the used items and shows what they gave; false
	// when it is not open.
	virtual bool ExpendableDetail_RespUseItem(const TSharedPtr<FJsonObject>& ItemUse) { return false; }
	// The picture book, when it is open, plays its registration effect; false when it is not open.
	virtual bool Picture_FxBootyReg() { return false; }
	// Every quest-guide panel of the world redraws after a guide-quest answer.
	virtual void QuestGuide_ResSetState() {}
	// Every crafting list redraws; every rune view redraws and reselects the equipped rune.
	virtual void Making_UpdateData() {}
	virtual void Rune_UpdateAndCheckSelected() {}
	// The combat-power change message.
	virtual void OpenBattlePowerMessage() {}
	// The HUD's auto switch shows the state and stores it (UUIManager::SetAutoOccupation); nothing
	// without a registered switch.
	virtual void SetAutoOccupation(bool bStory) {}

	// ---- Rankings, shop and summons ----

	// The reward collector: a new collection (bMergeSame: entries of one item are merged), the
	// items added, and the common reward popup opened with the state (no days-away count).
	virtual void Reward_ShowItems(ERewardPopup State, const TArray<FItemCount>& Items, bool bMergeSame) {}
	// A new merging collection holding the items, shown by the screen that asked (no popup).
	virtual void Reward_CollectItems(const TArray<FItemCount>& Items) {}
	// A new merging collection of one item, shown at once.
	virtual void Reward_ShowItemAtOnce(const FItemCount& Item) {}
	// The combat-power change message after a summon.
	virtual void Summon_OpenBattlePowerMessage() {}
	// The summon run screen, when it is open, is told of a failed summon; false when it is not open.
	virtual bool SummonEquip_RespSummonFail() { return false; }
	// The summon run screen, when it is open, takes the summon's bonus money, bonus item and bonus
	// summon counts and the results; false when it is not open.
	virtual bool SummonEquip_RespSummon2(const TMap<int32, int64>& BonusMoney, const TArray<int32>& BonusItemCounts,
		const TArray<int32>& BonusSummonCounts, const TMap<int32, int32>& Results) { return false; }
	// The bag screen, when it is open, redraws.
	virtual void Bag_UpdateData() {}
	// The ranking reward popup of player versus player, when it is open, redraws.
	virtual void RankingPVPReward_UpdateData() {}
	// Opens the other player's popup (the record is the client data manager's); false
	// when it could not be made (headless).
	virtual bool OpenOtherPlayerInfo(const FString& ClassPath) { return false; }

	// ---- Mail and events ----

	// ---- Offline server ----

	// ---- UI core ----
	// A popup is open (UUIManager::isPopupOpen); the touch controls then ignore presses and moves.
	virtual bool isPopupOpen() const { return false; }
	// The platform back key in a battle level (UUIManager::Call_AndroidBackButton).
	virtual void Call_AndroidBackButton() {}

	// ---- Main screen ----
	// The main screen, when there is one, lays itself out for the battle kind.
	virtual void SetMainUI_ViewKind(EBattleKind Kind) {}
	// The skill hot-key controller, when there is one, selects a slot group (UCtrl_SkillHotKey::SelectSkillSlotGroup).
	virtual void SelectSkillSlotGroup(int32 Group, bool bForce) {}

	// ---- stage ----
	// The HUD widgets registered per battle kind show those of Kind (UUserWidgetManager::SetBattleKind).
	virtual void SetWidgetBattleKind(EBattleKind Kind) {}
	// UQVGameInstance::OpenLevel: the popup history restarts, then the level travel (deferred to the
	// end of the frame). Without a UI: the engine's level travel alone.
	virtual void OpenLevel(FName LevelName, bool bAbsolute, const FString& Options);
};

inline IQVUIServices& GetUIServices() { return TQVServices<IQVUIServices>::Get(); }
