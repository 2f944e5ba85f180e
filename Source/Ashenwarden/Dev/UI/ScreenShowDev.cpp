/*
 * Puts single game screens into a chosen state from the console and prints what came of it. The
 * handlers share no state and follow one path: read the arguments, get the widget or its data,
 * print a reason and return if that fails, then feed or press it and report. What is printed is
 * read back from the widget after it was driven, so the order of the calls inside a handler
 * matters. Scenario also steps the engine loop itself, because its level change happens in a
 * frame, and RichText works on a block that never goes on the viewport.
 */
#include "Ashenwarden/Dev/UI/ScreenShowDev.h"

#include <cstdio>

#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/PlayerData/QVPlayerDataManager.h"
#include "Ashenwarden/Service/ChattingMgr.h"
#include "Ashenwarden/Table/TableAssetLoader.h"
#include "Ashenwarden/UI/BattleHUD.h"
#include "Ashenwarden/UI/Chatting/Data_Chatting.h"
#include "Ashenwarden/UI/Chatting/WL_Chatting.h"
#include "Ashenwarden/UI/Chatting/WS_Chatting_ListBar.h"
#include "Ashenwarden/UI/Ctrl_PopupHistory.h"
#include "Ashenwarden/UI/CustomWidget/CW_RichTextBlockImageDecorator.h"
#include "Ashenwarden/UI/MainUI.h"
#include "Ashenwarden/UI/Scenario/ScenarioMainUI.h"
#include "Ashenwarden/UI/UICommonDef.h"
#include "Ashenwarden/UI/UIGameHooks.h"
#include "Ashenwarden/UI/UIManager.h"
#include "Ashenwarden/UI/UITypes.h"
#include "Ashenwarden/UI/WL_ItemTooltip.h"
#include "Ashenwarden/UI/WL_PowerSaving.h"
#include "Ashenwarden/UI/WS_MainMenuC.h"
#include "Engine/Config/ConsoleManager.h"
#include "Engine/Framework/EngineLoop.h"
#include "Engine/Framework/World.h"
#include "Engine/Object/Enum.h"
#include "Engine/UMG/Components.h"
#include "Engine/UMG/ListView.h"
#include "Engine/UMG/RichTextBlock.h"
#include "Engine/UMG/WidgetViewport.h"

namespace
{
	// Walks the viewport's entries and returns the first that is a scenario screen. Null means
	// none is on screen, which Scenario reports as a failed travel.
	UScenarioMainUI* FindShownScenario()
	{
		for (const FWidgetViewport::FEntry& Entry : FWidgetViewport::Get().GetEntries())
		{
			if (UScenarioMainUI* Scenario = Cast<UScenarioMainUI>(Entry.Widget.Get()))
			{
				return Scenario;
			}
		}
		return nullptr;
	}
}

void AwScreenShowDev::ItemTooltip(const TArray<FString>& Args)
{
	if (Args.Num() < 1)
	{
		std::printf("item tooltip: give an item id\n");
		return;
	}
	// Text that is no number becomes 0 here, so "abc" asks for item 0 and is not refused as a bad
	// argument.
	const int32 ItemID = FCString::Atoi(*Args[0]);
	UUIManager* UI = UUIManager::_Instance.Get();
	UWL_ItemTooltip* Tooltip = UI ? Cast<UWL_ItemTooltip>(UI->MakeDefaultWidget(UWL_ItemTooltip::GetResourcePath(), nullptr, 0)) : nullptr;
	if (!Tooltip)
	{
		std::printf("item tooltip: it cannot be opened here\n");
		return;
	}
	// The data goes in before the viewport is asked: a tooltip whose item has no row closes
	// itself, and only then does IsInViewport tell the two outcomes apart.
	Tooltip->SetTooltipData(ItemID);
	std::printf("item tooltip: item %d %s\n", ItemID, Tooltip->IsInViewport() ? "shown" : "has no row: closed");
	IConsoleManager::Get().Exec(TEXT("ui.dump"));
}

