/*
 * Drives the story tab: a chapter title with arrows, and a scrolling list of that chapter's
 * stages, from which the player moves to a stage. The chapter and cursor live in the shared portal
 * controller; the handlers change them there and then call UpdateData, which reads them back and
 * rebuilds the list. Each list entry draws itself from the portal record it is given. Entering a
 * stage first asks the menu bar to close the battle menu and then hands the stage id to the battle
 * stage services.
 */
#include "Ashenwarden/UI/Battle/WS_BattleStory.h"

#include "Ashenwarden/Core/QVBattleStageServices.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/CharactersTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/KitButtonTypes.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"

namespace
{
	const FName CharacterNameTable(TEXT("/Game/StringTables/CharacterNameStrings.CharacterNameStrings"));
	const FLinearColor Red(1.f, 0.f, 0.f, 1.f);
	const FLinearColor White(1.f, 1.f, 1.f, 1.f);

	void PlayClick()
	{
		if (UTableManager* Tables = UTableManager::_Instance.Get())
		{
			Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
		}
	}

	// Accepts a null widget. The default visibility lets clicks pass through a shown label to the
	// list entry beneath it.
	void Show(UWidget* Widget, bool bShow, ESlateVisibility Shown = ESlateVisibility::HitTestInvisible)
	{
		if (Widget)
		{
			Widget->SetVisibility(bShow ? Shown : ESlateVisibility::Collapsed);
		}
	}
}

// ---- UWS_StoryStage -----------------------------------------------------------------------------

void UWS_StoryStage::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Cursor, "img_Cursor");
	B.Bind(img_BarBack, "img_BarBack");
	B.Bind(img_Black, "img_Black");
	B.Bind(img_Monster, "img_Monster");
	B.Bind(img_Monster2, "img_Monster2");
	B.Bind(img_Monster3, "img_Monster3");
	B.Bind(img_MonsterBoss, "img_MonsterBoss");
	// Must hold one name for each star: if NumStars grows without new names here, the added
	// entries are null pointers passed to Bind.
	static const char* const StarNames[NumStars] = {"img_Star0", "img_Star1", "img_Star2", "img_Star3", "img_Star4", "img_Star5"};
	for (int32 Index = 0; Index < NumStars; ++Index)
	{
		B.Bind(img_Stars[Index], StarNames[Index]);
	}
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_MonsterName, "txt_MonsterName");
	B.Bind(txt_BootyName, "txt_BootyName");
	B.Bind(txt_NeedPower, "txt_NeedPower");
	B.Bind(txt_OfflineReward, "txt_OfflineReward");
	B.Bind(txt_OccupationWar, "txt_OccupationWar");
}

// List views reuse their entry widgets, so this runs again with other records during scrolling. A
// null item changes nothing; an item of another class clears pPortal.
void UWS_StoryStage::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(ListItemObject);
	if (!ListItemObject)
	{
		return;
	}
	SetPortalData(Cast<UData_Portal>(ListItemObject));
}

