/*
 * Shows a square board of cards, finds its complete lines and draws them as stretched, turned
 * images. Each card keeps an open flag and an effect flag, and both the line count and the drawing
 * are worked out from these flags whenever needed, so no list of lines has to be kept in step.
 * Opening or closing a card is therefore enough: the next tick rebuilds the line images. A card
 * counts for GetCompleteLineCount as soon as it opens, but its line is drawn only after its appear
 * effect ends.
 */
#include "Ashenwarden/UI/MainMenu/Events/Binggo/WS_Binggo.h"

#include "Ashenwarden/Core/QVConvertUtil.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Table/ItemsTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/Kit/WS_ObjectBox.h"
#include <cmath>


namespace
{
	const FLinearColor LineTint(1.f, 0.f, 0.f, 1.f);
	constexpr float LineThickness = 5.f;
}

// ---- UWS_BinggoItem -------------------------------------------------------------------------------

void UWS_BinggoItem::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(WidgetSwitcher_00, "WidgetSwitcher_00");
	B.Bind(WS_ObjectBox, "WS_ObjectBox");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BinggoItem::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Button->OnClicked.AddUObject(this, &UWS_BinggoItem::Button_Clicked);
	WS_ObjectBox->OnAppearFinished.AddUObject(this, &UWS_BinggoItem::FxPlayingComplete);
}

void UWS_BinggoItem::Button_Clicked() { OnCardClicked.ExecuteIfBound(); }

// Runs when the object box reports the end of its effect; from then on IsOpen accepts the card as
// settled.
void UWS_BinggoItem::FxPlayingComplete() { FxPlaying = false; }

void UWS_BinggoItem::SetItemData(const FItemCount& Item, bool bFx)
{
	OpenState = true;
	WidgetSwitcher_00->SetActiveWidgetIndex(1);
	const UTableManager* Tables = UTableManager::_Instance.Get();
	const FItemRow* Row = Tables ? Tables->ItemTable_Find(Item.ItemID) : nullptr;
	// An item without a table row closes the card again, undoing the two lines above, so the card
	// does not count towards a line.
	if (!Row)
	{
		SetCardClose();
		return;
	}
	ShownItemID = Item.ItemID;
	const UQVPlayerDataManager* PlayerData = UQVPlayerDataManager::Get();
	const TSoftObjectPtr<UPaperSprite> Sprite = PlayerData ? PlayerData->Item_GetSprite(Item.ItemID) : TSoftObjectPtr<UPaperSprite>();
	// If the sprite is refused, an empty one is set so the picture of an earlier item does not
	// stay.
	if (!WS_ObjectBox->SetObjectSprite(Sprite))
	{
		WS_ObjectBox->SetObjectSprite(TSoftObjectPtr<UPaperSprite>());
	}
	WS_ObjectBox->SetGrade(UQVConvertUtil::Grade_IntToEObjectGrade(Row->Grade, Row->Category, Row->MoneyKind));
	if (bFx)
	{
		// Set before the effect starts, so that an effect ending at once could still clear it.
		// While it is true, lines through this card are held back from drawing.
		FxPlaying = true;
		WS_ObjectBox->Tween_Appear();
	}
}

void UWS_BinggoItem::SetCardClose()
{
	OpenState = false;
	// A card closed in the middle of its effect must not stay marked as playing when it is opened
	// again.
	FxPlaying = false;
	ShownItemID = 0;
	WidgetSwitcher_00->SetActiveWidgetIndex(0);
}

FString UWS_BinggoItem::DescribeForDump() const
{
	return !OpenState ? FString(TEXT("closed")) : FString::Printf(TEXT("open %d%s"), ShownItemID, FxPlaying ? TEXT(" (opening)") : TEXT(""));
}

// ---- UWS_Binggo -----------------------------------------------------------------------------------

void UWS_Binggo::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(UniformGridPanel_0, "UniformGridPanel_0");
	// This canvas may be absent; Update_LineImages then does nothing.
	B.Bind(canvas_Lines, "canvas_Lines", false);
}

