// UWS_btnCollection: one booty tile of the picture book and of the booty list: picture, name, what
// the next registration gives and the held count, over a gauge of how much of the registration's
// need is held (blue and full at the top level, else orange, rising with the held share). A tap
// opens the booty detail popup on this tile's record; a tile without a booty record shows the
// common message box instead. Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UData_Collection_Booty;

namespace AwBootyGauge
{
	inline constexpr FLinearColor Full = FLinearColor(0.f, 0.f, 1.f, 1.f);
	inline constexpr FLinearColor Filling = FLinearColor(1.f, 0.44f, 0.f, 1.f);
	// The held share of the need, 0 to 1; WhenNoNeed for a need of 0 or less.
	double Share(const FBigInteger& Need, const FBigInteger& Held, double WhenNoNeed);
	// The gauge's colour and vertical scale.
	void Paint(UImage* Gauge, int32 MaxLevel, int32 Level, const FBigInteger& Need, const FBigInteger& Held, double WhenNoNeed);
	// A bonus total as the picture book prints it: no decimals, then "%".
	FText TotalText(double Percent);
}

class UWS_btnCollection : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_btnCollection, UUserWidget)

public:
	static constexpr const TCHAR* ResourcePath = TEXT("WidgetBlueprint'/Game/UI/MainMenu/Picture/Collection/WS_btnCollection.WS_btnCollection_C'");

	TObjectPtr<UImage> img_Back;
	TObjectPtr<UImage> img_Item;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_tExp1;
	TObjectPtr<UTextBlock> txt_tExp2;
	TObjectPtr<UButton> btn_Button;
	TObjectPtr<UData_Collection_Booty> pData_Collection;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	// A booty record is shown; any other item leaves the tile without one (and unchanged).
	void NativeOnListItemObjectSet(UObject* Item) override;

	void UpdateData();
	void SetBackGround(int32 MaxLevel, int32 Level, const FBigInteger& Need, const FBigInteger& Held);
	void Button_Clicked();
	void Button_Sound_Released();

	FString DescribeForDump() const override;
};
