/*
 * Draws the awakening levels of one skill as list rows, for active skills and passives alike. A
 * record holds a level and a reference to either kind of skill, and its getters hide which kind it
 * is. The list hands a record to NativeOnListItemObjectSet, which keeps it and runs UpdateData;
 * the requirement row then builds material records for its inner list, where the same path runs
 * again. Table rows and player state are looked up at each refresh, not kept in the records, so a
 * row can be refreshed in place. The awakening itself is left to whoever binds OnAwakenClicked,
 * which receives the level.
 */
#include "Ashenwarden/UI/Reinforce/WS_SkillAwakenRows.h"

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_BSkill.h"
#include "Ashenwarden/UI/Controller/Data_Passive.h"
#include "Ashenwarden/UI/HUD/HUDWidgets.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include "Engine/Framework/PaperSprite.h"
#include "Engine/UMG/BUITween.h"

// ---- Records ---------------------------------------------------------------------------------------

UData_Skill_AwakenIndex* UData_Skill_AwakenIndex::Make(UObject* Outer, UData_BSkill* Skill, UData_Passive* Passive, int32 Level)
{
	// The getters ask Skill first, so Passive counts only when Skill is null.
	UData_Skill_AwakenIndex* Record = NewObject<UData_Skill_AwakenIndex>(Outer);
	Record->pData_BSkill = Skill;
	Record->pData_Passive = Passive;
	Record->AwakenLv = Level;
	return Record;
}

const FSkillRow* UData_Skill_AwakenIndex::GetRowAt(int32 Level) const
{
	// Level 0 and below would mean "the player's level" to the view records; a row stands for one level.
	if (Level < 1)
	{
		return nullptr;
	}
	if (const UData_BSkill* Skill = pData_BSkill.Get())
	{
		return Skill->GetBSkillTable(Level);
	}
	const UData_Passive* Passive = pData_Passive.Get();
	return Passive ? Passive->GetSkillTable(Level) : nullptr;
}

int32 UData_Skill_AwakenIndex::GetPlayerAwakenLevel() const
{
	if (const UData_BSkill* Skill = pData_BSkill.Get())
	{
		return Skill->GetSkillAwakenLevel();
	}
	const UData_Passive* Passive = pData_Passive.Get();
	// With neither reference set the level is 0, so no effect row of level 1 or above shows as
	// complete.
	return Passive ? Passive->GetSkillAwakenLevel() : 0;
}

bool UData_Skill_AwakenIndex::IsMaxLevel() const
{
	if (const UData_BSkill* Skill = pData_BSkill.Get())
	{
		return Skill->IsMaxLevel();
	}
	const UData_Passive* Passive = pData_Passive.Get();
	// With neither reference set this is false, unlike a level comparison, where 0 of 0 would pass
	// as the maximum.
	return Passive && Passive->IsMaxLevel();
}

int32 UData_Skill_AwakenIndex::GetMaxLevel() const
{
	if (const UData_BSkill* Skill = pData_BSkill.Get())
	{
		return Skill->GetMaxLevel();
	}
	const UData_Passive* Passive = pData_Passive.Get();
	return Passive ? Passive->GetMaxLevel() : 0;
}

UData_Skill_AwakenMaterialIndex* UData_Skill_AwakenMaterialIndex::Make(
	UObject* Outer, const UData_Skill_AwakenIndex& Level, int32 AwakenLevel, int32 Index)
{
	// Takes over the two skill references instead of a link to the level record, so a material row
	// can find its table row without that record.
	UData_Skill_AwakenMaterialIndex* Record = NewObject<UData_Skill_AwakenMaterialIndex>(Outer);
	Record->pData_BSkill = Level.pData_BSkill;
	Record->pData_Passive = Level.pData_Passive;
	Record->AwakenLv = AwakenLevel;
	Record->MaterialIndex = Index;
	return Record;
}

// ---- Shared pieces ---------------------------------------------------------------------------------

TArray<UData_Skill_AwakenMaterialIndex*> AwSkillAwaken::MakeMaterials(
	UObject* Outer, const UData_Skill_AwakenIndex& Source, const FSkillRow& Row, int32 Level)
{
	TArray<UData_Skill_AwakenMaterialIndex*> Out;
	// The stored index is the position in AwakenItems, so an item listed twice gives two separate
	// rows. A level without materials gives an empty array.
	for (int32 Index = 0; Index < Row.AwakenItems.Num(); ++Index)
	{
		Out.Add(UData_Skill_AwakenMaterialIndex::Make(Outer, Source, Level, Index));
	}
	return Out;
}

