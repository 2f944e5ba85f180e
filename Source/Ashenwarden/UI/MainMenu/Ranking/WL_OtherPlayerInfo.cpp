/*
 * Shows another player's profile from the record cached in the client data manager. At
 * construction the popup reads that record, passes it to the header widget and turns the
 * equipment, skill, soul, booty, rune and artifact IDs into list items, which the slot entries
 * then draw. The cache has to be filled before the popup is constructed, because the popup closes
 * itself without it. The empty-list labels are set last, as they depend on the filled lists.
 */
#include "Ashenwarden/UI/MainMenu/Ranking/WL_OtherPlayerInfo.h"

#include <utility>

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/QVGameLookups.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/AdvancementsInfoTable.h"
#include "Ashenwarden/Table/AwakenInfosTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_OtherPlayerInfo.h"
#include "Ashenwarden/UI/Kit/WS_RewardItem.h"
#include "Ashenwarden/UI/UITypes.h"

namespace
{
	FText LevelText(int32 Level)
	{
		return FText::Format(UStringMgr::GetStringShort(TEXT("Level:{0}")), FFormatOrderedArguments{FFormatArgumentValue(FText::AsNumber(Level))});
	}
}

// ---- List entries -------------------------------------------------------------------------------

void UWS_OtherPlayerItemSlot::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_RewardItem, "WS_RewardItem");
	B.Bind(txt_Level, "txt_Level");
}

// An ID of 0 means an empty slot. It is still drawn, with ID 0, count 0 and no level text, so an
// entry that the list reuses doesn't keep the picture or level of its former item.
void UWS_OtherPlayerItemSlot::NativeOnListItemObjectSet(UObject* Item)
{
	pData_Item = Cast<UData_Item>(Item);
	const bool bOwned = pData_Item && pData_Item->ItemID_ != 0;
	WS_RewardItem->SetItemID(FItemCount(bOwned ? pData_Item->ItemID_ : 0, QVUnitCount(bOwned ? pData_Item->Count_ : int64(0))), 0);
	txt_Level->SetText(bOwned ? LevelText(pData_Item->Level_) : FText());
}

FString UWS_OtherPlayerItemSlot::DescribeForDump() const
{
	// Uses the same empty test as the drawing code; the null check has to come first because the
	// cast there may have failed.
	return pData_Item && pData_Item->ItemID_ != 0 ? FString::Printf("item %d x%lld %s", pData_Item->ItemID_, (long long)pData_Item->Count_,
		*txt_Level->GetText().ToString()) : FString(TEXT("empty slot"));
}

// ---- UWS_SimplePlayerInfo -----------------------------------------------------------------------

void UWS_SimplePlayerInfo::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Level, "txt_Level");
	B.Bind(txt_NickName, "txt_NickName");
	B.Bind(txt_Occupation, "txt_Occupation");
	B.Bind(txt_Advancement, "txt_Advancement");
	B.Bind(txt_Awaken, "txt_Awaken");
}

void UWS_SimplePlayerInfo::SetData(UData_OtherPlayerInfo* Info)
{
	pOtherPlayerInfo = Info;
	UpdateData();
}

void UWS_SimplePlayerInfo::UpdateData()
{
	// Without a record the header keeps the texts it has.
	if (!pOtherPlayerInfo)
	{
		return;
	}
	const FOtherPlayerInfo& Info = pOtherPlayerInfo->GetOtherPlayerInfo();
	txt_NickName->SetText(FText::FromString(Info.NickName));
	txt_Level->SetText(LevelText(Info.Level));
	const UTableManager* Tables = UTableManager::_Instance.Get();
	if (const FAdvancementInfoRow* Row = Tables ? Tables->AdvancementsInfo_Find(Info.AdvancementLevel) : nullptr)
	{
		txt_Advancement->SetText(FText::AsNumber(Row->nID));
	}
	txt_Occupation->SetText(UQVGameLookups::GetText_StoryStageName(Info.LastOccupationStage));
	// The table row splits the single awaken level into level and step, so a row with level 3 and
	// step 2 reads "3-2". A level without a row, or no table manager, shows 0.
	if (const FAwakenInfoRow* Row = Tables ? Tables->AwakenInfo_Find(Info.AwakenLevel) : nullptr)
	{
		txt_Awaken->SetText(FText::Format(UStringMgr::GetStringFormats(TEXT("{0}-{1}")),
			FFormatOrderedArguments{FFormatArgumentValue(FText::AsNumber(Row->AwakenLv)), FFormatArgumentValue(FText::AsNumber(Row->AwakenStep))}));
	}
	else
	{
		txt_Awaken->SetText(FText::AsNumber(0));
	}
}

