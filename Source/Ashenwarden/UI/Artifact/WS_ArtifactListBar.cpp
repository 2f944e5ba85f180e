/*
 * Draws one artifact record in a pooled list row and sends its level-up or sale to the server.
 * UpdateData chooses between the two buttons through IsSellMode. A level-up goes from the press
 * through a message box to ConfirmLevelup, while a sale is sent straight from the press. Both
 * answers meet in Answered, which refreshes the character's stats and redraws the row from the
 * record it holds at that moment.
 */
#include "Ashenwarden/UI/Artifact/WS_ArtifactListBar.h"

#include "Ashenwarden/Manager/StringMgr.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Server/ServerMgr.h"
#include "Ashenwarden/UI/HUD/QuestGuideDepth.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeA.h"
#include "Ashenwarden/UI/Kit/WS_BtnTypeB.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Engine/UMG/NiagaraSystemWidget.h"

void UWS_ArtifactListBar::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Artifact, "img_Artifact");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_Exp1, "txt_Exp1");
	B.Bind(txt_Exp2, "txt_Exp2");
	B.Bind(txt_Exp2_1, "txt_Exp2_1");
	B.Bind(txt_LockExp, "txt_LockExp");
	B.Bind(Overlay_Black, "Overlay_Black");
	B.Bind(fx_Upgrade, "fx_Upgrade");
	B.Bind(ws_BtnTypeC, "ws_BtnTypeC");
	B.Bind(WS_BtnSale, "WS_BtnSale");
	B.Bind(WS_QuestGuideDepth, "WS_QuestGuideDepth");
}

void UWS_ArtifactListBar::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Overlay_Black->SetVisibility(ESlateVisibility::Collapsed);
	// Both buttons are bound once for the life of the widget; the handlers read pArtifact when
	// pressed, so a reused row needs no new binding.
	ws_BtnTypeC->OnClickDelegate.BindUObject(this, &UWS_ArtifactListBar::Btn_Clicked);
	WS_BtnSale->OnClickDelegate.BindUObject(this, &UWS_ArtifactListBar::Sell_Clicked);
	WS_QuestGuideDepth->SetVisible(false);
	WS_BtnSale->SetCoinKind(EMoneyKind::SAPPHIRE, 0);
}

void UWS_ArtifactListBar::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	if (!Item)
	{
		return;
	}
	pArtifact = Cast<UData_Artifact>(Item);
	if (pArtifact)
	{
		// The guide is given the artifact's identifier only while a copy is held; otherwise -1
		// takes the place of the former record's identifier in the reused row.
		WS_QuestGuideDepth->SetArtifactID(pArtifact->GetCount() >= 1 ? pArtifact->GetID() : -1);
	}
	UpdateData();
}

void UWS_ArtifactListBar::NativeOnEntryReleased()
{
	IUserObjectListEntry::NativeOnEntryReleased();
	// The row goes back to the pool here, and a press still under way must not carry over to the
	// next record it shows.
	ws_BtnTypeC->ResetPressButton();
}

// Without a record or player data this is false, so the row falls back to the level-up button. At
// the top level with 0 copies it is false as well.
bool UWS_ArtifactListBar::IsSellMode() const
{
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	return pArtifact && Data && Data->Artifact_IsMaxLevel(pArtifact->GetID()) && pArtifact->GetCount() >= 1;
}

void UWS_ArtifactListBar::UpdateData()
{
	UData_Artifact* Artifact = pArtifact.Get();
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	if (!Artifact || !Data)
	{
		return;
	}
	const int32 Copies = Artifact->GetCount();
	txt_Name->SetText(Artifact->GetFTextName());
	txt_Exp1->SetText(Artifact->GetFTextExp1());
	txt_Exp2->SetText(Artifact->GetFTextExp2());
	txt_Exp2_1->SetText(Artifact->GetFTextExp2_1());
	// Both branches set the overlay, because a reused row may still carry the state of another
	// artifact.
	if (Artifact->IsCondition())
	{
		Overlay_Black->SetVisibility(ESlateVisibility::Collapsed);
	}
	else
	{
		Overlay_Black->SetVisibility(ESlateVisibility::Visible);
		txt_LockExp->SetText(Artifact->GetFTextCondition());
	}
	if (Artifact->GetID() >= 0)
	{
		TSoftObjectPtr<UPaperSprite> Sprite = Data->Item_GetSprite(Artifact->GetID());
		// A soft pointer is valid only once its asset is loaded, so the first test avoids a
		// blocking load for a picture already in memory. The second test catches a load that
		// failed.
		if (!Sprite.IsValid())
		{
			Sprite.LoadSynchronous();
			if (!Sprite.IsValid())
			{
				// No picture to show: the picture and the buttons keep what they showed.
				return;
			}
		}
		UUICommonDef::SetBrushFromAtlasInterface(img_Artifact.Get(), Sprite, false);
	}
	if (IsSellMode())
	{
		const FString Label = UStringMgr::GetStringMenu(TEXT("Sale")).ToString();
		WS_BtnSale->SetButtonName(FString::Printf(TEXT("%s (%d)"), *Label, Copies));
		WS_BtnSale->SetVisibility(ESlateVisibility::Visible);
		// At 500 sapphires a copy, 3 copies show 1500. The price is a 64-bit value, so a large
		// number of copies does not overflow 32 bits.
		WS_BtnSale->SetCustomCount(QVUnitCount(int64(Copies) * SellPricePerCopy));
		ws_BtnTypeC->SetVisibility(ESlateVisibility::Collapsed);
		// Leaving here keeps the level-up lines below from bringing that button back; exactly one
		// of the two is visible after a full redraw.
		return;
	}
	ws_BtnTypeC->SetCount(CopiesPerLevelup, Copies);
	// The button is coloured active only if both conditions hold: a copy is held and the record
	// says it can level.
	ws_BtnTypeC->SetDefaultColor(Copies >= CopiesPerLevelup && Artifact->CanLevelup());
	ws_BtnTypeC->SetVisibility(ESlateVisibility::Visible);
	WS_BtnSale->SetVisibility(ESlateVisibility::Collapsed);
}