void AwScreenShowDev::MainScreen(const TArray<FString>& Args)
{
	// The game's own main screen is reused when the manager holds one, so a second one is made
	// only where none exists yet.
	UUIManager* UI = UUIManager::_Instance.Get();
	UMainUI* Screen = UI ? UI->pMainUI_.Get() : nullptr;
	if (UI && !Screen)
	{
		Screen = Cast<UMainUI>(UI->MakeUserWidget(UMainUI::GetResourcePath(), nullptr, true, UILayer::Main));
	}
	if (!Screen)
	{
		std::printf("main screen: it cannot be made here\n");
		return;
	}
	// A screen found through the manager may already be on the viewport. It is added only when it
	// is not, on the z-order of its own layer.
	if (!Screen->IsInViewport())
	{
		Screen->AddToViewport(Screen->GetLayerZOrder());
	}
	if (Args.Num() >= 1)
	{
		const UEnum* Kinds = StaticEnum<EBattleKind>();
		// The kind may be a number or an enum name. A number skips the name lookup, and a name
		// that is not found puts INDEX_NONE back, whatever the lookup left in Value.
		int64 Value = Args[0].IsNumeric() ? FCString::Atoi(*Args[0]) : INDEX_NONE;
		if (!Args[0].IsNumeric() && !Kinds->FindValueByName(Args[0], Value))
		{
			Value = INDEX_NONE;
		}
		// This is what refuses a number outside the enum, which nothing has checked so far. The
		// cast to EBattleKind below relies on it.
		if (!Kinds->IsValidEnumValue(Value))
		{
			std::printf("main screen: no battle kind '%s'\n", *Args[0]);
			return;
		}
		UUICommonDef::SetMainUI_ViewKind(static_cast<EBattleKind>(Value));
		std::printf("main screen: laid out for %s\n", *Kinds->GetNameStringByValue(Value));
	}
	if (Args.Num() >= 2)
	{
		// Text that is no number becomes INDEX_NONE and fails the range test, so a mistyped button
		// is refused instead of being read as button 0. The test also guards the index into
		// btn_Buttons.
		const int32 Button = Args[1].IsNumeric() ? FCString::Atoi(*Args[1]) : INDEX_NONE;
		if (Button < 0 || Button >= UWS_MainMenuC::NumButtons)
		{
			std::printf("main screen: no menu button '%s' (0 to 5)\n", *Args[1]);
			return;
		}
		// Pressed as a finger would: a bar that is not shown takes no press.
		const bool bPressed = Screen->ws_MainMenuC->btn_Buttons[Button]->Click();
		// UI needs no null test here, since Screen could only be found or made through it. The
		// popup is read after the click, so the line names what the press opened, or whatever was
		// on top already.
		const UCtrl_PopupHistory* Popups = UI->Ctrl_PopupHistory.Get();
		const UBaseUIWidget* Top = Popups ? Popups->GetWidget(-1) : nullptr;
		std::printf("main screen: menu button %d %s; on top: %s\n", Button, bPressed ? "pressed" : "takes no press",
			Top ? *Top->WidgetName.ToString() : "nothing");
	}
	IConsoleManager::Get().Exec(TEXT("ui.dump"));
}

void AwScreenShowDev::PowerSaving(const TArray<FString>& Args)
{
	UWL_PowerSaving* Screen = UWL_PowerSaving::OpenInViewport();
	if (!Screen)
	{
		std::printf("power saving: it cannot be opened here\n");
		return;
	}
	const UQVPlayerDataManager* Data = UQVPlayerDataManager::Get();
	std::printf("power saving: shown at layer %d, mode %s\n", Screen->GetLayerZOrder(), Data && Data->IsPowerSavingMode() ? "on" : "off");
	if (Args.Num() > 0)
	{
		const float Value = FCString::Atof(*Args[0]);
		// The three calls are one gesture: take the handle, move it, let go. The state is printed
		// only after EndCapture, so that it shows what the screen made of the release and not a
		// handle still held.
		Screen->Slider_Lock->BeginCapture();
		Screen->Slider_Lock->Drag(Value);
		Screen->Slider_Lock->EndCapture();
		std::printf("power saving: let go at %g: %s, mode %s\n", double(Value), Screen->IsInViewport() ? "locked" : "closed",
			Data && Data->IsPowerSavingMode() ? "on" : "off");
	}
	FWidgetViewport::Get().RunLayoutPass();
	IConsoleManager::Get().Exec(TEXT("ui.dump"));
}

