/*
 * Lets the player gather treasures into merge groups and sends the complete groups to the server.
 * The groups live in the treasure controller, not in the popup: the handlers change them there,
 * and UpdateData rebuilds the rows from them. ButtonMerge sets bMergeWaiting_ before sending, and
 * while it is set the selection is not edited and no second request goes out. The answer takes the
 * merged copies from the player data, then resp_MergeTreasure clears the flag and the selection.
 * UWS_TreasureMergeListBar draws one group per row.
 */
#include "Ashenwarden/UI/Bag/WL_TreasureMerge.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Bag/WL_Bag.h"
#include "Ashenwarden/UI/Bag/WS_BagTreasure.h"
#include "Ashenwarden/UI/Bag/WS_TreasureObjectBox.h"
#include "Ashenwarden/UI/Controller/Ctrl_Treasure.h"
#include "Ashenwarden/UI/UIManager.h"

namespace
{
	// Looked up on each call and not cached, so callers get null while the manager or its
	// controller is absent and must check for it.
	UCtrl_Treasure* Treasures()
	{
		UClientDataManager* Client = UClientDataManager::_Instance.Get();
		return Client ? Client->Ctrl_Treasure.Get() : nullptr;
	}
}

void UWL_TreasureMerge::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(btn_Back, "btn_Back");
	B.Bind(btn_ButtonClose, "btn_ButtonClose");
	B.Bind(btn_ButtonReset, "btn_ButtonReset");
	B.Bind(btn_ButtonAutoRegister, "btn_ButtonAutoRegister");
	B.Bind(btn_ButtonMerge, "btn_ButtonMerge");
	B.Bind(WS_BagTreasure, "WS_BagTreasure");
	B.Bind(ScaleBox_Empty, "ScaleBox_Empty");
	B.Bind(ListView_Source, "ListView_Source");
}

void UWL_TreasureMerge::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_TreasureMerge::Back_Clicked);
	btn_ButtonClose->OnClicked.AddUObject(this, &UWL_TreasureMerge::ButtonClose_Clicked);
	btn_ButtonReset->OnClicked.AddUObject(this, &UWL_TreasureMerge::ButtonReset_Clicked);
	btn_ButtonAutoRegister->OnClicked.AddUObject(this, &UWL_TreasureMerge::ButtonAutoRegister);
	btn_ButtonMerge->OnClicked.AddUObject(this, &UWL_TreasureMerge::ButtonMerge);
	for (UButton* Button : {btn_Back.Get(), btn_ButtonClose.Get(), btn_ButtonReset.Get(), btn_ButtonAutoRegister.Get()})
	{
		Button->OnReleased.AddUObject(this, &UWL_TreasureMerge::Button_Sound_Released);
	}
	WS_BagTreasure->InitMode(EBagTreasureMode::Merge);
	// The controller outlives this popup, so groups and the bag tab left from an earlier opening
	// are cleared before the first draw.
	if (UCtrl_Treasure* Ctrl = Treasures())
	{
		Ctrl->Merge_Reset();
		Ctrl->BagTreasureTabSelect_ = EBagTreasureTab::All;
	}
	UpdateData();
}

void UWL_TreasureMerge::ButtonReset_Clicked()
{
	UCtrl_Treasure* Ctrl = Treasures();
	// While an answer is pending the groups must stay as they were sent. The redraw below runs
	// either way.
	if (Ctrl && !bMergeWaiting_)
	{
		Ctrl->Merge_Reset();
	}
	UpdateData();
}

void UWL_TreasureMerge::ButtonAutoRegister()
{
	UCtrl_Treasure* Ctrl = Treasures();
	if (Ctrl && !bMergeWaiting_)
	{
		Ctrl->Merge_AutoRegister();
	}
	UpdateData();
}

void UWL_TreasureMerge::SelectTreasure(UData_Treasure* Treasure)
{
	UCtrl_Treasure* Ctrl = Treasures();
	// The tests run left to right, so Merge_AddSource is reached only when editing is allowed. A
	// treasure it refuses causes no redraw.
	if (Treasure && Ctrl && !bMergeWaiting_ && Ctrl->Merge_AddSource(Treasure))
	{
		UpdateData();
	}
}

