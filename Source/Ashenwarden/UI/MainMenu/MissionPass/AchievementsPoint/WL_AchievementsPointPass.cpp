/*
 * Runs the three achievement-point pages and the popup that switches between them. SetTab stores
 * the tab, switches the page and lets it fit itself, while each idle-sync answer refreshes the
 * page shown through recv_IdleSync_Update. The pages differ in the FPassPageKinds they return;
 * step, price, take-all and reset are shared. A reset goes from the button through the player data
 * to the server, and the local state is reset when resp_Reset gets result 0. The idle-sync
 * subscription lasts from NativeConstruct to OnClose.
 */
#include "Ashenwarden/UI/MainMenu/MissionPass/AchievementsPoint/WL_AchievementsPointPass.h"

#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/UICommonDef.h"

// ---- Pages --------------------------------------------------------------------------------------

void UWS_TabAchievementsPointPass::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_BtnTypeA_Reset, "WS_BtnTypeA_Reset");
}

void UWS_TabAchievementsPointPass::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	WS_BtnTypeA_Reset->OnClickedDelegate.BindUObject(this, &UWS_TabAchievementsPointPass::ButtonReset_Clicked);
}

// The step is the point count itself, cut to the int32 range: 3,000,000,000 points give
// 2,147,483,647, where a bare cast would lose the high bits. Without player data or a point entry
// the step is 0.
int32 UWS_TabAchievementsPointPass::GetStep() const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	QVUnitCount Points;
	if (!PlayerData || !PlayerData->Money_GetCount(Points, EMoneyKind::ACHIEVEMENT_POINT))
	{
		return 0;
	}
	return int32(FMath::Clamp<int64>(Points.ToInt64Saturated(), 0, MAX_int32));
}

// The pass number is ignored, since each of these pages has a single pass, number 1.
FText UWS_TabAchievementsPointPass::GetPassPrice(int32) const
{
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData ? PlayerData->Payment_GetPrice(GetKinds().Free, 1) : FText();
}

// The reset button is set again at each refresh, so it becomes usable once the last reward of the
// three passes is taken.
void UWS_TabAchievementsPointPass::UpdateData()
{
	Super::UpdateData();
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	WS_BtnTypeA_Reset->SetButtonEnable(PlayerData && PlayerData->MissionPasses_Achievements_IsTakeAll());
}

void UWS_TabAchievementsPointPass::ButtonReset_Clicked(int32)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Checked again at the click, because the button's state dates from the last UpdateData.
	if (!PlayerData || !PlayerData->MissionPasses_Achievements_IsTakeAll())
	{
		return;
	}
	PlayerData->MissionPasses_Achievements_TakeAll();
	PlayerData->Send_AchievementsMissionPass_Reset(FServerResponseDelegate::CreateUObject(this, &UWS_TabAchievementsPointPass::resp_Reset));
}

void UWS_TabAchievementsPointPass::resp_Reset(int32 Result, const TSharedPtr<FJsonObject>&)
{
	// A failed reset leaves points and pass states as they are, so the player can try again.
	if (Result != 0)
	{
		return;
	}
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->MissionPasses_Achievements_Reset();
	}
}

void UWS_TabAchievementsPointPass::GetAll() const
{
	bool bTook = false;
	for (UWS_PassRewardSlot* Slot : GetSlots())
	{
		// TakeItem stands left of the || so that it runs for every slot. Written the other way
		// round, the first success would short-circuit the rest: with three ready slots, one would
		// be taken instead of three.
		bTook = Slot->TakeItem() || bTook;
	}
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (bTook && PlayerData)
	{
		PlayerData->SendMissionPass();
	}
}

// Built once and returned by reference. The one-pass page sells ProductBase + 1, so this page
// offers product 105001, the accessory page 105002 and the soul page 105003; the bases must keep
// these apart.
const FPassPageKinds& UWS_TabAchievementsPointWeaponPass::GetKinds() const
{
	static const FPassPageKinds Kinds{EMissionKind::PointWeapon, EMissionKind::PointWeapon_NeedPass,
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/MissionPass/WS_PassRewardSlot_PointWeapon.WS_PassRewardSlot_PointWeapon_C'"),
		EBoundaryRule::Integer, 105000};
	return Kinds;
}

const FPassPageKinds& UWS_TabAchievementsPointAccessoryPass::GetKinds() const
{
	static const FPassPageKinds Kinds{EMissionKind::PointAccessory, EMissionKind::PointAccessory_NeedPass,
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/MissionPass/WS_PassRewardSlot_PointAccessory.WS_PassRewardSlot_PointAccessory_C'"),
		EBoundaryRule::Integer, 105001};
	return Kinds;
}

