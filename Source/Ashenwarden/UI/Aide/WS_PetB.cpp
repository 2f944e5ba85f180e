/*
 * Runs the page on which the player equips a pet and raises its level. NativeOnInitialized hooks
 * the list and the two buttons, takes the equipped pet as SelectedPet and fills the page through
 * ReflashListView and SetPetData. A change goes to the pet record first and then to the player
 * data's send calls, and the handlers that make one run both redraws so the page matches the
 * records. SelectedPet is what the redraw and the buttons work on, and it is null while no pet is
 * equipped. The static functions lend the toggle, list and panel handling to other pet pages and
 * tiles.
 */
#include "Ashenwarden/UI/Aide/WS_PetB.h"

#include "Ashenwarden/Core/QVBattleSyncData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Kit/WS_AttrLine.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	// Passes only empty and default values, so the caller must have called Save_CombatPowerCach
	// before its change for the toast to have a power to compare with.
	void BattlePowerToast()
	{
		if (UUIManager* UI = UUIManager::_Instance.Get())
		{
			UI->OpenPopupMessage(ESimpleMessageBoxType::BattlePower, FText::GetEmpty(), 0, QVUnitInt());
		}
	}

	// Sets the visibility on every call because the line may still be collapsed from the pet drawn
	// before.
	void ShowLine(UWS_AttrLine* Line, const FText& Label, float Value, float Next)
	{
		Line->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		Line->SetTextDefault(Label, Value, Next);
	}
}

// Null until the client data manager exists; the list and panel functions treat that as holding no
// pets.
UCtrl_Pet* UWS_PetB::PetController()
{
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	return Client ? Client->CtrlPet.Get() : nullptr;
}

void UWS_PetB::ShowHavePets(UListView* List)
{
	const UCtrl_Pet* Pets = PetController();
	const TArray<UData_Pet*> Have = Pets ? Pets->GetHavePets() : TArray<UData_Pet*>();
	// With no pets the list is only hidden: its old items stay in it until a later call finds
	// pets.
	if (Have.IsEmpty())
	{
		List->SetVisibility(ESlateVisibility::Hidden);
		return;
	}
	List->SetVisibility(ESlateVisibility::Visible);
	// A pet record stays the same object when its equipped state changes, so the entries are made
	// again rather than kept; a kept tile would go on showing its old marks.
	List->ClearListItems();
	List->RegenerateAllEntries();
	List->SetListItems(Have);
}

bool UWS_PetB::ShowSelection(const UData_Pet* Pet, UTextBlock* NoPet, UTextBlock* ChoosePet, UWidget* PetRow, UWidget* Details)
{
	// All four widgets are reset first, so a message or a hidden row from the previous selection
	// cannot linger whichever branch follows.
	NoPet->SetVisibility(ESlateVisibility::Collapsed);
	ChoosePet->SetVisibility(ESlateVisibility::Collapsed);
	PetRow->SetVisibility(ESlateVisibility::Visible);
	Details->SetVisibility(ESlateVisibility::Visible);
	if (Pet)
	{
		return true;
	}
	const UCtrl_Pet* Pets = PetController();
	if (!Pets || Pets->GetHavePets().IsEmpty())
	{
		PetRow->SetVisibility(ESlateVisibility::Hidden);
		NoPet->SetVisibility(ESlateVisibility::Visible);
	}
	else
	{
		Details->SetVisibility(ESlateVisibility::Hidden);
		ChoosePet->SetVisibility(ESlateVisibility::Visible);
	}
	return false;
}

bool UWS_PetB::ToggleFromListClick(UObject* Item, TObjectPtr<UData_Pet>& Selected, bool bToast)
{
	const UData_Pet* Pet = Cast<UData_Pet>(Item);
	if (!Pet)
	{
		return false;
	}
	// Recorded for the idle sync like the growth page's toggle, so the server keeps the choice.
	ToggleEquipAndSync(Pet->GetID(), bToast);
	// Read back from the controller instead of taken from the toggle's result: a refused toggle
	// returns null although a pet may still be equipped, and that pet must stay selected.
	const UCtrl_Pet* Pets = PetController();
	Selected = Pets ? Pets->GetEquipPet() : nullptr;
	return true;
}