FString UWS_SimplePlayerInfo::DescribeForDump() const
{
	return FString::Printf("profile header %s, %s, stage %s, advancement %s, awaken %s", *txt_NickName->GetText().ToString(),
		*txt_Level->GetText().ToString(), *txt_Occupation->GetText().ToString(), *txt_Advancement->GetText().ToString(),
		*txt_Awaken->GetText().ToString());
}

// ---- UWL_OtherPlayerInfo ------------------------------------------------------------------------

void UWL_OtherPlayerInfo::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_SimplePlayerInfo, "WS_SimplePlayerInfo");
	B.Bind(ListView_Equip, "ListView_Equip");
	B.Bind(ListView_Skill, "ListView_Skill");
	B.Bind(ListView_Soul, "ListView_Soul");
	B.Bind(ListView_Booty, "ListView_Booty");
	B.Bind(ListView_Rune, "ListView_Rune");
	B.Bind(ListView_Artifact, "ListView_Artifact");
	B.Bind(txt_NoSoul, "txt_NoSoul");
	B.Bind(txt_NoBooty, "txt_NoBooty");
	B.Bind(txt_NoRune, "txt_NoRune");
	B.Bind(txt_NoArtifact, "txt_NoArtifact");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(Button_Back, "Button_Back");
}

void UWL_OtherPlayerInfo::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	layerZOrder = 20;
	// Both buttons act alike: the click closes the popup and the release plays the sound.
	for (UButton* Button : {btn_Back.Get(), Button_Back.Get()})
	{
		Button->OnClicked.AddUObject(this, &UWL_OtherPlayerInfo::Button_Close_Clicked);
		Button->OnReleased.AddUObject(this, &UWL_OtherPlayerInfo::Button_Sound_Released);
	}
}

void UWL_OtherPlayerInfo::NativeConstruct()
{
	Super::NativeConstruct();
	for (UListView* List : {ListView_Equip.Get(), ListView_Skill.Get(), ListView_Soul.Get(), ListView_Booty.Get(), ListView_Rune.Get(),
			 ListView_Artifact.Get()})
	{
		List->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	}
	UpdateData();
}

void UWL_OtherPlayerInfo::Button_Close_Clicked() { Close(true); }

void UWL_OtherPlayerInfo::Button_Sound_Released() { AwUI::PlaySound2D(TEXT("UI_BtnClick")); }

