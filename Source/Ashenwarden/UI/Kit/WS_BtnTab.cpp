/*
 * Paints tabs as selected or unselected and reports their clicks. Both coded tabs hand their parts
 * and colours to one FTabLook, so the two follow the same selection rule. A click changes no look
 * by itself: the owner hears of it and answers with SetSelect on the tabs of its row.
 * UWS_TabButton only binds its parts.
 */
#include "Ashenwarden/UI/Kit/WS_BtnTab.h"

namespace
{
	// The selection rule both coded tabs share.
	struct FTabLook
	{
		// Holds pointers and references to the tab's own members, so it is built and applied
		// within one expression and must not outlive the tab.
		UBorder* Back;
		UBorder* Frame;
		UTextBlock* Name;
		const FLinearColor& TextColorS;
		const FLinearColor& TextColorU;
		const FLinearColor& FrameColor;
		const FLinearColor& BackColor;
		bool bUnselectFrameView;

		void Apply(bool bSelect) const
		{
			const ESlateVisibility Shown = bSelect ? ESlateVisibility::Visible : ESlateVisibility::Collapsed;
			Back->SetVisibility(Shown);
			// With the flag set, the frame's visibility is left as it was, and only its colour
			// tells the two states apart.
			if (!bUnselectFrameView)
			{
				Frame->SetVisibility(Shown);
			}
			if (bSelect)
			{
				Name->SetColorAndOpacity(TextColorS);
				Back->SetBrushColor(BackColor);
				Frame->SetBrushColor(FrameColor);
			}
			else
			{
				Name->SetColorAndOpacity(TextColorU);
				Frame->SetBrushColor(TextColorU);
			}
		}
	};

	FString DescribeTab(const UBorder* Back)
	{
		// No selection flag exists, so the state is read back from the back border. Before the
		// first SetSelect this reports whatever visibility the layout gave it.
		return Back->GetVisibility() == ESlateVisibility::Visible ? FString("selected") : FString("unselected");
	}
}

// ---- UWS_BtnTab ---------------------------------------------------------------------------------

void UWS_BtnTab::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Border_Back, "Border_Back");
	B.Bind(Border_Frame, "Border_Frame");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(btn_Button, "btn_Button");
}

void UWS_BtnTab::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// TabName is read once, here; changing it later does not alter the caption.
	txt_Name->SetText(TabName);
	btn_Button->OnReleased.AddUObject(this, &UWS_BtnTab::Button_Sound_Released);
}

void UWS_BtnTab::Button_Sound_Released() { AwKit::PlayClickSound(); }

void UWS_BtnTab::SetSelect(bool bSelect)
{
	FTabLook{Border_Back.Get(), Border_Frame.Get(), txt_Name.Get(), TextColorS, TextColorU, FrameColor, BackColor, UnselectFrameView}.Apply(bSelect);
}

FString UWS_BtnTab::DescribeForDump() const { return DescribeTab(Border_Back.Get()); }

// ---- UWS_BtnTabC --------------------------------------------------------------------------------

void UWS_BtnTabC::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Border_Back, "Border_Back");
	B.Bind(Border_Frame, "Border_Frame");
	B.Bind(txt_Name, "txt_Name");
	B.Bind(btn_Button, "btn_Button");
	B.Bind(img_TabLine, "img_TabLine");
}

void UWS_BtnTabC::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// Owners must bind after initialisation, as an earlier binding is dropped here.
	OnClickedDelegate.Unbind();
	txt_Name->SetText(TabName);
	btn_Button->OnClicked.AddUObject(this, &UWS_BtnTabC::Button_Clicked);
	btn_Button->OnReleased.AddUObject(this, &UWS_BtnTabC::Button_Sound_Released);
}

void UWS_BtnTabC::Button_Clicked() { OnClickedDelegate.ExecuteIfBound(ButtonIndex); }

void UWS_BtnTabC::Button_Sound_Released() { AwKit::PlayClickSound(); }

void UWS_BtnTabC::SetSelect(bool bSelect)
{
	FTabLook{Border_Back.Get(), Border_Frame.Get(), txt_Name.Get(), TextColorS, TextColorU, FrameColor, BackColor, UnselectFrameView}.Apply(bSelect);
}

void UWS_BtnTabC::SetFTextName(FText Name) { txt_Name->SetText(MoveTemp(Name)); }

void UWS_BtnTabC::SetTextColor(FLinearColor Selected, FLinearColor Unselected)
{
	TextColorS = Selected;
	TextColorU = Unselected;
	// A selected tab also takes the unselected colour until the next SetSelect(true), so set
	// colours before the selection.
	txt_Name->SetColorAndOpacity(TextColorU);
}

void UWS_BtnTabC::SetBorderColor(FLinearColor Back, FLinearColor Frame)
{
	BackColor = Back;
	FrameColor = Frame;
	Border_Back->SetBrushColor(BackColor);
	// Painted even on an unselected tab; the next SetSelect(false) puts TextColorU back on the
	// frame.
	Border_Frame->SetBrushColor(FrameColor);
}

void UWS_BtnTabC::ViewTabLine(bool bView) { img_TabLine->SetVisibility(bView ? ESlateVisibility::Visible : ESlateVisibility::Collapsed); }

FString UWS_BtnTabC::DescribeForDump() const { return FString::Printf("%s #%d", *DescribeTab(Border_Back.Get()), ButtonIndex); }

// ---- UWS_TabButton ------------------------------------------------------------------------------

void UWS_TabButton::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(txt_Name_U, "txt_Name_U");
	B.Bind(txt_Name_S, "txt_Name_S");
	B.Bind(Overlay_Select, "Overlay_Select");
	B.Bind(Overlay_Unselect, "Overlay_Unselect");
	B.Bind(btn_Button, "btn_Button");
}