// Order matters here: the old combat power is saved before the toggle, and the stats are
// recomputed before the toast. The result is null both when the pet was taken off and when the
// toggle was refused, so a caller that must tell them apart has to ask the controller.
UData_Pet* UWS_PetB::ToggleEquipAndSync(int32 PetID, bool bToast)
{
	UCtrl_Pet* Pets = PetController();
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// A pet without a record (not owned, unknown id) changes nothing and records nothing.
	if (!Pets || !Data || !Pets->DataPet_.Contains(PetID))
	{
		return nullptr;
	}
	if (bToast)
	{
		Data->Save_CombatPowerCach();
	}
	UData_Pet* Equipped = Pets->ToggleEquipPet(PetID);
	// What the player data holds now is what the idle sync carries.
	const int32 Now = Data->Pet_GetEquipID(1);
	// With pet 7 equipped, toggling 9 leaves 9 here and sends an equip; toggling 7 leaves 0 and
	// sends an unequip.
	if (Now != 0)
	{
		Data->SendEquipPet(Now);
	}
	else
	{
		Data->SendUnequipPet();
	}
	// Without it the hero would keep fighting with the stats of the pet taken off.
	Data->SetCharacterStats();
	if (bToast)
	{
		BattlePowerToast();
	}
	return Equipped;
}

// The other methods use these widgets without null checks, so the bindings must be in place before
// NativeOnInitialized runs. SelectedPet is data, not a widget, and is therefore not bound.
void UWS_PetB::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_PetName, "txt_PetName");
	B.Bind(txt_PetLevel, "txt_PetLevel");
	B.Bind(txt_PetExp, "txt_PetExp");
	B.Bind(img_progFront, "img_progFront");
	B.Bind(txt_progPercent, "txt_progPercent");
	B.Bind(Img_SelectedPet, "Img_SelectedPet");
	B.Bind(txt_NoPet, "txt_NoPet");
	B.Bind(txt_ChoosePet, "txt_ChoosePet");
	B.Bind(ws_AttrLine_Possess0, "ws_AttrLine_Possess0");
	B.Bind(ws_AttrLine_Possess1, "ws_AttrLine_Possess1");
	B.Bind(ws_AttrLine_Participate0, "ws_AttrLine_Participate0");
	B.Bind(ws_AttrLine_Participate1, "ws_AttrLine_Participate1");
	B.Bind(ws_AttrLine_ProbabilityOfSuccess, "ws_AttrLine_ProbabilityOfSuccess");
	B.Bind(ListView_Pet, "ListView_Pet");
	B.Bind(VerticalBox_Main, "VerticalBox_Main");
	B.Bind(VerticalBox_0, "VerticalBox_0");
	B.Bind(ws_BtnTypeB_0, "ws_BtnTypeB_0");
	B.Bind(ws_BtnTypeB_1, "ws_BtnTypeB_1");
}

void UWS_PetB::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ListView_Pet->OnItemClicked().AddUObject(this, &UWS_PetB::ListClickedCallback);
	// The level-up button needs all three events: the press saves the combat power, each click
	// adds a level, and the release sends the result and shows the toast. The awaken button has
	// only a click, so its handler sends by itself.
	ws_BtnTypeB_0->OnPressedDelegate.BindUObject(this, &UWS_PetB::BtnLevelup_Start);
	ws_BtnTypeB_0->OnClickedDelegate.BindUObject(this, &UWS_PetB::ButtonLevelUp_Clicked);
	ws_BtnTypeB_0->OnReleasedDelegate.BindUObject(this, &UWS_PetB::BtnLevelup_Released);
	ws_BtnTypeB_1->OnClickedDelegate.BindUObject(this, &UWS_PetB::ButtonAwakenLevelUp_Clicked);
	txt_NoPet->SetVisibility(ESlateVisibility::Collapsed);
	txt_ChoosePet->SetVisibility(ESlateVisibility::Collapsed);
	if (UCtrl_Pet* Pets = PetController())
	{
		// The controller is initialised before it is asked for the equipped pet, and SelectedPet
		// is set before the first SetPetData, which draws from it.
		Pets->Init();
		SelectedPet = Pets->GetEquipPet();
	}
	ReflashListView();
	SetPetData();
}

void UWS_PetB::ReflashListView()
{
	const UCtrl_Pet* Pets = PetController();
	const TArray<UData_Pet*> Have = Pets ? Pets->GetHavePets() : TArray<UData_Pet*>();
	if (Have.IsEmpty())
	{
		ListView_Pet->SetVisibility(ESlateVisibility::Hidden);
		return;
	}
	ListView_Pet->SetVisibility(ESlateVisibility::Visible);
	ListView_Pet->ClearListItems();
	ListView_Pet->RegenerateAllEntries();
	ListView_Pet->SetListItems(Have);
}