void UWS_Binggo::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	Bingo_Row = Size;
	Bingo_Col = Size;
	for (int32 R = 0; R < Bingo_Row; ++R)
	{
		for (int32 C = 0; C < Bingo_Col; ++C)
		{
			// Widget names count from 1 and keys from 0. With five columns, row 1 and column 2
			// give WS_BinggoItem_23 and key 1 * 5 + 2 = 7. A name that is not found leaves its key
			// out of the map.
			const FName Name(*FString::Printf(TEXT("WS_BinggoItem_%d%d"), R + 1, C + 1));
			if (UWS_BinggoItem* Card = Cast<UWS_BinggoItem>(GetWidgetFromName(Name)))
			{
				BingoItem_Map.Add(R * Bingo_Col + C, Card);
			}
		}
	}
}

void UWS_Binggo::OpenCard(int32 Key, const FItemCount& Item)
{
	if (const TObjectPtr<UWS_BinggoItem>* Card = BingoItem_Map.Find(Key); Card && *Card)
	{
		(*Card)->SetItemData(Item, true);
	}
}

void UWS_Binggo::Reset_BingoState()
{
	for (const auto& Pair : BingoItem_Map)
	{
		if (Pair.Value)
		{
			Pair.Value->SetCardClose();
		}
	}
}

bool UWS_Binggo::IsOpen(int32 Key, bool bSettled) const
{
	const TObjectPtr<UWS_BinggoItem>* Card = BingoItem_Map.Find(Key);
	// A missing card counts as closed, so no line through it can be complete. With bSettled, a
	// card still playing its effect counts as closed too.
	return Card && *Card && (*Card)->OpenState && !(bSettled && (*Card)->FxPlaying);
}

TArray<UWS_Binggo::FLine> UWS_Binggo::CompleteLines(bool bSettled) const
{
	TArray<FLine> Lines;
	TArray<int32> RowCount;
	TArray<int32> ColCount;
	// The clamp keeps a negative board size from becoming an array length.
	RowCount.Init(0, FMath::Max(Bingo_Row, 0));
	ColCount.Init(0, FMath::Max(Bingo_Col, 0));
	for (int32 R = 0; R < Bingo_Row; ++R)
	{
		for (int32 C = 0; C < Bingo_Col; ++C)
		{
			if (IsOpen(R * Bingo_Col + C, bSettled))
			{
				++RowCount[R];
				++ColCount[C];
			}
		}
	}
	for (int32 R = 0; R < Bingo_Row; ++R)
	{
		if (RowCount[R] == Bingo_Col)
		{
			// Row 1 of a 5 x 5 board runs from key 5 to key 9. The anchors are fractions of a
			// card's size, so the line starts 0.3 into the first card and ends 0.7 into the last.
			Lines.Add({R * Bingo_Col, FVector2D(0.3, 0.5), R * Bingo_Col + Bingo_Col - 1, FVector2D(0.7, 0.5)});
		}
	}
	for (int32 C = 0; C < Bingo_Col; ++C)
	{
		if (ColCount[C] == Bingo_Row)
		{
			Lines.Add({C, FVector2D(0.5, 0.3), (Bingo_Row - 1) * Bingo_Col + C, FVector2D(0.5, 0.7)});
		}
	}
	// Diagonals exist only on a square board. For N = 5 the main one is 0, 6, 12, 18, 24 and the
	// other 4, 8, 12, 16, 20, so a full board has 5 + 5 + 2 = 12 lines.
	if (Bingo_Row == Bingo_Col && Bingo_Row > 0)
	{
		const int32 N = Bingo_Row;
		bool bMain = true;
		bool bOther = true;
		for (int32 I = 0; I < N; ++I)
		{
			bMain = bMain && IsOpen(I * N + I, bSettled);
			bOther = bOther && IsOpen(I * N + (N - 1 - I), bSettled);
		}
		if (bMain)
		{
			Lines.Add({0, FVector2D(0.3, 0.3), N * N - 1, FVector2D(0.7, 0.7)});
		}
		if (bOther)
		{
			Lines.Add({N - 1, FVector2D(0.7, 0.3), N * (N - 1), FVector2D(0.3, 0.7)});
		}
	}
	return Lines;
}

int32 UWS_Binggo::GetCompleteLineCount() const { return CompleteLines(false).Num(); }

