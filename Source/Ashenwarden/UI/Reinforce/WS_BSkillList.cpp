/*
 * Lists the player's active skills and opens a skill's detail popup on a tap. UWS_BSkillList picks
 * the records and hands them to the list view, which gives each row its record through
 * NativeOnListItemObjectSet. From then on the row reads that shared record itself, once when it is
 * set and again on a timer, so changes made elsewhere appear without a message to the row.
 * SkillSprite supplies the icon for both the row and the small box, and its bOk result decides
 * whether they touch the icon at all.
 */
#include "Ashenwarden/UI/Reinforce/WS_BSkillList.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_BSkill.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_IconIndicate.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Ashenwarden/UI/Reinforce/SkillRowLock.h"
#include "Ashenwarden/UI/Reinforce/WL_BSkillDetail.h"
#include "Ashenwarden/UI/Reinforce/WS_SkillAwakenRows.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/Framework/PaperSprite.h"

namespace
{
	// The icon of a skill row as its skills data-table row names it: the sprite when it loads, an
	// empty object when the loaded object is no sprite (bOk false when nothing can be shown).
	UPaperSprite* SkillSprite(const FSkillRow* Row, bool& bOk)
	{
		bOk = false;
		const UTableManager* Tables = UTableManager::_Instance.Get();
		const FSkillDTRow* DTRow = Row && Tables ? Tables->SkillDataTable_Find(Row->DataName) : nullptr;
		if (!DTRow)
		{
			return nullptr;
		}
		const TSoftObjectPtr<UObject> Soft(DTRow->Sprite);
		// An object already in memory avoids the blocking load below. It counts as found even if
		// it is not a sprite, in which case the caller gets null with bOk true and shows an empty
		// icon. After a load, only a sprite counts.
		if (UObject* InMemory = Soft.Get())
		{
			bOk = true;
			return Cast<UPaperSprite>(InMemory);
		}
		UPaperSprite* Sprite = Cast<UPaperSprite>(Soft.LoadSynchronous());
		bOk = Sprite != nullptr;
		return Sprite;
	}
}

// ---- The list ---------------------------------------------------------------------------------------

void UWS_BSkillList::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_BSkill, "ListView_BSkill");
}

void UWS_BSkillList::NativeConstruct()
{
	Super::NativeConstruct();
	ListView_BSkill->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	UpdateData();
}

void UWS_BSkillList::UpdateData()
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	UCtrl_BSkill* Skills = Client ? Client->CtrlBSkill.Get() : nullptr;
	TArray<UData_BSkill*> Shown;
	if (Skills)
	{
		for (UData_BSkill* Record : Skills->GetDataBSkills(true))
		{
			// A record without a table row is dropped as well, since its skill type cannot be
			// told.
			const FSkillRow* Row = Record ? Record->GetBSkillTable(0) : nullptr;
			if (Row && Row->SkillType != ESkillType::Passive)
			{
				Shown.Add(Record);
			}
		}
	}
	// Also reached without a controller; the list is then set to empty and does not keep old rows.
	ListView_BSkill->SetListItems(Shown);
}

// ---- A row ------------------------------------------------------------------------------------------

void UWS_BSkillListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_BSkill, "img_BSkill");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_tAttrValue, "txt_tAttrValue");
	B.Bind(txt_DamageType, "txt_DamageType");
	B.Bind(SizeBox_Lock, "SizeBox_Lock");
	B.Bind(txt_LockExp, "txt_LockExp");
	B.Bind(txt_LockCanLearn, "txt_LockCanLearn");
	B.Bind(txt_CanAwake, "txt_CanAwake");
	B.Bind(txt_Exp, "txt_Exp");
	B.Bind(txt_Exp2, "txt_Exp2");
	B.Bind(img_EquipOn, "img_EquipOn");
	B.Bind(btn_Button, "btn_Button");
	B.Bind(WS_IconIndicate, "WS_IconIndicate");
	// Bound as optional by the last argument, which is why its uses below check for null.
	B.Bind(WS_QuestGuideDepth, "WS_QuestGuideDepth", false);
}

void UWS_BSkillListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	SizeBox_Lock->SetVisibility(ESlateVisibility::Collapsed);
	btn_Button->OnClicked.AddUnique(this, &UWS_BSkillListBar::Button_Clicked);
	btn_Button->OnReleased.AddUnique(this, &UWS_BSkillListBar::Button_Sound_Released);
	// The layout's own text is kept before UpdateData first overwrites it. Reading it later would
	// pick up the level too and add one number after another.
	Save_tAttrValue = txt_tAttrValue->GetText().ToString();
	txt_LockExp->SetText(UStringMgr::GetStringShort(TEXT("Skill_NotLearned")));
	txt_CanAwake->SetVisibility(ESlateVisibility::Collapsed);
	if (WS_QuestGuideDepth)
	{
		WS_QuestGuideDepth->SetVisible(false);
	}
}

void UWS_BSkillListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (!Item)
	{
		return;
	}
	// The list view reuses row widgets, so this can replace an earlier skill, and UpdateData has
	// to set or hide each part that depends on the skill. A null item leaves the row as it was.
	pData_BSkill = Cast<UData_BSkill>(Item);
	UpdateData();
}

void UWS_BSkillListBar::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	DeltaTime_ += InDeltaTime;
	// Time is summed over frames, and the rest is dropped at each refresh. With frames of 0.4
	// seconds the sum goes 0.4, 0.8, 1.2, so the third frame refreshes and counting starts again
	// from 0.
	if (DeltaTime_ > 1.0f)
	{
		DeltaTime_ = 0.f;
		UpdateData();
	}
}

