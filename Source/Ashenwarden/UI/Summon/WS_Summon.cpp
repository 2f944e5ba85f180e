/*
 * Lets the player pick one of four summon tabs by tapping, stepping or scrolling, and shows that
 * tab's page. SelectIndex_ is the shared state: each way of choosing writes it, stores it as the
 * menu's tab cursor and calls UpdateData to redraw. Scrolling settles in two ways, at once in
 * OnScrollTouchEnd after a slow release, or in OnUserScrolled after a fling, with bAutoSelectMode
 * carrying the decision from one to the other.
 */
#include "Ashenwarden/UI/Summon/WS_Summon.h"

#include "Ashenwarden/Core/QVEnums.h"
#include "Ashenwarden/UI/CustomWidget/CW_CustomScrollBox.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UITypes.h"

void UWS_Summon::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(SizeBox_Box0, "SizeBox_Box0");
	B.Bind(SizeBox_Box1, "SizeBox_Box1");
	B.Bind(SizeBox_Box2, "SizeBox_Box2");
	B.Bind(SizeBox_Box3, "SizeBox_Box3");
	B.Bind(SizeBox_Select, "SizeBox_Select");
	B.Bind(img_0, "img_0");
	B.Bind(img_1, "img_1");
	B.Bind(img_2, "img_2");
	B.Bind(img_3, "img_3");
	B.Bind(btn_0, "btn_0");
	B.Bind(btn_1, "btn_1");
	B.Bind(btn_2, "btn_2");
	B.Bind(btn_3, "btn_3");
	B.Bind(cw_ScrollBox, "cw_ScrollBox");
	B.Bind(Overlay_Light, "Overlay_Light");
	B.Bind(txt_btnBefo, "txt_btnBefo");
	B.Bind(txt_btnNext, "txt_btnNext");
	B.Bind(btn_Befo, "btn_Befo");
	B.Bind(btn_Next, "btn_Next");
	B.Bind(WidgetSwitcher_0, "WidgetSwitcher_0");
	B.Bind(txt_BlindExp, "txt_BlindExp");
}

void UWS_Summon::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	btn_Befo->SetVisibility(ESlateVisibility::Collapsed);
	btn_Next->SetVisibility(ESlateVisibility::Collapsed);
	// Position is identity here: the same index picks the box, its image, the tab cursor and the
	// switcher's page, so the arrays and the pages must keep one order.
	ArrayTabBox = {SizeBox_Box0.Get(), SizeBox_Box1.Get(), SizeBox_Box2.Get(), SizeBox_Box3.Get()};
	ArrayTabImage = {img_0.Get(), img_1.Get(), img_2.Get(), img_3.Get()};
	TabCount_ = ArrayTabBox.Num();
	txt_BlindExp->SetVisibility(ESlateVisibility::Collapsed);
	cw_ScrollBox->OnUserScrolled.AddUObject(this, &UWS_Summon::OnUserScrolled);
	cw_ScrollBox->OnTouchEndDelegate.BindUObject(this, &UWS_Summon::OnScrollTouchEnd);
	btn_0->OnClicked.AddUObject(this, &UWS_Summon::OnSummonTabClicked_0);
	btn_1->OnClicked.AddUObject(this, &UWS_Summon::OnSummonTabClicked_1);
	btn_2->OnClicked.AddUObject(this, &UWS_Summon::OnSummonTabClicked_2);
	btn_3->OnClicked.AddUObject(this, &UWS_Summon::OnSummonTabClicked_3);
}

void UWS_Summon::NativeConstruct()
{
	Super::NativeConstruct();
	bAutoSelectMode = false;
	// Opens on the tab stored last. An index outside the tabs is ignored by both CentreSelected
	// and UpdateData.
	SelectIndex_ = UUICommonDef::GetTapCursor(EMainMenuName::Summon);
	CentreSelected();
	SetCursor(SelectIndex_);
	UpdateData();
}

// Centres the chosen tab without animation. Before the first layout the scroll box has scale 0 or
// the tab has no size, so the request is kept in bCentreOnLayout_ and NativeTick tries again each
// frame until the geometry is there.
void UWS_Summon::CentreSelected()
{
	// Cleared first, so the retries end both on success and on an invalid index; only missing
	// geometry sets it again.
	bCentreOnLayout_ = false;
	if (!ArrayTabBox.IsValidIndex(SelectIndex_))
	{
		return;
	}
	const FVector2D BoxSize = ArrayTabBox[SelectIndex_]->GetCachedGeometry().GetLocalSize();
	if (cw_ScrollBox->GetCachedGeometry().Scale == 0.f || BoxSize.X <= 0.0 || BoxSize.Y <= 0.0)
	{
		bCentreOnLayout_ = true;
		return;
	}
	cw_ScrollBox->ScrollWidgetIntoView(ArrayTabBox[SelectIndex_], false, EDescendantScrollDestination::Center);
}

