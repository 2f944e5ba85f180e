/*
 * Draws the monster book, its tiles and letters, and the detail panel from the records of the
 * monster controller. The book hands the controller's list to the tile view, and each entry
 * receives its record in NativeOnListItemObjectSet, where tiles and letters share ShowEntry. A
 * pressed tile makes a detail panel and passes its record to SetMonsterInfo; the previous and next
 * buttons return to that same method with a neighbouring record. The controller is looked up on
 * each use and may be null, so the callers check it.
 */
#include "Ashenwarden/UI/MainMenu/Picture/WL_MonsterPicture.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/UI/Controller/Ctrl_MonsterPicture.h"
#include "Ashenwarden/UI/SmallSharedWidgets.h"
#include "Ashenwarden/UI/UICommonDef.h"

namespace
{
	UCtrl_MonsterPicture* Monsters()
	{
		const UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->CtrlMonsterPicture.Get() : nullptr;
	}

	// A tile or letter: the record's picture and name; nothing for a null item.
	void ShowEntry(UObject* Item, TObjectPtr<UData_Monster>& Shown, UImage* Picture, UTextBlock* Name)
	{
		// A null item leaves the stored record, the picture and the name untouched.
		if (!Item)
		{
			return;
		}
		// An item of another class becomes null in the cast, which then clears both the picture
		// and the name.
		Shown = Cast<UData_Monster>(Item);
		AwMonsterBook::ShowPicture(Picture, Shown.Get());
		Name->SetText(Shown ? Shown->GetFTextName() : FText::GetEmpty());
	}
}

namespace AwMonsterBook
{
	void ShowPicture(UImage* Image, const UData_Monster* Monster)
	{
		if (!Image)
		{
			return;
		}
		const FMonsterInfoDTRow* Row = Monster ? Monster->MonsterRow_ : nullptr;
		// The load is tried only when there is a row. Clearing on failure matters because the same
		// image is used for one monster after another: without it the previous monster's picture
		// would stand beside the new name.
		if (!Row || !UUICommonDef::SetBrush(Image, TSoftObjectPtr<UObject>(Row->szImagePath), false))
		{
			Image->SetBrushResourceObject(nullptr);
		}
	}
}

// ---- The book ------------------------------------------------------------------------------------

void UWL_MonsterPicture::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(TileView_Monsters, "TileView_Monsters");
}

void UWL_MonsterPicture::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_MonsterPicture::ButtonBack_Clicked);
}

void UWL_MonsterPicture::NativeConstruct()
{
	Super::NativeConstruct();
	TileView_Monsters->SetScrollbarVisibility(ESlateVisibility::Hidden);
	UpdateData();
}

void UWL_MonsterPicture::UpdateData()
{
	// Without the controller the view keeps the items it already has.
	if (const UCtrl_MonsterPicture* Ctrl = Monsters())
	{
		TileView_Monsters->SetListItems(Ctrl->ArrayMonster);
	}
}

FString UWL_MonsterPicture::DescribeForDump() const { return FString::Printf(TEXT("monster book: %d monsters"), TileView_Monsters->GetNumItems()); }

// ---- A tile --------------------------------------------------------------------------------------

void UWS_btnMonster::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Star0, "img_Star0");
	B.Bind(img_Star1, "img_Star1");
	B.Bind(img_Star2, "img_Star2");
	B.Bind(img_Star3, "img_Star3");
	B.Bind(img_Star4, "img_Star4");
	B.Bind(img_Star5, "img_Star5");
	B.Bind(img_Star6, "img_Star6");
	B.Bind(img_Monster, "img_Monster");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_btnMonster::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// The array copies the bound pointers, so it can be filled only after the bindings are set.
	// All seven stars start collapsed and take no room in the tile.
	Stars = {img_Star0, img_Star1, img_Star2, img_Star3, img_Star4, img_Star5, img_Star6};
	for (UImage* Star : Stars)
	{
		Star->SetVisibility(ESlateVisibility::Collapsed);
	}
	btn_Button->OnClicked.AddUObject(this, &UWS_btnMonster::Button_Clicked);
}

// A list view reuses its entry widgets while scrolling, so one tile may be given many records in
// turn.
void UWS_btnMonster::NativeOnListItemObjectSet(UObject* Item) { ShowEntry(Item, pData_Monster, img_Monster.Get(), txt_Name.Get()); }

void UWS_btnMonster::Button_Clicked()
{
	// If no widget of this class comes back, the press does nothing. A tile without a record still
	// opens a panel, since SetMonsterInfo accepts null.
	if (UWL_MonsterDetail* Detail = Cast<UWL_MonsterDetail>(UUICommonDef::MakeUserWidget(GetWorld(), UWL_MonsterDetail::ResourcePath, DetailZOrder)))
	{
		Detail->SetMonsterInfo(pData_Monster.Get());
	}
}

FString UWS_btnMonster::DescribeForDump() const
{
	return FString::Printf(TEXT("monster tile \"%s\""), *txt_Name->GetText().ToString());
}

