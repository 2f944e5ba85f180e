/*
 * Shows a damage meter with two lists, the hero with the souls and the hero's skills, refilled by
 * a repeating timer from the battle stage manager's log. Each refresh resizes the kept row
 * objects, orders the log's entries, writes them into the rows by position and has the list
 * widgets show them. Between sorts the order is read back from the IDs the rows still hold, so
 * lines do not jump about as damage changes. A second timer only raises two flags, which make the
 * next refresh sort by damage again.
 */
#include "Ashenwarden/UI/Battle/WL_DamageLog.h"

#include "Ashenwarden/Battle/BattleStageManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/Table/BattleDataTableRows_Character.h"
#include "Ashenwarden/Table/SkillsTable.h"
#include "Ashenwarden/Table/SoulsInfoTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	FText DamageText(const UData_DamageLog_ListBar& Data) { return FText::FromString(Data.Damage_Accure.ToString(ENumberViewType::Unit)); }

	FText PercentText(const UData_DamageLog_ListBar& Data)
	{
		return FText::FormatOrdered(UStringMgr::GetStringFormats(TEXT("{0}%")), FText::AsNumber(Data.Damage_Percent, &UStringMgr::c_NumberFormat_FixedDigit02));
	}

	// Brings the rows to Count: surplus rows at the end go, missing ones are new (all zero).
	void SizeRows(TArray<TObjectPtr<UData_DamageLog_ListBar>>& Rows, int32 Count, UObject* Outer)
	{
		// Rows that stay are the same objects as before, so list entries pointing at them remain
		// valid and their IDs still record the previous order.
		while (Rows.Num() > Count)
		{
			Rows.RemoveAt(Rows.Num() - 1);
		}
		while (Rows.Num() < Count)
		{
			Rows.Add(NewObject<UData_DamageLog_ListBar>(Outer));
		}
	}

	// The ids above 0 of the rows, in their order.
	TArray<int32> PreviousOrder(const TArray<TObjectPtr<UData_DamageLog_ListBar>>& Rows)
	{
		TArray<int32> Ids;
		for (const TObjectPtr<UData_DamageLog_ListBar>& Row : Rows)
		{
			// Rows just added by SizeRows still have ID 0 and so claim no place in the order.
			if (Row->ID > 0)
			{
				Ids.Add(Row->ID);
			}
		}
		return Ids;
	}

	// Known ids first in their previous order, the others by damage, greatest first.
	bool KeepsPlace(const TArray<int32>& Previous, int32 A, int32 B, const FBigInteger& DamageA, const FBigInteger& DamageB)
	{
		// With a previous order of 7, 3 and the ids 3, 7, 9, the result is 7, 3, 9 whatever their
		// damage: 9 is new and goes behind the known ones. Two new ids with equal damage give
		// false both ways, as a sort predicate must.
		const int32 PlaceA = Previous.Find(A);
		const int32 PlaceB = Previous.Find(B);
		if (PlaceA != INDEX_NONE && PlaceB != INDEX_NONE)
		{
			return PlaceA < PlaceB;
		}
		if (PlaceA != INDEX_NONE || PlaceB != INDEX_NONE)
		{
			return PlaceA != INDEX_NONE;
		}
		return DamageA.compareTo(DamageB) == 1;
	}

	template <typename FEntry>
	void RefreshList(UListView* List, const TArray<TObjectPtr<UData_DamageLog_ListBar>>& Rows)
	{
		// An equal count means the list already holds these very row objects, since SizeRows
		// replaces none, so the entries on display only need to read them again. A changed count
		// rebuilds the list.
		if (List->GetNumItems() == Rows.Num())
		{
			for (UUserWidget* Entry : List->GetDisplayedEntryWidgets())
			{
				if (FEntry* Row = Cast<FEntry>(Entry))
				{
					Row->Update_Data();
				}
			}
			return;
		}
		List->ClearListItems();
		List->RegenerateAllEntries();
		List->SetListItems(Rows);
	}
}

// ---- Rows ---------------------------------------------------------------------------------------