void UWS_BSkillListBar::UpdateData()
{
	UData_BSkill* Skill = pData_BSkill.Get();
	if (!Skill)
	{
		UseStateCheckView();
		return;
	}
	const FSkillRow* Row = Skill->GetBSkillTable(0);
	bool bIcon = false;
	UPaperSprite* Sprite = SkillSprite(Row, bIcon);
	if (!Row || !bIcon)
	{
		return;
	}
	// Past the check above, a null sprite means the object found is not a sprite. The brush is
	// emptied so that a reused row does not keep the previous skill's icon.
	if (Sprite)
	{
		UUICommonDef::SetBrushFromAtlasInterface(img_BSkill, Sprite, false);
	}
	else
	{
		img_BSkill->SetBrush(FSlateBrush());
	}
	txt_Name->SetText(Skill->GetName_Text(false));

	// GetDamageType_Text fills DamageType along with the text. Whether the label shows depends on
	// the text alone: type None with a text still appears, in its own green, and an empty text
	// hides the label whatever the type.
	EDamageType DamageType = EDamageType::None;
	const FText DamageText = Skill->GetDamageType_Text(DamageType);
	if (DamageText.IsEmpty())
	{
		txt_DamageType->SetVisibility(ESlateVisibility::Collapsed);
	}
	else
	{
		txt_DamageType->SetVisibility(ESlateVisibility::HitTestInvisible);
		txt_DamageType->SetText(DamageText);
		switch (DamageType)
		{
		case EDamageType::Magic: txt_DamageType->SetColorAndOpacity(FLinearColor(1.f, 0.f, 1.f, 1.f)); break;
		case EDamageType::Physical: txt_DamageType->SetColorAndOpacity(FLinearColor(1.f, 0.f, 0.f, 1.f)); break;
		case EDamageType::None: txt_DamageType->SetColorAndOpacity(FLinearColor(0.f, 1.f, 0.7f, 1.f)); break;
		default: break;
		}
	}
	// With -1 the question is about the slot group in use, not a particular group.
	img_EquipOn->SetVisibility(Skill->IsEquip(-1) ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
	// The layout's text carries any prefix; the level follows it directly.
	txt_tAttrValue->SetText(FText::FromString(Save_tAttrValue + FString::FromInt(Skill->GetSkillLevel())));
	txt_Exp->SetText(AwSkillAwaken::SkillDesc(*Row, Skill->GetSkillLevel()));
	const FText Extra = Row->GetAdditionalSkillDesc();
	if (Extra.IsEmpty())
	{
		txt_Exp2->SetVisibility(ESlateVisibility::Collapsed);
	}
	else
	{
		// Made visible again explicitly, because the row may have shown a skill without an extra
		// description before.
		txt_Exp2->SetVisibility(ESlateVisibility::HitTestInvisible);
		txt_Exp2->SetText(Extra);
	}
	// Last step of a full refresh: the lock panel and red dot depend on player data, not only on
	// the skill record.
	UseStateCheckView();
}

void UWS_BSkillListBar::UseStateCheckView()
{
	const UData_BSkill* Skill = pData_BSkill.Get();
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!Skill || !PlayerData)
	{
		return;
	}
	const int32 SkillID = Skill->GetSkillID();
	if (WS_QuestGuideDepth)
	{
		// Set at every refresh, since a reused row may now stand for another skill.
		WS_QuestGuideDepth->SetSkillID(SkillID);
	}
	AwSkillRowLock::Show(*PlayerData, SkillID, Skill->IsCanUse(), TEXT("Skill_NotLearned"), SizeBox_Lock.Get(), WS_IconIndicate.Get(),
		txt_LockCanLearn.Get(), txt_LockExp.Get());
}

void UWS_BSkillListBar::Button_Clicked()
{
	UData_BSkill* Skill = pData_BSkill.Get();
	if (!Skill)
	{
		UUICommonDef::ViewMessageBox(GetWorld(), FText::GetEmpty());
		return;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// This check comes before the sound and the popup, so a tap on a skill whose content is closed
	// has no effect. A skill that is merely not learned yet still opens its details.
	if (!PlayerData || !PlayerData->IsOpenContents(EOpenContent::SkillEnable, Skill->GetSkillID()))
	{
		return;
	}
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
	UUIManager* UI = UUIManager::_Instance.Get();
	// The cast gives null if no widget or one of another class comes back, and the tap then ends
	// with the sound alone.
	UWL_BSkillDetail* Detail = UI ? Cast<UWL_BSkillDetail>(UI->MakeDefaultWidget(UWL_BSkillDetail::GetResourcePath(), nullptr, 0)) : nullptr;
	if (Detail)
	{
		Detail->SetBSkillInfo(Skill, this);
	}
}

void UWS_BSkillListBar::Button_Sound_Released()
{
	AwUI::PlaySound2D(TEXT("UI_BtnClick"));
}

// ---- The icon box -----------------------------------------------------------------------------------

void UWS_BSkillBox::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ws_ObjectBox, "ws_ObjectBox");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BSkillBox::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// The bound handler is empty, so a click on the box does nothing by itself.
	btn_Button->OnClicked.AddUnique(this, &UWS_BSkillBox::Button_Clicked);
}

void UWS_BSkillBox::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (!Item)
	{
		return;
	}
	pData_BSkill = Cast<UData_BSkill>(Item);
	UpdateData();
}

void UWS_BSkillBox::UpdateData()
{
	const UData_BSkill* Skill = pData_BSkill.Get();
	bool bIcon = false;
	UPaperSprite* Sprite = Skill ? SkillSprite(Skill->GetBSkillTable(0), bIcon) : nullptr;
	// bIcon stays false without a skill, and the box then keeps the picture it had. When it is
	// true the sprite may still be null and is passed on as such.
	if (bIcon)
	{
		ws_ObjectBox->SetObjectSprite(Sprite);
	}
}