void AwSkillAwaken::UpgradeAllMaterials(const FSkillRow& Row)
{
	UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (!PlayerData || !Tables)
	{
		return;
	}
	for (const FUpgradeNeedItem& Material : Row.AwakenItems)
	{
		// An id missing from the item table is passed over, and the materials after it are still
		// upgraded.
		const FItemRow* Item = Tables->ItemTable_Find(Material.ItemID);
		if (!Item)
		{
			continue;
		}
		// Each equipment category has its own upgrade call, and armor goes to the class one. Money
		// and other categories reach the default and are left alone.
		switch (Item->Category)
		{
		case EItemCategory::WEAPON: PlayerData->Weapon_UpgradeAll(Material.ItemID); break;
		case EItemCategory::SOUL: PlayerData->Soul_UpgradeAll(Material.ItemID); break;
		case EItemCategory::ARMOR: PlayerData->Class_UpgradeAll(Material.ItemID); break;
		case EItemCategory::ACCESSORY: PlayerData->Accessory_UpgradeAll(Material.ItemID); break;
		case EItemCategory::GLOVE: PlayerData->Glove_UpgradeAll(Material.ItemID); break;
		case EItemCategory::BELT: PlayerData->Belt_UpgradeAll(Material.ItemID); break;
		default: break;
		}
	}
}

FText AwSkillAwaken::SkillDesc(const FSkillRow& Row, int32 Level)
{
	const UStringMgr* Strings = UStringMgr::_Instance.Get();
	// A row without a description id gives empty text instead of a lookup with an empty key.
	if (!Strings || Row.DescStringID.IsEmpty())
	{
		return FText::GetEmpty();
	}
	return Row.GetTextDataParser(Strings->GetStringTableByText(StringTable_SkillDesc, Row.DescStringID), Level);
}

FText AwSkillAwaken::AwakenDesc(const FSkillRow& Row)
{
	const UStringMgr* Strings = UStringMgr::_Instance.Get();
	if (!Strings || Row.AwakenDescStringID.IsEmpty())
	{
		return FText::GetEmpty();
	}
	// The parser gets a fixed level 0, so this text does not follow a level chosen by the caller,
	// as the one from SkillDesc does.
	return Row.GetTextDataParser(Strings->GetStringTableByText(StringTable_SkillAwakenDesc, Row.AwakenDescStringID), 0);
}

FText AwSkillAwaken::AwakenTitle(int32 Level)
{
	// The braces are part of the key's name; the level is put into the text found under that key.
	return FText::Format(UStringMgr::GetStringShort(TEXT("{0}_Awaken")), FText::AsNumber(Level));
}

// ---- The effect row --------------------------------------------------------------------------------

void UWS_SkillAwakenSkill_ListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Awaken, "txt_Awaken");
	B.Bind(txt_Desc, "txt_Desc");
	B.Bind(txt_Complete, "txt_Complete");
}

void UWS_SkillAwakenSkill_ListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	// The row keeps its former record and contents.
	if (!Item)
	{
		return;
	}
	pData_Skill = Cast<UData_Skill_AwakenIndex>(Item);
	UpdateData();
}

void UWS_SkillAwakenSkill_ListBar::UpdateData()
{
	const UData_Skill_AwakenIndex* Record = pData_Skill.Get();
	if (!Record)
	{
		return;
	}
	txt_Awaken->SetText(AwSkillAwaken::AwakenTitle(Record->AwakenLv));
	const FSkillRow* Row = Record->GetRow();
	// A missing table row clears the text, so a reused row does not keep the description of its
	// last record.
	txt_Desc->SetText(Row ? AwSkillAwaken::AwakenDesc(*Row) : FText::GetEmpty());
	// A player at awakening level 3 sees rows 1 to 3 marked complete and row 4 not. Hidden keeps
	// the mark's space in the row.
	txt_Complete->SetVisibility(
		Record->GetPlayerAwakenLevel() >= Record->AwakenLv ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Hidden);
}

void UWS_SkillAwakenSkill_ListBar::Fx_Awaken()
{
	// Plays only on a row already marked complete. After an awakening, UpdateData has to run
	// first, or the mark is still hidden and nothing is shown.
	if (!txt_Complete->IsVisible())
	{
		return;
	}
	// Scales the mark from TextAni_Scale to normal size. The other targets are its resting state:
	// no offset, no rotation, white and fully opaque.
	UBUITween::Create(txt_Complete.Get(), TextAni_Duration, 0.f, false)
		.FromScale(FVector2D(TextAni_Scale, TextAni_Scale))
		.ToScale(FVector2D(1.0, 1.0))
		.ToTranslation(FVector2D(0.0, 0.0))
		.ToColor(FLinearColor(1.f, 1.f, 1.f, 1.f))
		.ToOpacity(1.f)
		.ToRotation(0.f)
		.Easing(EBUIEasingType::Linear)
		.Begin();
}

