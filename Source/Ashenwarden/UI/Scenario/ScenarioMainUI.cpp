/*
 * Walks the player through a row of story panels by state number and opens a stage level after the
 * last one. Setup gathers the panels into Steps_, and from then on SetStep leads to
 * SetScenarioModeState, which hides all panels and shows the one for the new state. The three
 * buttons all end in NextStep, which either moves one state on or calls EnterStage. Music and the
 * level change go through the IQVUIGameHooks service.
 */
#include "Ashenwarden/UI/Scenario/ScenarioMainUI.h"

#include "Ashenwarden/Ashenwarden.h"
#include "Ashenwarden/Core/QVGameData.h"
#include "Ashenwarden/Manager/ClientDataManager.h"
#include "Ashenwarden/Manager/OptionManager.h"
#include "Ashenwarden/Table/StagesTable.h"
#include "Ashenwarden/Table/TableManager.h"
#include "Ashenwarden/UI/UIGameHooks.h"
#include "Engine/Framework/World.h"

void UScenarioMainUI::DeclareBindings(FWidgetBindings& B)
{
	Super::DeclareBindings(B);
	B.Bind(Story, "Story");
	B.Bind(Cut1, "Cut1");
	B.Bind(Cut2, "Cut2");
	B.Bind(Cut3, "Cut3");
	B.Bind(Cut4, "Cut4");
	B.Bind(Cut5, "Cut5");
	B.Bind(Cut6, "Cut6");
	B.Bind(Talk0_1, "Talk0_1");
	B.Bind(Talk0_2, "Talk0_2");
	B.Bind(Talk1, "Talk1");
	B.Bind(Talk2, "Talk2");
	B.Bind(Talk3, "Talk3");
	B.Bind(Talk4, "Talk4");
	B.Bind(Talk5, "Talk5");
	B.Bind(ButtonJumpStory, "ButtonJumpStory");
	B.Bind(NextButton, "NextButton");
	B.Bind(SkipButton, "SkipButton");
}

void UScenarioMainUI::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	// The order of this list must match the enum, because SetScenarioModeState finds a panel by
	// its state value minus one: Talk0_1 is state 8 and must sit at index 7.
	for (UOverlay* Panel : {Story.Get(), Cut1.Get(), Cut2.Get(), Cut3.Get(), Cut4.Get(), Cut5.Get(), Cut6.Get(), Talk0_1.Get(), Talk0_2.Get(),
			 Talk1.Get(), Talk2.Get(), Talk3.Get(), Talk4.Get(), Talk5.Get()})
	{
		Panel->SetVisibility(ESlateVisibility::Collapsed);
		Steps_.Add(Panel);
	}
	ButtonJumpStory->OnClicked.AddUniqueDynamic(this, &UScenarioMainUI::ButtonJumpStory_OnClicked);
	NextButton->OnClicked.AddUniqueDynamic(this, &UScenarioMainUI::NextButton_OnClicked);
	SkipButton->OnClicked.AddUniqueDynamic(this, &UScenarioMainUI::SkipButton_OnClicked);
	// The scenario is heard at full volume whatever the player set; the stored options stay.
	if (UOptionManager* Options = UOptionManager::_Instance.Get())
	{
		Options->SetSFX_Volume(1.0f);
		Options->SetBGM_Volume(1.0f);
		Options->SetUI_Volume(1.0f);
	}
	// The run begins at state 2, and NextStep only counts upward from there.
	SetStep(EScenarioModeState::Cut1);
}

void UScenarioMainUI::SetStep(EScenarioModeState State)
{
	SetScenarioModeState(State, false);
}

