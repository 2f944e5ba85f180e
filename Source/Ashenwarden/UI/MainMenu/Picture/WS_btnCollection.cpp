/*
 * Draws a booty tile and its gauge from a booty record, and holds the gauge helpers that other
 * screens can share. The list assigns a record, UpdateData reads level, counts and texts from it,
 * and SetBackGround passes the numbers on to the painter. A tap hands the tile and its record to
 * the detail popup.
 */
#include "Ashenwarden/UI/MainMenu/Picture/WS_btnCollection.h"

#include <algorithm>

#include "Ashenwarden/Table/BootiesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Controller/Data_Collection_Booty.h"
#include "Ashenwarden/UI/MainMenu/Picture/WL_CollectionDetail.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIManager.h"

namespace AwBootyGauge
{
	double Share(const FBigInteger& Need, const FBigInteger& Held, double WhenNoNeed)
	{
		// Keeps a need of 0 or less away from the ratio. Otherwise 30 held of 40 gives 0.75, and
		// 50 of 40 is cut to 1 so the gauge can't outgrow its frame.
		if (!(Need > FBigInteger(0)))
		{
			return WhenNoNeed;
		}
		return std::clamp(FBigInteger::GetRatio(Held, Need), 0.0, 1.0);
	}

	void Paint(UImage* Gauge, int32 MaxLevel, int32 Level, const FBigInteger& Need, const FBigInteger& Held, double WhenNoNeed)
	{
		if (!Gauge)
		{
			return;
		}
		// Tested before the need, so a top-level booty shows a full gauge whatever its counts are.
		if (Level >= MaxLevel)
		{
			Gauge->SetColorAndOpacity(Full);
			Gauge->SetRenderScale(FVector2D(1.0, 1.0));
			return;
		}
		Gauge->SetColorAndOpacity(Filling);
		Gauge->SetRenderScale(FVector2D(1.0, Share(Need, Held, WhenNoNeed)));
	}

	// The value is rounded, not cut: 12.6 prints as "13%".
	FText TotalText(double Percent) { return FText::FromString(FString::Printf(TEXT("%0.0f%%"), Percent)); }
}

namespace
{
	void ClickSound()
	{
		if (UTableManager* Tables = UTableManager::_Instance.Get())
		{
			Tables->PlaySound2D(FName(TEXT("UI_BtnClick")));
		}
	}
}

void UWS_btnCollection::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(img_Back, "img_Back");
	B.Bind(img_Item, "img_Item");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(txt_tExp1, "txt_tExp1");
	B.Bind(txt_tExp2, "txt_tExp2");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_btnCollection::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_btnCollection::Button_Clicked);
}

void UWS_btnCollection::NativeOnListItemObjectSet(UObject* Item)
{
	IUserObjectListEntry::NativeOnListItemObjectSet(Item);
	// A null item leaves the former record in place. An item of another type gets past this check
	// and clears the record, and UpdateData then stops before touching the widgets.
	if (!Item)
	{
		return;
	}
	pData_Collection = Cast<UData_Collection_Booty>(Item);
	UpdateData();
}

void UWS_btnCollection::UpdateData()
{
	UData_Collection_Booty* Data = pData_Collection.Get();
	if (!Data)
	{
		return;
	}
	const int32 Level = Data->GetLevel();
	const FBigInteger Held = Data->GetCurrCount();
	const int32 MaxLevel = Data->GetMaxLevel();
	const FBigInteger Need = Data->GetNeedCount();
	// Only the picture needs the table row; the texts and the gauge come from the record's own
	// methods.
	if (Data->BootyRow_)
	{
		UUICommonDef::SetBrushFromAtlasInterface(img_Item.Get(), TSoftObjectPtr<UPaperSprite>(Data->BootyRow_->Sprite), true);
	}
	txt_Name->SetText(Data->GetFTextName());
	txt_tExp1->SetText(Data->GetFTextEffect(true));
	txt_tExp2->SetText(Data->GetFTextCount());
	SetBackGround(MaxLevel, Level, Need, Held);
}

void UWS_btnCollection::SetBackGround(int32 MaxLevel, int32 Level, const FBigInteger& Need, const FBigInteger& Held)
{
	// With 0.0 for no need, a booty below its top level that needs nothing shows an empty gauge,
	// not a full one.
	AwBootyGauge::Paint(img_Back.Get(), MaxLevel, Level, Need, Held, 0.0);
}

void UWS_btnCollection::Button_Clicked()
{
	ClickSound();
	if (!pData_Collection)
	{
		UUICommonDef::ViewMessageBox(GetWorld(), FText::GetEmpty());
		return;
	}
	UUIManager* UI = UUIManager::_Instance.Get();
	if (UWL_CollectionDetail* Detail = UI ? Cast<UWL_CollectionDetail>(UI->MakeDefaultWidget(UWL_CollectionDetail::GetResourcePath(), nullptr, 0)) : nullptr)
	{
		Detail->SetCollectionInfo(this, pData_Collection.Get());
	}
}

void UWS_btnCollection::Button_Sound_Released() { ClickSound(); }

FString UWS_btnCollection::DescribeForDump() const
{
	UData_Collection_Booty* Data = pData_Collection.Get();
	if (!Data)
	{
		return TEXT("booty tile (none)");
	}
	// The name and the next effect are read from the widgets, while level and counts come from the
	// record, so they can differ until the next UpdateData.
	return FString::Printf(TEXT("booty %d \"%s\" Lv.%d held %s of %s, next \"%s\""), Data->GetID(), *txt_Name->GetText().ToString(), Data->GetLevel(),
		*Data->GetCurrCount().ToString(), *Data->GetNeedCount().ToString(), *txt_tExp1->GetText().ToString());
}
