/*
 * Drives the summon tabs from one table-like family description: each subclass constructor fills
 * Family_, and the shared methods read it to decide which buttons, switches and popups work.
 * NativeConstruct looks up the family's record, prices the buttons from the summon table and binds
 * their presses. A press passes SummonButton_Clicked, CheckButtonAvailable and TrySummon before
 * SetSummonEquip opens the run screen; an ad press goes through the ad SDK and OnAdWatched first.
 * The record can be missing, so its readers check it. Family_ must be set before
 * NativeOnInitialized, which chooses its bindings by it.
 */
#include "Ashenwarden/UI/Summon/WS_TabSummon.h"

#include "Ashenwarden/Core/QVGameServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Service/SDKManager.h"
#include "Ashenwarden/Table/SummonTables.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonClass.h"
#include "Ashenwarden/UI/Controller/Ctrl_SummonPrize.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/Kit/WS_CheckBar.h"
#include "Ashenwarden/UI/Kit/WS_GaugeItem.h"
#include "Ashenwarden/UI/Summon/WL_SummonChanceExp.h"
#include "Ashenwarden/UI/Summon/WL_SummonEquip.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	using K = ESummonKind;

	// Index -1 asks the popup history for its latest widget, which is passed along when the run
	// screen or the chance popup is made. It is null without a UI manager or a history.
	UBaseUIWidget* TopPopup()
	{
		UUIManager* UI = UUIManager::_Instance.Get();
		return UI && UI->Ctrl_PopupHistory ? UI->Ctrl_PopupHistory->GetWidget(-1) : nullptr;
	}

	// Cool-time ends are compared with the server's clock, so changing the device clock does not
	// shorten a wait.
	FDateTime ServerNow() { return TQVServices<IQVGameServices>::Get().GetServerTime(); }

	// Takes only what differs between most families. The remaining fields keep their struct
	// defaults (switches stored, no required content, run not started here), so a constructor that
	// needs another value sets it after this call.
	FTabSummonFamily MakeFamily(ESummonItemKind Kind, K A, K B, K C, K Ad, bool bLevelBar, bool bChance, ESummonChanceExpState Chances)
	{
		FTabSummonFamily Family;
		Family.Kind = Kind;
		Family.Counts[0] = A;
		Family.Counts[1] = B;
		Family.Counts[2] = C;
		Family.AdKind = Ad;
		Family.bLevelBar = bLevelBar;
		Family.bChanceButton = bChance;
		Family.Chances = Chances;
		return Family;
	}
}

UWS_TabSummonWeapon::UWS_TabSummonWeapon()
{
	Family_ = MakeFamily(ESummonItemKind::Weapon, K::WEAPON_30, K::WEAPON_90, K::WEAPON_300, K::WEAPON_AD, true, true, ESummonChanceExpState::Weapon);
}

UWS_TabSummonAccessory::UWS_TabSummonAccessory()
{
	Family_ = MakeFamily(ESummonItemKind::Accessory, K::ACCESSORY_30, K::ACCESSORY_90, K::ACCESSORY_300, K::ACCESSORY_AD, true, true,
		ESummonChanceExpState::Accessory);
}

UWS_TabSummonGlove::UWS_TabSummonGlove()
{
	Family_ = MakeFamily(ESummonItemKind::Glove, K::GLOVE_30, K::GLOVE_90, K::GLOVE_300, K::GLOVE_AD, true, true, ESummonChanceExpState::Glove);
}

UWS_TabSummonBelt::UWS_TabSummonBelt()
{
	Family_ = MakeFamily(ESummonItemKind::Belt, K::BELT_30, K::BELT_90, K::BELT_300, K::BELT_AD, true, true, ESummonChanceExpState::Belt);
}

UWS_TabSummonArmor::UWS_TabSummonArmor()
{
	// With no ad kind, button index 3 maps to None and TrySummon refuses it.
	Family_ = MakeFamily(ESummonItemKind::Class, K::ARMOR_1, K::ARMOR_10, K::ARMOR_30, K::None, true, true, ESummonChanceExpState::Class);
	Family_.bChancesAtCurrentLevel = true;
	Family_.RequiredContent = EOpenContent::SummonClass;
	// Makes SetSummonEquip take the branch that hands over the record and calls Start_Summon.
	Family_.bStartsRunItself = true;
}