void UScenarioMainUI::SetScenarioModeState(EScenarioModeState ModeState, bool ForceChange)
{
	// The state is stored before the range check, so None also becomes the current state: no panel
	// shows, the next button stays, and NextStep then moves on to Story.
	CurModeState_ = ModeState;
	for (UOverlay* Panel : Steps_)
	{
		Panel->SetVisibility(ESlateVisibility::Collapsed);
	}
	ButtonJumpStory->SetVisibility(ESlateVisibility::Collapsed);
	NextButton->SetVisibility(ESlateVisibility::Visible);

	const uint8 Value = uint8(ModeState);
	// Keeps the index below within Steps_; None, being 0, would otherwise ask for entry -1.
	if (Value < uint8(EScenarioModeState::Story) || Value > uint8(EScenarioModeState::Talk5))
	{
		return;
	}
	Steps_[Value - 1]->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
	// Music starts at the first panel of each group. The panels after it fall to the default case
	// and make no music call, so Cut2 to Cut6 do not restart the track of Cut1.
	switch (ModeState)
	{
	case EScenarioModeState::Story:
		ButtonJumpStory->SetVisibility(ESlateVisibility::Visible);
		NextButton->SetVisibility(ESlateVisibility::Collapsed);
		BGM_Play(FName(TEXT("ScenarioStory")));
		break;
	case EScenarioModeState::Cut1:
		BGM_Play(FName(TEXT("ScenarioCut")));
		break;
	case EScenarioModeState::Talk0_1:
		BGM_Play(FName(TEXT("ScenarioTalk")));
		break;
	default:
		break;
	}
}

void UScenarioMainUI::NextStep()
{
	// Cut6 (7) becomes Talk0_1 (8), for example. Talk5 (14) has no successor and leads to the
	// stage instead.
	if (CurModeState_ != EScenarioModeState::Talk5)
	{
		SetStep(EScenarioModeState(uint8(uint8(CurModeState_) + 1)));
		return;
	}
	EnterStage();
}

bool UScenarioMainUI::EnterStage()
{
	UClientDataManager* Client = UClientDataManager::_Instance.Get();
	UTableManager* Tables = UTableManager::_Instance.Get();
	if (!Client)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Scenario: no client record to enter a stage from; the scenario stays"));
		return false;
	}
	// The record's stage (a first start's 0, or a stage without a row, is the first stage).
	const int32 StageID = Client->TakeEntryStageID();
	// A missing table manager is handled like a missing row: the level name comes from the row, so
	// nothing can be opened without it.
	const FStageRow* Row = Tables ? Tables->StageTable_FindOrAdd(StageID) : nullptr;
	if (!Row)
	{
		UE_LOG(LogAshenwarden, Warning, TEXT("Scenario: stage %d has no stage row; the scenario stays"), StageID);
		return false;
	}
	TQVServices<IQVUIGameHooks>::Get().OpenLevel(Row->LevelName, true, FString());
	return true;
}

void UScenarioMainUI::BGM_Play(FName BGMName)
{
	TQVServices<IQVUIGameHooks>::Get().BGM_Play(BGMName);
}

void UScenarioMainUI::BGM_FadeOut(float FadeOutDuration, float FadeVolumeLevel)
{
	TQVServices<IQVUIGameHooks>::Get().BGM_FadeOut(FadeOutDuration, FadeVolumeLevel);
}

void UScenarioMainUI::BGM_FadeIn(float FadeOutDuration, float FadeVolumeLevel)
{
	TQVServices<IQVUIGameHooks>::Get().BGM_FadeIn(FadeOutDuration, FadeVolumeLevel);
}

void UScenarioMainUI::ButtonJumpStory_OnClicked()
{
	TQVServices<IQVUIGameHooks>::Get().BGM_FadeOut(1.0f, 0.0f);
	NextStep();
}

void UScenarioMainUI::NextButton_OnClicked()
{
	NextStep();
}

void UScenarioMainUI::SkipButton_OnClicked()
{
	// The state is set directly, not through SetStep, so the panel on screen does not change and
	// NextStep takes its last-panel branch. If the stage cannot be entered, a further press of
	// next or skip tries again.
	CurModeState_ = EScenarioModeState::Talk5;
	NextStep();
}
