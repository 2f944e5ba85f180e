/*
 * Shows one summon family as a row of the store's list, with the family's record as the list item.
 * Setting the item draws the fixed parts (title, icon, prices, gauges) and then the changing ones,
 * which the tick redraws. Row widgets are reused for other records, so the fixed pass must
 * overwrite or hide what the last record left. A press is judged by the record, then by the
 * button; a paid summon opens the run screen at once, while an ad summon is left with the UI
 * manager until the ad callback runs it.
 */
#include "Ashenwarden/UI/Summon/WS_btnPrize_Summon.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonPrize.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/HUD/QuestGuideDepth.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_CheckBar.h"
#include "Ashenwarden/UI/Kit/WS_GaugeItem.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Popup/WL_Explanation.h"
#include "Ashenwarden/UI/Summon/WL_SummonChanceExp.h"
#include "Ashenwarden/UI/Summon/WL_SummonEquip.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"

namespace
{
	// What a row shows for a family beyond its record. A family without an entry gets a log
	// warning and no title, icon or buttons of its own.
	struct FFamilyLook
	{
		ESummonItemKind Kind;
		const TCHAR* TitleKey;
		EIndicateMenuKind AdMarker;  // None: no ad button
		// False sends the help button to the explanation popup instead.
		bool bChancePopup;
		// Read only when bChancePopup is true, so the artifact entry's value has no effect.
		ESummonChanceExpState Chances;
		// The guide pointer that answers the family's summon quest (0: both left as they are).
		int32 GuideDepth;
		// Read only when GuideDepth is not 0.
		EGuideQuestKind GuideKind;
	};
	// Entries are found by Kind, so their order is free. For example, Weapon has depth 2 and puts
	// Summon_Weapon on the second pointer, while Soul has depth 1 and uses the first.
	constexpr FFamilyLook FamilyLooks[] = {
		{ESummonItemKind::Weapon, TEXT("SummonWeapon"), EIndicateMenuKind::Store_Summon_WeaponAD, true, ESummonChanceExpState::Weapon, 2, EGuideQuestKind::Summon_Weapon},
		{ESummonItemKind::Accessory, TEXT("SummonAccessory"), EIndicateMenuKind::Store_Summon_AccessoryAD, true, ESummonChanceExpState::Accessory, 2, EGuideQuestKind::Summon_Accessory},
		{ESummonItemKind::Class, TEXT("SummonClass"), EIndicateMenuKind::None, true, ESummonChanceExpState::Class, 0, EGuideQuestKind::None},
		{ESummonItemKind::Soul, TEXT("SummonSoul"), EIndicateMenuKind::None, true, ESummonChanceExpState::Soul, 1, EGuideQuestKind::Summon_Soul},
		{ESummonItemKind::Artifact, TEXT("SummonArtifact"), EIndicateMenuKind::None, false, ESummonChanceExpState::Weapon, 1, EGuideQuestKind::Summon_Artifact},
		{ESummonItemKind::Glove, TEXT("SummonGlove"), EIndicateMenuKind::Store_Summon_GloveAD, true, ESummonChanceExpState::Glove, 2, EGuideQuestKind::Summon_Glove},
		{ESummonItemKind::Belt, TEXT("SummonBelt"), EIndicateMenuKind::Store_Summon_BeltAD, true, ESummonChanceExpState::Belt, 2, EGuideQuestKind::Summon_Belt},
	};

	// The result points into the constant table and stays valid for the whole run; callers handle
	// null for a family without an entry.
	const FFamilyLook* FindLook(ESummonItemKind Kind)
	{
		for (const FFamilyLook& Look : FamilyLooks)
		{
			if (Look.Kind == Kind)
			{
				return &Look;
			}
		}
		return nullptr;
	}

	// The widget the popups and the run screen are made over, or null when there is no UI manager
	// or history.
	UBaseUIWidget* TopPopup()
	{
		UUIManager* UI = UUIManager::_Instance.Get();
		return UI && UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	}

	// The same clock the stored ad end is measured against in GetRemainCoolTime.
	FDateTime ServerNow() { return TQVServices<IQVGameServices>::Get().GetServerTime(); }
}

