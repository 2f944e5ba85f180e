/*
 * Shows the owned pets as a list and the details of the selected one beside a feed button.
 * Initialisation wires the list and the button, takes the equipped pet from the pet controller and
 * draws both parts. List clicks pass SelectedPet through UWS_PetB::ToggleFromListClick, and
 * SetPetData then rebuilds the details from it. The selection is the only state kept here besides
 * the widgets.
 */
#include "Ashenwarden/UI/Aide/WS_PetA.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/UI/Aide/WS_PetB.h"
#include "Ashenwarden/UI/Kit/WS_CostButton.h"
#include "Ashenwarden/UI/UICommonDef.h"

void UWS_PetA::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_PetName, "txt_PetName");
	B.Bind(img_progFront, "img_progFront");
	B.Bind(txt_progPercent, "txt_progPercent");
	B.Bind(Img_SelectedPet, "Img_SelectedPet");
	B.Bind(txt_NoPet, "txt_NoPet");
	B.Bind(txt_ChoosePet, "txt_ChoosePet");
	B.Bind(txt_tRetentionExp, "txt_tRetentionExp");
	B.Bind(txt_tParticipationExp, "txt_tParticipationExp");
	B.Bind(txt_AttrSpeed, "txt_AttrSpeed");
	B.Bind(txt_AttrRange, "txt_AttrRange");
	B.Bind(ListView_Pet, "ListView_Pet");
	B.Bind(HorizontalBox_0, "HorizontalBox_0");
	B.Bind(VerticalBox_0, "VerticalBox_0");
	B.Bind(ws_CostButton_GiveFeed, "ws_CostButton_GiveFeed");
}

void UWS_PetA::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ListView_Pet->OnItemClicked().AddUObject(this, &UWS_PetA::ListClickedCallback);
	ws_CostButton_GiveFeed->SetData(0, UStringMgr::GetStringShort(TEXT("AdditionalGoldGain")), FeedPrice, EMoneyKind::SAPPHIRE);
	// The button's delegate passes an integer, which the handler has to accept in its signature
	// but does not use.
	ws_CostButton_GiveFeed->OnClickedDelegate.BindUObject(this, &UWS_PetA::ButtonGiveFeed_Clicked);
	txt_NoPet->SetVisibility(ESlateVisibility::Collapsed);
	txt_ChoosePet->SetVisibility(ESlateVisibility::Collapsed);
	// A missing controller leaves SelectedPet as it was, null by default. The two draw calls below
	// run either way, so the page also gets its state without a pet.
	if (UCtrl_Pet* Pets = UWS_PetB::PetController())
	{
		Pets->Init();
		SelectedPet = Pets->GetEquipPet();
	}
	ReflashListView();
	SetPetData();
}

void UWS_PetA::ReflashListView() { UWS_PetB::ShowHavePets(ListView_Pet.Get()); }

void UWS_PetA::SetPetData()
{
	const UData_Pet* Pet = SelectedPet.Get();
	// The block below reads through Pet unchecked and so relies on a true result meaning that a
	// pet is selected. On false the name, speed and range texts keep their earlier content.
	if (!UWS_PetB::ShowSelection(Pet, txt_NoPet.Get(), txt_ChoosePet.Get(), HorizontalBox_0.Get(), VerticalBox_0.Get()))
	{
		return;
	}
	UUICommonDef::SetBrushFromAtlasInterface(Img_SelectedPet.Get(), Pet->GetPetSprite(), false);
	txt_PetName->SetText(Pet->GetFTextName());
	txt_AttrSpeed->SetText(Pet->GetFTextSpeed());
	txt_AttrRange->SetText(Pet->GetFTextRange());
	ViewExperience(Pet->GetMaxExperience(), Pet->GetCurrentExperience());
}

void UWS_PetA::ViewExperience(int32 Max, int32 Current)
{
	// Returning here also keeps a Max of 0 out of the division below.
	if (Max < 1 || Current < 0)
	{
		txt_progPercent->SetText(FText::FromString(TEXT("0")));
		return;
	}
	// The cap keeps the bar within its frame: 120 of 80 shows "80/80" at scale 1, and 20 of 80
	// gives 0.25.
	const int32 Shown = FMath::Min(Current, Max);
	txt_progPercent->SetText(FText::FromString(FString::Printf(TEXT("%d/%d"), Shown, Max)));
	img_progFront->SetRenderScale(FVector2D(float(Shown) / float(Max), 1.0));
}

void UWS_PetA::ButtonGiveFeed_Clicked(int32 Unused)
{
	// With no pet selected a click leaves the page as it is.
	if (SelectedPet)
	{
		ReflashListView();
		SetPetData();
	}
}

void UWS_PetA::ListClickedCallback(UObject* Item)
{
	// No toast here; the idle sync still carries the choice (the server would lose it otherwise).
	if (UWS_PetB::ToggleFromListClick(Item, SelectedPet, false))
	{
		ReflashListView();
		SetPetData();
	}
}

FString UWS_PetA::DescribeForDump() const
{
	if (!SelectedPet)
	{
		return txt_NoPet->IsVisible() ? FString(TEXT("pet list: no pet")) : FString(TEXT("pet list: none equipped"));
	}
	// Name and experience are read back from the widgets, so the dump gives what was last drawn,
	// while the id comes from the pet itself.
	return FString::Printf(TEXT("pet list: pet %d %s, experience %s"), SelectedPet->GetID(), *txt_PetName->GetText().ToString(),
		*txt_progPercent->GetText().ToString());
}
