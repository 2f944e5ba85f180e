/*
 * Wraps a product's table row as a record for the store screens and keeps the records by item id.
 * SetTableData binds the row, resets the flags and builds three cached text lines; most other
 * getters read the row at each call or ask the player data for counts and buy state. The cached
 * purchase line is a snapshot, so it shows a new purchase only after UpdateFTextExp3 has run
 * again. Real-money products take their amount from Price, the others from the row's coin count.
 * Buying goes through the record, while the controller's BuyIfPossible only asks whether it can be
 * done.
 */
#include "Ashenwarden/UI/Controller/Ctrl_Product.h"

#include "Ashenwarden/Core/QVCommonData.h"
#include "Ashenwarden/Core/QVDefine.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Core/QVUnitInt.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Engine/Framework/PaperSprite.h"

namespace
{
	const UQVPlayerDataManager* PlayerData() { return UQVPlayerDataManager::Get(); }

	FText Short(const TCHAR* Key) { return FText::FromStringTable(StringTable_Short, Key); }

	// A literal showed the English "Free" in the Korean game; the short strings hold it in every culture.
	FText FreeText() { return Short(TEXT("Free")); }
}

// ---- UData_Product ----

void UData_Product::SetTableData(const FProductInfoRow* Row)
{
	bCheckHave = false;
	bUseLockBtn = false;
	bLockBtn = false;
	bEnable = true;
	ProductRow_ = Row;
	if (!Row)
	{
		// Price and the cached lines keep their old values here. The text and cost getters below
		// test the row first, so those values do not show while no row is bound.
		return;
	}
	Price = int64(Row->NeedCoinCount);
	UpdateFTextExp1();
	UpdateFTextExp2();
	UpdateFTextExp3();
	if (Row->NeedCoinKind == EMoneyKind::Won && Price <= 0)
	{
		// A real-money product needs its store price before it may be sold.
		bEnable = false;
	}
}

void UData_Product::UpdateFTextExp1()
{
	if (!ProductRow_)
	{
		bExp1_ = false;
		TextExp1_ = FText();
		return;
	}
	if (ProductRow_->Exp1_StringID.Equals(FString(), ESearchCase::IgnoreCase))
	{
		TextExp1_ = FText::FromString(FString());
		bExp1_ = false;
		return;
	}
	FText Line = FText::FromStringTable(StringTable_ProductExp1, ProductRow_->Exp1_StringID);
	// The first bought item's count fills {ItemCount}: with a count of 500, "{ItemCount} gems"
	// becomes "500 gems". A product without bought items shows the entry unformatted.
	if (ProductRow_->BuyItemIDs.Num() > 0)
	{
		FFormatNamedArguments Arguments;
		Arguments.Add(TEXT("ItemCount"), FFormatArgumentValue(ProductRow_->BuyItemIDs[0].Count));
		Line = FText::Format(Line, Arguments);
	}
	TextExp1_ = Line;
	bExp1_ = true;
}

void UData_Product::UpdateFTextExp2()
{
	bExp2_ = false;
	TextExp2_ = FText();
	// Event kind 0 means no event, and the line stays hidden. The reset above makes sure that a
	// line from an earlier row does not survive.
	if (!ProductRow_ || GetEventKind() == 0)
	{
		return;
	}
	// Only the first bought item supplies the number; with no items it is 0.
	const int32 Bonus = ProductRow_->BuyItemIDs.Num() > 0 ? int32(ProductRow_->BuyItemIDs[0].Count) : 0;
	FString Line = Short(TEXT("WithEvent")).ToString();
	const FString Number = FString::Printf(TEXT("%d"), Bonus);
	// The bonus goes where the entry's "{0}" stands (replacing its bare 0 left the braces around the
	// number); an entry written without braces has every "0" replaced, as the first tables were.
	if (Line.Contains(TEXT("{0}")))
	{
		// With a bonus of 30, "+{0}" becomes "+30" here, and the older style "+0" becomes "+30" in
		// the branch below.
		Line.ReplaceInline(TEXT("{0}"), *Number);
	}
	else
	{
		Line.ReplaceInline(TEXT("0"), *Number, ESearchCase::IgnoreCase);
	}
	TextExp2_ = FText::FromString(Line);
	bExp2_ = true;
}

void UData_Product::UpdateFTextExp3()
{
	bExp3_ = false;
	TextExp3_ = FText();
	if (!ProductRow_)
	{
		return;
	}
	const TCHAR* Key = nullptr;
	switch (ProductRow_->DateKind)
	{
	case EDateKind::Day: Key = TEXT("DailyPurchase"); break;
	case EDateKind::Week: Key = TEXT("WeeklyPurchase"); break;
	case EDateKind::Month: Key = TEXT("MonthlyPurchase"); break;
	case EDateKind::Forever: Key = TEXT("ForeverPurchase"); break;
	// Any other date kind has no purchase period to show, so the line stays empty and its flag
	// false.
	default: return;
	}
	const FString Label = Short(Key).ToString();
	// Both counts are read at this moment. One purchase out of three under the label "Daily" gives
	// "(Daily 1/3)".
	TextExp3_ = FText::FromString(FString::Printf(TEXT("(%s %d/%d)"), *Label, GetBuyCount(), GetBuyMaxCount()));
	bExp3_ = true;
}