UWS_TabSummonSoul::UWS_TabSummonSoul()
{
	// Without a level bar, SetSummonPercent returns at once and the gauges are neither filled nor
	// bound.
	Family_ = MakeFamily(ESummonItemKind::Soul, K::SOUL_1, K::SOUL_10, K::SOUL_30, K::None, false, true, ESummonChanceExpState::Soul);
	// The switches get no handlers and start off, since NativeConstruct then ignores the record's
	// flags.
	Family_.bStoredSwitches = false;
}

UWS_TabSummonArtifact::UWS_TabSummonArtifact()
{
	// The chance state is only a filler here: with bChanceButton false the popup handler is not
	// bound, and it returns before reading the state.
	Family_ = MakeFamily(ESummonItemKind::Artifact, K::ARTIFACT_5, K::ARTIFACT_30, K::ARTIFACT_90, K::None, false, false, ESummonChanceExpState::Weapon);
	Family_.bStoredSwitches = false;
	Family_.bCheckAllCounts = true;
}

void UWS_TabSummonEquip::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	// The level bar, the gauges, the ad and chance buttons belong to some families' layouts only.
	B.Bind(img_proFront, "img_proFront", false);
	B.Bind(txt_SummonLevel, "txt_SummonLevel", false);
	// The two check bars and the three count buttons are bound as required, and later code uses
	// them without null checks. Making one of them optional would need checks in NativeConstruct,
	// CheckButtonAvailable and SetSummonEquip.
	B.Bind(ws_Check_0, "ws_Check_0");
	B.Bind(ws_Check_1, "ws_Check_1");
	B.Bind(ws_BtnTypeB_0, "ws_BtnTypeB_0");
	B.Bind(ws_BtnTypeB_1, "ws_BtnTypeB_1");
	B.Bind(ws_BtnTypeB_2, "ws_BtnTypeB_2");
	B.Bind(ws_BtnTypeB_Ad, "ws_BtnTypeB_Ad", false);
	B.Bind(ws_GaugeItem_0, "ws_GaugeItem_0", false);
	B.Bind(ws_GaugeItem_1, "ws_GaugeItem_1", false);
	B.Bind(ws_GaugeItem_2, "ws_GaugeItem_2", false);
	B.Bind(ws_GaugeItem_3, "ws_GaugeItem_3", false);
	B.Bind(Button_SummonChanceExp, "Button_SummonChanceExp", false);
}

void UWS_TabSummonEquip::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	if (Button_SummonChanceExp && Family_.bChanceButton)
	{
		Button_SummonChanceExp->OnClicked.AddUnique(this, &UWS_TabSummonEquip::Button_SummonChanceExp_Clicked);
	}
	if (ws_BtnTypeB_Ad)
	{
		// The ad button asks for the remaining time through this delegate, so the countdown
		// follows the stored end and the server clock.
		ws_BtnTypeB_Ad->OnRemainCoolTimeDelegate.BindUObject(this, &UWS_TabSummonEquip::GetRemainCoolTime);
	}
	if (Family_.bStoredSwitches)
	{
		ws_Check_0->OnCheckedDelegate.BindUObject(this, &UWS_TabSummonEquip::FastSummonBtn_Clicked);
		ws_Check_1->OnCheckedDelegate.BindUObject(this, &UWS_TabSummonEquip::AutoSummonBtn_Clicked);
	}
}

// Null for an index outside 0 to 3, and for index 3 when the layout has no ad button. Indexes 0 to
// 2 rely on the required bindings.
UWS_BtnTypeB* UWS_TabSummonEquip::GetButton(int32 Index) const
{
	switch (Index)
	{
	case 0: return ws_BtnTypeB_0.Get();
	case 1: return ws_BtnTypeB_1.Get();
	case 2: return ws_BtnTypeB_2.Get();
	case AdButtonIndex: return ws_BtnTypeB_Ad.Get();
	default: return nullptr;
	}
}

// Uses the same numbering as GetButton: for the weapon tab 1 gives WEAPON_90 and 3 gives
// WEAPON_AD, while any index past 3 gives None.
ESummonKind UWS_TabSummonEquip::KindOf(int32 Index) const
{
	if (Index >= 0 && Index < 3)
	{
		return Family_.Counts[Index];
	}
	return Index == AdButtonIndex ? Family_.AdKind : ESummonKind::None;
}