void UWS_DamageLog_Character_ListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(topWidget, "topWidget");
	B.Bind(WidgetSwitch_Icon, "WidgetSwitch_Icon");
	B.Bind(img_Soul, "img_Soul");
	B.Bind(txt_CharacterCategory, "txt_CharacterCategory");
	B.Bind(txt_Damage, "txt_Damage");
	B.Bind(txt_DamagePercent, "txt_DamagePercent");
}

void UWS_DamageLog_Character_ListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	pSoulRow = nullptr;
	SoulRowID_ = 0;
}

void UWS_DamageLog_Character_ListBar::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	// An item of another class casts to null, and Update_Data then hides the entry.
	pData = Cast<UData_DamageLog_ListBar>(ListItemObject);
	Update_Data();
}

void UWS_DamageLog_Character_ListBar::Update_Data()
{
	if (!pData)
	{
		topWidget->SetVisibility(ESlateVisibility::Hidden);
		return;
	}
	if (pData->ID == UWL_DamageLog::HeroRowID)
	{
		WidgetSwitch_Icon->SetActiveWidgetIndex(0);
		txt_CharacterCategory->SetText(UStringMgr::GetStringShort(TEXT("Player")));
	}
	else
	{
		WidgetSwitch_Icon->SetActiveWidgetIndex(1);
		if (!pSoulRow || SoulRowID_ != pData->ID)
		{
			const UTableManager* Tables = UTableManager::_Instance.Get();
			pSoulRow = Tables ? Tables->SoulsInfo_Find(pData->ID) : nullptr;
			SoulRowID_ = pSoulRow ? pData->ID : 0;
			// A failed lookup leaves pSoulRow null, so the entry stays hidden and the next refresh
			// tries again.
			if (!pSoulRow)
			{
				topWidget->SetVisibility(ESlateVisibility::Hidden);
				return;
			}
			UUICommonDef::SetBrush(img_Soul.Get(), TSoftObjectPtr<UObject>(pSoulRow->Sprite), true);
			txt_CharacterCategory->SetText(UStringMgr::Get_ItemTable_Name(pData->ID));
		}
	}
	topWidget->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	txt_Damage->SetText(DamageText(*pData));
	txt_DamagePercent->SetText(PercentText(*pData));
}

FString UWS_DamageLog_Character_ListBar::DescribeForDump() const
{
	return pData ? FString::Printf("row %d", pData->ID) : FString(TEXT("no row"));
}

void UWS_DamageLog_Skill_ListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(topWidget, "topWidget");
	B.Bind(img_Icon, "img_Icon");
	B.Bind(txt_SkillName, "txt_SkillName");
	B.Bind(txt_Damage, "txt_Damage");
	B.Bind(txt_DamagePercent, "txt_DamagePercent");
}

void UWS_DamageLog_Skill_ListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	pSkillRow = nullptr;
}

void UWS_DamageLog_Skill_ListBar::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	pData = Cast<UData_DamageLog_ListBar>(ListItemObject);
	Update_Data();
}

void UWS_DamageLog_Skill_ListBar::Update_Data()
{
	if (!pData)
	{
		topWidget->SetVisibility(ESlateVisibility::Hidden);
		return;
	}
	// Rows are filled by position, so an entry's ID can change when the order does. The icon and
	// name are looked up again only then, while the damage texts below are written on every
	// refresh.
	if (!pSkillRow || pSkillRow->SkillID != pData->ID)
	{
		const UTableManager* Tables = UTableManager::_Instance.Get();
		pSkillRow = Tables ? Tables->SkillTable_Find_BySkillID(pData->ID, 1) : nullptr;
		if (!pSkillRow)
		{
			topWidget->SetVisibility(ESlateVisibility::Hidden);
			return;
		}
		// Tables needs no test of its own here: pSkillRow can only have been found through it.
		if (const FSkillDTRow* Data = Tables->SkillDataTable_Find(pSkillRow->DataName))
		{
			UUICommonDef::SetBrush(img_Icon.Get(), TSoftObjectPtr<UObject>(Data->Sprite), true);
		}
		txt_SkillName->SetText(UStringMgr::GetSkillName(pSkillRow->SkillID));
	}
	topWidget->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	txt_Damage->SetText(DamageText(*pData));
	txt_DamagePercent->SetText(PercentText(*pData));
}