UWS_btnPrize_Summon::UWS_btnPrize_Summon()
{
	// A soft pointer holds only the path, so building a row loads none of these sprites; only the
	// row's own family icon is requested, in Update_FixedData.
	const auto Icon = [](const TCHAR* Path) { return TSoftObjectPtr<UPaperSprite>(FSoftObjectPath(FString(Path))); };
	MainIcon.Add(ESummonItemKind::Weapon, Icon(TEXT("/Game/Tavik/UI/Icon/Weapon/Icon_Weapon_01.Icon_Weapon_01")));
	MainIcon.Add(ESummonItemKind::Accessory, Icon(TEXT("/Game/Tavik/UI/Icon/Accessory/Icon_Accessory_01.Icon_Accessory_01")));
	MainIcon.Add(ESummonItemKind::Class, Icon(TEXT("/Game/Tavik/UI/Icon/Class/Icon_Class_01.Icon_Class_01")));
	MainIcon.Add(ESummonItemKind::Soul, Icon(TEXT("/Game/Tavik/UI/Icon/Soul/Icon_Soul_01.Icon_Soul_01")));
	MainIcon.Add(ESummonItemKind::Artifact, Icon(TEXT("/Game/Tavik/UI/Icon/Artifact/Icon_Artifact_01.Icon_Artifact_01")));
	MainIcon.Add(ESummonItemKind::Glove, Icon(TEXT("/Game/Tavik/UI/Icon/Glove/Icon_Glove_01.Icon_Glove_01")));
	MainIcon.Add(ESummonItemKind::Belt, Icon(TEXT("/Game/Tavik/UI/Icon/Belt/Icon_Belt_01.Icon_Belt_01")));
}

// Everything is bound as required, unlike in the tabs, and the methods below use these widgets
// without null checks.
void UWS_btnPrize_Summon::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(overlay_Bottom, "overlay_Bottom");
	B.Bind(Overlay_ProgBar, "Overlay_ProgBar");
	B.Bind(img_MainIcon, "img_MainIcon");
	B.Bind(bar_Exp, "bar_Exp");
	B.Bind(txt_Title, "txt_Title");
	B.Bind(txt_Level, "txt_Level");
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(btn_SummonChance_Help, "btn_SummonChance_Help");
	B.Bind(ws_Check_AutoSummon, "ws_Check_AutoSummon");
	B.Bind(ws_Check_FastSummon, "ws_Check_FastSummon");
	B.Bind(ws_BtnTypeB_0, "ws_BtnTypeB_0");
	B.Bind(ws_BtnTypeB_1, "ws_BtnTypeB_1");
	B.Bind(ws_BtnTypeB_2, "ws_BtnTypeB_2");
	B.Bind(ws_BtnTypeB_3, "ws_BtnTypeB_3");
	B.Bind(WS_GaugeItem_TypeB_0, "WS_GaugeItem_TypeB_0");
	B.Bind(WS_GaugeItem_TypeB_1, "WS_GaugeItem_TypeB_1");
	B.Bind(WS_GaugeItem_TypeB_2, "WS_GaugeItem_TypeB_2");
	B.Bind(WS_GaugeItem_TypeB_3, "WS_GaugeItem_TypeB_3");
	B.Bind(ws_IconIndicate_Ad, "ws_IconIndicate_Ad");
	B.Bind(WS_QuestGuideDepth1, "WS_QuestGuideDepth1");
	B.Bind(WS_QuestGuideDepth2, "WS_QuestGuideDepth2");
}

void UWS_btnPrize_Summon::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_SummonChance_Help->OnClicked.AddUniqueDynamic(this, &UWS_btnPrize_Summon::SummonChance_Help_Btn_Click);
	btn_SummonChance_Help->OnReleased.AddUniqueDynamic(this, &UWS_btnPrize_Summon::Button_Sound_Released);
	// A button's position here is the index of its kind in the record's SummonKinds_.
	// Update_FixedData, SetCoolTimeState and CheckButtonAvailable all rely on that pairing.
	SummonBtn_List = {ws_BtnTypeB_0, ws_BtnTypeB_1, ws_BtnTypeB_2, ws_BtnTypeB_3};
	GaugeItem_List = {WS_GaugeItem_TypeB_0, WS_GaugeItem_TypeB_1, WS_GaugeItem_TypeB_2, WS_GaugeItem_TypeB_3};
	for (UWS_GaugeItem_TypeB* Gauge : GaugeItem_List)
	{
		// The gauges can be bound once because their step does not depend on the record. The
		// summon buttons carry a kind and are bound again for each record.
		Gauge->OnClickedDelegate.BindUObject(this, &UWS_btnPrize_Summon::BonusButton_Clicked);
	}
}

