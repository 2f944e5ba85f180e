#include "Ashenwarden/UI/UIManager.h"

#include <cstdio>

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Battle/BattleGameMode.h"
#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_SkillHotKey.h"
#include "Ashenwarden/UI/Controller/Ctrl_ActionReward.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonPrize.h"
#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Bag/WL_Bag.h"
#include "Ashenwarden/UI/Bag/WL_ExpendableDetail.h"
#include "Ashenwarden/UI/Bag/WS_Rune.h"
#include "Ashenwarden/UI/Making/WS_Making.h"
#include "Ashenwarden/UI/MainMenu/Assignment/WL_Assignment.h"
#include "Ashenwarden/UI/MainMenu/Picture/WL_Picture.h"
#include "Ashenwarden/UI/BaseUIWidget.h"
#include "Ashenwarden/UI/BattleHUD.h"
#include "Ashenwarden/UI/ColorAssets.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/MainMenu/Ranking/WL_RankingReward.h"
#include "Ashenwarden/UI/MainUI.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Ashenwarden/UI/MessageBoxWidget.h"
#include "Ashenwarden/UI/HUD/QuestGuideWidgets.h"
#include "Ashenwarden/UI/Net_MessageBoxWidget.h"
#include "Ashenwarden/UI/NoticeMsessageBox.h"
#include "Ashenwarden/UI/ResultMessageBoxWidget.h"
#include "Ashenwarden/UI/SimpleMessageBoxWidget.h"
#include "Ashenwarden/UI/SmallSharedWidgets.h"
#include "Ashenwarden/UI/WaitLockWidget.h"
#include "Ashenwarden/UI/WL_LevelUp.h"
#include "Ashenwarden/UI/WL_PowerSaving.h"
#include "Ashenwarden/UI/Popup/WL_Ratings.h"
#include "Ashenwarden/UI/UIGameHooks.h"
#include "Ashenwarden/UI/UserWidgetManager.h"
#include "Engine/Framework/SoftObjectPtr.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/GameInstance.h"
#include "Engine/Framework/World.h"
#include "Engine/Runtime/TimerManager.h"
#include "Engine/Text/StringTable.h"
#include "Engine/UMG/WidgetLayout.h"
#include "Engine/UMG/WidgetViewport.h"

TWeakObjectPtr<UUIManager> UUIManager::_Instance;

void UUIManager::RegisterWidgetClasses()
{
	const struct
	{
		const TCHAR* Path;
		UClass* Class;
	} Classes[] = {
		{UMessageBoxWidget::ResourcePath, UMessageBoxWidget::StaticClass()},
		{UNet_MessageBoxWidget::ResourcePath, UNet_MessageBoxWidget::StaticClass()},
		{UWaitLockWidget::ResourcePath, UWaitLockWidget::StaticClass()},
		{USimpleMessageBoxWidget::ResourcePath, USimpleMessageBoxWidget::StaticClass()},
		{UNoticeMsessageBox::ResourcePath, UNoticeMsessageBox::StaticClass()},
		{UResultMessageBoxWidget::ResourcePath, UResultMessageBoxWidget::StaticClass()},
		{UWL_LevelUp::GetResourcePath(), UWL_LevelUp::StaticClass()},
		{UCtrl_PopupHistory::WaitWidgetPath, UUserWidget::StaticClass()},
		{BossWarningPath, UWL_BossWarning::StaticClass()},
		{MessageLinePath, UWL_MessageLine::StaticClass()},
		{MessageLineBPath, UWL_MessageLineB::StaticClass()},
		{UWL_SummonEquip::ResourcePath, UWL_SummonEquip::StaticClass()},
		{RSlotPaths[0], UWS_RSlot::StaticClass()},
		{RSlotPaths[1], UWS_RSlot::StaticClass()},
		{RSlotPaths[2], UWS_RSlot::StaticClass()},
		{UWS_ObjectRBox::ResourcePath, UWS_ObjectRBox::StaticClass()},
		{UWL_PowerSaving::GetResourcePath(), UWL_PowerSaving::StaticClass()},
		{UBattleHUD::ResourcePath, UBattleHUD::StaticClass()},
		{UBattleTimerBar::ResourcePath, UBattleTimerBar::StaticClass()},
		{UCoolTimeWidget::ResourcePath, UCoolTimeWidget::StaticClass()},
		{UWS_BefoNextButton::ResourcePath, UWS_BefoNextButton::StaticClass()},
		{UWS_Simple_ObjectBox::ResourcePath, UWS_Simple_ObjectBox::StaticClass()},
		{UWS_Simple_ObjectBox_ListBar::ResourcePath, UWS_Simple_ObjectBox_ListBar::StaticClass()},
	};
	for (const auto& Entry : Classes)
	{
		if (!UClass::FindClassByAssetPath(Entry.Path))
		{
			UClass::RegisterAssetPath(Entry.Path, Entry.Class);
		}
	}
}