void UWS_ArtifactListBar::SendLevelup()
{
	const UData_Artifact* Artifact = pArtifact.Get();
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// The button can be pressed while it is grey, so the conditions are tested again here. The
	// count comes from the player data this time, not from the row's record.
	if (!Artifact || !Data || !Artifact->CanLevelup() || Data->Artifact_GetCount(Artifact->GetID()) < CopiesPerLevelup)
	{
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (!UI)
	{
		return;
	}
	// The OK is bound weakly to the row and carries the artifact pressed, not the row's record at
	// the time of the OK.
	UI->OpenMessageBox(EMessageBoxType::OkCancelButton, UStringMgr::GetStringMessageBox(TEXT("LevelUpArtifact")),
		FSimpleDelegate::CreateUObject(this, &UWS_ArtifactListBar::ConfirmLevelup, Artifact->GetID()), FSimpleDelegate());
}

// Takes the identifier from the delegate, because pArtifact may have changed while the message box
// was open. The answer is bound weakly to the row, so a row destroyed in the meantime is not
// called.
void UWS_ArtifactListBar::ConfirmLevelup(int32 ArtifactID)
{
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	if (!Data || !Server)
	{
		return;
	}
	Data->PlayerStatus_Change();
	Server->send_LevelUpArtifact(ArtifactID, FServerResponseDelegate::CreateUObject(this, &UWS_ArtifactListBar::resp_LevelUp));
}

void UWS_ArtifactListBar::Sell_Clicked(int32 Index)
{
	if (!pArtifact || pArtifact->GetCount() < 1)
	{
		return;
	}
	// The copies stay until the server's answer reports the sale (it clears them then): a refused
	// or failed sale loses nothing.
	SendSell();
}

void UWS_ArtifactListBar::SendSell()
{
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	UServerMgr* Server = UServerMgr::_Instance.Get();
	// The top level is checked again at the moment of sending; the count was already checked in
	// Sell_Clicked.
	if (!pArtifact || !Data || !Server || !Data->Artifact_IsMaxLevel(pArtifact->GetID()))
	{
		return;
	}
	Server->send_SellArtifact(pArtifact->GetID(), FServerResponseDelegate::CreateUObject(this, &UWS_ArtifactListBar::resp_Sell));
}

void UWS_ArtifactListBar::Answered(int32 Result)
{
	// Result 0 is the success code. The stats and the row are refreshed for other results too, so
	// the row shows the records as they stand after a refusal.
	if (Result == 0)
	{
		fx_Upgrade->ActivateSystem(true);
	}
	if (UQVPlayerDataManager* Data = UQVPlayerDataManager::Get())
	{
		Data->SetCharacterStats();
	}
	UpdateData();
}

void UWS_ArtifactListBar::resp_LevelUp(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	Answered(Result);
}

void UWS_ArtifactListBar::resp_Sell(int32 Result, const TSharedPtr<FJsonObject>& Answer)
{
	Answered(Result);
}

FString UWS_ArtifactListBar::DescribeForDump() const
{
	const UData_Artifact* Artifact = pArtifact.Get();
	if (!Artifact)
	{
		return TEXT("artifact row (none)");
	}
	FString Buttons;
	if (WS_BtnSale->IsVisible())
	{
		Buttons = FString::Printf(TEXT("sell \"%s\" for %s"), *WS_BtnSale->txt_tName->GetText().ToString(), *WS_BtnSale->txt_vNeedCoinCount->GetText().ToString());
	}
	else
	{
		// The word "active" is worked out from the record here and not read from the button's
		// colour.
		Buttons = FString::Printf(TEXT("level up %s%s"), *ws_BtnTypeC->DescribeForDump(), Artifact->CanLevelup() && Artifact->GetCount() >= 1 ? TEXT(" active") : TEXT(" grey"));
	}
	return FString::Printf(TEXT("artifact row %d \"%s\" copies %d, \"%s%s\"%s, %s"), Artifact->GetID(), *txt_Name->GetText().ToString(), Artifact->GetCount(),
		*txt_Exp2->GetText().ToString(), *txt_Exp2_1->GetText().ToString(), Overlay_Black->IsVisible() ? TEXT(", locked") : TEXT(""), *Buttons);
}