// ---- The requirement row ---------------------------------------------------------------------------

void UWS_SkillAwaken_Require_ListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(ListView_Materials, "ListView_Materials");
	B.Bind(btn_Awaken, "btn_Awaken");
	B.Bind(btn_UpgradeAll, "btn_UpgradeAll");
	B.Bind(rtxt_Notify, "rtxt_Notify");
	// Optional in the layout, so its uses test it for null.
	B.Bind(WS_QuestGuideDepth, "WS_QuestGuideDepth", false);
}

void UWS_SkillAwaken_Require_ListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Awaken->OnClickDelegate.BindUObject(this, &UWS_SkillAwaken_Require_ListBar::Awaken_Clicked);
	btn_UpgradeAll->OnClickDelegate.BindUObject(this, &UWS_SkillAwaken_Require_ListBar::UpgradeAll_Clicked);
}

void UWS_SkillAwaken_Require_ListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (!Item)
	{
		return;
	}
	pData_Skill = Cast<UData_Skill_AwakenIndex>(Item);
	// Cleared before the refresh because UpdateData leaves early without a table row and does not
	// touch the guide. A reused row would otherwise go on pointing at its former skill.
	if (WS_QuestGuideDepth)
	{
		WS_QuestGuideDepth->SetSkillID(-1);
	}
	// False means that there is no table row for the record, and the row then takes up no space.
	SetVisibility(UpdateData() ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
}

bool UWS_SkillAwaken_Require_ListBar::UpdateData()
{
	// Emptied before the early return, so materials of the former record do not stay behind.
	MaterialList_.Reset();
	const UData_Skill_AwakenIndex* Record = pData_Skill.Get();
	const FSkillRow* Row = Record ? Record->GetRow() : nullptr;
	if (!Row)
	{
		return false;
	}
	const int32 PlayerLevel = Record->GetPlayerAwakenLevel();
	const bool bMaxLevel = Record->IsMaxLevel();
	const int32 MaxLevel = Record->GetMaxLevel();
	for (UData_Skill_AwakenMaterialIndex* Material : AwSkillAwaken::MakeMaterials(this, *Record, *Row, Record->AwakenLv))
	{
		MaterialList_.Add(Material);
	}
	txt_Title->SetText(AwSkillAwaken::AwakenTitle(Record->AwakenLv));
	ListView_Materials->SetListItems(MaterialList_);

	auto PointGuide = [this](int32 SkillID) {
		if (WS_QuestGuideDepth)
		{
			WS_QuestGuideDepth->SetSkillID(SkillID);
		}
	};
	// Only the level right after the player's can be awakened. At level 2, row 3 goes on to the
	// buttons, while rows 1, 2, 4 and up show their title and materials alone. They return true
	// because they stay visible.
	if (Record->AwakenLv != PlayerLevel + 1)
	{
		rtxt_Notify->SetVisibility(ESlateVisibility::Collapsed);
		btn_Awaken->SetVisibility(ESlateVisibility::Collapsed);
		btn_UpgradeAll->SetVisibility(ESlateVisibility::Collapsed);
		PointGuide(-1);
		return true;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const ECommonErrCode Code = PlayerData ? PlayerData->Skill_IsAbleToAwakeLevelUp2(Row->SkillID) : ECommonErrCode::None;
	// Sets the buttons from the awakening check; the maximum level test below has the last word.
	switch (Code)
	{
	case ECommonErrCode::Success:
		btn_Awaken->SetVisibility(ESlateVisibility::Visible);
		btn_Awaken->SetButtonEnable(true);
		btn_UpgradeAll->SetVisibility(ESlateVisibility::Collapsed);
		PointGuide(Row->SkillID);
		break;
	case ECommonErrCode::NotMaxLevel:
	case ECommonErrCode::LackMoney:
		// The button stays in sight but disabled, with no guide on it, since a press here could
		// not succeed.
		btn_Awaken->SetVisibility(ESlateVisibility::Visible);
		btn_Awaken->SetButtonEnable(false);
		btn_UpgradeAll->SetVisibility(ESlateVisibility::Collapsed);
		rtxt_Notify->SetVisibility(ESlateVisibility::Collapsed);
		PointGuide(-1);
		break;
	case ECommonErrCode::LackMaterial:
		// Upgrade-all takes the place of the awaken button. The guide still points at the row,
		// because there is a button to press.
		btn_Awaken->SetVisibility(ESlateVisibility::Collapsed);
		btn_UpgradeAll->SetVisibility(ESlateVisibility::Visible);
		PointGuide(Row->SkillID);
		break;
	default: break;
	}
	rtxt_Notify->SetText(FText::Format(UStringMgr::GetStringLong(TEXT("SkillAwakenNotMaxLevel")), FText::AsNumber(MaxLevel)));
	// Has to follow the switch, whose result it overrides: the Success case has already enabled
	// the button and set the guide.
	if (!bMaxLevel)
	{
		// The skill must reach its maximum level first: the notice wins over the buttons.
		rtxt_Notify->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
		btn_Awaken->SetButtonEnable(false);
		btn_UpgradeAll->SetVisibility(ESlateVisibility::Collapsed);
		PointGuide(-1);
	}
	else
	{
		// At the maximum the notice no longer applies (a row refreshed after the last level-up).
		rtxt_Notify->SetVisibility(ESlateVisibility::Collapsed);
	}
	return true;
}

void UWS_SkillAwaken_Require_ListBar::Awaken_Clicked(int32 ButtonIndex)
{
	if (const UData_Skill_AwakenIndex* Record = pData_Skill.Get())
	{
		// Passes the level of this row; with nothing bound the click has no effect.
		OnAwakenClicked.ExecuteIfBound(Record->AwakenLv);
	}
}

void UWS_SkillAwaken_Require_ListBar::UpgradeAll()
{
	const UData_Skill_AwakenIndex* Record = pData_Skill.Get();
	if (const FSkillRow* Row = Record ? Record->GetRow() : nullptr)
	{
		AwSkillAwaken::UpgradeAllMaterials(*Row);
	}
	// Upgrading can change what the player holds, so the check runs again and the row may move
	// from upgrade-all to the awaken button. The material records are rebuilt too, which brings
	// their counts up to date.
	UpdateData();
}

// ---- The material row ------------------------------------------------------------------------------

void UWS_SkillAwaken_Material_ListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_ObjectBox, "WS_ObjectBox");
}

