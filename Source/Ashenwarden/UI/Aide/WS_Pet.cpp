/*
 * Runs a page built around one selected pet and three rows of option boxes. Initialisation wires
 * the clicks, places the cursors, takes the equipped pet from the pet controller and draws the
 * list and the pet. A list click hands SelectedPet to UWS_PetB::ToggleFromListClick, and a true
 * result redraws both. A box click follows a separate path: it reaches the SetCursor method of its
 * row, which stores the index and updates the selection marks in that row.
 */
#include "Ashenwarden/UI/Aide/WS_Pet.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Aide/WS_OptionStateBox.h"
#include "Ashenwarden/UI/Aide/WS_PetB.h"
#include "Ashenwarden/UI/Kit/WS_IconCoin.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	// The option rows: first box and number of boxes.
	struct FRow
	{
		int32 First;
		int32 Count;
	};
	// The rows cover boxes 0 to 9 without gap or overlap, matching BoxCount. GetBox returns null
	// outside that range and its callers do not check, so the table, BoxCount and the box array
	// must change together. SetPetData also uses the row starts 3 and 6 as literals.
	constexpr FRow Rows[3] = {{0, 3}, {3, 3}, {6, 4}};

	// Writes "current/max" and scales the front image horizontally by the same ratio. Current is
	// capped at Max: 50 of 200 gives a scale of 0.25, while 250 of 200 shows "200/200" at full
	// width.
	void ViewBar(UTextBlock* Text, UImage* Front, int32 Max, int32 Current)
	{
		// Refusing a Max below 1 also keeps the division below from dividing by zero.
		if (Max < 1 || Current < 0)
		{
			Text->SetText(FText::FromString(TEXT("Bad Data!")));
			return;
		}
		const int32 Shown = FMath::Min(Current, Max);
		Text->SetText(FText::FromString(FString::Printf(TEXT("%d/%d"), Shown, Max)));
		Front->SetRenderScale(FVector2D(float(Shown) / float(Max), 1.0));
	}
}

void UWS_Pet::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_progFront_1, "img_progFront_1");
	B.Bind(img_progFront_2, "img_progFront_2");
	B.Bind(txt_progPercent1, "txt_progPercent1");
	B.Bind(txt_progPercent2, "txt_progPercent2");
	B.Bind(ws_OptionStateBox_0, "ws_OptionStateBox_0");
	B.Bind(ws_OptionStateBox_1, "ws_OptionStateBox_1");
	B.Bind(ws_OptionStateBox_2, "ws_OptionStateBox_2");
	B.Bind(ws_OptionStateBox_3, "ws_OptionStateBox_3");
	B.Bind(ws_OptionStateBox_4, "ws_OptionStateBox_4");
	B.Bind(ws_OptionStateBox_5, "ws_OptionStateBox_5");
	B.Bind(ws_OptionStateBox_6, "ws_OptionStateBox_6");
	B.Bind(ws_OptionStateBox_7, "ws_OptionStateBox_7");
	B.Bind(ws_OptionStateBox_8, "ws_OptionStateBox_8");
	B.Bind(ws_OptionStateBox_9, "ws_OptionStateBox_9");
	B.Bind(Img_SelectedPet, "Img_SelectedPet");
	B.Bind(txt_NoPet, "txt_NoPet");
	B.Bind(txt_ChoosePet, "txt_ChoosePet");
	B.Bind(txt_AttrSpeed, "txt_AttrSpeed");
	B.Bind(txt_AttrRange, "txt_AttrRange");
	B.Bind(ListView_Pet, "ListView_Pet");
	B.Bind(txt_vCostReset, "txt_vCostReset");
	B.Bind(txt_vCostPeptic, "txt_vCostPeptic");
	B.Bind(txt_vCostFeed, "txt_vCostFeed");
	B.Bind(ws_IconCoin_Reset, "ws_IconCoin_Reset");
	B.Bind(ws_IconCoin_Peptic, "ws_IconCoin_Peptic");
	B.Bind(ws_IconCoin_Feed, "ws_IconCoin_Feed");
	B.Bind(btn_Reset, "btn_Reset");
	B.Bind(btn_GivePeptic, "btn_GivePeptic");
	B.Bind(btn_GiveFeed, "btn_GiveFeed");
	B.Bind(Overlay_Exp, "Overlay_Exp");
	B.Bind(CanvasPanel_v4, "CanvasPanel_v4");
	B.Bind(CanvasPanel_v5, "CanvasPanel_v5");
	B.Bind(HorizontalBox_0, "HorizontalBox_0");
	B.Bind(VerticalBox_0, "VerticalBox_0");
}

