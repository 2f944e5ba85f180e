// UWL_CollectionDetail: the popup of one booty: name, registration state, current effect, held
// count, the need of the next registration with the sapphire that would make up a shortfall, and
// the register and change-into-growth-stones buttons. Both buttons close the popup and, when the
// player data allows it, put the booty into the next idle sync (sent at once). It refreshes itself
// about once a second, so it follows the idle sync's answer. Game thread only.
#pragma once

#include "Ashenwarden/Core/BigInteger.h"
#include "Ashenwarden/UI/BaseUIWidget.h"

class UData_Collection_Booty;
class UWS_btnCollection;
class UWS_CoinCount;

class UWL_CollectionDetail : public UBasePopupWidget
{
	AW_CLASS(UWL_CollectionDetail, UBasePopupWidget)

public:
	static const TCHAR* GetResourcePath()
	{
		return TEXT("WidgetBlueprint'/Game/UI/MainMenu/Picture/Collection/WL_CollectionDetail.WL_CollectionDetail_C'");
	}

	TObjectPtr<UImage> img_ItemBack;
	TObjectPtr<UImage> img_ItemBack_Prog;
	TObjectPtr<UImage> img_Item;
	TObjectPtr<UTextBlock> txt_tName;
	TObjectPtr<UTextBlock> txt_tState;
	TObjectPtr<UTextBlock> txt_tEffect;
	TObjectPtr<UTextBlock> txt_tCount;
	TObjectPtr<UTextBlock> txt_Finish;
	TObjectPtr<UVerticalBox> VerticalBox_Reg;
	TObjectPtr<UTextBlock> txt_vNeedCount;
	TObjectPtr<UTextBlock> txt_vCurrCount;
	TObjectPtr<UWS_CoinCount> ws_NeedCoin;
	TObjectPtr<UButton> btn_Back;
	TObjectPtr<UButton> btn_Registration;
	TObjectPtr<UButton> btn_Change;
	TObjectPtr<UWidget> Overlay_Main;
	TObjectPtr<UData_Collection_Booty> DataCollection;
	TObjectPtr<UWS_btnCollection> WS_btnCollection;
	float RefreshDelta_ = 0.f;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeConstruct() override;
	void NativeTick(const FGeometry& MyGeometry, float DeltaSeconds) override;

	void SetCollectionInfo(UWS_btnCollection* Tile, UData_Collection_Booty* Record);
	void UpdateData() override;
	void SetBackColor(int32 MaxLevel, int32 Level, const FBigInteger& Need, const FBigInteger& Held) const;
	// The popup scales in and out from its main overlay.
	UWidget* GetTweenWindow() const override { return Overlay_Main.Get(); }
	// The base exit closes at once (nothing while the popup shrinks).
	void Exit() override { UBaseUIWidget::Exit(); }
	void Tween_DisappearOnComplete(UWidget* Tweened) override { Close(true); }

	void ButtonBack_Clicked();
	void ButtonRegistration_Clicked();
	void ButtonChange_Clicked();
	void Button_Sound_Released();

	FString DescribeForDump() const override;

private:
	void RefreshTile() const;
};