void UWS_TabSummonEquip::NativeConstruct()
{
	Super::NativeConstruct();
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	Data_SummonPrize_ = Client && Client->CtrlSummonPrize ? Client->CtrlSummonPrize->Find_Data_SummonPrize(Family_.Kind) : nullptr;
	// Soul and artifact see a null record here, so both bars start off even when the family has
	// one.
	const UData_SummonPrize* Data = Family_.bStoredSwitches ? Data_SummonPrize_.Get() : nullptr;
	ws_Check_0->SetData(false, Data && Data->GetFlag_FastSummon());
	ws_Check_0->SetText(FText::Format(UStringMgr::GetStringShort(TEXT("SummonSpeed")), 5));
	ws_Check_1->SetData(true, Data && Data->GetFlag_AutoSummon());
	ws_Check_1->SetText(UStringMgr::GetStringShort(TEXT("AutoSummon")));
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FText Label = UStringMgr::GetStringShort(TEXT("NTimesSummon"));
	for (int32 i = 0; i < 3; ++i)
	{
		const FSummonInfoRow* Row = Tables ? Tables->Summon_Find(Family_.Counts[i]) : nullptr;
		// A count without a table row leaves its button with no new price or handler; the other
		// buttons are still set up.
		if (!Row)
		{
			continue;
		}
		// The row's own money: sapphires here would show and check a price the summon does not charge,
		// so a row paid in another money looked affordable (or not) by the wrong balance.
		GetButton(i)->SetData(i, FText::Format(Label, Row->Count), int64(Row->Price), Row->MoneyKind, 0);
		GetButton(i)->OnClickDelegate.BindUObject(this, &UWS_TabSummonEquip::SummonButton_Clicked);
	}
	const FSummonInfoRow* AdRow = Tables && ws_BtnTypeB_Ad ? Tables->Summon_Find(Family_.AdKind) : nullptr;
	if (AdRow)
	{
		ws_BtnTypeB_Ad->SetDefaultColor(true);
		ws_BtnTypeB_Ad->OnClickDelegate.BindUObject(this, &UWS_TabSummonEquip::SummonButton_Clicked);
		// The label takes its number from AdLabelCount, not from the row's Count as the count
		// buttons do; price and money still come from the row.
		ws_BtnTypeB_Ad->SetData(AdButtonIndex, FText::Format(Label, AdLabelCount), int64(AdRow->Price), AdRow->MoneyKind, 0);
		ws_BtnTypeB_Ad->SetCurrentCoin(true);
		// The stored end is applied at construction, so a tab opened in the middle of a cool time
		// shows it from the start.
		FDateTime End;
		GetEndCoolTime(End);
		ws_BtnTypeB_Ad->SetEndCoolTime(End);
	}
	// Cleared first because construction can run again on the same widget. The gauges are used as
	// a full set of four or not at all, and a gauge's position in the array is the bonus step it
	// reports when clicked.
	ArrayBonusItem.Reset();
	if (Family_.bLevelBar && ws_GaugeItem_0 && ws_GaugeItem_1 && ws_GaugeItem_2 && ws_GaugeItem_3)
	{
		ArrayBonusItem = {ws_GaugeItem_0, ws_GaugeItem_1, ws_GaugeItem_2, ws_GaugeItem_3};
		for (int32 Step = 0; Step < ArrayBonusItem.Num(); ++Step)
		{
			ArrayBonusItem[Step]->SetData(Family_.Kind, Step);
			ArrayBonusItem[Step]->OnClickedDelegate.BindUObject(this, &UWS_TabSummonEquip::BonusButton_Clicked);
		}
	}
	// Called for its side effects: it refreshes the first button (all three for artifact) and
	// draws the level bar. The answer is not needed yet.
	CheckButtonAvailable(0);
}

void UWS_TabSummonEquip::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	// Polling twice a second picks up counts changed elsewhere without a notification. The timer
	// restarts from zero, so the interval is slightly over RefreshSeconds, depending on the frame
	// time.
	RefreshTime_ += InDeltaTime;
	if (RefreshTime_ > RefreshSeconds)
	{
		RefreshTime_ = 0.f;
		SetSummonPercent();
	}
}

