/*
 * Shows one skill's icon and name in a reusable list entry. The list item is kept as the active
 * skill, and UpdateData turns it into a skill row, whose DataName finds the table row that holds
 * the sprite. Both widgets are written only once that whole chain has succeeded.
 */
#include "Ashenwarden/UI/Class/WS_SkillBox.h"

#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_BSkill.h"
#include "Ashenwarden/UI/Controller/Data_Passive.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Engine/Framework/PaperSprite.h"

void UWS_SkillBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_Skill, "img_Skill");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_SkillBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_SkillBox::Button_Clicked);
}

void UWS_SkillBox::NativeOnListItemObjectSet(UObject* Item)
{
	if (!Item)
	{
		return;
	}
	pData_BSkill = Cast<UData_BSkill>(Item);
	// Clears any passive set earlier; otherwise an item that fails the cast above would make
	// UpdateData fall back to that old passive.
	pData_Passive = nullptr;
	UpdateData();
}

void UWS_SkillBox::UpdateData()
{
	const FSkillRow* Row = nullptr;
	FText Name;
	if (const UData_BSkill* Skill = pData_BSkill.Get())
	{
		Row = Skill->GetBSkillTable(0);
		Name = Skill->GetName_Text(false);
	}
	else if (const UData_Passive* Passive = pData_Passive.Get())
	{
		Row = Passive->GetSkillTable(0);
		Name = Passive->GetFTextName();
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	// A missing skill, skill row or table manager all end as a null DTRow, so the single test
	// below covers them.
	const FSkillDTRow* DTRow = Row && Tables ? Tables->SkillDataTable_Find(Row->DataName) : nullptr;
	if (!DTRow)
	{
		return;
	}
	const TSoftObjectPtr<UObject> Soft(DTRow->Sprite);
	// An already loaded sprite is used at once; otherwise the load blocks the game thread until it
	// finishes.
	UObject* Loaded = Soft.Get() ? Soft.Get() : Soft.LoadSynchronous();
	if (UPaperSprite* Sprite = Cast<UPaperSprite>(Loaded))
	{
		img_Skill->SetBrushFromAtlasInterface(Sprite, false);
	}
	else
	{
		// Without this, a reused box would show the previous skill's icon beside the new name.
		img_Skill->SetBrushResourceObject(nullptr);
	}
	txt_Name->SetText(Name);
}

void UWS_SkillBox::Button_Clicked()
{
	if (bClickSound)
	{
		Button_Sound_Released();
	}
}

void UWS_SkillBox::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

FString UWS_SkillBox::DescribeForDump() const
{
	const UObject* Icon = img_Skill ? img_Skill->Brush.GetResourceObject() : nullptr;
	return FString::Printf(TEXT("\"%s\" icon %s"), txt_Name ? *txt_Name->GetText().ToString() : TEXT(""),
		Icon ? *Icon->GetName() : TEXT("none"));
}