void UWS_btnPrize_Summon::NativeConstruct()
{
	Super::NativeConstruct();
	ws_Check_FastSummon->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("SummonSpeed")), 5));
	ws_Check_AutoSummon->SetText(UStringMgr::GetStringShort(TEXT("AutoSummon")));
	// The handlers look up the current record when called, so the binding stays right after the
	// row is given another family.
	ws_Check_FastSummon->OnCheckedDelegate.BindUObject(this, &UWS_btnPrize_Summon::FastButton_Clicked);
	ws_Check_AutoSummon->OnCheckedDelegate.BindUObject(this, &UWS_btnPrize_Summon::AutoButton_Clicked);
}

void UWS_btnPrize_Summon::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	// The redraw shows counts changed by a run or by the server without a notification, and lets
	// the row notice a cool-time request left with the UI manager.
	DeltaTime_ += InDeltaTime;
	if (DeltaTime_ > RefreshSeconds)
	{
		DeltaTime_ = 0.f;
		Update_Data();
	}
}

void UWS_btnPrize_Summon::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	UData_SummonPrize* Data = Cast<UData_SummonPrize>(ListItemObject);
	// Stored before the check, so a row given no record, or an object of another type, stops
	// refreshing and ignores presses.
	Data_SummonPrize_ = Data;
	if (!Data)
	{
		return;
	}
	Update_FixedData();
	// Comes after the fixed pass, which sets up the ad button whose cool time this one may start.
	Update_Data();
	const FFamilyLook* Look = FindLook(Data->Select_SummonItemKind_);
	// Both pointers are emptied before one is set, so a reused row does not keep answering the
	// quest of its earlier family.
	if (Look && Look->GuideDepth != 0)
	{
		WS_QuestGuideDepth1->ResetKinds();
		WS_QuestGuideDepth2->ResetKinds();
		(Look->GuideDepth == 1 ? WS_QuestGuideDepth1 : WS_QuestGuideDepth2)->AddKind(Look->GuideKind);
	}
}