// Draws progress inside the current level. With Low 100, High 300 and Count 150 the bar is scaled
// to 50 / 200 = 0.25. Levels count from zero inside and from one on screen, so level 4 is shown as
// 5.
void UWS_TabSummonEquip::SetSummonPercent()
{
	const UData_SummonPrize* Data = Data_SummonPrize_.Get();
	const bool bClass = Family_.Kind == ESummonItemKind::Class;
	// The non-armour expressions below dereference Data unchecked and rely on this test.
	if (!Family_.bLevelBar || (!Data && !bClass) || !img_proFront || !txt_SummonLevel)
	{
		return;
	}
	// The armour bar reads the class summon level and the armour summon count itself, with or
	// without a class summon entry.
	const FContentInfo* Info = bClass ? AwSummonLevel::ContentInfo() : nullptr;
	const int32 Level = bClass ? UCtrl_SummonClass::GetCurrentSummonLevel() : Data->GetSummonLevel();
	const int64 Low = bClass ? UCtrl_SummonClass::GetMinCount_Per_SummonLevel(Level) : Data->GetCount_Per_SummonLevel(Level);
	const int64 High = bClass ? UCtrl_SummonClass::GetMinCount_Per_SummonLevel(Level + 1) : Data->GetCount_Per_SummonLevel(Level + 1);
	const int64 Count = bClass ? (Info ? Info->ArmorSummonCount : 0) : Data->GetCount_CurrentSummonCount();
	const FText Format = UStringMgr::GetStringShort(TEXT("SummonLevel{0}"));
	// When the next threshold is not above the current one there is no further level: the bar is
	// full and the label says Max. The test also keeps the division below from a zero span.
	if (High - Low > 0)
	{
		// The count and the level are read separately, so the clamp keeps the bar between empty
		// and full if they disagree for a moment.
		const int64 Progress = FMath::Clamp(Count - Low, int64(0), High - Low);
		img_proFront->SetRenderScale(FVector2D(double(float(double(Progress) / double(High - Low))), 1.0));
		txt_SummonLevel->SetText(FText::Format(Format, Level + 1));
	}
	else
	{
		img_proFront->SetRenderScale(FVector2D(1.0, 1.0));
		txt_SummonLevel->SetText(FText::Format(Format, FText::FromString(TEXT("Max"))));
	}
}

// Refreshes the button's affordable look and returns whether it may be pressed. An index without a
// button leaves the answer true, so this alone does not permit a summon; TrySummon still has to
// name a kind.
bool UWS_TabSummonEquip::CheckButtonAvailable(int32 Index)
{
	bool bAvailable = true;
	if (Family_.bCheckAllCounts)
	{
		for (int32 i = 0; i < 3; ++i)
		{
			const bool bButton = GetButton(i)->CheckByCoinCount(QVUnitCount(int64(-1)));
			// All three buttons are refreshed, but only the one asked about decides the answer.
			bAvailable = i == Index ? bButton : bAvailable;
		}
	}
	else if (UWS_BtnTypeB* Button = GetButton(Index))
	{
		bAvailable = Button->CheckByCoinCount(QVUnitCount(int64(-1)));
		if (Index == AdButtonIndex)
		{
			// The ad button must be both payable and out of its cool-time state.
			bAvailable = bAvailable && !Button->IsCoolTimeState();
		}
	}
	SetSummonPercent();
	return bAvailable;
}

// Decides from the table, the record and the balance rather than from the button's state, and
// changes nothing, so SummonOk can repeat it between runs.
ESummonKind UWS_TabSummonEquip::TrySummon(int32 Index) const
{
	const ESummonKind Kind = KindOf(Index);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FSummonInfoRow* Row = Kind != ESummonKind::None && Tables ? Tables->Summon_Find(Kind) : nullptr;
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!Row || !PlayerData)
	{
		return ESummonKind::None;
	}
	// The end itself still counts as cooling: with an end of 12:10:00 the ad is refused at exactly
	// 12:10:00 and allowed just after. Without a record this test is skipped.
	if (Row->Kind == Family_.AdKind && Data_SummonPrize_ && Data_SummonPrize_->GetADSummonEndTime() >= ServerNow())
	{
		return ESummonKind::None;
	}
	QVUnitCount Held(int64(0));
	PlayerData->Money_GetCount(Held, Row->MoneyKind);
	// An exact balance is enough: holding 500 pays a price of 500, and 499 does not.
	return Held >= QVUnitCount(int64(Row->Price)) ? Row->Kind : ESummonKind::None;
}