void AwScreenShowDev::BattleHUD(const TArray<FString>& Args)
{
	// Reads one optional argument, with a default when it is missing. With no arguments the HUD
	// gets time 30 of 100 and play 70 of 100; text that is no number gives 0, not the default.
	const auto Arg = [&Args](int32 Index, double Default) { return Args.IsValidIndex(Index) ? FCString::Atod(*Args[Index]) : Default; };
	UUIManager* UI = UUIManager::_Instance.Get();
	UBattleHUD* HUD = UI ? Cast<UBattleHUD>(UI->MakeUserWidget(UBattleHUD::ResourcePath, nullptr, true, UILayer::BattleHUD)) : nullptr;
	if (!HUD)
	{
		std::printf("battle hud: it cannot be shown here\n");
		return;
	}
	// Laid out now, so that the bar has its width before the first redraw.
	FWidgetViewport::Get().RunLayoutPass();
	HUD->SetPlayAutoState(ECheckBoxState::Checked);
	HUD->SetTimeValues(float(Arg(0, 30.0)), float(Arg(1, 100.0)));
	// The play values are whole numbers, so 70.9 is cut to 70, while the time values keep their
	// fraction.
	HUD->SetPlayValues(int32(Arg(2, 70.0)), int32(Arg(3, 100.0)));
	// Called once both pairs of values are set, so the redraw works from them and the fill and
	// markers printed below match the arguments.
	HUD->OnUpdateTimerBar();
	const UBattleTimerBar* Bar = HUD->GetTimerBar();
	std::printf("battle hud: play %.3g time %.3g", double(HUD->GetPlayRatio()), double(HUD->GetTimeRatio()));
	// A HUD without a timer bar still gets its line, with the two ratios alone.
	if (Bar)
	{
		std::printf(", fill %.3g, markers at %g and %g of %g", double(Bar->TimerBar->GetPercent()), Bar->GetPlayPointPosition().X,
			Bar->GetTimePointPosition().X, Bar->GetPanelSize().X);
	}
	std::printf("\n");
	IConsoleManager::Get().Exec(TEXT("ui.dump"));
}

void AwScreenShowDev::Scenario(const TArray<FString>& Args)
{
	FEngineLoop* Loop = FEngineLoop::Get();
	if (!Loop)
	{
		std::printf("scenario: no engine is running\n");
		return;
	}
	// The count is held to 0 to 1000: "5000" presses 1000 times and "-3" not at all. A missing
	// argument or one that is no number gives 13.
	const int32 Presses = Args.Num() >= 1 && Args[0].IsNumeric() ? FMath::Clamp(FCString::Atoi(*Args[0]), 0, 1000) : 13;
	constexpr float FrameSeconds = 1.0f / 60.0f;
	TQVServices<IQVUIGameHooks>::Get().OpenLevel(FName(TEXT("Scenario")), true, FString());
	// OpenLevel only asks for the travel; the frame run here carries it out. Looking for the
	// screen before it would search the viewport of the old level.
	Loop->RunFrames(1, FrameSeconds);
	UScenarioMainUI* Scenario = FindShownScenario();
	if (!Scenario)
	{
		std::printf("scenario: the Scenario level shows no scenario screen (%s)\n", *Loop->GetLastTravelError());
		return;
	}
	// Held weakly because a press can end in the screen being destroyed. The loop asks again
	// before each press and stops once it is gone.
	TWeakObjectPtr<UScenarioMainUI> Weak(Scenario);
	std::printf("scenario: level %s, panel %s\n", Loop->GetWorld() ? *Loop->GetWorld()->GetName() : "none",
		*EnumToString(Scenario->GetScenarioModeSate()));
	IConsoleManager::Get().Exec(FString(TEXT("ui.dump ")) + UScenarioMainUI::GetResourcePath());
	for (int32 Press = 1; Press <= Presses && Weak.IsValid(); ++Press)
	{
		Weak->NextButton->Click();
		// A press that asks for a travel ends the run. The stage is printed first, then one frame
		// makes the travel, and only after it do the world and the options describe the new level.
		if (Loop->HasPendingTravel())
		{
			const UClientDataManager* Client = UClientDataManager::_Instance.Get();
			std::printf("scenario: press %d leaves for stage %d\n", Press, Client ? Client->CurStageID_ : 0);
			Loop->RunFrames(1, FrameSeconds);
			std::printf("scenario: travelled to %s (options \"%s\")\n", Loop->GetWorld() ? *Loop->GetWorld()->GetName() : "none",
				*Loop->GetCurrentOptions());
			return;
		}
		std::printf("scenario: press %d shows %s\n", Press, *EnumToString(Weak->GetScenarioModeSate()));
	}
	// Reached only without a travel: the presses ran out or the screen went away. Talk5 is
	// reported apart, so that a scenario stuck at its end is not taken for one given too few
	// presses.
	if (Weak.IsValid() && Weak->GetScenarioModeSate() == EScenarioModeState::Talk5)
	{
		std::printf("scenario: still on its last panel (no stage to enter)\n");
	}
}