void UWL_TreasureMerge::ButtonMerge()
{
	UCtrl_Treasure* Ctrl = Treasures();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (!Ctrl || !Server || bMergeWaiting_)
	{
		return;
	}
	// Only full groups are sent. This is a copy, so it still holds the sent ids after the
	// controller's groups are reset.
	const TArray<TPair<int32, TArray<int32>>> Full = Ctrl->Merge_GetFullGroups();
	if (Full.IsEmpty())
	{
		return;
	}
	TArray<UServerMgr::FMergeTreasureGroup> Groups;
	for (const TPair<int32, TArray<int32>>& Group : Full)
	{
		Groups.Add(UServerMgr::FMergeTreasureGroup{Group.Key, Group.Value});
	}
	// The copies are taken when the server has merged them, whether or not this popup is still open;
	// a refusal or a failed answer takes none.
	const TWeakObjectPtr<UWL_TreasureMerge> Self(this);
	// Waiting from before the send: a server in the same process answers inside it.
	bMergeWaiting_ = true;
	// The callback captures the popup weakly and the groups by value, so it can run after the
	// popup is gone and still knows which ids were sent.
	const bool bSent = Server->send_MergeTreasure(Groups,
		FServerResponseDelegate::CreateLambda([Self, Full](int32 Result, const TSharedPtr<FJsonObject>& Payload)
			{
				UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
				if (Result == 0 && Data)
				{
					for (const TPair<int32, TArray<int32>>& Group : Full)
					{
						for (const int32 ID : Group.Value)
						{
							// One copy is taken for each listed id, so an id that stands three
							// times in a group loses three copies.
							Data->Treasure_SubCount(ID, 1);
						}
					}
				}
				if (UWL_TreasureMerge* Popup = Self.Get())
				{
					// Called after the copies are taken, so the redraw shows the reduced counts.
					// It is also called for a refusal, because otherwise the popup would stay in
					// its waiting state.
					Popup->resp_MergeTreasure(Result, Payload);
				}
			}));
	if (!bSent)
	{
		// The request did not go out, so the flag is taken back; otherwise the merge button would
		// stay blocked.
		bMergeWaiting_ = false;
		UE_LOG(LogAshenwarden, Warning, TEXT("Treasure merge not sent: the server manager refused the request"));
		return;
	}
	// An answer that arrived inside the send has already cleared the flag and redrawn. Only a
	// request still pending needs this redraw, which disables the merge button.
	if (bMergeWaiting_)
	{
		UpdateData();
	}
}

// The selection is cleared whatever the result, so after a refusal the player has to register the
// treasures again.
void UWL_TreasureMerge::resp_MergeTreasure(int32 Result, const TSharedPtr<FJsonObject>& Payload)
{
	bMergeWaiting_ = false;
	if (UCtrl_Treasure* Ctrl = Treasures())
	{
		Ctrl->Merge_Reset();
	}
	UpdateData();
}

void UWL_TreasureMerge::Button_Sound_Released()
{
	if (UTableManager* Tables = UTableManager::_Instance.Get())
	{
		Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
	}
}