// Draws what changes only with the record, so it runs when an item is set and not on the tick.
void UWS_btnPrize_Summon::Update_FixedData()
{
	UData_SummonPrize* Data = Data_SummonPrize_.Get();
	if (!Data)
	{
		txt_Title->SetText(FText());
		return;
	}
	// Hidden first and shown again only for a family with an ad marker, because the row may have
	// shown one before.
	ws_IconIndicate_Ad->SetVisibility(ESlateVisibility::Collapsed);
	const FFamilyLook* Look = FindLook(Data->Select_SummonItemKind_);
	if (!Look)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Store summon row: no look for the family %d"), int32(Data->Select_SummonItemKind_));
		return;
	}
	txt_Title->SetText(UStringMgr::GetStringMenu(Look->TitleKey));
	if (Look->AdMarker != EIndicateMenuKind::None)
	{
		ws_IconIndicate_Ad->SetVisibility(ESlateVisibility::HitTestInvisible);
		ws_IconIndicate_Ad->SetIndicateMenuKind(Look->AdMarker);
	}
	// Set only once the family is known to have a look; the icon and the gauges below use this
	// copy.
	Select_SummonItemKind_ = Data->Select_SummonItemKind_;
	if (const TSoftObjectPtr<UPaperSprite>* Icon = MainIcon.Find(Select_SummonItemKind_))
	{
		UUICommonDef::SetBrushFromAtlasInterface(img_MainIcon.Get(), *Icon, true);
	}
	// SelfHitTestInvisible lets the gauges inside take clicks while the panel itself does not;
	// Collapsed also gives up its space.
	overlay_Bottom->SetVisibility(Data->bUseBonusItem_ ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	ws_Check_FastSummon->SetData(Data->GetFlag_FastSummon());
	ws_Check_AutoSummon->SetData(Data->GetFlag_AutoSummon());
	for (UWS_BtnTypeB* Button : SummonBtn_List)
	{
		// All buttons start hidden and only those with a kind and a table row come back. A record
		// with three kinds leaves the fourth hidden, and Hidden keeps its place in the layout.
		Button->SetVisibility(ESlateVisibility::Hidden);
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FText Label = UStringMgr::GetStringShort(TEXT("NTimesSummon"));
	// Bounded by both lists, so kinds beyond the four buttons are not shown.
	for (int32 i = 0; i < Data->SummonKinds_.Num() && i < SummonBtn_List.Num(); ++i)
	{
		const ESummonKind Kind = Data->SummonKinds_[i];
		const FSummonInfoRow* Row = Tables ? Tables->Summon_Find(Kind) : nullptr;
		if (!Row)
		{
			continue;
		}
		UWS_BtnTypeB* Button = SummonBtn_List[i];
		Button->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		Button->SetData(i, FText::Format(Label, Row->Count), int64(Row->Price), Row->MoneyKind, 0);
		// The kind travels with the binding and arrives after the index the button passes. Binding
		// again replaces the handler of the previous record.
		Button->OnClickDelegate.BindUObject(this, &UWS_btnPrize_Summon::SummonButton_Clicked, Kind);
		// Both branches set the same properties, since a reused button may change from ad to paid
		// or back. A property added to one branch needs its counterpart in the other.
		if (UData_SummonPrize::IsAdSummonType(Kind))
		{
			Button->SelectColor = EMenuColor::Yellow;
			Button->SetDefaultColor(true);
			Button->OnRemainCoolTimeDelegate.BindUObject(this, &UWS_btnPrize_Summon::GetRemainCoolTime);
			// A tap while it cools says that the next ad summon is not ready yet.
			Button->bCoolTimeTapReachesOwner = true;
			Button->SetCurrentCoin(true);
			// Restores a cool time that was already running when the row appeared.
			Button->SetEndCoolTime(Data->GetADSummonEndTime());
		}
		else
		{
			Button->SelectColor = EMenuColor::SkyBlue;
			Button->SetDefaultColor(true);
			Button->OnRemainCoolTimeDelegate.Unbind();
			Button->bCoolTimeTapReachesOwner = false;
			Button->SetCurrentCoin(false);
		}
	}
	// The gauges are filled only for families with a bonus; for the others they sit inside the
	// collapsed panel.
	if (Data->bUseBonusItem_)
	{
		for (int32 Step = 0; Step < GaugeItem_List.Num(); ++Step)
		{
			GaugeItem_List[Step]->SetData(Select_SummonItemKind_, Step);
		}
	}
}

void UWS_btnPrize_Summon::Update_Data()
{
	UData_SummonPrize* Data = Data_SummonPrize_.Get();
	if (!Data)
	{
		return;
	}
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		const ESummonKind Refresh = UI->Summon_GetKind_RefreshButton();
		// Only the row that offers this ad kind takes the request and then clears it, so it is
		// handled once. Other rows leave it for its owner.
		if (Refresh != ESummonKind::None && UData_SummonPrize::IsAdSummonType(Refresh) && Data->SummonKinds_.Contains(Refresh))
		{
			SetCoolTimeState(true);
			UI->Summon_ResetKind_RefreshButton();
		}
	}
	// A family without levels hides the level text and the bar, and needs no thresholds.
	if (!Data->bUseSummonLevel_)
	{
		txt_Level->SetVisibility(ESlateVisibility::Collapsed);
		Overlay_ProgBar->SetVisibility(ESlateVisibility::Collapsed);
		return;
	}
	txt_Level->SetVisibility(ESlateVisibility::HitTestInvisible);
	Overlay_ProgBar->SetVisibility(ESlateVisibility::HitTestInvisible);
	const int32 Level = Data->GetSummonLevel();
	const int64 Low = Data->GetCount_Per_SummonLevel(Level);
	const int64 High = Data->GetCount_Per_SummonLevel(Level + 1);
	const int64 Count = Data->GetCount_CurrentSummonCount();
	const FText LevelFormat = UStringMgr::GetStringShort(TEXT("SummonLevel{0}"));
	// With level 2, Low 200, High 500 and Count 320 the row shows level 3, the text 120/300 and a
	// bar at 0.4. Equal or falling thresholds mean the last level has been reached.
	if (High > Low)
	{
		txt_Exp->SetVisibility(ESlateVisibility::HitTestInvisible);
		const int64 Span = High - Low;
		// Keeps both the text and the bar within the span when the count lies outside the level's
		// thresholds.
		const int64 Within = FMath::Clamp(Count - Low, int64(0), Span);
		bar_Exp->SetPercent(float(double(Within) / double(Span)));
		txt_Level->SetText(FText::Format(LevelFormat, Level + 1));
		txt_Exp->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("{0}/{1}")), Within, Span));
	}
	else
	{
		bar_Exp->SetPercent(1.f);
		txt_Level->SetText(FText::Format(LevelFormat, UStringMgr::GetStringShort(TEXT("Max"))));
		// At the last level there is no target to show, so the text is the total count.
		txt_Exp->SetText(FText::AsNumber(Count));
	}
}