// Rebuilds the lists in full from the cached record; nothing is kept from an earlier fill.
void UWL_OtherPlayerInfo::UpdateData()
{
	Super::UpdateData();
	const UClientDataManager* Client = UClientDataManager::_Instance.Get();
	UData_OtherPlayerInfo* View = Client ? Client->Cache_OtherPlayerInfo.Get() : nullptr;
	if (!View)
	{
		Close(true);
		return;
	}
	WS_SimplePlayerInfo->SetData(View);
	const FOtherPlayerInfo& Info = View->GetOtherPlayerInfo();
	const FEquipInfo& Equip = Info.EquipInfo_;

	TArray<UObject*> Items;
	// This order is the order of the tiles: weapon, accessory, armor, belt, glove, pet. One entry
	// is added per slot, so the list has six whatever is worn.
	for (const int32 ID : {Equip.Equip_WeaponItemID, Equip.Equip_AccessoryItemID, Equip.Equip_ArmorItemID, Equip.Equip_BeltItemID,
			 Equip.Equip_GloveItemID, Equip.Equip_PetID})
	{
		Items.Add(View->GetItemData(ID, true));
	}
	ListView_Equip->SetListItems(Items);

	// The selection counts from 0 while the slot arrays count from 1: a value of 2 picks
	// ActiveSkillSlot3_. 0 and values outside 1 to 3 stay on the first array. A pointer is used so
	// the chosen array isn't copied.
	const TArray<int32>* Slots = &Equip.ActiveSkillSlot1_;
	switch (Equip.Select_ActiveSkillSlot)
	{
	case 1: Slots = &Equip.ActiveSkillSlot2_; break;
	case 2: Slots = &Equip.ActiveSkillSlot3_; break;
	case 3: Slots = &Equip.ActiveSkillSlot4_; break;
	default: break;
	}
	TArray<UObject*> Skills;
	// This skill leads the list whether or not it sits in a slot, and the loop skips it to avoid
	// showing it twice. With slots 5, FirstSkillID, 9 the list becomes FirstSkillID, 5, 9.
	Skills.Add(View->GetSkillData(FirstSkillID, true));
	for (const int32 ID : *Slots)
	{
		if (ID == FirstSkillID)
		{
			continue;
		}
		// A slot that yields no skill record is left out, so the skill list can be shorter than
		// the slot array, unlike the equipment list with its fixed length.
		if (UData_BSkill_View* Skill = View->GetSkillData(ID, false))
		{
			Skills.Add(Skill);
		}
	}
	ListView_Skill->SetListItems(Skills);

	// The array still holds the equipment records; without this they would show up in the soul
	// list too.
	Items.Empty();
	for (const int32 ID : Equip.Equip_SoulIDs)
	{
		Items.Add(View->GetItemData(ID, true));
	}
	ListView_Soul->SetListItems(Items);

	// Adds one record per map key and ignores the map's values. The map parameter is generic so
	// the booty, rune and artifact maps need not share a type.
	const auto FillByKeys = [View](UListView* List, const auto& Map)
	{
		TArray<UObject*> Records;
		for (const auto& Pair : Map)
		{
			Records.Add(View->GetItemData(Pair.Key, true));
		}
		List->SetListItems(Records);
	};
	FillByKeys(ListView_Booty.Get(), Info.BootyInfos);
	FillByKeys(ListView_Rune.Get(), Info.RuneInfos);
	FillByKeys(ListView_Artifact.Get(), Info.ArtifactInfos);
	// Has to follow all the fills, since it reads the item counts. The soul label depends on the
	// number of entries, not on their IDs: an ID of 0 in Equip_SoulIDs still adds an entry and
	// keeps the label hidden. Equipment and skills have no label, as their lists get at least one
	// entry from the code above.
	for (const auto& [List, None] : {std::pair(ListView_Soul.Get(), txt_NoSoul.Get()), std::pair(ListView_Booty.Get(), txt_NoBooty.Get()),
			 std::pair(ListView_Rune.Get(), txt_NoRune.Get()), std::pair(ListView_Artifact.Get(), txt_NoArtifact.Get())})
	{
		None->SetVisibility(List->GetNumItems() == 0 ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	}
}

FString UWL_OtherPlayerInfo::DescribeForDump() const
{
	// The numbers are list entries, so the equipment and soul counts include empty slots.
	return FString::Printf("other player %s: %d equipment, %d skills, %d souls, %d booty, %d runes, %d artifacts",
		*WS_SimplePlayerInfo->txt_NickName->GetText().ToString(), ListView_Equip->GetNumItems(), ListView_Skill->GetNumItems(),
		ListView_Soul->GetNumItems(), ListView_Booty->GetNumItems(), ListView_Rune->GetNumItems(), ListView_Artifact->GetNumItems());
}
