// UWS_ArtifactListBar: a row of the artifact page for one artifact record: picture, name with
// level, effect, success chance, the lock overlay while the artifact's content is closed, and one
// of two buttons:
//   - level up (below the top level, or with no copies): held copies over the 1 needed, active
//     while a copy is held and the artifact can level; a press asks for confirmation, and OK sends
//     the level-up of the artifact the row showed when it was pressed (rows are reused: by then the
//     row may show another one);
//   - sell (at the top level with copies): "Sale (n)" for n x 500 sapphires, sent at once; the
//     copies go only when the server's answer says the sale was made.
// The server decides both; its answer redraws the row (and plays the effect on success). Game
// thread only.
#pragma once

#include "Ashenwarden/Server/ServerTypes.h"
#include "Ashenwarden/UI/Controller/Data_Artifact.h"
#include "Engine/Json/JsonObject.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/UserWidget.h"

class UNiagaraSystemWidget;
class UWS_BtnTypeB;
class UWS_BtnTypeC;
class UWS_QuestGuideDepth;

class UWS_ArtifactListBar : public UUserWidget, public IUserObjectListEntry
{
	AW_CLASS(UWS_ArtifactListBar, UUserWidget)

public:
	static constexpr int32 CopiesPerLevelup = 1;
	static constexpr int64 SellPricePerCopy = ArtifactCopySalePrice;

	TObjectPtr<UImage> img_Artifact;
	TObjectPtr<UTextBlock> txt_Name;
	TObjectPtr<UTextBlock> txt_Exp1;
	TObjectPtr<UTextBlock> txt_Exp2;
	TObjectPtr<UTextBlock> txt_Exp2_1;
	TObjectPtr<UTextBlock> txt_LockExp;
	TObjectPtr<UOverlay> Overlay_Black;
	TObjectPtr<UNiagaraSystemWidget> fx_Upgrade;
	TObjectPtr<UWS_BtnTypeC> ws_BtnTypeC;
	TObjectPtr<UWS_BtnTypeB> WS_BtnSale;
	TObjectPtr<UWS_QuestGuideDepth> WS_QuestGuideDepth;
	TObjectPtr<UData_Artifact> pArtifact;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;
	void NativeOnListItemObjectSet(UObject* Item) override;
	void NativeOnEntryReleased() override;

	void UpdateData();
	void Btn_Clicked(int32 Index) { SendLevelup(); }
	void Sell_Clicked(int32 Index);
	void SendLevelup();
	void SendSell();
	// The confirmation's OK: levels up the artifact the row showed when the button was pressed.
	void ConfirmLevelup(int32 ArtifactID);
	void resp_LevelUp(int32 Result, const TSharedPtr<FJsonObject>& Answer);
	void resp_Sell(int32 Result, const TSharedPtr<FJsonObject>& Answer);
	// Sell mode: at the top level with at least one copy.
	bool IsSellMode() const;
	FString DescribeForDump() const override;

private:
	void Answered(int32 Result);
};