void UWS_btnPrize_Summon::SummonButton_Clicked(int32 Index, ESummonKind Kind)
{
	UData_SummonPrize* Data = Data_SummonPrize_.Get();
	if (!Data)
	{
		return;
	}
	// The record decides first. None ends the press silently, Success goes on, and any other code
	// is shown to the player as a message.
	const ECommonErrCode Code = Data->TrySummon(Kind);
	if (Code == ECommonErrCode::None)
	{
		return;
	}
	if (Code != ECommonErrCode::Success)
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenPopupMessage(Code);
		}
		return;
	}
	// The button makes its own money check as well, which also updates how it looks.
	if (!CheckButtonAvailable(Index))
	{
		return;
	}
	if (!UData_SummonPrize::IsAdSummonType(Kind))
	{
		SetSummonEquip(Index, Kind);
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	USDKManager* SDK = USDKManager::_Instance.Get();
	// Both managers are checked before anything is stored, so no summon is left waiting when no ad
	// can be shown.
	if (!UI || !SDK)
	{
		return;
	}
	// Must come before ShowAds: the callback receives only a result, and Summon_SetEquipRun runs
	// what was stored here. The delegate lets the switches follow changes made during that run.
	UI->Summon_SetEquip(Index, Kind, Data, FSimpleDelegate::CreateUObject(this, &UWS_btnPrize_Summon::OnRecv_DataUpdate));
	SDK->ShowAds(TDelegate<void(int32)>::CreateUObject(this, &UWS_btnPrize_Summon::OnAdWatched));
}

void UWS_btnPrize_Summon::OnAdWatched(int32 Result)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	// A negative result is reported as a failed ad and nothing runs; zero and above run the stored
	// summon.
	if (Result < 0)
	{
		UI->OpenPopupMessage(ECommonErrCode::AdLoadFail);
		return;
	}
	UI->Summon_SetEquipRun();
}

bool UWS_btnPrize_Summon::CheckButtonAvailable(int32 Index)
{
	// The list has four entries, so 0 to 3 pass; any other index is refused instead of reaching
	// past the list.
	if (Index < 0 || Index >= SummonBtn_List.Num())
	{
		return false;
	}
	return SummonBtn_List[Index]->CheckByCoinCount(QVUnitCount(int64(-1)));
}

void UWS_btnPrize_Summon::SetSummonEquip(int32 /*Index*/, ESummonKind Kind)
{
	UData_SummonPrize* Data = Data_SummonPrize_.Get();
	UUIManager* UI = UUIManager::_Instance.Get();
	if (Kind == ESummonKind::None || !UI)
	{
		return;
	}
	UWL_SummonEquip* Screen = Cast<UWL_SummonEquip>(UI->MakeDefaultWidget(UWL_SummonEquip::ResourcePath, TopPopup(), 0));
	if (!Screen || !Data)
	{
		return;
	}
	// The record and the listener are set before the start, so an update sent while the run begins
	// is not missed.
	Screen->SetSummonData(Data);
	Screen->OnDataUpdate.AddUObject(this, &UWS_btnPrize_Summon::OnRecv_DataUpdate);
	Screen->Start_Summon(Data->Select_SummonItemKind_, Kind);
}

void UWS_btnPrize_Summon::SetCoolTimeState(bool bCoolTime)
{
	UData_SummonPrize* Data = Data_SummonPrize_.Get();
	// Acts on the ad buttons only, found through the kinds list, so the ad may sit at any
	// position. Without a record the loop does not run.
	for (int32 i = 0; Data && i < Data->SummonKinds_.Num() && i < SummonBtn_List.Num(); ++i)
	{
		if (!UData_SummonPrize::IsAdSummonType(Data->SummonKinds_[i]))
		{
			continue;
		}
		if (bCoolTime)
		{
			SummonBtn_List[i]->SetEndCoolTime(Data->GetADSummonEndTime());
		}
		else
		{
			SummonBtn_List[i]->SetCoolTimeState(false);
		}
	}
	// Starting the cool time writes no end: the server's summon answer has stored its own (ten
	// minutes on our server), and clock + 300 s over it brought the button back while the server
	// still refused, so the ad watched for the next summon bought nothing.
	if (Data && !bCoolTime)
	{
		Data->Reset_ADSummonEndTime(false);
	}
}