void UWS_SkillAwaken_Material_ListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (!Item)
	{
		return;
	}
	pData = Cast<UData_Skill_AwakenMaterialIndex>(Item);
	// A false result, from a bad index, an unknown item or missing player data, collapses the row
	// instead of leaving an old item on show.
	SetVisibility(UpdateData() ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
}

bool UWS_SkillAwaken_Material_ListBar::UpdateData()
{
	const UData_Skill_AwakenMaterialIndex* Record = pData.Get();
	const FSkillRow* Row = Record ? Record->GetRow() : nullptr;
	// The index was taken when the record was made and the table row is looked up now, so it is
	// tested again before use: with three materials, 0 to 2 pass.
	if (!Row || Record->MaterialIndex < 0 || Record->MaterialIndex >= Row->AwakenItems.Num())
	{
		return false;
	}
	const FUpgradeNeedItem& Material = Row->AwakenItems[Record->MaterialIndex];
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FItemRow* Item = Tables ? Tables->ItemTable_Find(Material.ItemID) : nullptr;
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	if (!Item || !PlayerData)
	{
		return false;
	}
	const FBigInteger Needed(Material.Count);
	// Money is held as a unit count and stays a big integer up to the ratio; only the bar's
	// fraction is narrowed to float. Other items have an int32 count.
	if (Item->Category == EItemCategory::MONEY)
	{
		QVUnitCount Held;
		PlayerData->Money_GetCount(Held, Item->MoneyKind);
		const FBigInteger HeldAmount = Held.ToBigInteger();
		WS_ObjectBox->SetCount(HeldAmount, Needed, true);
		WS_ObjectBox->SetProgressBar(float(FBigInteger::GetRatio(HeldAmount, Needed)));
	}
	else
	{
		const EEquipType Type = UQVConvertUtil::Convert_EItemCategoryToEEquipType(Item->Category, Item->MoneyKind);
		const int32 Held = PlayerData->Common_GetCount(Type, Material.ItemID);
		WS_ObjectBox->SetCount(FBigInteger(int64(Held)), Needed, false);
		// Holding 3 of 4 gives 0.75. A needed count of 0 gives a full bar and avoids a division by
		// zero; the doubles keep the fraction that integer division would drop.
		WS_ObjectBox->SetProgressBar(Material.Count == 0 ? 1.f : float(double(Held) / double(Material.Count)));
	}
	WS_ObjectBox->SetObjectSprite(PlayerData->Item_GetSprite(Material.ItemID));
	WS_ObjectBox->SetGrade(UQVConvertUtil::Grade_IntToEObjectGrade(Item->Grade, Item->Category, Item->MoneyKind));
	return true;
}