void UUIManager::Initialize(FSubsystemCollectionBase& Collection)
{
	_Instance = this;
	TQVServices<IQVUIServices>::Install(this);
	RegisterWidgetClasses();
	MoneyCountChangeEvent_.Clear();
	ItemCountChangeEvent_.Clear();
	ChangedItemIDs_.Empty(ChangedItemIDsReserve);
}

void UUIManager::OnPostInitialize()
{
	Init_LoadDesignSet();
	Ctrl_PopupHistory = NewObject<UCtrl_PopupHistory>(this);
	if (UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get())
	{
		PlayerData->OnMoneyChanged.AddUObject(this, &UUIManager::OnUpdate_MoneyCountChange);
		PlayerData->OnItemChanged.AddUObject(this, &UUIManager::OnUpdate_ItemCountChange);
	}
}

void UUIManager::Deinitialize()
{
	TQVServices<IQVUIServices>::Uninstall(this);
	if (_Instance == this)
	{
		_Instance = nullptr;
	}
}

TStatId UUIManager::GetStatId() const
{
	RETURN_QUICK_DECLARE_CYCLE_STAT(UUIManager, STATGROUP_Tickables);
}

// ---- Change events ------------------------------------------------------------------------------

void UUIManager::OnUpdate_MoneyCountChange(EMoneyKind Kind)
{
	ChangedMoneyKinds_.FindOrAdd(Kind) = true;
}

void UUIManager::OnUpdate_ItemCountChange(int32 ItemID)
{
	ChangedItemIDs_.AddUnique(ItemID);
}

void UUIManager::Tick(float DeltaTime)
{
	for (auto& Entry : ChangedMoneyKinds_)
	{
		if (Entry.Value)
		{
			Entry.Value = false;
			MoneyCountChangeEvent_.Broadcast(Entry.Key);
		}
	}
	// Most frames change no item: the list keeps its room and nothing is handed over.
	if (ChangedItemIDs_.Num() == 0)
	{
		return;
	}
	// Broadcasting from the live list let a listener's own item change grow it mid-loop and then be
	// emptied unheard: the frame's ids are moved out first, and new ones wait for the next frame.
	TArray<int32> Items = MoveTemp(ChangedItemIDs_);
	ChangedItemIDs_.Empty(ChangedItemIDsReserve);
	for (int32 ItemID : Items)
	{
		ItemCountChangeEvent_.Broadcast(ItemID);
	}
}

// ---- Widgets by path ------------------------------------------------------------------------------

UUserWidget* UUIManager::MakeUserWidget(const FString& Path, UUserWidget* OwningWidget, bool bAddToViewport, int32 ZOrder) const
{
	UClass* Class = FWidgetLayouts::LoadWidgetClass(Path);
	if (!Class || !Class->IsChildOf(UUserWidget::StaticClass()))
	{
		return nullptr;
	}
	UUserWidget* Widget = nullptr;
	if (OwningWidget)
	{
		Widget = CreateWidget<UUserWidget>(OwningWidget, Class);
	}
	else
	{
		UGameInstance* GameInstance = GetGameInstance() ? GetGameInstance() : AwUI::GetGameInstance();
		UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
		if (!World)
		{
			return nullptr;
		}
		Widget = CreateWidget<UUserWidget>(World, Class);
	}
	if (Widget && bAddToViewport)
	{
		Widget->AddToViewport(ZOrder);
	}
	return Widget;
}

UUserWidget* UUIManager::MakeDefaultWidget(const FString& Path, UBaseUIWidget* BeforeWidget, int32 ZOrder)
{
	UBaseUIWidget* Popup = OpenDefaultWidget(Path, BeforeWidget, ZOrder);
	LastOpenedPopup_ = Popup;
	return Popup;
}

UBaseUIWidget* UUIManager::OpenDefaultWidget(const FString& Path, UBaseUIWidget* BeforeWidget, int32 ZOrder)
{
	const FName Name(AwUI::WidgetNameFromPath(Path));
	if (UBaseUIWidget* Open = GetPopupWidgetByName(Name))
	{
		if (!Open->isLock)
		{
			return Open;
		}
		// Handing back a popup that is locked on its way out lost the request: the caller filled a
		// screen that closed at once. It goes now, and the request gets a popup of its own.
		Open->BeforeWidget_UpdateData();
		Open->Close(true);
	}
	UUserWidget* Made = MakeUserWidget(Path, nullptr, false, -1);
	UBaseUIWidget* Popup = Cast<UBaseUIWidget>(Made);
	if (!Popup)
	{
		if (Made)
		{
			Made->MarkAsGarbage();
		}
		return nullptr;
	}
	Popup->SetWidgetName(Name);
	Popup->AddToViewport(ZOrder == 0 ? Popup->GetLayerZOrder() : ZOrder);
	if (Popup->isClose)
	{
		// It closed itself while it was constructed (nothing to show): it joins no history, where it
		// would be handed back for every later opening of its name.
		return nullptr;
	}
	if (BeforeWidget)
	{
		Popup->SetBeforeWidget(BeforeWidget);
	}
	if (Ctrl_PopupHistory)
	{
		Ctrl_PopupHistory->PushUIWidget(Popup);
	}
	return Popup;
}