void UWS_Summon::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (bCentreOnLayout_)
	{
		CentreSelected();
	}
}

void UWS_Summon::SetCursor(int32 Index) { UUICommonDef::SetTapCursor(EMainMenuName::Summon, Index); }

// Scrolls the chosen tab to the centre with animation. An index outside the tabs changes nothing,
// neither the stored cursor nor the page.
void UWS_Summon::SelectTab(int32 Index)
{
	if (!ArrayTabBox.IsValidIndex(Index))
	{
		return;
	}
	cw_ScrollBox->ScrollWidgetIntoView(ArrayTabBox[Index], true, EDescendantScrollDestination::Center);
	SetCursor(Index);
	SelectIndex_ = Index;
	UpdateData();
}

void UWS_Summon::ButtonBefo_Clicked()
{
	if (SelectIndex_ > 0)
	{
		--SelectIndex_;
		SetCursor(SelectIndex_);
		UpdateData();
	}
}

void UWS_Summon::ButtonNext_Clicked()
{
	// With four tabs the last step is from 2 to 3; at 3 the click does nothing, so there is no
	// wrap-around.
	if (SelectIndex_ < TabCount_ - 1)
	{
		++SelectIndex_;
		SetCursor(SelectIndex_);
		UpdateData();
	}
}

// Turns a box found by the scroll search back into its tab index. A widget that is not one of the
// tab boxes is ignored. It does not scroll, as both callers have done that already.
void UWS_Summon::SelectBox(const UWidget* Box)
{
	const int32 Index = ArrayTabBox.IndexOfByKey(Box);
	if (Index != INDEX_NONE)
	{
		SetCursor(Index);
		SelectIndex_ = Index;
		UpdateData();
	}
}

void UWS_Summon::OnScrollTouchEnd(const FPointerEvent& Event)
{
	// Armed before the speed test, so a release at or above the limit leaves the choice to the
	// next OnUserScrolled.
	bAutoSelectMode = true;
	// Signed: a fast fling back is below the limit and snaps at once.
	if (cw_ScrollBox->GetScrollVelocity() >= StopLimit_Velocity)
	{
		return;
	}
	UWidget* Nearest = cw_ScrollBox->FindNearIntoViewWidget(EDescendantScrollDestination::Center, true);
	if (!Nearest)
	{
		return;
	}
	bAutoSelectMode = false;
	// The remaining glide is stopped before centring, or it would carry the list away from the tab
	// just chosen.
	cw_ScrollBox->EndInertialScrolling();
	cw_ScrollBox->ScrollWidgetIntoView(Nearest, false, EDescendantScrollDestination::Center);
	SelectBox(Nearest);
}

void UWS_Summon::OnUserScrolled(float CurrentOffset)
{
	if (!bAutoSelectMode)
	{
		return;
	}
	// One choice per release: disarming first means that further scroll reports, including any
	// from the animated scroll below, do not choose again.
	bAutoSelectMode = false;
	UWidget* Ahead = cw_ScrollBox->FindNearIntoViewWidget(EDescendantScrollDestination::Center, false);
	if (!Ahead)
	{
		return;
	}
	cw_ScrollBox->ClearScrollVelocity();
	cw_ScrollBox->ScrollWidgetIntoView(Ahead, true, EDescendantScrollDestination::Center);
	SelectBox(Ahead);
}

// Redraws everything that depends on the selection: opacity and scale of each tab, then the page.
// It only reads SelectIndex_, so callers must set that first; an index out of range leaves the
// display as it was.
void UWS_Summon::UpdateData()
{
	if (SelectIndex_ < 0 || SelectIndex_ >= TabCount_)
	{
		return;
	}
	for (int32 I = 0; I < ArrayTabBox.Num(); ++I)
	{
		const bool bSelected = I == SelectIndex_;
		if (ArrayTabImage.IsValidIndex(I))
		{
			ArrayTabImage[I]->SetOpacity(bSelected ? SelectedOpacity : OtherOpacity);
		}
		const float Scale = bSelected ? SelectedScale : OtherScale;
		ArrayTabBox[I]->SetRenderScale(FVector2D(Scale, Scale));
	}
	Overlay_Light->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	WidgetSwitcher_0->SetActiveWidgetIndex(SelectIndex_);
	WidgetSwitcher_0->SetVisibility(ESlateVisibility::Visible);
	txt_BlindExp->SetVisibility(ESlateVisibility::Hidden);
}

// "snap waiting" marks a release whose tab has not been chosen yet.
FString UWS_Summon::DescribeForDump() const
{
	return FString::Printf("summon tabs: tab %d of %d, page %d, offset %.0f%s", SelectIndex_, TabCount_,
		WidgetSwitcher_0->GetActiveWidgetIndex(), cw_ScrollBox->GetScrollOffset(), bAutoSelectMode ? ", snap waiting" : "");
}