void UWS_TabSummonEquip::SummonButton_Clicked(int32 SummonIndex)
{
	// Only the armour family sets a required content. A closed one ends the press silently, before
	// any button is checked.
	if (Family_.RequiredContent != EOpenContent::None)
	{
		const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
		if (!PlayerData || !PlayerData->IsOpenContents(Family_.RequiredContent, FString()))
		{
			return;
		}
	}
	if (!CheckButtonAvailable(SummonIndex))
	{
		return;
	}
	// Kept for SummonOk, which has no index of its own. A press refused above leaves the previous
	// index in place.
	SummonIndex_ = SummonIndex;
	const ESummonKind Kind = TrySummon(SummonIndex);
	if (Kind == ESummonKind::None)
	{
		// The button allowed the press but the data did not, so the button is refreshed to match.
		CheckButtonAvailable(SummonIndex);
		return;
	}
	// Families without an ad have None as AdKind, and Kind is not None here, so their presses all
	// take this branch.
	if (Kind != Family_.AdKind)
	{
		SetSummonEquip(Kind, SummonIndex);
		return;
	}
	if (USDKManager* SDK = USDKManager::_Instance.Get())
	{
		SDK->ShowAds(TDelegate<void(int32)>::CreateUObject(this, &UWS_TabSummonEquip::OnAdWatched));
	}
}

void UWS_TabSummonEquip::OnAdWatched(int32 Result)
{
	// A negative result means no reward, and nothing is opened; zero and above count as watched.
	if (Result < 0)
	{
		return;
	}
	SetSummonEquip(Family_.AdKind, AdButtonIndex);
	// The server's answer has stored the family's new end by now.
	SetCoolTimeState(true);
}

void UWS_TabSummonEquip::SetSummonEquip(ESummonKind Kind, int32 Index)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (Kind == ESummonKind::None || !UI)
	{
		return;
	}
	if (UWL_SummonEquip* Screen = Cast<UWL_SummonEquip>(UI->MakeDefaultWidget(UWL_SummonEquip::ResourcePath, TopPopup(), 0)))
	{
		if (!Family_.bStartsRunItself)
		{
			// Only the armour tab starts a run itself; the others hand the choice over, which starts
			// nothing on the run screen.
			Screen->SetSummonEquip(Family_.Kind, ws_Check_0->CheckFlag, Kind, ws_Check_1->CheckFlag ? this : nullptr);
		}
		else
		{
			// The order matters: the record and the update listener are in place before
			// Start_Summon, so a change reported during the start already reaches this tab.
			Screen->SetSummonData(Data_SummonPrize_.Get());
			if (Family_.bStoredSwitches)
			{
				Screen->OnDataUpdate.AddUObject(this, &UWS_TabSummonEquip::OnRecv_DataUpdate);
			}
			Screen->Start_Summon(Family_.Kind, Kind);
		}
	}
	// Runs whether or not the screen opened, so the pressed button and the level bar show the
	// current balance and count.
	CheckButtonAvailable(Index);
}

bool UWS_TabSummonEquip::SummonOk()
{
	// Checks the last pressed button again with the present balance and, for an ad, the present
	// cool time. SetSummonEquip hands this tab to the run screen only while the auto bar is on.
	const ESummonKind Kind = TrySummon(SummonIndex_);
	if (Kind == ESummonKind::None)
	{
		CheckButtonAvailable(SummonIndex_);
	}
	return Kind != ESummonKind::None;
}

// Index is the gauge's step from NativeConstruct. The tab does not judge whether the bonus is due;
// it sends the request and waits for the answer.
void UWS_TabSummonEquip::BonusButton_Clicked(int32 Index)
{
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (Family_.bLevelBar && Server)
	{
		Server->send_SummonGetBonusItem(Family_.Kind, Index, FServerResponseDelegate::CreateUObject(this, &UWS_TabSummonEquip::resp_SummonGetBonusItem));
	}
}