UWS_OptionStateBox* UWS_Pet::GetBox(int32 Index) const
{
	UWS_OptionStateBox* const Boxes[BoxCount] = {ws_OptionStateBox_0, ws_OptionStateBox_1, ws_OptionStateBox_2, ws_OptionStateBox_3,
		ws_OptionStateBox_4, ws_OptionStateBox_5, ws_OptionStateBox_6, ws_OptionStateBox_7, ws_OptionStateBox_8, ws_OptionStateBox_9};
	return Index >= 0 && Index < BoxCount ? Boxes[Index] : nullptr;
}

void UWS_Pet::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ListView_Pet->OnItemClicked().AddUObject(this, &UWS_Pet::ListClickedCallback);
	btn_Reset->OnClicked.AddUObject(this, &UWS_Pet::ButtonReset_Clicked);
	btn_GivePeptic->OnClicked.AddUObject(this, &UWS_Pet::ButtonGivePeptic_Clicked);
	btn_GiveFeed->OnClicked.AddUObject(this, &UWS_Pet::ButtonGiveFeed_Clicked);
	using FHandler = void (UWS_Pet::*)(int32);
	// A box reports only its place within its row, so each row needs a handler of its own to tell
	// the rows apart.
	const FHandler Handlers[3] = {&UWS_Pet::SetCursor0, &UWS_Pet::SetCursor1, &UWS_Pet::SetCursor2};
	for (int32 Row = 0; Row < 3; ++Row)
	{
		for (int32 Box = 0; Box < Rows[Row].Count; ++Box)
		{
			UWS_OptionStateBox* Option = GetBox(Rows[Row].First + Box);
			// The index counts from the start of the row, not of the page: box 7 is 6 + 1 and
			// reports 1 to SetCursor2.
			Option->BoxIndex_ = Box;
			Option->OnBoxClicked.BindUObject(this, Handlers[Row]);
		}
	}
	txt_NoPet->SetVisibility(ESlateVisibility::Collapsed);
	txt_ChoosePet->SetVisibility(ESlateVisibility::Collapsed);
	// These indexes are per row too, so the boxes selected at the start are 0, 4 (3 + 1) and 8 (6
	// + 2).
	SetCursor0(0);
	SetCursor1(1);
	SetCursor2(2);
	// Without a controller SelectedPet keeps its value, null by default, and the page is still
	// drawn below. With one, Init runs before the equipped pet is asked for.
	if (UCtrl_Pet* Pets = UWS_PetB::PetController())
	{
		Pets->Init();
		SelectedPet = Pets->GetEquipPet();
	}
	ReflashListView();
	SetPetData();
}

void UWS_Pet::SelectInRow(int32 First, int32 Count, int32 Index)
{
	// Visits the whole row so that the old mark is cleared in the same pass that sets the new one.
	// An index outside 0 to Count - 1 leaves the row with nothing selected.
	for (int32 Box = 0; Box < Count; ++Box)
	{
		GetBox(First + Box)->SetSelect(Box == Index);
	}
}

void UWS_Pet::SetCursor0(int32 Index)
{
	Cursor0 = Index;
	SelectInRow(Rows[0].First, Rows[0].Count, Index);
}

