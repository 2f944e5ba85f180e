/*
 * Drives the rune page from the controller's selection mark: the mark is read into SelectedRune,
 * the list is rebuilt, and SetRuneData fills the detail, ending in UpdateData for values, prices
 * and buttons. A list click moves the mark and then runs the same path. Level-up and awakening
 * change the record through its own methods and then call Redraw. SendLevelUp_Rune runs on release
 * for level-ups, but right after a success for awakenings.
 */
#include "Ashenwarden/UI/Bag/WS_Rune.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Bag/WS_RuneBox.h"
#include "Ashenwarden/UI/Controller/Ctrl_Rune.h"
#include "Ashenwarden/UI/Kit/WS_AttrLine.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	UCtrl_Rune* Runes()
	{
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlRune.Get() : nullptr;
	}

	UData_Rune* MarkedRune()
	{
		const UCtrl_Rune* Ctrl = Runes();
		return Ctrl ? Ctrl->GetEquipRune() : nullptr;
	}
}

void UWS_Rune::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_NoRune, "txt_NoRune");
	B.Bind(ListView_Rune, "ListView_Rune");
	B.Bind(VerticalBox_Main, "VerticalBox_Main");
	B.Bind(ws_RuneBox_Selected, "ws_RuneBox_Selected");
	B.Bind(txt_Exp0, "txt_Exp0");
	B.Bind(txt_Exp0_1, "txt_Exp0_1");
	B.Bind(txt_progPercent, "txt_progPercent");
	B.Bind(img_progFront, "img_progFront");
	B.Bind(ws_AttrLine_Levelup0, "ws_AttrLine_Levelup0");
	B.Bind(ws_AttrLine_Levelup1, "ws_AttrLine_Levelup1");
	B.Bind(ws_AttrLine_Awakening0, "ws_AttrLine_Awakening0");
	B.Bind(ws_BtnTypeB_0, "ws_BtnTypeB_0");
	B.Bind(ws_BtnTypeB_1, "ws_BtnTypeB_1");
}

void UWS_Rune::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ListView_Rune->OnItemClicked().AddUObject(this, &UWS_Rune::ListClickedCallback);
	ws_BtnTypeB_0->SetData(0, UStringMgr::GetStringShort(TEXT("LevelUp")), StartPrice, EMoneyKind::ABRASIVE, 0);
	ws_BtnTypeB_0->usePressButton = true;
	ws_BtnTypeB_0->OnClickDelegate.BindUObject(this, &UWS_Rune::ButtonLevelup_Clicked);
	ws_BtnTypeB_0->OnReleaseDelegate.BindUObject(this, &UWS_Rune::BtnLevelup_Released);
	ws_BtnTypeB_1->SetData(0, UStringMgr::GetStringShort(TEXT("Awaken")), StartPrice, EMoneyKind::SHINING_STONE, 0);
	ws_BtnTypeB_1->OnClickDelegate.BindUObject(this, &UWS_Rune::ButtonGradeUp_Clicked);
}

void UWS_Rune::NativeConstruct()
{
	Super::NativeConstruct();
	ListView_Rune->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	CheckSelectedRune();
}

void UWS_Rune::CheckSelectedRune()
{
	SelectedRune = MarkedRune();
	RefreshListView();
	SetRuneData();
}

void UWS_Rune::RefreshListView()
{
	const UCtrl_Rune* Ctrl = Runes();
	const TArray<UData_Rune*> Held = Ctrl ? Ctrl->GetHaveRunes() : TArray<UData_Rune*>();
	if (Held.IsEmpty())
	{
		ListView_Rune->SetVisibility(ESlateVisibility::Hidden);
		return;
	}
	ListView_Rune->SetVisibility(ESlateVisibility::Visible);
	// Rows copy the level and mark from their records when they are set, so the old rows are
	// dropped and made again; a record already listed could otherwise keep an outdated highlight.
	ListView_Rune->ClearListItems();
	ListView_Rune->RegenerateAllEntries();
	ListView_Rune->SetListItems(Held);
}

// Chooses the rune to show in three steps: the current selection, else the controller's marked
// rune, else the first held rune, which is marked here. If none is found, the detail gives way to
// txt_NoRune and UpdateData is not reached.
void UWS_Rune::SetRuneData()
{
	if (!SelectedRune)
	{
		const UCtrl_Rune* Ctrl = Runes();
		const TArray<UData_Rune*> Held = Ctrl ? Ctrl->GetHaveRunes() : TArray<UData_Rune*>();
		if (!Held.IsEmpty())
		{
			SelectedRune = MarkedRune();
			if (!SelectedRune)
			{
				SelectedRune = Held[0];
				SelectedRune->SetEquip(true);
			}
		}
		if (!SelectedRune)
		{
			VerticalBox_Main->SetVisibility(ESlateVisibility::Hidden);
			txt_NoRune->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
			return;
		}
	}
	VerticalBox_Main->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	txt_NoRune->SetVisibility(ESlateVisibility::Collapsed);
	ws_RuneBox_Selected->SetRuneData(SelectedRune.Get());
	txt_Exp0->SetText(SelectedRune->GetFTextExp1());
	txt_Exp0_1->SetText(SelectedRune->GetFTextName());
	ws_AttrLine_Levelup0->SetTextDefault(SelectedRune->GetFTextStatName(), -1.f, -1.f);
	ws_AttrLine_Levelup1->SetTextDefault(UStringMgr::GetStringShort(TEXT("ProbabilityOfSuccess")), -1.f, -1.f);
	ws_AttrLine_Awakening0->SetTextDefault(UStringMgr::GetStringShort(TEXT("AddLevel")), -1.f, -1.f);
	UpdateData();
}