UBaseUIWidget* UUIManager::GetPopupWidgetByName(const FName& Name) const
{
	return Ctrl_PopupHistory ? Ctrl_PopupHistory->GetWidgetByName(Name) : nullptr;
}

void UUIManager::TopBaseUIWidget_UpdateData(EUpdateData_Level Level)
{
	if (UBaseUIWidget* Top = Ctrl_PopupHistory ? Ctrl_PopupHistory->GetWidget(-1) : nullptr)
	{
		Top->UpdateData_Level(Level);
	}
}

bool UUIManager::isPopupOpen() const
{
	return Ctrl_PopupHistory && Ctrl_PopupHistory->GetPopupCount() > 0;
}

UObject* UUIManager::GetLastOpenedPopup() const
{
	return LastOpenedPopup_.Get();
}

bool UUIManager::IsPopupShown(const UObject* Popup) const
{
	const UBaseUIWidget* Widget = Cast<UBaseUIWidget>(Popup);
	return Widget && !Widget->isClose && Widget->IsInViewport();
}

void UUIManager::SetTimeCallback(const FSimpleDelegate& Callback, float Seconds)
{
	FTimerManager* Timers = AwUI::GetTimerManager();
	if (!Timers)
	{
		return;
	}
	FTimerHandle Unkept;
	Timers->SetTimer(Unkept, [Callback]() { Callback.ExecuteIfBound(); }, Seconds, false);
}

void UUIManager::PlaySound_BtnClick()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

// ---- HUD registry -------------------------------------------------------------------------------

void UUIManager::SetAutoOccupation(bool bStory)
{
	if (UWS_AutoOccupation* Switch = WS_AutoOccupation_.Get())
	{
		Switch->OnSelectStory(bStory);
	}
}

void UUIManager::QuestGuide_ResSetState()
{
	TArray<UObject*> Panels;
	FObjectSystem::GetObjectsOfClass(UWS_QuestGuide::StaticClass(), Panels);
	for (UObject* Object : Panels)
	{
		if (UWS_QuestGuide* Panel = Cast<UWS_QuestGuide>(Object); IsValid(Panel))
		{
			Panel->res_SetState();
		}
	}
}

void UUIManager::AddWS_QuestGuideDepth(UWS_QuestGuideDepth* Widget)
{
	if (Widget && !WS_QuestGuideDepths_.Contains(Widget))
	{
		WS_QuestGuideDepths_.Add(Widget);
	}
}

void UUIManager::RemoveWS_QuestGuideDepth(UWS_QuestGuideDepth* Widget)
{
	WS_QuestGuideDepths_.Remove(Widget);
}

void UUIManager::Process(float DeltaTime)
{
	GuideQuest_SetDepthTime_ += DeltaTime;
	if (!(GuideQuest_SetDepthTime_ > 0.5f))
	{
		return;
	}
	GuideQuest_SetDepthTime_ = 0.f;
	if (WS_QuestGuideDepths_.Num() == 0)
	{
		return;
	}
	int32 VisibleDepth = 0;
	TArray<UWS_QuestGuideDepth*> Candidates;
	// An arrow destroyed while registered is skipped (its entry reads null).
	for (const TObjectPtr<UWS_QuestGuideDepth>& Entry : TArray<TObjectPtr<UWS_QuestGuideDepth>>(WS_QuestGuideDepths_))
	{
		UWS_QuestGuideDepth* Arrow = Entry.Get();
		if (!Arrow)
		{
			continue;
		}
		const int32 Result = Arrow->Process(DeltaTime, VisibleDepth);
		if (Result >= 0)
		{
			Candidates.Add(Arrow);
		}
		VisibleDepth = FMath::Max(VisibleDepth, Result);
	}
	for (UWS_QuestGuideDepth* Arrow : Candidates)
	{
		Arrow->SetVisibleDepth(VisibleDepth);
	}
}

FVector2D UUIManager::GetUIScreenSize() const
{
	return FWidgetViewport::Get().GetViewportSize();
}

void UUIManager::SetGoldPosition(const FVector2D& AbsolutePosition)
{
	InfoView_GoldPosition2D = FWidgetViewport::Get().GetViewportGeometry().AbsoluteToLocal(AbsolutePosition);
}

UUserWidget* UUIManager::BossWarning_Start()
{
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	// Asked now, not when the stage was set up: the player's occupation stage decides it.
	if (!Stages || !Stages->IsOccupationWar())
	{
		return nullptr;
	}
	return MakeDefaultWidget(BossWarningPath, Ctrl_PopupHistory ? Ctrl_PopupHistory->GetWidget(-1) : nullptr, 0);
}

// ---- Summons ------------------------------------------------------------------------------------

void UUIManager::Summon_SetEquip(int32 BtnIndex, ESummonKind Kind, UData_SummonPrize* Data, const FSimpleDelegate& EndDelegate)
{
	SummonBtnIndex_ = BtnIndex;
	SummonKind_ = Kind;
	Data_SummonPrize_ = Data;
	SummonEndDelegate_ = EndDelegate;
}