void UWS_StoryStage::SetPortalData(UData_Portal* Record)
{
	pPortal = Record;
	if (!Record)
	{
		return;
	}
	const FStoryPortalRow& Row = Record->PortalInfo;
	UUICommonDef::SetBrushFromAtlasInterface(img_BarBack.Get(), Record->GetUPaperSprite(), true);
	txt_Name->SetText(Record->GetFTextName());
	txt_BootyName->SetText(FText::FormatOrdered(UStringMgr::GetStringShort(TEXT("DropMaterial")), Record->GetFTextBootyName()));

	const bool bCanGo = Record->CanGotoStage();
	const IQVBattleStageServices& Stages = GetBattleStageServices();
	// War is considered only for a stage that can be reached. A reachable ordinary stage reads
	// "Occupation" in white; a reachable war stage reads "Unoccupied" in red and also gets the war
	// label; an unreachable stage reads "Unoccupied" in red without it.
	const bool bWar = bCanGo && Stages.GetBattleKind(Row.StageID) == EBattleKind::OccupationWar;
	txt_NeedPower->SetText(UStringMgr::GetStringMenu(bCanGo && !bWar ? TEXT("Occupation") : TEXT("Unoccupied")));
	txt_NeedPower->SetColorAndOpacity(bCanGo && !bWar ? White : Red);
	Show(txt_OccupationWar.Get(), bWar);

	if (const FStageRow* Offline = Stages.GetOfflineStageRow())
	{
		// Marks the stage whose id is that of the current offline reward stage.
		Show(txt_OfflineReward.Get(), Offline->ID == Row.StageID);
	}

	// The order gives the picture its monster index, with the boss picture last at index 3. All
	// start collapsed, so a reused entry keeps no picture from a stage with more monsters.
	Monsters_.Empty();
	for (UImage* Image : {img_Monster.Get(), img_Monster2.Get(), img_Monster3.Get(), img_MonsterBoss.Get()})
	{
		Monsters_.Add(Image);
		Image->SetVisibility(ESlateVisibility::Collapsed);
	}
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const UStringMgr* Strings = UStringMgr::_Instance.Get();
	FString Names;
	for (int32 Index = 0; Index < Row.Monsters.Num(); ++Index)
	{
		const int32 MonsterID = Row.Monsters[Index].MonsterID;
		const FCharacterRow* Character = Tables ? Tables->CharacterTable_Find(MonsterID) : nullptr;
		// An unknown monster is left out of the names but still uses up its index: for A, unknown,
		// C the text is "A,C" and pictures 0 and 2 are shown.
		if (!Character)
		{
			continue;
		}
		const FText Name = Strings ? Strings->GetStringTableByText(CharacterNameTable, Character->TableInKey) : FText::FromString(Character->TableInKey);
		Names += (Names.IsEmpty() ? FString() : FString(TEXT(","))) + Name.ToString();
		// Monsters beyond the pictures are still named in the text.
		if (Index < NumMonsterImages)
		{
			UImage* Picture = Monsters_[Index].Get();
			Picture->SetVisibility(ESlateVisibility::HitTestInvisible);
			const TSoftObjectPtr<UPaperSprite> Sprite = Tables->CharacterTable_GetSprite(MonsterID);
			// A soft pointer gives null while its asset is not loaded; the big image is used then.
			UUICommonDef::SetBrushFromAtlasInterface(Picture, Sprite.Get() ? Sprite : Tables->CharacterTable_GetBigImage(MonsterID), true);
		}
	}
	txt_MonsterName->SetText(FText::FromString(Names));

	const int32 Rank = Record->GetStageRank();
	for (int32 Star = 0; Star < NumStars; ++Star)
	{
		// Rank 3 shows stars 0 to 2, rank 0 shows none, and a rank above NumStars shows them all.
		img_Stars[Star]->SetVisibility(Rank >= Star + 1 ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	}
	const bool bCursor = Record->IsCursor();
	img_Cursor->SetVisibility(bCursor ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
	// The dark cover is the opposite of the cursor: it lies over every stage but the cursor's.
	img_Black->SetVisibility(bCursor ? ESlateVisibility::Collapsed : ESlateVisibility::Visible);
}

FString UWS_StoryStage::DescribeForDump() const
{
	if (!pPortal)
	{
		return FString(TEXT("no stage"));
	}
	return FString::Printf("stage %d %s%s", pPortal->GetStageID(), pPortal->CanGotoStage() ? "open" : "locked",
		pPortal->IsCursor() ? " playing" : "");
}

// ---- UWS_StoryChapter ---------------------------------------------------------------------------

void UWS_StoryChapter::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Button, "btn_Button");
	B.Bind(Overlay_Select, "Overlay_Select");
	B.Bind(Overlay_Playing, "Overlay_Playing");
	B.Bind(txt_Name, "txt_Name");
}