// Redraws the whole panel from SelectedPet. The boxes are shown again first because an earlier
// call without a pet may have hidden one; without a pet the method then hides the fitting box and
// returns before touching any pet field.
void UWS_PetB::SetPetData()
{
	txt_NoPet->SetVisibility(ESlateVisibility::Collapsed);
	txt_ChoosePet->SetVisibility(ESlateVisibility::Collapsed);
	VerticalBox_Main->SetVisibility(ESlateVisibility::Visible);
	VerticalBox_0->SetVisibility(ESlateVisibility::Visible);
	const UData_Pet* Pet = SelectedPet.Get();
	if (!Pet)
	{
		const UCtrl_Pet* Pets = PetController();
		if (!Pets || Pets->GetHavePets().IsEmpty())
		{
			VerticalBox_Main->SetVisibility(ESlateVisibility::Hidden);
			txt_NoPet->SetVisibility(ESlateVisibility::Visible);
		}
		else
		{
			VerticalBox_0->SetVisibility(ESlateVisibility::Hidden);
			txt_ChoosePet->SetVisibility(ESlateVisibility::Visible);
		}
		return;
	}
	UUICommonDef::SetBrushFromAtlasInterface(Img_SelectedPet.Get(), Pet->GetPetSprite(), true);
	txt_PetName->SetText(Pet->GetFTextName());
	txt_PetLevel->SetText(Pet->GetFTextLevel());
	txt_PetExp->SetText(Pet->GetFTextIntroduce());
	txt_PetExp->SetVisibility(ESlateVisibility::Collapsed);
	const int32 ID = Pet->GetID();
	if (Pet->GetStat(0) != EPetStat::None)
	{
		ShowLine(ws_AttrLine_Possess0.Get(), UData_Pet::GetFTextStat(Pet->GetPossessStat(0), 0, ID), Pet->GetPossess(0, false, true),
			Pet->GetPossess(0, true, true));
		ShowLine(ws_AttrLine_Participate0.Get(), UData_Pet::GetFTextStat(Pet->GetStat(0), 0, ID), Pet->GetEquip(0, false, true),
			Pet->GetEquip(0, true, true));
	}
	else
	{
		ws_AttrLine_Possess0->SetVisibility(ESlateVisibility::Collapsed);
		ws_AttrLine_Participate0->SetVisibility(ESlateVisibility::Collapsed);
	}
	// The second bonuses are tested separately, so a pet can show a second equipped line without a
	// second owned line, or the other way round.
	if (Pet->GetStat(1) != EPetStat::None)
	{
		ShowLine(ws_AttrLine_Participate1.Get(), UData_Pet::GetFTextStat(Pet->GetStat(1), 1, ID), Pet->GetEquip(1, false, true),
			Pet->GetEquip(1, true, true));
	}
	else
	{
		ws_AttrLine_Participate1->SetVisibility(ESlateVisibility::Collapsed);
	}
	if (Pet->GetPossessStat(1) != EPetStat::None)
	{
		ShowLine(ws_AttrLine_Possess1.Get(), UData_Pet::GetFTextStat(Pet->GetPossessStat(1), 1, ID), Pet->GetPossess(1, false, true),
			Pet->GetPossess(1, true, true));
	}
	else
	{
		ws_AttrLine_Possess1->SetVisibility(ESlateVisibility::Collapsed);
	}
	// The chance is held as a fraction and shown as a percentage: 0.25 becomes 25.
	ShowLine(ws_AttrLine_ProbabilityOfSuccess.Get(), Pet->GetProbabilityOfSuccessName(), Pet->GetProbabilityOfSuccess() * 100.f, -1.f);
	SetLevelProgress(Pet->GetLevelMax(), Pet->GetLevel());
	const bool bLevel = Pet->CanLevelUp();
	const bool bAwaken = Pet->CanAwakenLevelUp();
	if (bLevel)
	{
		ws_BtnTypeB_0->SetNeedCoin(QVUnitCount(Pet->GetLevelUpCost()));
	}
	if (bAwaken)
	{
		ws_BtnTypeB_1->SetNeedCoin(QVUnitCount(Pet->GetAwakenLevelUpCost()));
	}
	ws_BtnTypeB_0->CheckByCoinCount(QVUnitCount(Pet->GetLevelUpCost()));
	ws_BtnTypeB_1->CheckByCoinCount(QVUnitCount(Pet->GetAwakenLevelUpCost()));
	// Each button depends on its own check, so both, one or neither can be on show.
	ws_BtnTypeB_0->SetVisibility(bLevel ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	ws_BtnTypeB_1->SetVisibility(bAwaken ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
}

// For level 20 of 50 the text reads "20/50" and the bar is scaled to 0.4 of its width. A maximum
// of 0 gives an empty bar instead of a division by zero, and a level above the maximum stops at a
// full bar while the text keeps the real numbers.
void UWS_PetB::SetLevelProgress(int64 Max, int64 Current)
{
	txt_progPercent->SetText(FText::FromString(FString::Printf(TEXT("%lld/%lld"), (long long)Current, (long long)Max)));
	const float Fill = Max == 0 ? 0.f : FMath::Clamp(float(Current) / float(Max), 0.f, 1.f);
	img_progFront->SetRenderScale(FVector2D(Fill, 1.0));
}

void UWS_PetB::BtnLevelup_Start(int32 Unused)
{
	if (SelectedPet)
	{
		if (UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
		{
			// Saved once at the press, so the toast at the release covers all the levels gained
			// during a hold and not just the last one.
			Data->Save_CombatPowerCach();
		}
	}
}

void UWS_PetB::ButtonLevelUp_Clicked(int32 Unused)
{
	if (!SelectedPet)
	{
		return;
	}
	// The outcome is shown as a message whether or not the level rose. Nothing is sent here:
	// during a hold this can run many times, and BtnLevelup_Released sends once for all of them.
	const int32 Result = SelectedPet->AddLevel();
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->ResultMessageBox(ECommonErrCode(uint8(Result)));
	}
	ReflashListView();
	SetPetData();
}

void UWS_PetB::BtnLevelup_Released(int32 Unused)
{
	if (!SelectedPet)
	{
		return;
	}
	BattlePowerToast();
	if (UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
	{
		Data->SendLevelUp_Pet();
	}
	ReflashListView();
	SetPetData();
}

void UWS_PetB::ButtonAwakenLevelUp_Clicked(int32 Unused)
{
	if (!SelectedPet)
	{
		return;
	}
	// Only a positive result counts as a raise and is sent; the page is redrawn either way.
	if (SelectedPet->AddAwakenLevel() > 0)
	{
		if (UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
		{
			Data->SendLevelUp_Pet();
		}
	}
	ReflashListView();
	SetPetData();
}

// Performs its own toggle instead of calling ToggleEquipAndSync, so a change to the save, toggle,
// send, stats and toast steps has to be made in both places.
void UWS_PetB::ListClickedCallback(UObject* Item)
{
	const UData_Pet* Pet = Cast<UData_Pet>(Item);
	if (!Pet)
	{
		return;
	}
	UCtrl_Pet* Pets = PetController();
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (!Pets || !Data)
	{
		return;
	}
	Data->Save_CombatPowerCach();
	if (const UData_Pet* Equipped = Pets->ToggleEquipPet(Pet->GetID()))
	{
		Data->SendEquipPet(Equipped->GetID());
	}
	else if (Pets->DataPet_.Contains(Pet->GetID()))
	{
		// Only a pet the controller holds was taken off: an unequip recorded for an unknown id would
		// take the equipped pet off on the server while this record keeps it.
		Data->SendUnequipPet();
	}
	// Taken from the controller, so a click that took the pet off leaves null here and SetPetData
	// asks the player to choose one.
	SelectedPet = Pets->GetEquipPet();
	ReflashListView();
	SetPetData();
	// Must come before the toast, which would otherwise appear while the hero still has the old
	// pet's stats.
	Data->SetCharacterStats();
	BattlePowerToast();
}

// Level and progress are read from the text widgets and show the last redraw, while the id and
// chance come from the record itself. The chance is printed as the raw fraction, so 25 on the page
// is 0.25 here.
FString UWS_PetB::DescribeForDump() const
{
	if (!SelectedPet)
	{
		// The visible message tells which of SetPetData's two cases without a pet was drawn.
		return txt_NoPet->IsVisible() ? FString(TEXT("pet growth: no pet")) : FString(TEXT("pet growth: none equipped"));
	}
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	const FBattleSyncData* Batch = Data ? Data->FindIdleSyncBatch() : nullptr;
	return FString::Printf(TEXT("pet growth: pet %d %s, %s, chance %s, %s"), SelectedPet->GetID(), *txt_PetLevel->GetText().ToString(),
		*txt_progPercent->GetText().ToString(), *FString::SanitizeFloat(SelectedPet->GetProbabilityOfSuccess()),
		Batch && Batch->EquipPetID != FBattleSyncData::Unchanged
			? *FString::Printf(TEXT("equipped pet %d waiting for the idle sync"), Batch->EquipPetID)
			: TEXT("no pet change waiting for the idle sync"));
}