// Rewrites what a level or grade step can change; names and labels are left to SetRuneData. Does
// nothing without a selection.
void UWS_Rune::UpdateData()
{
	UData_Rune* Rune = SelectedRune.Get();
	if (!Rune)
	{
		return;
	}
	ws_AttrLine_Levelup0->SetFStringValue1(Rune->GetFStringStat(false));
	// At the top level there is no next stat, so the arrow is left out with it.
	const FString Next = Rune->IsMaxLevel() ? FString() : Rune->GetFStringStat(true);
	ws_AttrLine_Levelup0->SetFStringValue2(Next.IsEmpty() ? FString() : FString(TEXT(" >> ")) + Next);
	ws_AttrLine_Levelup1->SetFStringValue2(Rune->GetFStringSuccessPercent());
	ws_RuneBox_Selected->UpdateData();
	SetLevelProgress(Rune->GetLevel(), Rune->GetLevelMax());
	const bool bLevelUp = Rune->CanLevelUp();
	const bool bGradeUp = Rune->CanGradeUp();
	// A button whose step is not possible keeps its last price, which is not seen because the
	// button is collapsed below.
	if (bLevelUp)
	{
		ws_BtnTypeB_0->SetNeedCoin(QVUnitCount(Rune->GetLevelupCost()));
	}
	if (bGradeUp)
	{
		ws_BtnTypeB_1->SetNeedCoin(QVUnitCount(Rune->GetGradeUpCost()));
	}
	ws_BtnTypeB_0->CheckByCoinCount(QVUnitCount(Rune->GetLevelupCost()));
	ws_BtnTypeB_1->CheckByCoinCount(QVUnitCount(Rune->GetGradeUpCost()));
	ws_BtnTypeB_0->SetVisibility(bLevelUp ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	ws_BtnTypeB_1->SetVisibility(bGradeUp ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

void UWS_Rune::SetLevelProgress(int32 Level, int32 MaxLevel)
{
	txt_progPercent->SetText(FText::FromString(FString::Printf(TEXT("%d/%d"), Level, MaxLevel)));
	// Level 30 of 120 scales the bar to 0.25. The casts avoid integer division, which would give 0
	// for levels below the maximum, and a maximum of 0 or less gives an empty bar.
	const double Ratio = MaxLevel > 0 ? FMath::Clamp(double(Level) / double(MaxLevel), 0.0, 1.0) : 0.0;
	img_progFront->SetRenderScale(FVector2D(Ratio, 1.0));
}

void UWS_Rune::Redraw()
{
	UpdateData();
	// The page follows the controller's mark after a step; if that is null, SetRuneData picks a
	// rune.
	SelectedRune = MarkedRune();
	RefreshListView();
	SetRuneData();
}

void UWS_Rune::ButtonLevelup_Clicked(int32 Index)
{
	UData_Rune* Rune = SelectedRune.Get();
	// Checked at every step, since a held button can repeat after the rune has reached its limit.
	if (!Rune || !Rune->CanLevelUp())
	{
		return;
	}
	// AddLevel reports its outcome as a code: a refusal shows no banner but still ends in Redraw.
	const int32 Result = Rune->AddLevel();
	// The player data's level-up codes are the common result codes of the banner.
	if (Result != UQVPlayerDataManager::AddLevel_Refused)
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->ResultMessageBox(ECommonErrCode(uint8(Result)));
		}
	}
	Redraw();
}

// Sends once for the whole press, however many steps it made.
void UWS_Rune::BtnLevelup_Released(int32 Index)
{
	if (UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
	{
		Data->SendLevelUp_Rune();
	}
}

void UWS_Rune::ButtonGradeUp_Clicked(int32 Index)
{
	UData_Rune* Rune = SelectedRune.Get();
	if (!Rune || !Rune->CanGradeUp())
	{
		return;
	}
	// A positive result counts as success and is sent at once; other results just redraw the page.
	if (Rune->AddAwakeLevel() > 0)
	{
		if (UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
		{
			Data->SendLevelUp_Rune();
		}
	}
	Redraw();
}

void UWS_Rune::ListClickedCallback(UObject* Item)
{
	UData_Rune* Rune = Cast<UData_Rune>(Item);
	UCtrl_Rune* Ctrl = Runes();
	if (!Rune || !Ctrl)
	{
		return;
	}
	SelectedRune = Rune;
	// The mark has to move before the list is refreshed, because rows take their highlight from
	// it. Reading it back shows the rune the controller settled on.
	Ctrl->SelectRune(Rune->GetID());
	SelectedRune = MarkedRune();
	RefreshListView();
	SetRuneData();
}

FString UWS_Rune::DescribeForDump() const
{
	const UData_Rune* Rune = SelectedRune.Get();
	if (!Rune)
	{
		return TEXT("rune page: no rune");
	}
	return FString::Printf(TEXT("rune page: rune %d Lv.%d/%d awaken %d, %s"), Rune->GetID(), Rune->GetLevel(), Rune->GetLevelMax(), Rune->GetAwakenLevel(),
		*Rune->GetFStringSuccessPercent());
}