void UWS_StoryChapter::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_StoryChapter::Button_Clicked);
}

void UWS_StoryChapter::Button_Clicked()
{
	PlayClick();
	ClickCallback.ExecuteIfBound();
}

void UWS_StoryChapter::Button_Sound_Released() { PlayClick(); }

// ---- UWS_BattleStory ----------------------------------------------------------------------------

void UWS_BattleStory::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(ListView_Stage, "ListView_Stage");
	B.Bind(ws_BattleTitle, "ws_BattleTitle");
	// Both arrows are bound with false, and NativeOnInitialized tests them for null before it uses
	// them.
	B.Bind(Button_Left, "Button_Left", false);
	B.Bind(Button_Right, "Button_Right", false);
	B.Bind(Text_ChapterName, "Text_ChapterName");
	B.Bind(img_ChapterBg, "img_ChapterBg");
}

void UWS_BattleStory::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	ListView_Stage->OnItemClicked().AddUObject(this, &UWS_BattleStory::ListClickedCallback);
	if (const UClientDataManager* ClientData = UClientDataManager::_Instance.Get())
	{
		Ctrl_Portal_ = ClientData->CtrlPortal;
	}
	ws_BattleTitle->BattleType_ = EBattleKind::StoryChapter;
	if (Button_Left)
	{
		Button_Left->OnClicked.AddUObject(this, &UWS_BattleStory::ButtonLeft_Clicked);
	}
	if (Button_Right)
	{
		Button_Right->OnClicked.AddUObject(this, &UWS_BattleStory::ButtonRight_Clicked);
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Integer division takes the chapter from the stage id: 1205 gives 12. Once a controller is
	// present, UpdateData replaces this value with the controller's chapter.
	Chapter_ = PlayerData ? PlayerData->GetLastPlayStageID() / 100 : 1;
	if (Ctrl_Portal_)
	{
		Ctrl_Portal_->InitChapterCursor();
	}
}

void UWS_BattleStory::NativeConstruct()
{
	Super::NativeConstruct();
	ListView_Stage->SetScrollbarVisibility(ESlateVisibility::Collapsed);
	UpdateData();
}

void UWS_BattleStory::NativeDestruct()
{
	RemoveFromParent();
	Super::NativeDestruct();
}

void UWS_BattleStory::ButtonLeft_Clicked()
{
	if (!Ctrl_Portal_)
	{
		return;
	}
	// Steps from the controller's chapter, not from Chapter_, and stops at 1: from chapter 1 the
	// arrow stays on 1.
	Chapter_ = FMath::Max(Ctrl_Portal_->GetChapterID() - 1, 1);
	PlayClick();
	Ctrl_Portal_->SetChapter(Chapter_);
	UpdateData();
}

void UWS_BattleStory::ButtonRight_Clicked()
{
	if (!Ctrl_Portal_)
	{
		return;
	}
	// No upper limit is applied here. UpdateData reads the chapter back, so title and list follow
	// whatever the controller holds after SetChapter.
	Chapter_ = Ctrl_Portal_->GetChapterID() + 1;
	PlayClick();
	Ctrl_Portal_->SetChapter(Chapter_);
	UpdateData();
}

void UWS_BattleStory::PortalChapterClicked(int32 Chapter)
{
	if (!Ctrl_Portal_)
	{
		return;
	}
	Ctrl_Portal_->SetChapter(Chapter);
	UpdateData();
}