FText UData_Product::GetFTextName() const
{
	return ProductRow_ ? FText::FromStringTable(StringTable_ProductName, ProductRow_->NameKor_StringID) : FText();
}

FText UData_Product::GetFTextExp1() const { return ProductRow_ ? TextExp1_ : FText(); }
FText UData_Product::GetFTextExp2() const { return ProductRow_ ? TextExp2_ : FText(); }
FText UData_Product::GetFTextExp3() const { return ProductRow_ ? TextExp3_ : FText(); }

FText UData_Product::GetFTextExp4() const
{
	if (!ProductRow_ || ProductRow_->Exp2_StringID.IsEmpty())
	{
		return FText();
	}
	return FText::FromStringTable(StringTable_ProductExp2, ProductRow_->Exp2_StringID);
}

FText UData_Product::GetPriceCost_Text() const
{
	if (!ProductRow_)
	{
		return FText();
	}
	const EMoneyKind Kind = GetNeedCoinKind();
	// Tested before the zero count, so an ad product shows its ad label even when its coin count
	// is 0.
	if (Kind == EMoneyKind::AD_VIDEO30)
	{
		return Short(TEXT("ViewAds"));
	}
	if (Kind == EMoneyKind::Won)
	{
		// A price text that has been set wins; otherwise the number in Price is formatted with the
		// shared currency code.
		return !PriceText.IsEmpty() ? PriceText : FText::AsCurrency(Price, UQVCommonData::CurrencyCode);
	}
	if (GetNeedCoinCount() == 0)
	{
		return FreeText();
	}
	// Shown in the short unit form, whereas GetFTextNeedCoinCount writes the same count as a plain
	// number.
	return FText::FromString(QVUnitInt::FromInt64(GetNeedCoinCount()).ToString(ENumberViewType::Unit));
}

FText UData_Product::GetFTextNeedCoinCount() const
{
	if (!ProductRow_)
	{
		return FreeText();
	}
	const int32 Count = GetNeedCoinCount();
	// Zero is tested before the money kind, the reverse of GetPriceCost_Text: an ad or real-money
	// product with a count of 0 reads as free in this text.
	if (Count == 0)
	{
		return FreeText();
	}
	const EMoneyKind Kind = GetNeedCoinKind();
	if (Kind == EMoneyKind::AD_VIDEO30)
	{
		return Short(TEXT("ViewAds"));
	}
	if (Kind == EMoneyKind::Won)
	{
		return !PriceText.IsEmpty() ? PriceText : FText::AsCurrency(Price, UQVCommonData::CurrencyCode);
	}
	return FText::AsNumber(Count);
}

int32 UData_Product::GetItemID() const { return ProductRow_ ? ProductRow_->ItemID : 0; }
EStoreKind UData_Product::GetStoreKind() const { return ProductRow_ ? ProductRow_->StoreKind : EStoreKind::None; }
TArray<FBuyItemID> UData_Product::GetBuyItems() const { return ProductRow_ ? ProductRow_->BuyItemIDs : TArray<FBuyItemID>(); }

int64 UData_Product::GetBuyItem_DefaultCount() const
{
	return ProductRow_ && ProductRow_->BuyItemIDs.Num() > 0 ? ProductRow_->BuyItemIDs[0].Count : 0;
}

TArray<FBuyItemID> UData_Product::GetDisplay_BuyItems() const
{
	return ProductRow_ ? ProductRow_->Display_BuyItemIDs : TArray<FBuyItemID>();
}

int32 UData_Product::GetDisplay_BuyItem(int32 Index) const
{
	// A bad index gives 0, the same answer as a missing row, so callers can probe positions
	// without checking the length first.
	if (!ProductRow_ || Index < 0 || Index >= ProductRow_->Display_BuyItemIDs.Num())
	{
		return 0;
	}
	return ProductRow_->Display_BuyItemIDs[Index].ItemID;
}

TArray<FItemCount> UData_Product::GetItemsGivenOutDaily() const
{
	return ProductRow_ ? ProductRow_->ItemsGivenOutDaily : TArray<FItemCount>();
}

int32 UData_Product::GetBuyItemDisplay() const { return ProductRow_ ? ProductRow_->BuyItemDisplay : 0; }
EDateKind UData_Product::GetDateKind() const { return ProductRow_ ? ProductRow_->DateKind : EDateKind::None; }
EMoneyKind UData_Product::GetNeedCoinKind() const { return ProductRow_ ? ProductRow_->NeedCoinKind : EMoneyKind::None; }
int32 UData_Product::GetNeedCoinCount() const { return ProductRow_ ? ProductRow_->NeedCoinCount : 0; }

int64 UData_Product::GetPriceCost() const
{
	if (!ProductRow_)
	{
		return 0;
	}
	// Price counts for real money only; changing it has no effect on the cost of a product paid in
	// another kind.
	return ProductRow_->NeedCoinKind == EMoneyKind::Won ? Price : int64(ProductRow_->NeedCoinCount);
}