FString UWS_DamageLog_Skill_ListBar::DescribeForDump() const
{
	return pData ? FString::Printf("skill %d", pData->ID) : FString(TEXT("no row"));
}

// ---- The meter ----------------------------------------------------------------------------------

float UWL_DamageLog::Calcul_Percent(const FBigInteger& Total, const FBigInteger& Part)
{
	// Comes before the division, so an empty log, where the total is zero as well, never divides
	// by zero.
	if (Part.isZero())
	{
		return 0.f;
	}
	FBigInteger Scaled = Part;
	// Scaling first keeps two decimals through the whole-number division: 1 of 3 becomes 10000 / 3
	// = 3333, then 33.33. The remainder is dropped, so three equal shares add up to 99.99.
	Scaled *= 10000.0;
	FBigInteger Quotient;
	Scaled.divideWithRemainder(Total, Quotient);
	// Reached by shares below 0.01 percent, such as 1 of 20000.
	if (Quotient.isZero())
	{
		return 0.f;
	}
	return float(Quotient.ToInt()) / 100.0f;
}

void UWL_DamageLog::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(MainWidget, "MainWidget");
	B.Bind(ListView_Character, "ListView_Character");
	B.Bind(ListView_Skill, "ListView_Skill");
	B.Bind(txt_SkillEmpty, "txt_SkillEmpty", false);
	B.Bind(btn_Back, "btn_Back");
}

void UWL_DamageLog::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Set during creation because the UI manager reads the layer right after it, before adding the
	// widget to the viewport.
	layerZOrder = UILayer::Explanation;
	btn_Back->OnClicked.AddUObject(this, &UWL_DamageLog::ButtonBack_Click);
}

void UWL_DamageLog::NativeConstruct()
{
	Super::NativeConstruct();
	// Fills the lists at once; the timer's first call comes only after a full RefreshPeriod.
	UpdateData();
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		Timers->SetTimer(UpdateTimerHandle, this, &UWL_DamageLog::UpdateData, RefreshPeriod, true);
		Timers->SetTimer(SortTimerHandle, this, &UWL_DamageLog::ResetSort, SortPeriod, true);
	}
	Tween_Appear();
}

void UWL_DamageLog::UpdateData()
{
	Super::UpdateData();
	Update_DamageLogData();
}

void UWL_DamageLog::ResetSort()
{
	// Nothing is sorted here. The next refresh sees the flags, and each list clears its own when
	// it sorts.
	bSortCharacter = true;
	bSortSkill = true;
}

void UWL_DamageLog::ButtonBack_Click()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->PlaySound_BtnClick();
	}
	Tween_Disappear();
}

// Both timers stop with the meter: a closed meter is not re-sorted behind the player's back.
UWidget* UWL_DamageLog::GetTweenWindow() const
{
	// The inherited window tweens therefore move MainWidget here, not canvas_Window.
	return MainWidget.Get();
}

void UWL_DamageLog::OnClose()
{
	if (FTimerManager* Timers = AwUI::GetTimerManager())
	{
		// The re-sort timer runs on; the next opening sets it again.
		Timers->ClearTimer(UpdateTimerHandle);
	}
}

