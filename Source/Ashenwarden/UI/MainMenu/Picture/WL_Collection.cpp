/*
 * Shows the booty collection as a tile list with the total attack and magic bonuses and the
 * overall count held. Construction fills the screen once, and the tick then repeats the same
 * UpdateData about once a second, so changes made elsewhere appear without an event. The list and
 * count come from the collection controller, the totals from the player data, and either source
 * may be absent.
 */
#include "Ashenwarden/UI/MainMenu/Picture/WL_Collection.h"

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/UI/Controller/Ctrl_Collection.h"
#include "Ashenwarden/UI/Kit/WS_CoinCount.h"
#include "Ashenwarden/UI/MainMenu/Picture/WS_btnCollection.h"

void UWL_Collection::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Title, "txt_Title");
	B.Bind(ws_CoinCount, "ws_CoinCount");
	B.Bind(txt_AllAttack, "txt_AllAttack");
	B.Bind(txt_AllMagic, "txt_AllMagic");
	B.Bind(txt_AllAttackValue, "txt_AllAttackValue");
	B.Bind(txt_AllMagicValue, "txt_AllMagicValue");
	B.Bind(txt_AllCount, "txt_AllCount");
	B.Bind(btn_Back, "btn_Back");
	B.Bind(btn_Chaos, "btn_Chaos");
	B.Bind(TileView_Collections, "TileView_Collections");
}

void UWL_Collection::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Back->OnClicked.AddUObject(this, &UWL_Collection::ButtonBack_Clicked);
	btn_Chaos->OnClicked.AddUObject(this, &UWL_Collection::ButtonChaos_Clicked);
}

void UWL_Collection::NativeConstruct()
{
	Super::NativeConstruct();
	TileView_Collections->SetScrollbarVisibility(ESlateVisibility::Hidden);
	UpdateData();
}

void UWL_Collection::NativeTick(const FGeometry& MyGeometry, float DeltaSeconds)
{
	Super::NativeTick(MyGeometry, DeltaSeconds);
	RefreshDelta_ += DeltaSeconds;
	if (RefreshDelta_ > 1.0f)
	{
		// Restarts from zero instead of subtracting the period, so a long frame causes one
		// refresh, not several in a row.
		RefreshDelta_ = 0.f;
		UpdateData();
	}
}

void UWL_Collection::UpdateData()
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	UCtrl_Collection* Ctrl = Client ? Client->CtrlCollection.Get() : nullptr;
	// Without the controller the tiles and count keep their last contents, while the totals below
	// are still rewritten.
	if (Ctrl)
	{
		const TArray<TObjectPtr<UData_Collection_Booty>> Copy = Ctrl->GetDataCollection_Booty();
		TileView_Collections->SetListItems(Copy);
		txt_AllCount->SetText(FText::FromString(Ctrl->GetAllBootyCount().ToString()));
	}
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	// Missing player data shows as a total of 0 rather than leaving an old figure.
	txt_AllAttackValue->SetText(AwBootyGauge::TotalText(PlayerData ? PlayerData->Booty_GetStat(EBootyStat::AttackPower_P) : 0.0));
	txt_AllMagicValue->SetText(AwBootyGauge::TotalText(PlayerData ? PlayerData->Booty_GetStat(EBootyStat::MagicPower_P) : 0.0));
}

FString UWL_Collection::DescribeForDump() const
{
	// Reads the texts back from the widgets, so the dump reports what was last drawn, not the
	// current data.
	return FString::Printf(TEXT("booty list: %d tiles, attack %s magic %s, held %s"), TileView_Collections->GetNumItems(),
		*txt_AllAttackValue->GetText().ToString(), *txt_AllMagicValue->GetText().ToString(), *txt_AllCount->GetText().ToString());
}