int32 UData_Product::GetEventKind() const { return ProductRow_ ? ProductRow_->StoreEventKind : 0; }
EMoneyKind UData_Product::GetMoneyKind() const { return ProductRow_ ? ProductRow_->MoneyKind : EMoneyKind::None; }
int32 UData_Product::GetBuyMaxCount() const { return ProductRow_ ? ProductRow_->BuyMax : 0; }
// Without a row the answer is true, although GetBuyMaxCount gives 0 for the same record.
bool UData_Product::IsOnePickOneBuy() const { return ProductRow_ ? ProductRow_->BuyMax > 0 : true; }
int32 UData_Product::GetFxLevel() const { return ProductRow_ ? ProductRow_->FxLevel : 0; }

TSoftObjectPtr<UPaperSprite> UData_Product::GetSprite() const
{
	return ProductRow_ ? TSoftObjectPtr<UPaperSprite>(FSoftObjectPath(ProductRow_->Sprite)) : TSoftObjectPtr<UPaperSprite>();
}

TSoftObjectPtr<UPaperSprite> UData_Product::GetSpriteImage() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	return Data ? Data->Item_GetSprite(GetItemID()) : TSoftObjectPtr<UPaperSprite>();
}

int32 UData_Product::GetBuyCount() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	// Purchases are counted per period, so a product with date kind None has no counter to read
	// and reports 0.
	if (!ProductRow_ || !Data || ProductRow_->DateKind == EDateKind::None)
	{
		return 0;
	}
	return Data->GetGameData().Store_GetBuyCounts(ProductRow_->DateKind, ProductRow_->ItemID);
}

int32 UData_Product::GetHaveCount() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	if (!ProductRow_ || !Data)
	{
		return 0;
	}
	// For a Forever product the number is how often it was bought. For the others it is how many
	// of the item the player holds now, which can fall again as items are used.
	if (ProductRow_->DateKind == EDateKind::Forever)
	{
		return Data->GetGameData().Store_GetBuyCounts(EDateKind::Forever, ProductRow_->ItemID);
	}
	QVUnitCount Held;
	Data->Item_GetCount(Held, ProductRow_->ItemID);
	return Held.ToInt32();
}

EBuyState UData_Product::GetBuyState() const
{
	const UQVPlayerDataManager* Data = PlayerData();
	return Data ? Data->Payment_GetBuyState(GetItemID()) : EBuyState::None;
}

bool UData_Product::BuyIfPossible(int32 Count) const
{
	UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	// False covers a missing row and missing player data as well as a refusal, so it does not tell
	// the caller which it was.
	return ProductRow_ && Data && Data->Payment_BuyIf(ProductRow_->ItemID, Count);
}

void UData_Product::LockButtonToggle()
{
	// Owning the product releases the lock and switches the lock button off, so later calls do not
	// lock it again while it is owned.
	if (IsHave())
	{
		bUseLockBtn = false;
		bLockBtn = false;
	}
	else if (bUseLockBtn)
	{
		// Only a product that uses the lock button flips; the branch below forces the others to
		// unlocked.
		bLockBtn = !bLockBtn;
	}
	else
	{
		bLockBtn = false;
	}
}

// ---- UCtrl_Product ----

void UCtrl_Product::AddProduct(UData_Product* Product)
{
	if (!Product)
	{
		return;
	}
	// The key is read once, here, so the row has to be bound before the record is added. Records
	// without a row all have id 0 and would replace each other.
	Products.Add(Product->GetItemID(), Product);
}

UData_Product* UCtrl_Product::FindDataProduct(int32 ProductID) const
{
	const TObjectPtr<UData_Product>* Found = Products.Find(ProductID);
	return Found ? Found->Get() : nullptr;
}

TArray<UData_Product*> UCtrl_Product::GetDataProducts(EStoreKind Kind, bool bEnableOnly) const
{
	TArray<UData_Product*> Out;
	for (const auto& Pair : Products)
	{
		UData_Product* Product = Pair.Value.Get();
		// A record without a row has store kind None, so it can turn up only when None is asked
		// for and disabled products are let in.
		if (!Product || Product->GetStoreKind() != Kind)
		{
			continue;
		}
		// This reads the row's Enable column, not the record's bEnable. A real-money product still
		// waiting for its price can therefore be in the list.
		if (bEnableOnly && (!Product->GetRow() || Product->GetRow()->Enable == 0))
		{
			continue;
		}
		Out.Add(Product);
	}
	return Out;
}

bool UCtrl_Product::BuyIfPossible(int32 ProductID) const
{
	const UData_Product* Product = FindDataProduct(ProductID);
	// Nothing is bought here, unlike in the record's method of the same name. An unknown id gives
	// false.
	return Product && Product->GetBuyState() == EBuyState::Can;
}

TArray<UData_Product*> UCtrl_Product::GetAll() const
{
	TArray<UData_Product*> Out;
	for (const auto& Pair : Products)
	{
		if (Pair.Value)
		{
			Out.Add(Pair.Value.Get());
		}
	}
	return Out;
}