void AwScreenShowDev::RichText(const TArray<FString>& Args)
{
	// Static because the class made below lives on between calls and its set-up function reads
	// this variable. Each call looks the table up again, and the function sees the value of the
	// moment it runs.
	static TWeakObjectPtr<UDataTable> SampleSet;
	for (const FDataTableAsset* Asset : FTableAssetLoader::LoadDataTablesInPath(TEXT("/Game/Tavik/UMG/RichText")))
	{
		if (Asset && Asset->AssetName == FName(TEXT("DT_RichTextImages")) && Asset->Table.Get())
		{
			SampleSet = Asset->Table.Get();
		}
	}
	// Checked before the class is made, so that the first call does not create it without an image
	// set to give.
	if (!SampleSet.Get())
	{
		std::printf("rich text: the sample image set /Game/Tavik/UMG/RichText/DT_RichTextImages is missing\n");
		return;
	}
	// The designer's subclass: its image set is a default of the class.
	static UClass* Designer = UClass::CreateBlueprintClass(FName(TEXT("BP_RichTextImages_C")), UCW_RichTextBlockImageDecorator::StaticClass(),
		TEXT("/Game/Tavik/UMG/RichText/BP_RichTextImages.BP_RichTextImages_C"), [](UObject* Object) {
			if (UCW_RichTextBlockImageDecorator* Decorator = Cast<UCW_RichTextBlockImageDecorator>(Object))
			{
				Decorator->ImageSet = SampleSet.Get();
			}
		});
	// The console splits its line into words, so they are joined again with single spaces. Without
	// arguments a sample with three image ids is used.
	const FString Markup = Args.Num() > 0 ? FString::Join(Args, TEXT(" ")) : FString(TEXT("Costs <img id=\"Gold\"/> 500 and <img id=\"Dia\"/> 3 <img id=\"Ruby\"/>"));
	URichTextBlock* Block = NewObject<URichTextBlock>(GetTransientPackage());
	Block->SetDecorators({Designer});
	Block->SetText(FText::FromString(Markup));
	std::printf("rich text: %s\n", *Markup);
	// A run without a name is plain text. One with a name came from a tag, and its line says
	// whether a decorator took it.
	for (const FRichTextRun& Run : Block->GetRuns())
	{
		std::printf("rich text:   %s \"%s\"%s\n", Run.Parse.Name.IsEmpty() ? "text" : *Run.Parse.Name, *Run.Shown,
			Run.Parse.Name.IsEmpty() ? "" : (Run.bDecorated ? " (decorated)" : " (no decorator)"));
	}
	std::printf("rich text: shows \"%s\"\n", *Block->GetShownText());
	// The block sits in the transient package and on no screen, so it is marked here for the
	// garbage collector to take.
	Block->MarkAsGarbage();
}

void AwScreenShowDev::ChatWindow(const TArray<FString>& Args)
{
	UUIManager* UI = UUIManager::_Instance.Get();
	UWL_Chatting* Window = UI ? Cast<UWL_Chatting>(UI->MakeDefaultWidget(UWL_Chatting::GetResourcePath(), nullptr, 0)) : nullptr;
	if (!Window)
	{
		std::printf("  chat window: could not be opened\n");
		return;
	}
	std::printf("  chat window: %d lines\n", Window->ListView_MessageField->GetNumItems());
	// The console's window prints each line it adds, in its rich-text form.
	if (UChattingMgr* Chat = UChattingMgr::_Instance.Get())
	{
		// Bound weakly to the window: the lambda captures a raw pointer, and the binding keeps it
		// from being called once the window is gone.
		Chat->OnChatMessage.AddWeakLambda(Window, [Window](const FChattingMsg& Message)
			{
				// Last() needs an element, so an empty pool is skipped, as is a message without
				// text.
				if (!Message.Message.IsEmpty() && Window->MessagePoolList.Num() > 0)
				{
					std::printf("  chat window: + %s\n", *Window->MessagePoolList.Last()->GetRichTextMessage().ToString());
				}
			});
	}
	// The list makes the entries of the lines in view in the layout pass.
	FWidgetViewport::Get().RunLayoutPass();
	// Only entries in view have a widget, so these lines can be fewer than the count printed
	// above.
	for (UUserWidget* Entry : Window->ListView_MessageField->GetDisplayedEntryWidgets())
	{
		if (UWS_Chatting_ListBar* Bar = Cast<UWS_Chatting_ListBar>(Entry); Bar && Bar->RichText_Message)
		{
			std::printf("  chat window:   %s\n", *Bar->RichText_Message->GetText().ToString());
		}
	}
}