// ---- The detail panel ----------------------------------------------------------------------------

void UWL_MonsterDetail::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Monster, "img_Monster");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_vAttack, "txt_vAttack");
	B.Bind(txt_vHP, "txt_vHP");
	B.Bind(txt_vExp, "txt_vExp");
	B.Bind(txt_vGold, "txt_vGold");
	B.Bind(txt_vBooty, "txt_vBooty");
	B.Bind(txt_vUpStone, "txt_vUpStone");
	B.Bind(txt_vSoulStone, "txt_vSoulStone");
	B.Bind(txt_vEquip1, "txt_vEquip1");
	B.Bind(txt_vEquip2, "txt_vEquip2");
	B.Bind(Overlay_0, "Overlay_0");
	B.Bind(ws_BefoNextButton, "ws_BefoNextButton");
	B.Bind(btn_Back, "btn_Back");
}

void UWL_MonsterDetail::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_MonsterDetail::ButtonBack_Clicked);
	ws_BefoNextButton->BefoOrNextDelegate.BindUObject(this, &UWL_MonsterDetail::ButtonBefoOrNext_Clicked);
	// The tween target is a bound widget, so this has to run after DeclareBindings.
	ws_BefoNextButton->pTweenTarget = Overlay_0.Get();
}

void UWL_MonsterDetail::SetMonsterInfo(UData_Monster* Monster)
{
	// The record is stored first because the previous and next buttons step from it.
	pData_Monster = Monster;
	// This runs before the null check, so a null record clears the picture even though the texts
	// stay.
	AwMonsterBook::ShowPicture(img_Monster.Get(), Monster);
	if (!Monster)
	{
		// The book holds only monsters with rows: a panel handed nothing keeps its texts.
		ws_BefoNextButton->SetVisibility_BefoButton(false);
		ws_BefoNextButton->SetVisibility_NextButton(false);
		return;
	}
	txt_Name->SetText(Monster->GetFTextName());
	txt_vAttack->SetText(Monster->GetFTextAttack());
	txt_vHP->SetText(Monster->GetFTextHP());
	txt_vExp->SetText(Monster->GetFTextExp());
	txt_vGold->SetText(Monster->GetFTextGold());
	txt_vBooty->SetText(Monster->GetFTextBooty());
	txt_vUpStone->SetText(Monster->GetFTextAbrasive());
	txt_vSoulStone->SetText(Monster->GetFTextSoulStone());
	txt_vEquip1->SetText(Monster->GetFTextEquip1());
	txt_vEquip2->SetText(Monster->GetFTextEquip2());
	const UCtrl_MonsterPicture* Ctrl = Monsters();
	// With three monsters, the first hides the previous button, the last hides the next one, and
	// the middle one shows both. Without a controller both are hidden.
	ws_BefoNextButton->SetVisibility_BefoButton(Ctrl && Ctrl->GetBefoMonster(Monster) != nullptr);
	ws_BefoNextButton->SetVisibility_NextButton(Ctrl && Ctrl->GetNextMonster(Monster) != nullptr);
}

void UWL_MonsterDetail::ButtonBefoOrNext_Clicked(int32 Direction)
{
	const UCtrl_MonsterPicture* Ctrl = Monsters();
	// With A, B, C in the list and B shown, 0 leads to A and 1 to C; -1 would also lead to C,
	// since only 0 means back. From C a step forward finds nothing and the panel stays on C.
	UData_Monster* Other = !Ctrl ? nullptr : Direction != 0 ? Ctrl->GetNextMonster(pData_Monster.Get()) : Ctrl->GetBefoMonster(pData_Monster.Get());
	if (Other)
	{
		// The full fill also stores the new record and sets both buttons again for its place in
		// the list.
		SetMonsterInfo(Other);
	}
}

FString UWL_MonsterDetail::DescribeForDump() const
{
	// The line is built from the texts on screen, so after a null record it still names the
	// monster drawn before.
	return FString::Printf(TEXT("monster detail \"%s\" attack %s HP %s exp %s gold %s booty %s stones %s soul %s equip %s / %s"),
		*txt_Name->GetText().ToString(), *txt_vAttack->GetText().ToString(), *txt_vHP->GetText().ToString(), *txt_vExp->GetText().ToString(),
		*txt_vGold->GetText().ToString(), *txt_vBooty->GetText().ToString(), *txt_vUpStone->GetText().ToString(),
		*txt_vSoulStone->GetText().ToString(), *txt_vEquip1->GetText().ToString(), *txt_vEquip2->GetText().ToString());
}

// ---- A letter ------------------------------------------------------------------------------------

void UWS_Letter::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Monster, "img_Monster");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_Letter::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_Letter::Button_Clicked);
}

// A letter is filled just like a tile, but its click handler is empty and opens no panel.
void UWS_Letter::NativeOnListItemObjectSet(UObject* Item) { ShowEntry(Item, pData_Monster, img_Monster.Get(), txt_Name.Get()); }