void UUIManager::Summon_SetEquipRun()
{
	UData_SummonPrize* Data = Data_SummonPrize_.Get();
	if (SummonKind_ == ESummonKind::None || !Data)
	{
		return;
	}
	UWL_SummonEquip* Screen = Cast<UWL_SummonEquip>(
		MakeDefaultWidget(UWL_SummonEquip::ResourcePath, Ctrl_PopupHistory ? Ctrl_PopupHistory->GetWidget(-1) : nullptr, 0));
	if (!Screen)
	{
		return;
	}
	Screen->SetSummonData(Data);
	// A reused screen already holds the callback from its earlier run and gets it once more.
	Screen->OnDataUpdate.Add(SummonEndDelegate_);
	Screen->Start_Summon(Data->Select_SummonItemKind_, SummonKind_);
	RefreshButton_SummonKind_ = SummonKind_;
	SummonKind_ = ESummonKind::None;
}

UWS_RSlot* UUIManager::Summon_RSlot_FindOrAdd(int32 Type, int32 /*Index*/)
{
	if (Type < 1 || Type > 3)
	{
		return nullptr;
	}
	UUserWidget* Made = MakeUserWidget(RSlotPaths[Type - 1], nullptr, false, -1);
	UWS_RSlot* Row = Cast<UWS_RSlot>(Made);
	if (!Row)
	{
		if (Made)
		{
			Made->MarkAsGarbage();
		}
		return nullptr;
	}
	return Row;
}

bool UUIManager::SummonEquip_RespSummonFail()
{
	UWL_SummonEquip* Screen = Cast<UWL_SummonEquip>(GetPopupWidgetByName(FName(TEXT("WL_SummonEquip"))));
	if (!Screen)
	{
		return false;
	}
	Screen->resp_SummonFail();
	return true;
}

bool UUIManager::SummonEquip_RespSummon2(const TMap<int32, int64>& BonusMoney, const TArray<int32>& BonusItemCounts,
	const TArray<int32>& BonusSummonCounts, const TMap<int32, int32>& Results)
{
	UWL_SummonEquip* Screen = Cast<UWL_SummonEquip>(GetPopupWidgetByName(FName(TEXT("WL_SummonEquip"))));
	if (!Screen)
	{
		return false;
	}
	Screen->resp_Summon2(BonusMoney, BonusItemCounts, BonusSummonCounts, Results);
	return true;
}

UWS_ObjectRBox* UUIManager::Summon_ObjectRBox_FindOrAdd(int32 Index)
{
	if (const TObjectPtr<UWS_ObjectRBox>* Kept = PoolObjectRBox_.Find(Index); Kept && Kept->Get())
	{
		(*Kept)->Init();
		return Kept->Get();
	}
	UUserWidget* Made = MakeUserWidget(UWS_ObjectRBox::ResourcePath, nullptr, false, -1);
	UWS_ObjectRBox* Box = Cast<UWS_ObjectRBox>(Made);
	if (!Box)
	{
		if (Made)
		{
			Made->MarkAsGarbage();
		}
		return nullptr;
	}
	PoolObjectRBox_.Add(Index, Box);
	return Box;
}

// ---- Design data --------------------------------------------------------------------------------