// War stages may always be entered. Other ids must lie from 1 up to the player's occupation stage:
// with that at 305, 305 passes while 306 and 0 do not. Without player data no ordinary stage
// passes.
bool UWS_BattleStory::CanEnterStage(int32 StageID)
{
	if (GetBattleStageServices().GetBattleKind(StageID) == EBattleKind::OccupationWar)
	{
		return true;
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	return PlayerData && StageID > 0 && StageID <= PlayerData->GetOccupationStageID();
}

void UWS_BattleStory::PortalStageClicked(int32 StageID)
{
	// Checked as a tap on its entry is: unchecked, it moved the game to stages not reached yet.
	if (!CanEnterStage(StageID))
	{
		ShowBlockedLine();
		return;
	}
	EnterStage(StageID);
}

// Does not check whether the stage may be entered; both callers do so first. The stage is set even
// when there is no menu bar to close.
void UWS_BattleStory::EnterStage(int32 StageID)
{
	if (UWS_MainMenuC* MenuBar = UUICommonDef::GetMainMenuC())
	{
		MenuBar->CloseBeforeWidget(FName(TEXT("WL_Battle")), -1);
	}
	GetBattleStageServices().SetStage(StageID, false);
}

void UWS_BattleStory::ShowBlockedLine()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		UI->ViewLineMessage(UStringMgr::GetStringMenu(TEXT("OnlyCanEnterOccupyStage")), 0);
	}
}

void UWS_BattleStory::ListClickedCallback(UObject* Item)
{
	PlayClick();
	UData_Portal* Record = Cast<UData_Portal>(Item);
	if (Record && Ctrl_Portal_)
	{
		switch (Record->GetPortalKind())
		{
		case EBattleKind::StoryStage:
			// Here the record itself decides, whereas PortalStageClicked has just an id and asks
			// CanEnterStage.
			if (Record->CanGotoStage())
			{
				EnterStage(Record->GetStageID());
			}
			else
			{
				ShowBlockedLine();
			}
			break;
		case EBattleKind::StoryChapter:
			Ctrl_Portal_->SetCursor(Record);
			UpdateData();
			break;
		default: break;
		}
	}
	// Runs after every tap, including a blocked stage or an item that is no portal record.
	UUICommonDef::MainMenuC_ResetTabCursor();
}

void UWS_BattleStory::Button_Sound_Released() { PlayClick(); }

void UWS_BattleStory::UpdateData()
{
	if (!Ctrl_Portal_)
	{
		return;
	}
	// Chapter_ is a copy of the controller's chapter, refreshed here so that title, background and
	// list agree.
	Chapter_ = Ctrl_Portal_->GetChapterID();
	Text_ChapterName->SetText(FText::FromString(FString::Printf("%s %d", *UStringMgr::GetStringShort(TEXT("Chapter")).ToString(), Chapter_)));
	UUICommonDef::SetBrushFromAtlasInterface(img_ChapterBg.Get(), Ctrl_Portal_->GetSprite(Chapter_), true);
	UpdateData_StageList();
}

// Relies on its caller having checked Ctrl_Portal_. The list is emptied first, so a chapter
// without records shows an empty list and not the previous chapter's stages.
void UWS_BattleStory::UpdateData_StageList()
{
	ListView_Stage->ClearListItems();
	ListView_Stage->RegenerateAllEntries();
	const TArray<UData_Portal*> Records = Ctrl_Portal_->GetDataPortal();
	if (Records.IsEmpty())
	{
		return;
	}
	// Picks the row to scroll to: the cursor's stage if it is among these records, otherwise the
	// occupation stage, otherwise the top of the list.
	int32 Target = Ctrl_Portal_->GetCursorIndex(EBattleKind::StoryStage, Records);
	if (!Records.IsValidIndex(Target))
	{
		Target = Ctrl_Portal_->GetOccupationIndex(EBattleKind::StoryStage, Records);
	}
	// The items must be in place before the scrolling below, because the target is an index into
	// them.
	ListView_Stage->SetListItems(Records);
	if (Records.IsValidIndex(Target))
	{
		ListView_Stage->SetScrollOffset(float(Target));
		ListView_Stage->ScrollIndexIntoView(Target);
	}
	else
	{
		ListView_Stage->SetScrollOffset(0.f);
		ListView_Stage->ScrollIndexIntoView(0);
	}
}
