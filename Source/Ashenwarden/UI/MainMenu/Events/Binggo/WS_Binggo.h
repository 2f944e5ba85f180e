// The bingo board of both bingo screens. UWS_Binggo knows its 5 x 5 cards by key (row x 5 +
// column, from 0 at the top left), found by the names "WS_BinggoItem_<row><column>" counted from 1;
// it opens and closes them as its screen says, counts the complete lines (rows, columns, the two
// diagonals) and, when asked to, draws a red line over each complete one once its last card's open
// effect has ended. UWS_BinggoItem is one card: closed (page 0) or open with the item it won
// (page 1). The board decides nothing about prices, requests or rewards.
#pragma once

#include "Ashenwarden/Core/QVUnitCount.h"
#include "Engine/Object/Delegate.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/Panels.h"
#include "Engine/UMG/PaintContext.h"
#include "Engine/UMG/UserWidget.h"

class UWS_ObjectBox;

DECLARE_DELEGATE(FOnBingoCardClicked);

class UWS_BinggoItem : public UUserWidget
{
	AW_CLASS(UWS_BinggoItem, UUserWidget)

public:
	TObjectPtr<UWidgetSwitcher> WidgetSwitcher_00;
	TObjectPtr<UWS_ObjectBox> WS_ObjectBox;
	TObjectPtr<UButton> btn_Button;
	bool OpenState = false;
	// The open effect is still playing (only while open).
	bool FxPlaying = false;
	FOnBingoCardClicked OnCardClicked;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	void Button_Clicked();
	void FxPlayingComplete();
	// Opens the card with the item (an item without a row closes it); with bFx the item box plays
	// its appear effect, and the card counts as playing until it ends.
	void SetItemData(const FItemCount& Item, bool bFx);
	void SetCardClose();
	FString DescribeForDump() const override;

	int32 ShownItemID = 0;
};

class UWS_Binggo : public UUserWidget
{
	AW_CLASS(UWS_Binggo, UUserWidget)

public:
	static constexpr int32 Size = 5;

	TObjectPtr<UUniformGridPanel> UniformGridPanel_0;
	// The cards by key, in the order found (row by row).
	TMap<int32, TObjectPtr<UWS_BinggoItem>> BingoItem_Map;
	int32 Bingo_Row = Size;
	int32 Bingo_Col = Size;
	bool Use_DrawCompleteLine = false;

	void DeclareBindings(FWidgetBindings& Bindings) override;
	void NativeOnInitialized() override;

	// Opens the card of the key with the item and its open effect; nothing without that card.
	void OpenCard(int32 Key, const FItemCount& Item);
	void Reset_BingoState();
	// Complete lines counting every open card, its effect playing or not (0 to 12).
	int32 GetCompleteLineCount() const;
	// The lines of complete rows, columns and diagonals whose cards are open with their effects
	// ended, in the board's own layout units (rows, then columns, main diagonal, other diagonal).
	void DrawCompleteLine(FPaintContext& Context) const;
	// The paint pass draws widgets only: each tick the lines DrawCompleteLine makes are laid over
	// the cards as thin red images in canvas_Lines (optional; none without it).
	void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	void Update_LineImages();
	TObjectPtr<UCanvasPanel> canvas_Lines;
	TArray<TObjectPtr<UImage>> LineImages;
	FString DescribeForDump() const override;

private:
	// Complete lines, each as its (start key, start anchor, end key, end anchor); bSettled counts
	// only open cards whose effect has ended.
	struct FLine
	{
		int32 StartKey = 0;
		FVector2D StartAnchor;
		int32 EndKey = 0;
		FVector2D EndAnchor;
	};
	TArray<FLine> CompleteLines(bool bSettled) const;
	bool IsOpen(int32 Key, bool bSettled) const;
};