const FPassPageKinds& UWS_TabAchievementsPointSoulPass::GetKinds() const
{
	static const FPassPageKinds Kinds{EMissionKind::PointSoul, EMissionKind::PointSoul_NeedPass,
		TEXT("WidgetBlueprint'/Game/UI/MainMenu/MissionPass/WS_PassRewardSlot_PointSoul.WS_PassRewardSlot_PointSoul_C'"),
		EBoundaryRule::Integer, 105002};
	return Kinds;
}

// ---- Screen -------------------------------------------------------------------------------------

void UWL_AchievementsPointPass::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(ws_BtnTabA_Weapon, "ws_BtnTabA_Weapon");
	B.Bind(ws_BtnTabA_Accessory, "ws_BtnTabA_Accessory");
	B.Bind(ws_BtnTabA_Soul, "ws_BtnTabA_Soul");
	// The methods below check the switcher for null before using it, unlike the buttons, which
	// they use unchecked.
	B.Bind(WidgetSwitcherPass, "WidgetSwitcherPass", false);
}

void UWL_AchievementsPointPass::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_AchievementsPointPass::ButtonBack_Clicked);
	btn_Back->OnReleased.AddUObject(this, &UWL_AchievementsPointPass::Button_Sound_Released);
	ws_BtnTabA_Weapon->btn_Button->OnClicked.AddUObject(this, &UWL_AchievementsPointPass::ButtonTabWeapon_Clicked);
	ws_BtnTabA_Accessory->btn_Button->OnClicked.AddUObject(this, &UWL_AchievementsPointPass::ButtonTabAccessory_Clicked);
	ws_BtnTabA_Soul->btn_Button->OnClicked.AddUObject(this, &UWL_AchievementsPointPass::ButtonTabSoul_Clicked);
}

void UWL_AchievementsPointPass::NativeConstruct()
{
	Super::NativeConstruct();
	// Calls SetTab rather than ClickTab: the remembered tab may equal TabSelect_, and ClickTab
	// would then skip showing and fitting the page.
	SetTab(UUICommonDef::GetTapCursor(EMainMenuName::AchievementsPoint));
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->Indicate_CheckAll();
	}
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		// Once, also for a screen constructed again.
		Server->OnIdleSyncResponded.RemoveAll(this);
		Server->OnIdleSyncResponded.AddUObject(this, &UWL_AchievementsPointPass::recv_IdleSync_Update);
	}
	Tween_Appear();
}

// Ends the subscription made in NativeConstruct, so a closed screen no longer refreshes its page
// on idle-sync answers.
void UWL_AchievementsPointPass::OnClose()
{
	if (UServerMgr* Server = UServerMgr::_Instance.Get())
	{
		Server->OnIdleSyncResponded.RemoveAll(this);
	}
}

// A click on the tab already shown does nothing, which also spares the page a new fit and keeps
// its scroll position.
void UWL_AchievementsPointPass::ClickTab(int32 Tab)
{
	if (TabSelect_ != Tab)
	{
		SetTab(Tab);
	}
}

void UWL_AchievementsPointPass::SetTab(int32 Tab)
{
	UUICommonDef::SetTapCursor(EMainMenuName::AchievementsPoint, Tab);
	TabSelect_ = Tab;
	ws_BtnTabA_Weapon->SetSelect(Tab == 0);
	ws_BtnTabA_Accessory->SetSelect(Tab == 1);
	ws_BtnTabA_Soul->SetSelect(Tab == 2);
	// TabSelect_ must be set before this call, which reads it, and the switch must come before
	// GetActiveWidget below, or AutoFit would run on the page being left.
	UpdateData();
	if (UWS_TabPass* Page = WidgetSwitcherPass ? Cast<UWS_TabPass>(WidgetSwitcherPass->GetActiveWidget()) : nullptr)
	{
		Page->AutoFit();
	}
}

// Switches the page only; its contents are renewed by AutoFit or by recv_IdleSync_Update.
void UWL_AchievementsPointPass::UpdateData()
{
	if (WidgetSwitcherPass)
	{
		WidgetSwitcherPass->SetActiveWidgetIndex(TabSelect_);
	}
}

// Refreshes through UpdateData and not AutoFit, which would rebuild the slots and scroll the list
// under the player's hand.
void UWL_AchievementsPointPass::recv_IdleSync_Update()
{
	if (UWS_TabPass* Page = WidgetSwitcherPass ? Cast<UWS_TabPass>(WidgetSwitcherPass->GetActiveWidget()) : nullptr)
	{
		Page->UpdateData();
	}
}

void UWL_AchievementsPointPass::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(TEXT("UI_BtnClick"));
	}
}

FString UWL_AchievementsPointPass::DescribeForDump() const
{
	static const char* const Names[NumTabs] = {"weapon", "accessory", "soul"};
	// The number is printed as it is, but a tab outside 0 to 2 borrows the first name: 5 gives
	// "tab 5 (weapon)".
	return FString::Printf("tab %d (%s)", TabSelect_, Names[TabSelect_ >= 0 && TabSelect_ < NumTabs ? TabSelect_ : 0]);
}