void UWS_Binggo::DrawCompleteLine(FPaintContext& Context) const
{
	if (!Use_DrawCompleteLine)
	{
		return;
	}
	const FGeometry& Board = GetPaintSpaceGeometry();
	auto Point = [this, &Board](int32 Key, const FVector2D& Anchor)
	{
		// The card is used unchecked because CompleteLines names only keys whose cards exist and
		// are open.
		const UWS_BinggoItem* Card = BingoItem_Map.FindRef(Key).Get();
		const FGeometry& G = Card->GetPaintSpaceGeometry();
		const FVector2D Position = Board.AbsoluteToLocal(G.GetAbsolutePosition());
		// Converts the card's size into the board's units. A card 100 wide at scale 1.5 on a board
		// at scale 1 puts anchor 0.3 at 100 * 1.5 * 0.3 = 45 from its left edge.
		const double Scale = Board.Scale != 0.f ? double(G.Scale) / double(Board.Scale) : 1.0;
		return FVector2D(Position.X + G.LocalSize.X * Scale * Anchor.X, Position.Y + G.LocalSize.Y * Scale * Anchor.Y);
	};
	for (const FLine& Line : CompleteLines(true))
	{
		UWidgetBlueprintLibrary::DrawLine(Context, Point(Line.StartKey, Line.StartAnchor), Point(Line.EndKey, Line.EndAnchor), LineTint, true,
			LineThickness);
	}
}

void UWS_Binggo::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	// Repeated each tick so the lines follow the cards when the layout moves, and appear once an
	// effect has ended.
	Update_LineImages();
}

void UWS_Binggo::Update_LineImages()
{
	if (!canvas_Lines)
	{
		return;
	}
	FPaintContext Context;
	DrawCompleteLine(Context);
	for (int32 I = 0; I < Context.Lines.Num(); ++I)
	{
		const FPaintContext::FLine& Line = Context.Lines[I];
		// Images are kept and reused by position, so a new one is made only when there are more
		// lines than ever before.
		if (!LineImages.IsValidIndex(I))
		{
			UImage* Image = NewObject<UImage>(canvas_Lines.Get());
			Image->SetVisibility(ESlateVisibility::HitTestInvisible);
			canvas_Lines->AddChildToCanvas(Image);
			LineImages.Add(Image);
		}
		UImage* Image = LineImages[I];
		// A line from (50, 50) to (50, 450) has length 400. Its image is placed at (-150, 247.5)
		// with size 400 x 5 and turned by 90 degrees, which stands it upright on the line.
		const FVector2D From = Line.Points[0];
		const FVector2D To = Line.Points.Last();
		const FVector2D Delta = To - From;
		const double Length = std::sqrt(Delta.X * Delta.X + Delta.Y * Delta.Y);
		if (UCanvasPanelSlot* Slot = Cast<UCanvasPanelSlot>(Image->Slot))
		{
			// Laid out unturned along the middle of the line, then turned about its centre.
			Slot->SetPosition(FVector2D((From.X + To.X) / 2 - Length / 2, (From.Y + To.Y) / 2 - Line.Thickness / 2));
			Slot->SetSize(FVector2D(Length, Line.Thickness));
		}
		Image->SetColorAndOpacity(Line.Tint);
		Image->SetRenderTransformAngle(float(std::atan2(Delta.Y, Delta.X) * 180.0 / 3.14159265358979323846));
		Image->SetVisibility(ESlateVisibility::HitTestInvisible);
	}
	// Left-over images are hidden, not removed. After a reset, or with drawing turned off, there
	// are no lines and this hides them all.
	for (int32 I = Context.Lines.Num(); I < LineImages.Num(); ++I)
	{
		LineImages[I]->SetVisibility(ESlateVisibility::Collapsed);
	}
}

FString UWS_Binggo::DescribeForDump() const
{
	int32 Open = 0;
	for (const auto& Pair : BingoItem_Map)
	{
		Open += Pair.Value && Pair.Value->OpenState ? 1 : 0;
	}
	// The line count includes cards still playing their effect, so it can be ahead of what is
	// drawn.
	return FString::Printf(TEXT("%d cards, %d open, %d lines%s"), BingoItem_Map.Num(), Open, GetCompleteLineCount(),
		Use_DrawCompleteLine ? TEXT(" (drawn)") : TEXT(""));
}