void UWL_DamageLog::Update_DamageLogData()
{
	const UBattleStageManager* Stages = UBattleStageManager::_Instance.Get();
	// Stands in when there is no stage manager, giving a hero row of zero and no skills. It is
	// static because Player is a reference that has to outlive this statement.
	static const FDamageLogInfo NoLog;
	const FDamageLogInfo& Player = Stages ? Stages->GetDamageLogInfo_Player() : NoLog;
	TArray<FDamageLogInfo> Souls;
	if (Stages)
	{
		for (const auto& Pair : Stages->GetDamageLogInfo_Souls())
		{
			// Copies the entries, so the sorting below leaves the manager's own container
			// untouched.
			Souls.Add(Pair.Value);
		}
	}

	// Characters: the hero, then the souls.
	SizeRows(CharacterDataList, Souls.Num() + 1, this);
	// Starts with the hero and gains each soul below, so a character's percentage is its share of
	// the whole group's damage.
	FBigInteger Sum = Player.TotalDamage;
	if (bSortCharacter)
	{
		bSortCharacter = false;
		Souls.Sort([](const FDamageLogInfo& A, const FDamageLogInfo& B) { return A.TotalDamage.compareTo(B.TotalDamage) == 1; });
	}
	else
	{
		// Must be read before the loop below overwrites the IDs. SizeRows has already run, so a
		// soul whose row was trimmed off the end counts as new.
		const TArray<int32> Previous = PreviousOrder(CharacterDataList);
		Souls.Sort([&Previous](const FDamageLogInfo& A, const FDamageLogInfo& B) {
			return KeepsPlace(Previous, A.CharacterID, B.CharacterID, A.TotalDamage, B.TotalDamage);
		});
	}
	for (const FDamageLogInfo& Soul : Souls)
	{
		Sum.add(Sum, Soul.TotalDamage);
	}
	// Row 0 always exists, since the list was sized to the souls plus one. The hero keeps it
	// whatever the damage, and soul N goes to row N + 1.
	UData_DamageLog_ListBar* Hero = CharacterDataList[0].Get();
	Hero->ID = HeroRowID;
	Hero->Damage_Accure = QVUnitCount(Player.TotalDamage);
	Hero->Damage_Percent = Calcul_Percent(Sum, Player.TotalDamage);
	for (int32 Index = 0; Index < Souls.Num(); ++Index)
	{
		UData_DamageLog_ListBar* Row = CharacterDataList[Index + 1].Get();
		Row->ID = Souls[Index].CharacterID;
		Row->Damage_Accure = QVUnitCount(Souls[Index].TotalDamage);
		Row->Damage_Percent = Calcul_Percent(Sum, Souls[Index].TotalDamage);
	}
	RefreshList<UWS_DamageLog_Character_ListBar>(ListView_Character.Get(), CharacterDataList);

	// Skills: shares of the hero's own damage.
	SizeRows(SkillDataList, Player.SkillDamage.Num(), this);
	const FBigInteger& Total = Player.TotalDamage;
	TArray<int32> Skills;
	for (const auto& Pair : Player.SkillDamage)
	{
		Skills.Add(Pair.Key);
	}
	const auto DamageOf = [&Player](int32 SkillID) {
		const FBigInteger* Damage = Player.SkillDamage.Find(SkillID);
		return Damage ? *Damage : FBigInteger();
	};
	if (bSortSkill)
	{
		bSortSkill = false;
		Skills.Sort([&DamageOf](int32 A, int32 B) {
			// The base skill leads regardless of its damage. The second half of the test keeps it
			// from ranking before itself, which a sort predicate must not do.
			if (A == BaseSkillID || B == BaseSkillID)
			{
				return A == BaseSkillID && B != BaseSkillID;
			}
			return DamageOf(A).compareTo(DamageOf(B)) == 1;
		});
	}
	else
	{
		const TArray<int32> Previous = PreviousOrder(SkillDataList);
		Skills.Sort([&Previous, &DamageOf](int32 A, int32 B) { return KeepsPlace(Previous, A, B, DamageOf(A), DamageOf(B)); });
	}
	for (int32 Index = 0; Index < Skills.Num() && Index < SkillDataList.Num(); ++Index)
	{
		UData_DamageLog_ListBar* Row = SkillDataList[Index].Get();
		Row->ID = Skills[Index];
		if (const FBigInteger* Damage = Player.SkillDamage.Find(Skills[Index]))
		{
			Row->Damage_Accure = QVUnitCount(*Damage);
			Row->Damage_Percent = Calcul_Percent(Total, *Damage);
		}
		else
		{
			Row->Damage_Accure = QVUnitCount(FBigInteger());
			Row->Damage_Percent = 0.f;
		}
	}
	RefreshList<UWS_DamageLog_Skill_ListBar>(ListView_Skill.Get(), SkillDataList);
	if (txt_SkillEmpty)
	{
		// HitTestInvisible shows the notice without letting it take touches; Collapsed also frees
		// its space once there are skills.
		txt_SkillEmpty->SetVisibility(SkillDataList.IsEmpty() ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	}
}