void UWS_Pet::SetCursor1(int32 Index)
{
	Cursor1 = Index;
	SelectInRow(Rows[1].First, Rows[1].Count, Index);
}

void UWS_Pet::SetCursor2(int32 Index)
{
	Cursor2 = Index;
	SelectInRow(Rows[2].First, Rows[2].Count, Index);
}

void UWS_Pet::ReflashListView() { UWS_PetB::ShowHavePets(ListView_Pet.Get()); }

void UWS_Pet::SetPetData()
{
	const UData_Pet* Pet = SelectedPet.Get();
	// Pet is dereferenced right after this block, so the code below relies on a true result
	// meaning that there is a pet.
	if (!UWS_PetB::ShowSelection(Pet, txt_NoPet.Get(), txt_ChoosePet.Get(), HorizontalBox_0.Get(), VerticalBox_0.Get()))
	{
		return;
	}
	UUICommonDef::SetBrushFromAtlasInterface(Img_SelectedPet.Get(), Pet->GetPetSprite(), false);
	ws_OptionStateBox_2->SetVisibility(ESlateVisibility::Collapsed);
	const float Percents[3] = {0.2f, 0.5f, 0.7f};
	for (int32 Box = 0; Box < 3; ++Box)
	{
		// Setting the state redraws the box from its own selection flag, so the row's cursor
		// survives a change of pet.
		GetBox(3 + Box)->SetStatePercent(Percents[Box]);
	}
	const TCHAR* const Attrs[4] = {TEXT("Gold"), TEXT("Experience"), TEXT("AttackPower"), TEXT("MagicPower")};
	for (int32 Box = 0; Box < 4; ++Box)
	{
		// The last row is boxes 6 to 9, each shown here with "+20%" and level 1 whichever pet is
		// selected.
		GetBox(6 + Box)->SetStateAttr(UStringMgr::GetStringShort(Attrs[Box]), 0.2f, 1);
	}
	// Both calls take the maximum first; swapped arguments would still compile and give a wrong
	// bar.
	ViewExperience(Pet->GetMaxExperience(), Pet->GetCurrentExperience());
	ViewSatiety(Pet->GetMaxSatiety(), Pet->GetCurrentSatiety());
	Overlay_Exp->SetVisibility(ESlateVisibility::Visible);
	btn_Reset->SetVisibility(ESlateVisibility::Visible);
	CanvasPanel_v4->SetVisibility(ESlateVisibility::Visible);
	CanvasPanel_v5->SetVisibility(ESlateVisibility::Visible);
}

void UWS_Pet::ViewExperience(int32 Max, int32 Current)
{
	ViewBar(txt_progPercent1.Get(), img_progFront_1.Get(), Max, Current);
}

void UWS_Pet::ViewSatiety(int32 Max, int32 Current)
{
	ViewBar(txt_progPercent2.Get(), img_progFront_2.Get(), Max, Current);
}

void UWS_Pet::ListClickedCallback(UObject* Item)
{
	// The redraw has to follow the toggle, because SetPetData reads SelectedPet again.
	if (UWS_PetB::ToggleFromListClick(Item, SelectedPet))
	{
		ReflashListView();
		SetPetData();
	}
}

FString UWS_Pet::DescribeForDump() const
{
	// With no selection the dump uses the visibility of txt_NoPet to tell an empty collection from
	// pets of which none is equipped.
	if (!SelectedPet)
	{
		return txt_NoPet->IsVisible() ? FString(TEXT("pet care: no pet")) : FString(TEXT("pet care: none equipped"));
	}
	// The bar figures come from the widgets, so they are the capped numbers as drawn and not the
	// pet's raw values.
	return FString::Printf(TEXT("pet care: pet %d, experience %s, satiety %s, cursors %d %d %d"), SelectedPet->GetID(),
		*txt_progPercent1->GetText().ToString(), *txt_progPercent2->GetText().ToString(), Cursor0, Cursor1, Cursor2);
}