void UWS_TabSummonEquip::resp_SummonGetBonusItem(int32 Result, const TSharedPtr<FJsonObject>& /*Payload*/)
{
	// Zero is success; on any other result the bar is left as it was.
	if (Result == 0)
	{
		SetSummonPercent();
	}
}

void UWS_TabSummonEquip::Button_SummonChanceExp_Clicked()
{
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI || !Family_.bChanceButton)
	{
		return;
	}
	if (UWL_SummonChanceExp* Popup = Cast<UWL_SummonChanceExp>(UI->MakeDefaultWidget(UWL_SummonChanceExp::ResourcePath, TopPopup(), 0)))
	{
		const UData_SummonPrize* Data = Data_SummonPrize_.Get();
		// Only armour passes this level on. The other families open the popup at 1 whatever their
		// record says, because bChancesAtCurrentLevel is false for them.
		const int32 Level = Family_.Kind == ESummonItemKind::Class ? UCtrl_SummonClass::GetCurrentSummonLevel() : Data ? Data->GetSummonLevel() : 1;
		Popup->SetState(Family_.Chances, Family_.bChancesAtCurrentLevel ? Level : 1);
	}
}

void UWS_TabSummonEquip::GetRemainCoolTime(FTimespan& Timespan)
{
	FDateTime End;
	GetEndCoolTime(End);
	// Negative once the end has passed: an end of 12:10 at 12:04 gives six minutes, and at 12:11
	// minus one minute.
	Timespan = End - ServerNow();
}

void UWS_TabSummonEquip::GetEndCoolTime(FDateTime& EndTime)
{
	// Without a record the end is tick zero, far in the past, so the ad button is not cooling.
	EndTime = Data_SummonPrize_ ? Data_SummonPrize_->GetADSummonEndTime() : FDateTime(0);
}

void UWS_TabSummonEquip::SetCoolTimeState(bool bCoolTimeState)
{
	if (!ws_BtnTypeB_Ad)
	{
		return;
	}
	if (bCoolTimeState)
	{
		// Entering the state only copies the stored end to the button; it does not compute one.
		FDateTime End;
		GetEndCoolTime(End);
		ws_BtnTypeB_Ad->SetEndCoolTime(End);
		return;
	}
	ws_BtnTypeB_Ad->SetCoolTimeState(false);
	if (Data_SummonPrize_)
	{
		// Clearing the stored end as well keeps TrySummon from refusing an ad the button now
		// offers.
		Data_SummonPrize_->Reset_ADSummonEndTime(false);
	}
}

void UWS_TabSummonEquip::FastSummonBtn_Clicked(int32 /*State*/)
{
	// The State argument is ignored; the bar's own CheckFlag is the value stored.
	if (Data_SummonPrize_ && Family_.bStoredSwitches)
	{
		Data_SummonPrize_->SetFlag_FastSummon(ws_Check_0->CheckFlag);
	}
}

void UWS_TabSummonEquip::AutoSummonBtn_Clicked(int32 /*State*/)
{
	if (Data_SummonPrize_ && Family_.bStoredSwitches)
	{
		Data_SummonPrize_->SetFlag_AutoSummon(ws_Check_1->CheckFlag);
	}
}

// Copies the record's flags back to the bars after the run screen reports a change, so a switch
// changed there shows here too.
void UWS_TabSummonEquip::OnRecv_DataUpdate()
{
	const UData_SummonPrize* Data = Data_SummonPrize_.Get();
	if (Data && Family_.bStoredSwitches)
	{
		ws_Check_1->SetData(Data->GetFlag_AutoSummon());
		ws_Check_0->SetData(Data->GetFlag_FastSummon());
	}
}

FString UWS_TabSummonEquip::DescribeForDump() const
{
	FString Text = FString::Printf(TEXT("summon tab %s"), *EnumToString(Family_.Kind));
	if (txt_SummonLevel && Family_.bLevelBar)
	{
		// The bar value is the horizontal render scale set by SetSummonPercent, so 0.25 means a
		// quarter of the level is done.
		Text += FString::Printf(TEXT(" \"%s\" bar %.2f"), *txt_SummonLevel->GetText().ToString(), img_proFront ? img_proFront->RenderTransform.Scale.X : 0.0);
	}
	return Text;
}