namespace
{
	// The asset of a path in the wrapped form "Class'/Game/...'" (or bare), when its file is there;
	// null otherwise, without a report: a missing design asset only means white colours.
	UObject* LoadDesignAsset(const TCHAR* WrappedPath)
	{
		FString Path(WrappedPath);
		const int32 First = Path.Find(TEXT("'"));
		const int32 Last = Path.Find(TEXT("'"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
		if (First != INDEX_NONE && Last > First)
		{
			Path = Path.Mid(First + 1, Last - First - 1);
		}
		TSharedPtr<FJsonObject> Json;
		FString Error;
		return AwObjectAssets::ReadAssetJson(Path, Json, Error) ? StaticLoadObject(UObject::StaticClass(), Path) : nullptr;
	}
}

void UUIManager::Init_LoadDesignSet()
{
	// A failed load leaves the field null.
	RankingColorAsset = Cast<URankingColorAsset>(LoadDesignAsset(RankingColorAssetPath));
	GradeColorAsset = Cast<UGradeColorAsset>(LoadDesignAsset(GradeColorAssetPath));
}

// The colour assets answer white for a missing asset or entry.
FLinearColor UUIManager::GetRankingColor_Img(ERankingBase Place) const
{
	return URankingColorAsset::ImageColorOf(RankingColorAsset.Get(), Place);
}

FLinearColor UUIManager::GetRankingColor_Text(ERankingBase Place) const
{
	return URankingColorAsset::TextColorOf(RankingColorAsset.Get(), Place);
}

TSoftObjectPtr<UObject> UUIManager::GetRankingColor_ImageAsset(ERankingBase Place) const
{
	return URankingColorAsset::ImageAssetOf(RankingColorAsset.Get(), Place);
}

FLinearColor UUIManager::GetGradeColor_Text(int32 Grade) const
{
	return UGradeColorAsset::TextColorOf(GradeColorAsset.Get(), Grade);
}

FText UUIManager::GetGradeText(int32 Grade) const
{
	static const TCHAR* const Letters[] = {TEXT("D"), TEXT("C"), TEXT("B"), TEXT("A"), TEXT("S"), TEXT("SS"), TEXT("SSS")};
	return Grade >= 1 && Grade <= 7 ? FText::FromString(Letters[Grade - 1]) : FText::GetEmpty();
}

// ---- Messages -----------------------------------------------------------------------------------

UUserWidget* UUIManager::MakeLineMessageWidget(int32 ItemID, const FString& Logged, int32 ZOrder)
{
	if (bLineMessageShow_)
	{
		return nullptr;
	}
	bLineMessageShow_ = true;
	SetTimeCallback(FSimpleDelegate::CreateUObject(this, &UUIManager::SetViewLineMessageClear), LineMessageGuardTime);
	UE_LOG(LogAshenwarden, Log, TEXT("Line message (item %d): %s"), ItemID, *Logged);
	return MakeUserWidget(ItemID < 0 ? MessageLinePath : MessageLineBPath, nullptr, true, ZOrder);
}

void UUIManager::ViewLineMessage(const FText& Text, int32 ItemID)
{
	if (ItemID == 0)
	{
		OpenPopupMessage(ESimpleMessageBoxType::Message, Text, 0, QVUnitInt::Zero);
		return;
	}
	UUserWidget* Made = MakeLineMessageWidget(ItemID, Text.ToString(), UILayer::LineMessage);
	if (ItemID < 0)
	{
		if (UWL_MessageLine* Line = Cast<UWL_MessageLine>(Made))
		{
			Line->SetMassage(Text);
		}
	}
	else if (UWL_MessageLineB* Line = Cast<UWL_MessageLineB>(Made))
	{
		Line->SetMassage(ItemID, Text);
	}
}

void UUIManager::ViewLineMessageByStringID(const FString& Key, int32 ItemID)
{
	if (ItemID == 0)
	{
		OpenPopupMessage(ESimpleMessageBoxType::Message, UStringMgr::GetStringShort(Key), 0, QVUnitInt::Zero);
		return;
	}
	UUserWidget* Made = MakeLineMessageWidget(ItemID, Key, UILayer::LineMessageByStringID);
	if (ItemID < 0)
	{
		// A plain line shows the key itself; no caller passes a negative item id.
		if (UWL_MessageLine* Line = Cast<UWL_MessageLine>(Made))
		{
			Line->SetMassage(Key);
		}
	}
	else if (UWL_MessageLineB* Line = Cast<UWL_MessageLineB>(Made))
	{
		Line->SetMassageByStringID(ItemID, Key);
	}
}

namespace
{
	// The text of a key when the table holds it; empty otherwise (a missing key shows nothing
	// rather than the missing-entry placeholder). bLoad: a table not registered yet is loaded.
	FText FindTableText(const FName& TableId, const FString& Key, bool bLoad = false)
	{
		const UStringMgr* Strings = UStringMgr::_Instance.Get();
		const FStringTableConstPtr Table = bLoad ? FStringTableRegistry::Get().FindOrLoadStringTable(TableId)
												 : FStringTableRegistry::Get().FindStringTable(TableId);
		if (!Strings || !Table || Key.IsEmpty() || !Table->HasEntry(Key))
		{
			return FText::GetEmpty();
		}
		return Strings->GetStringTableByText(TableId, Key);
	}
}

void UUIManager::ResultMessageBox(ECommonErrCode Code)
{
	FText Text;
	switch (Code)
	{
	case ECommonErrCode::Success:
		Text = FindTableText(StringTable_Short, TEXT("Success"), true);
		break;
	case ECommonErrCode::Level_Max:
		Text = FindTableText(StringTable_Short, TEXT("Level_Max"), true);
		break;
	case ECommonErrCode::LackMaterial:
	case ECommonErrCode::LackMoney:
		Text = FindTableText(StringTable_ErrorMsg, TEXT("LackMoney"), true);
		break;
	case ECommonErrCode::Chance_Fail:
		Text = FindTableText(StringTable_Short, TEXT("Failure"), true);
		break;
	default:
		return;
	}
	if (Text.IsEmpty())
	{
		return;
	}
	UResultMessageBoxWidget* Banner = Cast<UResultMessageBoxWidget>(MakeUserWidget(UResultMessageBoxWidget::ResourcePath, nullptr, true, UILayer::LineMessage));
	if (!Banner)
	{
		return;
	}
	Banner->SetText(Text);
	Banner->StartAnimation(Code == ECommonErrCode::Success);
}

void UUIManager::OpenPopupMessage(ECommonErrCode Code)
{
	const FString Key = EnumToString(Code);
	// Loaded on first use: a refusal before anything read the table still shows its message.
	const FText Text = FindTableText(StringTable_ErrorMsg, Key, true);
	if (Text.IsEmpty())
	{
		return;
	}
	OpenPopupMessage(ESimpleMessageBoxType::Message, Text, 0, QVUnitInt::Zero);
}

void UUIManager::OpenPopupMessage(ESimpleMessageBoxType Type, const FText& Text, int32 ItemID, const QVUnitInt& Value)
{
	FToast Toast;
	Toast.Text = Text.ToString();
	Toast.ItemID = ItemID;
	UE_LOG(LogAshenwarden, Log, TEXT("Toast: %s"), *Toast.Text);
	Toasts.Add(MoveTemp(Toast));
	USimpleMessageBoxWidget::OpenMessageBox(Type, Text, ItemID, Value);
}

void UUIManager::OpenPopupMessage(const FText& Text, int32 ItemID)
{
	OpenPopupMessage(ItemID != 0 ? ESimpleMessageBoxType::Item : ESimpleMessageBoxType::Message, Text, ItemID, QVUnitInt::Zero);
}

void UUIManager::OpenBattlePowerMessage()
{
	OpenPopupMessage(ESimpleMessageBoxType::BattlePower, FText::GetEmpty(), 0, QVUnitInt::Zero);
}

void UUIManager::OpenPopupMessage(const FString& Key, int32 ItemID)
{
	OpenPopupMessage(UStringMgr::GetStringMessageBox(Key), ItemID);
}

void UUIManager::OpenMessageBox(EMessageBoxType Type, const FText& Text)
{
	UMessageBoxWidget::OpenMessageBox(Type, Text, true);
}

void UUIManager::OpenMessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& Ok, const FSimpleDelegate& Cancel)
{
	UMessageBoxWidget::OpenMessageBox(Type, Text, true);
	UMessageBoxWidget::SetButtonDelegate(Ok, Cancel);
}

void UUIManager::OpenNet_MessageBox(EMessageBoxType Type, const FText& Text, const FSimpleDelegate& FirstAction, const FSimpleDelegate& SecondAction)
{
	NetMessageBox.bOpen = true;
	NetMessageBox.Type = Type;
	NetMessageBox.Text = Text.ToString();
	NetMessageBox.ConfirmCaption.Empty();
	NetMessageBox.FirstAction = FirstAction;
	NetMessageBox.SecondAction = SecondAction;
	NetMessageBoxOpenCount++;
	UE_LOG(LogAshenwarden, Log, TEXT("Network message box (%s): %s"), *EnumToString(Type), *NetMessageBox.Text);
	UNet_MessageBoxWidget::OpenMessageBox(Type, Text, true);
	UNet_MessageBoxWidget::SetButtonDelegate(FirstAction, SecondAction);
}

void UUIManager::Net_MessageBoxButtonTextOverwrite(const FText& Caption)
{
	if (NetMessageBox.bOpen)
	{
		NetMessageBox.ConfirmCaption = Caption.ToString();
	}
	UNet_MessageBoxWidget::SetButtonTextOverwrite(Caption);
}

void UUIManager::OpenNoticeMessage(const FText& Message, int32 Count)
{
	UNoticeMsessageBox::OpenMessageBox(Message, Count);
}

void UUIManager::OpenWaitLock(UObject* Requester)
{
	UWaitLockWidget::OpenWaitLock(Requester);
}

void UUIManager::CloseWaitLock(UObject* Requester)
{
	UWaitLockWidget::CloseWaitLock(Requester);
}

bool UUIManager::OpenPopup_LevelUp(const FString& ClassPath, int32 OldLevel, int32 NewLevel)
{
	UWL_LevelUp* Popup = Cast<UWL_LevelUp>(MakeDefaultWidget(ClassPath, nullptr, 0));
	if (!Popup)
	{
		return false;
	}
	Popup->SetLevelUpData(OldLevel, NewLevel);
	return true;
}

bool UUIManager::OpenPopup_Ratings()
{
	return MakeDefaultWidget(UWL_Ratings::GetResourcePath(), nullptr, 0) != nullptr;
}

IQVRewardPopup* UUIManager::CreatePopupByClass(const FString& ClassPath)
{
	RequestedPopups.Add(ClassPath);
	// A popup of the name that is open already is closed first, so the new one reads what it is
	// built for.
	if (UBaseUIWidget* Open = GetPopupWidgetByName(FName(AwUI::WidgetNameFromPath(ClassPath))))
	{
		Open->Close(true);
	}
	UBaseUIWidget* Top = Ctrl_PopupHistory ? Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	UUserWidget* Made = FWidgetLayouts::LoadLayoutClass(ClassPath) ? MakeDefaultWidget(ClassPath, Top, 0) : nullptr;
	IQVRewardPopup* Popup = dynamic_cast<IQVRewardPopup*>(Made);
	if (!Popup)
	{
		if (UBaseUIWidget* Screen = Cast<UBaseUIWidget>(Made))
		{
			// Not a reward popup: it would wait for data that never comes.
			Screen->Close(true);
		}
		UE_LOG(LogAshenwarden, Log, TEXT("Popup %s: no reward popup to make"), *ClassPath);
		return nullptr;
	}
	return Popup;
}

namespace
{
	UCtrl_ActionReward* FindCollector()
	{
		const UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
		return ClientData ? ClientData->CtrlActionReward.Get() : nullptr;
	}
}

void UUIManager::Reward_ShowItems(ERewardPopup State, const TArray<FItemCount>& Items, bool bMergeSame)
{
	if (UCtrl_ActionReward* Collector = FindCollector())
	{
		Collector->Reset(bMergeSame ? ERewardActionType::All : ERewardActionType::Single);
		Collector->AddItem(Items);
		Collector->Result_CommonPopup(State, -1);
	}
}

void UUIManager::Reward_CollectItems(const TArray<FItemCount>& Items)
{
	if (UCtrl_ActionReward* Collector = FindCollector())
	{
		Collector->Reset(ERewardActionType::All);
		Collector->AddItem(Items);
	}
}

void UUIManager::Reward_ShowItemAtOnce(const FItemCount& Item)
{
	if (UCtrl_ActionReward* Collector = FindCollector())
	{
		Collector->Result_ResetAndAction(ERewardActionType::All, Item.ItemID, Item.Count);
	}
}

// ---- Back key -----------------------------------------------------------------------------------

bool UUIManager::HandleBackKeyCommon()
{
	if (UMessageBoxWidget::IsOpen())
	{
		UMessageBoxWidget::Call_AndroidBackButton();
		return true;
	}
	if ((PowerSavingUI_ && PowerSavingUI_->IsInViewport()) || UWaitLockWidget::IsOpen())
	{
		return true;
	}
	if (isPopupOpen())
	{
		Ctrl_PopupHistory->PopLast(ECloseWidgetMessage::Refresh);
		return true;
	}
	return false;
}

void UUIManager::Call_AndroidBackButton()
{
	if (HandleBackKeyCommon())
	{
		return;
	}
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	if (!Stages || Stages->GetCurrentBattleKind() != EBattleKind::StoryStage)
	{
		Open_ExitWindow();
		return;
	}
	OpenQuitBox();
}

void UUIManager::Call_AndroidBackButton_LoginMode()
{
	if (!HandleBackKeyCommon())
	{
		OpenQuitBox();
	}
}

void UUIManager::OpenQuitBox()
{
	OpenMessageBox(EMessageBoxType::GameQuitButton, UStringMgr::GetStringMessageBox(TEXT("GameQuit")),
		FSimpleDelegate::CreateUObject(this, &UUIManager::QuitFromBackKey), FSimpleDelegate());
}

void UUIManager::QuitFromBackKey()
{
	GetGameServices().QuitGame();
}

void UUIManager::Open_ExitWindow()
{
	++ExitWindowRequests;
	UE_LOG(LogAshenwarden, Log, TEXT("Exit prompt asked for"));
	const UClientDataManager* ClientData = UClientDataManager::_Instance.Get();
	UCtrl_ActionReward* Rewards = ClientData ? ClientData->CtrlActionReward.Get() : nullptr;
	if (!Rewards)
	{
		return;
	}
	// OK leaves the run through the battle mode in play (none: nothing); no cancel answer.
	Rewards->Open_ExitWindow(FSimpleDelegate::CreateUObject(this, &UUIManager::ExitGameFromPrompt), FSimpleDelegate());
}

void UUIManager::ExitGameFromPrompt()
{
	UGameInstance* GameInstance = GetGameInstance() ? GetGameInstance() : AwUI::GetGameInstance();
	UWorld* World = GameInstance ? GameInstance->GetWorld() : nullptr;
	if (ABattleGameMode* Mode = World ? Cast<ABattleGameMode>(World->GetAuthGameMode()) : nullptr)
	{
		Mode->ExitGame();
	}
}

// ---- What was asked for -------------------------------------------------------------------------

const UUIManager::FNetMessageBox& UUIManager::GetNetMessageBox() const
{
	if (UNet_MessageBoxWidget::s_Instance.IsValid())
	{
		NetMessageBox.bOpen = UNet_MessageBoxWidget::IsOpen();
	}
	return NetMessageBox;
}

void UUIManager::ClearRecords()
{
	Toasts.Empty();
	RequestedPopups.Empty();
	NetMessageBox = FNetMessageBox();
	NetMessageBoxOpenCount = 0;
}

namespace
{
	// The network box's first button (confirm, OK or reconnect) or second (cancel or restart) for
	// its button set; null where the set has none.
	UButton* NetMessageBoxButton(const UNet_MessageBoxWidget& Box, bool bFirst)
	{
		switch (Box.MessageBoxType)
		{
		case EMessageBoxType::ConfirmButton:
			return bFirst ? Box.Button_Confirm.Get() : nullptr;
		case EMessageBoxType::OkCancelButton:
		case EMessageBoxType::GameQuitButton:
			return bFirst ? Box.Button_Ok.Get() : Box.Button_Cancel.Get();
		case EMessageBoxType::NetReConnectRestartButton:
			return bFirst ? Box.Button_ReConnect.Get() : Box.Button_ReStart.Get();
		default:
			return nullptr;
		}
	}
}

void UUIManager::PressNetMessageBoxButton(bool bFirst)
{
	if (UNet_MessageBoxWidget* Box = UNet_MessageBoxWidget::s_Instance.Get(); Box && Box->IsInViewport())
	{
		if (UButton* Button = NetMessageBoxButton(*Box, bFirst))
		{
			Button->Click();
		}
		NetMessageBox.bOpen = Box->IsInViewport();
		return;
	}
	if (!NetMessageBox.bOpen)
	{
		return;
	}
	const FSimpleDelegate Action = bFirst ? NetMessageBox.FirstAction : NetMessageBox.SecondAction;
	NetMessageBox.bOpen = false;
	Action.ExecuteIfBound();
}

void UUIManager::PressNetMessageBoxFirstButton()
{
	PressNetMessageBoxButton(true);
}

void UUIManager::PressNetMessageBoxSecondButton()
{
	PressNetMessageBoxButton(false);
}

// ---- Main screen and main menu bar --------------------------------------------------------------

void UUIManager::SetMainUI_ViewKind(EBattleKind Kind)
{
	UUICommonDef::SetMainUI_ViewKind(Kind);
}

void UUIManager::SelectSkillSlotGroup(int32 Group, bool bForce)
{
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	if (UCtrl_SkillHotKey* HotKeys = Client ? Client->CtrlSkillHotKey.Get() : nullptr)
	{
		HotKeys->SelectSkillSlotGroup(Group, bForce);
	}
}

void UUIManager::SetWidgetBattleKind(EBattleKind Kind)
{
	if (UUserWidgetManager* Widgets = UUserWidgetManager::_Instance.Get())
	{
		Widgets->SetBattleKind(Kind);
	}
}

void UUIManager::OpenLevel(FName LevelName, bool bAbsolute, const FString& Options)
{
	TQVServices<IQVUIGameHooks>::Get().OpenLevel(LevelName, bAbsolute, Options);
}

void UUIManager::MainMenu_OpenPowerSavingMode()
{
	if (UWS_MainMenuC* Menu = pMainMenuC_.Get())
	{
		Menu->Open_PowerSavingMode();
	}
}

void UUIManager::SetMainUI(UMainUI* MainUI)
{
	pMainUI_ = MainUI;
}

void UUIManager::RankingPVPReward_UpdateData()
{
	if (UBaseUIWidget* Popup = Cast<UWL_RankingPVPReward>(GetPopupWidgetByName(FName(TEXT("WL_RankingPVPReward")))))
	{
		Popup->UpdateData();
	}
}

bool UUIManager::OpenOtherPlayerInfo(const FString& ClassPath)
{
	return MakeDefaultWidget(ClassPath, nullptr, 0) != nullptr;
}

bool UUIManager::ExpendableDetail_RespUseItem(const TSharedPtr<FJsonObject>& ItemUse)
{
	if (!ItemUse)
	{
		return false;
	}
	UWL_ExpendableDetail* Detail = Cast<UWL_ExpendableDetail>(GetPopupWidgetByName(FName(TEXT("WL_ExpendableDetail"))));
	if (!Detail)
	{
		// Applied without the popup too: the server has already spent the items and paid the
		// rewards, so dropping the answer would leave the client holding items it no longer has.
		UWL_ExpendableDetail::ApplyItemUse(*ItemUse);
		return false;
	}
	Detail->resp_UseItem(&ItemUse);
	return true;
}

bool UUIManager::Picture_FxBootyReg()
{
	UWL_Picture* Picture = Cast<UWL_Picture>(GetPopupWidgetByName(FName(UWL_Picture::PopupName)));
	if (!Picture)
	{
		return false;
	}
	Picture->Fx_BootyReg();
	return true;
}

bool UUIManager::Assignment_RespReward(const TArray<FAssignmentRewardInfo>& Rewards)
{
	UWL_Assignment* Screen = Cast<UWL_Assignment>(GetPopupWidgetByName(FName(UWL_Assignment::PopupName)));
	if (!Screen)
	{
		return false;
	}
	Screen->resp_Reward(Rewards);
	return true;
}

void UUIManager::Making_UpdateData()
{
	UWL_Bag* Bag = Cast<UWL_Bag>(GetPopupWidgetByName(FName(TEXT("WL_Bag"))));
	if (Bag && Bag->WS_Making)
	{
		Bag->WS_Making->UpdateData();
	}
}

void UUIManager::Rune_UpdateAndCheckSelected()
{
	UWL_Bag* Bag = Cast<UWL_Bag>(GetPopupWidgetByName(FName(TEXT("WL_Bag"))));
	if (Bag && Bag->WS_Rune)
	{
		Bag->WS_Rune->UpdateData();
		Bag->WS_Rune->CheckSelectedRune();
	}
}