// Rebuilds the rows from the controller's groups on each call, so it must follow any change to
// them. Without a controller the list is emptied and the empty hint is shown.
void UWL_TreasureMerge::UpdateData()
{
	UCtrl_Treasure* Ctrl = Treasures();
	TArray<UObject*> Rows;
	if (Ctrl)
	{
		for (const FMergeSources& Group : Ctrl->Merge_Get())
		{
			UData_TreasureSourceItems* Row = NewObject<UData_TreasureSourceItems>(this);
			for (const UData_Treasure* Source : Group.Sources)
			{
				// A row carries ids and no record pointers; the list bar looks the records up
				// again when it draws. A null source keeps its place as id 0.
				Row->TreasureIDs.Add(Source ? Source->GetID() : 0);
			}
			Rows.Add(Row);
		}
	}
	ListView_Source->ClearListItems();
	ListView_Source->RegenerateAllEntries();
	ListView_Source->SetListItems(Rows);
	// The hint is hit-test invisible when shown, so it takes no taps from the widgets beneath it.
	ScaleBox_Empty->SetVisibility(Rows.IsEmpty() ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
	// The button depends only on the waiting state. With no full group it can still be pressed,
	// and ButtonMerge then returns without sending.
	btn_ButtonMerge->SetIsEnabled(!bMergeWaiting_);
	WS_BagTreasure->UpdateData();
}

void UWL_TreasureMerge::OnClose()
{
	if (UUIManager* UI = UUIManager::_Instance.Get())
	{
		// Merging changes the treasure counts, so a bag that is still open is redrawn.
		if (UWL_Bag* Bag = Cast<UWL_Bag>(UI->GetPopupWidgetByName(FName(TEXT("WL_Bag")))))
		{
			Bag->UpdateData();
		}
	}
}

FString UWL_TreasureMerge::DescribeForDump() const
{
	int32 Full = 0;
	int32 Groups = 0;
	if (const UCtrl_Treasure* Ctrl = Treasures())
	{
		Groups = Ctrl->Merge_Get().Num();
		Full = Ctrl->Merge_GetFullGroups().Num();
	}
	return FString::Printf(TEXT("treasure merge: %d groups, %d full%s"), Groups, Full, bMergeWaiting_ ? TEXT(", waiting for the server") : TEXT(""));
}

// ---------------------------------------------------------------------------------------------

void UWS_TreasureMergeListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WS_SourceTreasure01, "WS_SourceTreasure01");
	B.Bind(WS_SourceTreasure02, "WS_SourceTreasure02");
	B.Bind(WS_SourceTreasure03, "WS_SourceTreasure03");
	B.Bind(WS_SourceTreasure04, "WS_SourceTreasure04");
}

void UWS_TreasureMergeListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Filled after the base initialization, once the four members are bound. The array order
	// decides which box shows which source of the group.
	WS_TreasureObjectBoxes = {WS_SourceTreasure01, WS_SourceTreasure02, WS_SourceTreasure03, WS_SourceTreasure04};
}

void UWS_TreasureMergeListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	// List views reuse their row widgets, so a row may still show its previous group. Collapsing
	// all boxes first means a group of two leaves the third and fourth hidden.
	for (UWS_TreasureObjectBox* Box : WS_TreasureObjectBoxes)
	{
		Box->SetVisibility(ESlateVisibility::Collapsed);
	}
	const UData_TreasureSourceItems* Row = Cast<UData_TreasureSourceItems>(Item);
	const UCtrl_Treasure* Ctrl = Treasures();
	if (!Row || !Ctrl)
	{
		return;
	}
	// Bounded by both arrays: ids beyond the fourth are not drawn.
	for (int32 i = 0; i < Row->TreasureIDs.Num() && i < WS_TreasureObjectBoxes.Num(); ++i)
	{
		const UData_Treasure* Record = Ctrl->FindTreasure(Row->TreasureIDs[i]);
		if (!Record)
		{
			// Stops at the first id without a record, so the boxes after it stay collapsed as
			// well.
			return;
		}
		UWS_TreasureObjectBox* Box = WS_TreasureObjectBoxes[i];
		Box->SetVisibility(ESlateVisibility::HitTestInvisible);
		Box->SetObjectSprite(Record->GetObjectSprite());
		Box->SetGrade(Record->GetGrade());
		Box->SetEquip(false);
		Box->SetLockView(false);
		// Each box stands for a single copy, so a treasure used twice fills two boxes with a count
		// of 1 each.
		Box->SetCount(FBigInteger(int64(1)));
	}
}

FString UWS_TreasureMergeListBar::DescribeForDump() const
{
	FString Out = TEXT("merge group");
	if (const UData_TreasureSourceItems* Row = GetListItem<UData_TreasureSourceItems>())
	{
		for (const int32 ID : Row->TreasureIDs)
		{
			Out += FString::Printf(TEXT(" %d"), ID);
		}
	}
	return Out;
}