// With no record or no stored end the output is left untouched, so the caller's initial value
// stands. Otherwise it is end minus server time: six minutes for an end of 12:10 at 12:04, and
// negative once it has passed.
void UWS_btnPrize_Summon::GetRemainCoolTime(FTimespan& OutRemain)
{
	UData_SummonPrize* Data = Data_SummonPrize_.Get();
	if (!Data || Data->GetADSummonEndTime().GetTicks() == 0)
	{
		return;
	}
	OutRemain = Data->GetADSummonEndTime() - ServerNow();
}

void UWS_btnPrize_Summon::FastButton_Clicked(int32 /*State*/)
{
	if (UData_SummonPrize* Data = Data_SummonPrize_.Get())
	{
		// Written to the record at once, from the bar's own flag rather than the ignored argument,
		// so the run screen reads the new value.
		Data->SetFlag_FastSummon(ws_Check_FastSummon->GetCheckFlag());
	}
}

void UWS_btnPrize_Summon::AutoButton_Clicked(int32 /*State*/)
{
	if (UData_SummonPrize* Data = Data_SummonPrize_.Get())
	{
		Data->SetFlag_AutoSummon(ws_Check_AutoSummon->GetCheckFlag());
	}
}

// Brings the bars in line with the record after a run reports a change, for instance when auto
// summon was switched there.
void UWS_btnPrize_Summon::OnRecv_DataUpdate()
{
	if (UData_SummonPrize* Data = Data_SummonPrize_.Get())
	{
		ws_Check_AutoSummon->SetData(Data->GetFlag_AutoSummon());
		ws_Check_FastSummon->SetData(Data->GetFlag_FastSummon());
	}
}

void UWS_btnPrize_Summon::BonusButton_Clicked(int32 Step)
{
	UData_SummonPrize* Data = Data_SummonPrize_.Get();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (Data && Server)
	{
		// Step is the gauge's position in GaugeItem_List. The family comes from the current
		// record, so a reused row asks for the family it shows now.
		Server->send_SummonGetBonusItem(Data->Select_SummonItemKind_, Step,
			FServerResponseDelegate::CreateUObject(this, &UWS_btnPrize_Summon::resp_SummonGetBonusItem));
	}
}

void UWS_btnPrize_Summon::resp_SummonGetBonusItem(int32 Result, const TSharedPtr<FJsonObject>& /*Payload*/)
{
	// On success the row is redrawn at once instead of waiting for the next timed refresh; other
	// results change nothing here.
	if (Result == 0)
	{
		Update_Data();
	}
}

void UWS_btnPrize_Summon::SummonChance_Help_Btn_Click()
{
	UData_SummonPrize* Data = Data_SummonPrize_.Get();
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!Data || !UI)
	{
		return;
	}
	const FFamilyLook* Look = FindLook(Data->Select_SummonItemKind_);
	if (Look && Look->bChancePopup)
	{
		if (UWL_SummonChanceExp* Popup = Cast<UWL_SummonChanceExp>(UI->MakeDefaultWidget(UWL_SummonChanceExp::ResourcePath, TopPopup(), 0)))
		{
			// Record levels count from zero, so the popup opens at the level the row displays:
			// record level 2 opens it at 3.
			Popup->SetState(Look->Chances, Data->GetSummonLevel() + 1);
		}
		return;
	}
	// Reached by families without a chance popup, such as artifact, and by a family without a
	// look.
	if (UWL_Explanation* Help = Cast<UWL_Explanation>(UI->MakeDefaultWidget(UWL_Explanation::ResourcePath, TopPopup(), 0)))
	{
		Help->SetExplanationKind(EExplanationKind::Summon_Artifact_Chance);
	}
}

void UWS_btnPrize_Summon::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

FString UWS_btnPrize_Summon::DescribeForDump() const
{
	const UData_SummonPrize* Data = Data_SummonPrize_.Get();
	if (!Data)
	{
		return TEXT("summon row (no record)");
	}
	FString Text = FString::Printf(TEXT("summon row %s \"%s\""), *EnumToString(Data->Select_SummonItemKind_), *txt_Title->GetText().ToString());
	// The level text is collapsed for families without levels, so their dump has only the family
	// and the title.
	if (txt_Level->IsVisible())
	{
		Text += FString::Printf(TEXT(" level \"%s\" bar %.2f \"%s\""), *txt_Level->GetText().ToString(), bar_Exp->GetPercent(),
			*txt_Exp->GetText().ToString());
	}
	return Text;
}
